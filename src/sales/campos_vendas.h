#pragma once
// What the sales screens share beyond the screen kit.
#include <QVariant>

#include <functional>

#include "platform/banco.h"

namespace vendas {

// Runs a load; a database failure is shown and the screen stays usable.
void carregarOuAvisar(const std::function<void()>& carga);

// What the frame's boxes wrote under a column (the component's reading, each
// box by its rule; case aside); invalid when no box wrote it.
QVariant valorDe(const ord::Valores& valores, const char* coluna);

}  // namespace vendas
