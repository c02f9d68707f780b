#pragma once
// Writing one row of a table the way the registers and the modules do: the
// creation and last-change stamps where the table's register writes them,
// the parent column, the number drawn as highest + 1, and the kinds of delete.
// No widgets and no messages: failures are thrown as ErroBanco, and the caller
// (a screen's save, a module that inserts rows) rolls its action back.
//
// Stamps are part of each table's description, never automatic: some tables
// have no stamp columns, and a few use those columns for other things.
#include <QDate>
#include <QString>
#include <QTime>
#include <QVariant>

#include <functional>

#include "platform/banco.h"

namespace ord {

// The local date and time of day now, to the millisecond, as
// QDate::currentDate() and QTime::currentTime() give them.
struct DataHora {
  QDate data;
  QTime hora;
};
DataHora agoraLocal();
QTime horaLocalAgora();
// The time of day to the second: the stamp columns and the stock log hold no
// fractions, which would make two writes of one second compare different.
QTime horaAoSegundo(const QTime& t = horaLocalAgora());

// Who writes and when.
struct Carimbo {
  QDate data{};
  QTime hora{};
  QString usuario{};
};

// DATA_CADASTRO and USUARIO_CADASTRO.
Valores carimboCadastro(const Carimbo& c);
// DATA_ULT_ALT, HORA_ULT_ALT and USUARIO_ULT_ALT.
Valores carimboUltAlt(const Carimbo& c);

enum class Exclusao {
  Logica,   // EXCLUIDO with the last-change stamps
  SoMarca,  // EXCLUIDO alone
  Fisica,   // the row is deleted
  Nenhuma,  // the register deletes nothing
};

// A number drawn as the highest in use + 1.
struct Numeracao {
  QString tabela{};
  QString coluna{};
  // The column holds the digits as text (the boleto number): "10" comes after
  // "9"; texts that are not all digits are not counted.
  bool texto = false;
  // The column the numbers start again within (the parent: the order of an
  // order item); empty: one sequence for the whole table.
  QString escopo{};
  // More conditions on the rows counted ("EXCLUIDO = 0": a deleted last item
  // gives its number again).
  QString condicao{};
  // The key column when the newest row by key decides (the boleto number):
  // its number + 1, unless that one is taken; then, and when the newest row
  // holds no number, the highest + 1.
  QString recentePor{};
};

// The highest number in use + 1 (1 when none), within `escopo` when the
// numbering has one. `exceto`: the key of a row being numbered, which does
// not count (it was written before its number).
qint64 proximoNumero(Banco& b, const Numeracao& n, const QVariant& escopo = {}, qint64 exceto = 0);

// Holds the sequence (table, column and scope) for the rest of the caller's
// transaction, so that workstations draw its numbers one after the other
// (PostgreSQL: a transaction-scoped advisory lock; SQLite's write
// transaction already holds the whole file).
void travarNumeracao(Banco& b, const Numeracao& n, const QVariant& escopo);

// How often a number is drawn again when a unique index refuses it.
constexpr int kTentativasNumero = 5;

// Draws the next number under travarNumeracao and runs gravar(numero) inside
// a save point of the caller's transaction. The unique index stays the guard:
// when it refuses the write because a number was taken past the lock (a row
// written by other means), the save point is undone and the next number
// drawn, at most kTentativasNumero times in all. A refusal that the
// number did not cause (drawing again gives the same number) is thrown at once.
qint64 gravarComNumero(Banco& b, const Numeracao& n, const QVariant& escopo,
                       const std::function<qint64(qint64 numero)>& gravar, qint64 exceto = 0);

// What the row writer needs to know of a table.
struct Tabela {
  QString nome{};
  QString chave{};
  bool carimboCadastro = true;  // an insert writes DATA_CADASTRO, USUARIO_CADASTRO
  bool carimboUltAlt = true;    // every write and a logical delete write the last-change stamps
  Exclusao exclusao = Exclusao::Logica;
  QString pai{};                  // the parent's key column, written on insert
  // The number column, drawn on insert within the parent (when there is one);
  // an update keeps it.
  QString numero{};
  bool numeroTexto = false;
  QString condicaoNumero{};
};

// The numbering a table's number column follows.
Numeracao numeracaoDe(const Tabela& t);

// Inserts the row with its stamps, the parent's key (when the table has a
// parent column) and its number (when it has a number column); answers the new key.
qint64 inserirLinha(Banco& b, const Tabela& t, Valores valores, const Carimbo& c, qint64 pai = 0);
// Updates the row with the last-change stamps (when the table has them).
// Throws ErroBanco when the row is gone: another workstation deleted it.
void atualizarLinha(Banco& b, const Tabela& t, qint64 id, Valores valores, const Carimbo& c);
// A document's row written by its key: the row `id` updated (id above 0), or
// a new one under `pai`; answers the row's key.
qint64 gravarLinha(Banco& b, const Tabela& t, qint64 id, Valores valores, const Carimbo& c, qint64 pai = 0);
// Deletes the row by the table's kind of delete; false for a table that deletes nothing.
bool excluirLinha(Banco& b, const Tabela& t, qint64 id, const Carimbo& c);

}  // namespace ord
