#pragma once
// What the fiscal screens share: rate boxes read and written the Brazilian way.
#include <QString>

#include <optional>

class QLineEdit;

namespace ord::fiscal {

// A rate as the boxes show it: decimal comma, no thousands point, only the
// decimals it has (18, 7,5).
QString textoAliquota(double valor);

// The number typed in a box, read the Brazilian way ("17,5"; "17.5" is no
// number); 0 for an empty box. A text that is no number is told to the user
// (the box's caption names it), the box gets the focus, and nothing is answered.
std::optional<double> numeroDaCaixa(QLineEdit* caixa, const QString& rotulo);

}  // namespace ord::fiscal
