#pragma once
// Stock posting and the warehouse questions that invoicing, goods receipt and
// production ask. No widgets and no messages: failures are thrown to the
// caller, which rolls its own action back and tells the user.
#include <QString>
#include <QtGlobal>

namespace ord {
class Banco;
}

namespace MDL_FUNCOES {

// Modes of ATUALIZA_ESTOQUE_DEPOSITO.
constexpr int ESTOQUE_RETIRA = 0;
constexpr int ESTOQUE_ADICIONA = 1;

// The document a posting belongs to: its kind (the table of its rows) and its
// key. An empty kind names none.
struct Documento {
  QString tipo{};
  qint64 id = 0;
};

// Adds (mode 1) or takes out (mode 0) a quantity from the live balance of the
// item in the warehouse and logs one ESTOQUE_MOVIMENTOS row with the balance
// before and after, dated DATA_SISTEMA at the workstation's time, naming the
// document when one is given (TIPO_DOCUMENTO, ID_DOCUMENTO; else both NULL).
// - Warehouse 0 posts nothing and throws nothing (document items without a warehouse).
// - The balance moves in the database, so two workstations posting to the same
//   balance never lose a posting; it may go below zero; a quantity of 0 still
//   logs a row.
// - Runs inside the caller's transaction when there is one, with no save
//   point of its own: a failure after the log row was written is thrown, and
//   the caller rolls its action back, log row included (every caller does).
//   Alone it is a transaction of its own: the balance and its log row are
//   written together or not at all. A refusal (no live balance) writes nothing.
// Throws ord::Recusa (MSG_SEM_SALDO) when the warehouse holds no live balance
// row for the item, ord::ErroBanco when a statement fails,
// std::invalid_argument for another mode or a quantity that is no number.
void ATUALIZA_ESTOQUE_DEPOSITO(qint64 idEstoqueDeposito, qint64 idItem, double quantidade, int modo);
// The same on a given connection (a caller working on a connection of its own).
void ATUALIZA_ESTOQUE_DEPOSITO(ord::Banco& banco, qint64 idEstoqueDeposito, qint64 idItem, double quantidade,
                               int modo, const Documento& documento = {});

// Gives back what the document's postings moved: for each warehouse and item
// its movements moved (their balance after less before, summed, taken to
// `casas` decimals), the opposite, posted as above and naming the same
// document, so that its movements then net to zero. Never the settings of the
// day: the warehouse is the one posted to. Answers how many postings it made;
// 0 when the document recorded none (nothing moves). Inside the caller's
// transaction, as the posting; a failing posting throws as the posting does.
int ESTORNA_DOCUMENTO(ord::Banco& banco, const Documento& documento, int casas);

// The refusal of every stock change that finds no live balance row of the
// item in the warehouse (none, or only a deleted one).
QString MSG_SEM_SALDO(qint64 idItem, qint64 idEstoqueDeposito);

// The key of the live balance row of the item in the warehouse: the row the
// posting moves, and the one every give-back must reach (never a deleted
// one). Locked to the end of the caller's transaction on PostgreSQL. Throws
// ord::Recusa (MSG_SEM_SALDO) when there is none, ord::ErroBanco when the read fails.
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

}  // namespace MDL_FUNCOES
