#pragma once
// What the sales screens share beyond the screen kit.
#include <QVariant>

#include <functional>

#include "platform/banco.h"

namespace vendas {

// Runs a load; a database failure is shown and the screen stays usable.
void carregarOuAvisar(const std::function<void()>& carga);

}  // namespace vendas
