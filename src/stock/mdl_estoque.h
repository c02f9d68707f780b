#pragma once
// The stock module: the only code that changes a stock balance
// (ESTOQUE_DEPOSITOS_PROD; the database's triggers create the rows), and the
// one place the documents, the warehouses register and the stock screens ask
// about warehouses and balances. Postings log a movement row
// (ESTOQUE_MOVIMENTOS) naming the document line they are made for; a give-back
// reverses the movements that line recorded, never what today's settings would
// post. Transfers and counts change balances without a movement row (the stock
// reports read that table as postings only), and so does the give-back of an
// edited or deleted receipt item (and of an edited invoice item posted before
// postings named their line), whose new quantity is the one logged.
//
// No widgets and no messages: everything runs inside the caller's transaction
// (one of its own when there is none) and throws ord::Recusa for a business
// refusal (nothing written; the caller rolls back its action), ord::ErroBanco
// for what the database said, std::invalid_argument for a call no caller makes.
#include <QString>
#include <QtGlobal>

#include <optional>
#include <vector>

namespace ord {
class Banco;
struct DominioNumero;
}

namespace MDL_ESTOQUE {

// Directions of a posting.
constexpr int RETIRA = 0;
constexpr int ADICIONA = 1;

// The document line a posting belongs to: its kind (the table of its rows)
// and its key. An empty kind names none.
struct Documento {
  QString tipo{};
  qint64 id = 0;
};

// The refusal of every stock change that finds no live balance row of the
// item in the warehouse (none, or only a deleted one).
QString MSG_SEM_SALDO(qint64 idItem, qint64 idEstoqueDeposito);

// The refusals of a new posting, transfer or count into or out of a warehouse,
// or of an item, deleted at another workstation (named as the register shows
// it, in quotes, or by its key when it has no name). Their balances stay, so
// that a document can give back what it posted there; nothing new moves.
QString MSG_DEPOSITO_EXCLUIDO(const QString& deposito);
QString MSG_ITEM_EXCLUIDO(const QString& item);

// The refusals of a transfer (TRANSFERIR): a warehouse missing or both the
// same, and a quantity not above zero.
inline const QString MSG_DEPOSITOS =
    QStringLiteral("Depósito para lançamento não encontrado.\r\nVerifique os Depósitos.");
inline const QString MSG_QUANTIDADE = QStringLiteral("Digite uma Quantidade maior que Zero.");

// The question a count meets when the balance changed since it was loaded
// (CONTAR wrote nothing): both balances and the count, as TEXTO_SALDO shows them.
QString MSG_SALDO_MUDOU(double carregado, double atual, double contagem);

// A count's number: what the warehouse holds of the item, 0 or more at the
// stock's decimals (platform/dominio_numero.h), with the count box's caption.
// CONTAR refuses what lies outside it, naming that caption.
const ord::DominioNumero& DOMINIO_CONTAGEM();

// A balance as the count box shows it: the decimals it holds (at least two),
// so a count confirmed unchanged is the stored number.
QString TEXTO_SALDO(double quantidade);

// ---------------------------------------------------------------- reading

// The key of the live balance row of the item in the warehouse, locked to the
// end of the caller's transaction on PostgreSQL (SQLite's writing transaction
// holds the whole file). Refused (MSG_SEM_SALDO) when there is none.
qint64 SALDO_VIVO(ord::Banco& b, qint64 idEstoqueDeposito, qint64 idItem);

// The live balance of the item in the warehouse, unlocked; nothing when the
// warehouse holds no live balance row for it.
std::optional<double> SALDO(ord::Banco& b, qint64 idEstoqueDeposito, qint64 idItem);

// True when the warehouse holds at least one live balance that is not zero
// (the warehouses register asks before a delete). On PostgreSQL every balance
// row of the warehouse is locked to the end of the caller's transaction: a
// posting another workstation commits meanwhile is waited for and seen, and
// none can start before the delete is over (SQLite's writing transaction
// holds the whole file already).
bool VERIFICA_SALDO_DEPOSITO(ord::Banco& b, qint64 idEstoqueDeposito);

// The default warehouse: the live one with the lowest key; 0 when there is
// none (the caller then posts nothing and says so). A failing read throws: a
// posting must not go to "no warehouse" because the database could not be read.
qint64 RETORNA_DEPOSITO_PADRAO(ord::Banco& b);

// ---------------------------------------------------------------- postings

// Adds (ADICIONA) or takes out (RETIRA) a quantity, as the document stores
// it, from the live balance of the item in the warehouse, and logs one
// movement with the balance before and after, dated DATA_SISTEMA at the
// workstation's time, naming the document line when one is given.
// - Warehouse 0 posts nothing and throws nothing (lines without a warehouse).
// - The balance moves in the database; it may go below zero; a quantity of 0
//   still logs a row.
// - Refused when the warehouse or the item has been deleted
//   (MSG_DEPOSITO_EXCLUIDO, MSG_ITEM_EXCLUIDO), read and locked after the
//   balance row, unless the posting gives back what the document line's own
//   movements moved there (toward zero, not past it): a document still
//   takes back what it posted into a register deleted since.
// - Refused when the balance it leaves is beyond the balance's declared
//   largest value, either sign (its decimals are those of the quantities moved).
// - Inside the caller's transaction with no save point of its own (a failure
//   after the movement was written reaches the caller, whose rollback takes
//   it back); alone, a transaction of its own.
void ATUALIZA_ESTOQUE_DEPOSITO(ord::Banco& b, qint64 idEstoqueDeposito, qint64 idItem, double quantidade, int modo,
                               const Documento& documento = {});

// A posting that gives back what the document line posted, read by its
// caller from the line (its row, or its movements): as ATUALIZA_ESTOQUE_DEPOSITO,
// naming the line, and a warehouse or item deleted since does not refuse it
// when the line's movements there cover it, or when the line has no movement
// at all (posted before postings named their line, so its row is the
// record). More than that is a new posting, refused as one.
void DEVOLVER_LANCAMENTO(ord::Banco& b, qint64 idEstoqueDeposito, qint64 idItem, double quantidade, int modo,
                         const Documento& documento);

// What the document line's postings moved and hold now: for each warehouse
// and item its movements moved, after less before, summed and taken to
// `casas` decimals (0 once given back), in warehouse and item order. Empty
// when no movement names the line. Unlocked: a caller that decides on it has
// locked the document.
struct Movido {
  qint64 idEstoqueDeposito = 0;
  qint64 idItem = 0;
  double quantidade = 0;
};
std::vector<Movido> MOVIDO_DOCUMENTO(ord::Banco& b, const Documento& documento, int casas);

// Gives back what the document line's postings moved: for each warehouse and
// item of MOVIDO_DOCUMENTO, the opposite, posted as above naming the same
// line, so that its movements then net to zero. The warehouse is the one
// posted to, whatever the default warehouse or the routing say now. Answers
// how many postings it made; 0 when the line recorded none.
int ESTORNAR_DOCUMENTO(ord::Banco& b, const Documento& documento, int casas);

// Moves the live balance of the item in the warehouse by a quantity without a
// movement row: the give-back of an edited or deleted receipt item (or of an
// invoice item whose posting named no line), whose posting logged the
// quantity it stored. Warehouse 0 does nothing. A give-back: a warehouse or
// item deleted since does not refuse it; a balance left outside its domain does.
void DEVOLVER_SEM_MOVIMENTO(ord::Banco& b, qint64 idEstoqueDeposito, qint64 idItem, double quantidade, int modo);

// ---------------------------------------------------------------- by hand

// Takes the quantity off the giving warehouse's balance of the item and adds
// it to the receiving one's, both live rows locked in warehouse order and
// moved by the database, exactly as typed, with no movement row, in one
// transaction. Refused before anything is written: a warehouse missing or
// both the same (MSG_DEPOSITOS), a quantity not above 0 (MSG_QUANTIDADE), a
// warehouse without a live balance row for the item (MSG_SEM_SALDO), either
// warehouse or the item deleted (MSG_DEPOSITO_EXCLUIDO, MSG_ITEM_EXCLUIDO,
// read after the balances are locked), a balance left outside its domain. The
// giving balance may go below 0 (the screen asks first). Neither this nor a
// count touches the item's own stock figure.
void TRANSFERIR(ord::Banco& b, qint64 idItem, qint64 idRecebe, qint64 idEntrega, double quantidade);

// What a count's save found in the balance row.
struct Contagem {
  bool gravada = false;  // the row holds the count now (or already held it)
  double atual = 0;      // what the row held when the save read it, locked
};

// Writes a count over the balance row the clerk saw, with no movement row:
// the row, locked, must still hold `carregado`; when it holds something else
// (a posting came in meanwhile) nothing is written and the answer says what
// it holds now: the screen asks (MSG_SALDO_MUDOU) and saves again with that
// as the loaded balance. A count equal to the balance writes nothing.
// Refused: a row gone or deleted (MSG_SEM_SALDO when deleted), its warehouse
// or item deleted (MSG_DEPOSITO_EXCLUIDO, MSG_ITEM_EXCLUIDO), a quantity that
// is no number, below zero or more than a balance holds.
Contagem CONTAR(ord::Banco& b, qint64 idSaldo, double quantidade, double carregado);

}  // namespace MDL_ESTOQUE
