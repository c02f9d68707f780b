#pragma once
// Questions other screens ask about one participant: the salesperson's
// commission and whether its commercial notice is to be shown on a screen.
// They only read, on the process connection (inside the caller's transaction
// when one is open); a failed query throws ord::ErroBanco to the caller.
#include <QString>
#include <QtGlobal>

namespace MDL_FUNCOES {

// The commission percentage kept on the participant (2.5 means 2,5 %).
// 0 for ID 0 (no query), for a deleted or missing participant and for a
// participant without a commission.
double RETORNA_COMISSAO_ENTIDADE(qint64 idEntidade);

// Whether the participant's notice is to be shown on the screen of that name
// ("Form_Orcamento", "Form_PedidoVendas" or "Form_FATURAMENTO", letter case
// included): the participant's flag for that screen. False for any other
// name, for a flag false or NULL and for a missing participant; a deleted
// participant still answers.
bool VERIFICA_AVISO_CLIENTE(qint64 idEntidade, const QString& nomeTela);

}  // namespace MDL_FUNCOES
