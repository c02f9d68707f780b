#pragma once
// What the sales screens share beyond the screen kit.
#include <QVariant>

#include <functional>

#include "platform/banco.h"
#include "screen_kit/apoio_telas.h"
#include "screen_kit/controle_cadastro.h"

class QComboBox;

namespace vendas {

// Runs a load; a database failure is shown and the screen stays usable.
void carregarOuAvisar(const std::function<void()>& carga);

// A combo box set to a row by the program: its text, and the key it stands for.
void escolherTexto(QComboBox* cbo, ord::EscolhaCombo& escolha, qint64 id, const QString& texto);

// A combo box of references whose key the screen holds in `escolha` (a pick,
// or a row the program chose): written as the key of what the box shows (the
// key held while its text is the one it went with, else the entry with that
// text; 0 for none, or for an empty box); loaded as ord::campoChave loads it.
ord::ControleCadastro::Campo campoChaveDaCombo(QComboBox* cbo, const QString& coluna, ord::EscolhaCombo& escolha,
                                              std::function<QString(qint64 id)> texto);

// A box of whole days (a delivery term): read as a number, so that the
// column's declaration tells a decimal, a sign or a size it does not take
// naming the box, and written as the whole number it is; an empty box is 0,
// any other text shows `invalido`.
ord::ControleCadastro::Campo campoDias(QWidget* caixa, const QString& coluna, const QString& rotulo,
                                       ord::MensagemTela invalido);

}  // namespace vendas
