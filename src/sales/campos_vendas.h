#pragma once
// What the sales screens share beyond the screen kit.
#include <QVariant>

#include <functional>

#include "platform/banco.h"
#include "screen_kit/apoio_telas.h"

class QComboBox;

namespace vendas {

// Runs a load; a database failure is shown and the screen stays usable.
void carregarOuAvisar(const std::function<void()>& carga);

// A combo box set to a row by the program: its text, and the key it stands for.
void escolherTexto(QComboBox* cbo, ord::EscolhaCombo& escolha, qint64 id, const QString& texto);

}  // namespace vendas
