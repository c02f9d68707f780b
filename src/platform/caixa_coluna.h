#pragma once
// The boxes of a frame a screen reads and loads itself, without the register
// component (a company's or a state's rates), each with the rule of its
// column (regra_coluna.h). Here rather than in the screen kit so the
// foundation's own screens reach it too.
#include <QString>

#include <optional>
#include <vector>

#include "platform/banco.h"
#include "platform/dominio_numero.h"
#include "platform/regra_coluna.h"

class QLineEdit;

namespace ord {

// A box of a frame the screen reads and loads itself (no register
// component), with the rule of its column; the rule's caption names the box.
struct CaixaColuna {
  QLineEdit* caixa = nullptr;
  RegraColuna regra{};
};

// How a number is typed, told after the text of a box that holds no number.
inline const QString kDicaNumero = QStringLiteral("Digite o número com vírgula decimal, por exemplo 17,5.");

// The values of such boxes by their rules, in order. The first box whose text
// its rule refuses is told (its caption and the text typed, then `dica`; a
// number its sign does not take, by mensagemSinal; title "ATENÇÃO."), gets the
// focus with its text selected, and nothing is answered.
std::optional<Valores> valoresDasCaixas(const std::vector<CaixaColuna>& caixas, const QString& dica = kDicaNumero);

// Each box gets its column's text from the row by its rule; a NULL column
// leaves the box as it is.
void carregarCaixas(const std::vector<CaixaColuna>& caixas, const Linha& l);

// The number typed in a box, read the Brazilian way ("17,5"; "17.5" is no
// number); 0 for an empty box. A text that is no number is told to the user
// as valoresDasCaixas tells it, the box gets the focus, and nothing is answered.
std::optional<double> numeroDaCaixa(QLineEdit* caixa, const QString& rotulo);
// The same for a box of a declared number (platform/dominio_numero.h): a
// number its sign, largest value or decimals do not take is refused so too.
std::optional<double> numeroDaCaixa(QLineEdit* caixa, const QString& rotulo, const DominioNumero& dominio);

}  // namespace ord
