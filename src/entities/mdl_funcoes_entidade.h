#pragma once
// Questions other screens ask about one participant: the salesperson's
// commission, whether its commercial notice is to be shown on a screen, the
// blocked-customer question (kept beside the search dialog, its first
// caller, and reached here too), and the participant screen's own questions:
// a CNPJ/CPF held by another participant, a participant that is a company.
// They only read, on the process connection (inside the caller's transaction
// when one is open); a failed query throws ord::ErroBanco to the caller.
#include <QString>
#include <QtGlobal>

#include "lookups/mdl_funcoes_bloqueio.h"

// The participant whose notice the customer-notice window (Form_Avisos)
// shows; a screen of any subsystem sets it right before it opens the window
// by name through the screen registry.
inline qint64 ID_ENTIDADE_AVISO = 0;

namespace MDL_FUNCOES_ENTIDADE {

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

// The CNPJ or CPF without its mask: points, slash, dash and blanks removed,
// letters in upper case ("12.abc.345/01de-35" -> "12ABC34501DE35").
QString CNPJ_SEM_MASCARA(const QString& cnpj);

// Whether a live participant other than idEntidade holds that CNPJ/CPF,
// masks and letter case aside: "529.982.247-25" finds a stored "52998224725".
// Every such row counts, not only the first. False for an empty text.
bool VERIFICA_CNPJ_DUPLICADO(const QString& cnpj, qint64 idEntidade);

// Whether the participant is one of the installation's companies (a live
// EMPRESAS row points at it); false for ID 0 without reading.
bool VERIFICA_ENTIDADE_EMPRESA(qint64 idEntidade);

}  // namespace MDL_FUNCOES_ENTIDADE
