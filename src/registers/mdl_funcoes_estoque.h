#pragma once
// The warehouse questions that invoicing, goods receipt and production ask,
// and the names their postings call the stock module by. No widgets and no messages: failures are thrown to the
// caller, which rolls its own action back and tells the user.
#include <QString>
#include <QtGlobal>

#include "stock/mdl_estoque.h"

namespace ord {
class Banco;
}

namespace MDL_FUNCOES_ESTOQUE {

// The stock posting and give-back under the names the documents call them by;
// the stock module (stock/mdl_estoque.h) does the work and says how.
constexpr int ESTOQUE_RETIRA = MDL_ESTOQUE::RETIRA;
constexpr int ESTOQUE_ADICIONA = MDL_ESTOQUE::ADICIONA;
using Documento = MDL_ESTOQUE::Documento;

// MDL_ESTOQUE::LANCAR, on the program's connection or a given one.
void ATUALIZA_ESTOQUE_DEPOSITO(qint64 idEstoqueDeposito, qint64 idItem, double quantidade, int modo);
void ATUALIZA_ESTOQUE_DEPOSITO(ord::Banco& banco, qint64 idEstoqueDeposito, qint64 idItem, double quantidade,
                               int modo, const Documento& documento = {});

// MDL_ESTOQUE::ESTORNAR_DOCUMENTO.
int ESTORNA_DOCUMENTO(ord::Banco& banco, const Documento& documento, int casas);

// MDL_ESTOQUE::MSG_SEM_SALDO and MDL_ESTOQUE::SALDO_VIVO.
QString MSG_SEM_SALDO(qint64 idItem, qint64 idEstoqueDeposito);
qint64 SALDO_VIVO(ord::Banco& banco, qint64 idEstoqueDeposito, qint64 idItem);

// True when the warehouse holds at least one live balance that is not zero.
bool VERIFICA_SALDO_DEPOSITO(qint64 idEstoqueDeposito);
// The same inside the caller's transaction (the warehouse's delete), with the
// warehouse's balance rows locked until it ends: a posting another
// workstation commits meanwhile is waited for and seen, and none can start
// before the delete is over. (SQLite locks the whole database for a writing
// transaction already.)
bool VERIFICA_SALDO_DEPOSITO(ord::Banco& banco, qint64 idEstoqueDeposito);

// True when at least one live warehouse exists.
bool VERIFICA_DEPOSITOS();

// The live warehouse with the lowest key; 0 when there is none. A failing
// read throws (a production report must not post to "no warehouse" because
// the database could not be read).
qint64 RETORNA_DEPOSITO_PADRAO();
// The same on a given connection, inside the caller's transaction.
qint64 RETORNA_DEPOSITO_PADRAO(ord::Banco& banco);

}  // namespace MDL_FUNCOES_ESTOQUE
