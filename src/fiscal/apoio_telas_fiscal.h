#pragma once
// What the fiscal screens share: the state and NCM lists, the NCM facts the
// simulator reads, and rate boxes read and written the Brazilian way.
#include <QString>

#include <optional>

class QComboBox;
class QLineEdit;

namespace ord::fiscal {

// Every state abbreviation in order (item data ID_ESTADO), nothing chosen.
// Throws ord::ErroBanco; the box keeps what it had then.
void carregarUfs(QComboBox& cbo);
// The codes of the live NCMs in order (item data ID_NCM), nothing chosen.
void carregarNcms(QComboBox& cbo);

// True only when the NCM has a live exception for the state with its ST set.
bool stNcmEstado(qint64 idNcm, const QString& uf);
// The NCM's IPI rate; 0 for ID 0, an unknown NCM or a NULL rate.
double aliquotaIpiNcm(qint64 idNcm);

// A rate as the boxes show it: decimal comma, no thousands point, only the
// decimals it has (18, 7,5).
QString textoAliquota(double valor);

// The number typed in a box, read the Brazilian way ("17,5"; "17.5" is no
// number); 0 for an empty box. A text that is no number is told to the user
// (the box's caption names it), the box gets the focus, and nothing is answered.
std::optional<double> numeroDaCaixa(QLineEdit* caixa, const QString& rotulo);

}  // namespace ord::fiscal
