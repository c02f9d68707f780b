#pragma once
// Boxes of the sales screens' frames, as their register components read them.
#include <QString>

#include <functional>

#include "screen_kit/apoio_telas.h"
#include "screen_kit/controle_cadastro.h"

class QComboBox;

namespace vendas {

// A date box "dd/mm/yyyy": NULL when empty; a text that is no date refuses
// the save with `invalido` (title "ERRO.").
ord::ControleCadastro::Campo campoData(QWidget* caixa, const QString& coluna, const QString& invalido);
// A number box read the Brazilian way: `vazio` when empty (0 unless said),
// rounded to `casas` decimals (none when below 0), loaded with `formato`; a
// text that is no number refuses the save naming the box's caption.
ord::ControleCadastro::Campo campoNumero(QWidget* caixa, const QString& coluna, const QString& rotulo,
                                         const QString& formato, int casas, const QVariant& vazio = 0.0);

// The key of what an editable combo box shows: the entry picked, or the
// entry with that text; 0 for an empty box or a text no entry has.
qint64 chaveDaCombo(const ord::EscolhaCombo& escolha, const QComboBox* cbo);

// Runs a load; a database failure is shown and the screen stays usable.
void carregarOuAvisar(const std::function<void()>& carga);

}  // namespace vendas
