#pragma once
// Writing one row of a table the way the registers and the modules do: the
// creation and last-change stamps where the table's register writes them,
// the parent column, the number drawn as highest + 1, the kinds of delete,
// and no edit or delete of a row that is gone (deleted, cancelled, closed,
// ordered at another workstation) or whose document is. No widgets and no
// messages: database failures are thrown as ErroBanco, a row that is gone as
// Recusa, and the caller (a screen's save, a module) rolls its action back.
//
// Stamps are part of each table's description, never automatic: some tables
// have no stamp columns, and a few use those columns for other things.
#include <QDate>
#include <QString>
#include <QTime>
#include <QVariant>

#include <functional>

#include "platform/banco.h"
#include "platform/documento_vivo.h"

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

// A document a row belongs to (a line's header, a title's invoice or
// voucher): the row's column that holds the document's key, and what says
// the document is gone. A row holding 0 or nothing there belongs to none.
struct DocumentoDaLinha {
  QString coluna{};
  Vivo vivo{};
};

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
  // The flags that, set, end the row for edits and deletes, each with what
  // the user is told, tried in order (the first also tells a row that no
  // longer exists). Every update and delete through this writer reads them
  // again, the row locked (exigirLinhaViva).
  std::vector<EstadoFinal> estados{};
  // The documents the row belongs to, read again and locked before the row.
  std::vector<DocumentoDaLinha> documentos{};
};

// The table's row as exigirVivo checks it (its own states).
Vivo vivoDe(const Tabela& t);

// What an edit of a row that no longer exists is told, when its table names no state.
inline const QString MSG_REGISTRO_EXCLUIDO =
    QStringLiteral("O registro não existe mais: foi excluído em outra estação. Nada foi gravado.");

// Inside the caller's transaction, before an edit (or, `exclusao`, the
// delete) of the row `id`: locks and reads again each document the row
// belongs to and then the row (PostgreSQL: FOR UPDATE, the document's row
// before the line's in every writer, so two workstations writing one line
// wait for each other instead of deadlocking; SQLite's write transaction
// holds the whole file), and throws Recusa with the state's message when the
// row or a document is gone. A table with neither states nor documents is
// not read.
void exigirLinhaViva(Banco& b, const Tabela& t, qint64 id, bool exclusao = false);

// The numbering a table's number column follows.
Numeracao numeracaoDe(const Tabela& t);

// Inserts the row with its stamps, the parent's key (when the table has a
// parent column) and its number (when it has a number column); answers the new key.
qint64 inserirLinha(Banco& b, const Tabela& t, Valores valores, const Carimbo& c, qint64 pai = 0);
// Updates the row with the last-change stamps (when the table has them),
// once exigirLinhaViva let it. Throws Recusa when the row is gone: another
// workstation deleted it, or set one of its table's states.
void atualizarLinha(Banco& b, const Tabela& t, qint64 id, Valores valores, const Carimbo& c);
// A document's row written by its key: the row `id` updated (id above 0), or
// a new one under `pai`; answers the row's key.
qint64 gravarLinha(Banco& b, const Tabela& t, qint64 id, Valores valores, const Carimbo& c, qint64 pai = 0);
// Deletes the row by the table's kind of delete, once exigirLinhaViva let it
// (a row or document gone is refused, not deleted again); false for a table
// that deletes nothing.
bool excluirLinha(Banco& b, const Tabela& t, qint64 id, const Carimbo& c);

}  // namespace ord
