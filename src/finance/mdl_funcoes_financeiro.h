#pragma once
// The chart account of a title's posting, from the account map
// (PLANO_DE_CONTAS_MAPA). Asked when titles are raised (the instalment rule),
// entered and settled on the finance screen. No widgets and no messages.
#include <QtGlobal>

namespace ord {
class Banco;
}

namespace MDL_FUNCOES_FINANCEIRO {

// Posting kinds: which flags of a map row serve the posting. Kinds 0 to 7
// test the party (supplier: payables, customer: receivables), the phase
// (raised, settled) and the side; kinds 8 to 11 only the movement and the
// side, so one discount or surcharge row serves every title of the participant.
constexpr int CONTA_FORNECEDOR_PROVISAO_CREDITO = 0;
constexpr int CONTA_FORNECEDOR_PROVISAO_DEBITO = 1;
constexpr int CONTA_FORNECEDOR_BAIXA_CREDITO = 2;
constexpr int CONTA_FORNECEDOR_BAIXA_DEBITO = 3;
constexpr int CONTA_CLIENTE_PROVISAO_CREDITO = 4;
constexpr int CONTA_CLIENTE_PROVISAO_DEBITO = 5;
constexpr int CONTA_CLIENTE_BAIXA_CREDITO = 6;
constexpr int CONTA_CLIENTE_BAIXA_DEBITO = 7;
constexpr int CONTA_DESCONTO_CREDITO = 8;
constexpr int CONTA_DESCONTO_DEBITO = 9;
constexpr int CONTA_ACRESCIMO_CREDITO = 10;
constexpr int CONTA_ACRESCIMO_DEBITO = 11;

// The ID_PLANO_DE_CONTA of the live map row of the company and participant
// whose flags serve the kind; among several such rows the one added first
// (lowest ID_MAPA_CONTAS), so the answer never depends on the engine's order.
// 0 when nothing is mapped: company or participant 0, a kind outside 0 to 11
// (no statement runs for these), no live matching row, or a row without
// account. A database failure is thrown (ord::ErroBanco), never answered as
// 0: a caller writing titles must roll back rather than store "no account".
qint64 RETORNA_CONTA_CONTABIL(qint64 idEmpresa, qint64 idEntidade, int tipo);
// The same on a given connection (the caller's transaction).
qint64 RETORNA_CONTA_CONTABIL(ord::Banco& banco, qint64 idEmpresa, qint64 idEntidade, int tipo);

}  // namespace MDL_FUNCOES_FINANCEIRO
