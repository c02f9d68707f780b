#pragma once
// What the loaders have in common: filling a box from (ID, text) rows and
// finding a row by its display text or by its key. Used only inside src/lookups.
#include <QString>

#include <functional>
#include <utility>
#include <vector>

#include "lookups/mdl_load_lido.h"
#include "platform/banco.h"

class QComboBox;

namespace MDL_LOAD::interno {

// How a loader treats a failure: passes it on to the caller (throws
// ord::ErroBanco) or passes over it (answers the empty result, and notes the
// failure so that it is told once the action is over: platform/falha_anotada.h).
enum class Falha { Repassa, Ignora };

// A reference table as the loaders see it: the key and the text a box shows.
struct Tabela {
  const char* nome;
  const char* chave;
  const char* exibe;
};

// " ORDER BY" clause listing a text column as a person reads it (letter case
// and accents aside), NULLs first, then by the key so equal texts keep one order.
QString ordemTexto(const QString& coluna, const QString& chave);

// Fills the box from a statement whose first column is the row's ID and whose
// second is the entry text; a row without text (NULL) gets no entry. The box
// is emptied only once the statement has run, so with Falha::Repassa a
// statement that cannot run throws and leaves the box as it was; with
// Falha::Ignora the box is then left empty. Filling fires no pick handler and
// selects no entry. Answers the number of entries.
int encher(QComboBox& cbo, const QString& sql, const ord::Params& p = {}, Falha f = Falha::Repassa);
// The same with the (ID, text) rows the statement gives, read already by the caller.
// With Entrada::Mantida a box that already lists these texts in this order
// keeps the entry it shows (only the keys are brought up to date), and one
// filled anew is left with its line empty too.
using Pares = std::vector<std::pair<qint64, QString>>;
enum class Entrada { Solta, Mantida };
int encherCom(QComboBox& cbo, const QString& sql, const ord::Params& p, Pares pares, Entrada entrada = Entrada::Solta);

// Empties the box without firing its handlers.
void esvaziar(QComboBox& cbo);

// A box of a register too large to list whole: emptied now and, each time
// the user edits its text, filled by encher with the statement and values
// `consulta` gives for the text (left without entries for an empty text), the
// text and the cursor kept as typed; the box's completer offers the entries
// as the text's completions. Its arrow (a click on it, F4, Alt+Down) with the
// text empty opens on the register's first rows, as many as its list shows
// at once: the statement `primeiras` gives for that number. A statement that
// cannot run is noted (platform/falha_anotada.h) and leaves the box without
// entries.
struct ConsultaAoDigitar {
  QString sql;
  ord::Params params;
};
void completarAoDigitar(QComboBox& cbo, std::function<ConsultaAoDigitar(const QString& texto)> consulta,
                        std::function<ConsultaAoDigitar(int quantas)> primeiras);

// The text as a LIKE pattern of its beginning, with '!' as the escape:
// "50%" gives "50!%%".
QString padraoPrefixo(const QString& texto);

// completarAoDigitar over the live rows of a table whose text column begins
// with what is typed (letter case aside; accents aside too on PostgreSQL),
// the first `limite` in the box's order; the arrow of the empty box, the
// first live rows with a text in that same order. Each engine's prefix
// search is the one its index of the column serves: SQLite's LIKE over the
// column, indexed COLLATE NOCASE; PostgreSQL's over ORD_NORM(column), indexed
// with text_pattern_ops; both partial on EXCLUIDO = 0. `filtro` adds
// conditions ("AND ...", no bound values).
void completarPorPrefixo(QComboBox& cbo, const Tabela& t, const QString& filtro, int limite);

// The live rows of a table, by display text.
int encherTabela(QComboBox& cbo, const Tabela& t);
// The statement encherTabela fills the box with.
QString sqlTabela(const Tabela& t);
// The rows encher would fill a box with, read apart from it (mdl_load_lido.h).
MDL_LOAD::ComboLido lerCombo(const QString& sql, const ord::Params& p = {});

// How a text -> ID look-up chooses its rows.
struct PorTexto {
  bool soVivos = false;      // deleted rows are not found
  bool semExcluido = false;  // the table has no EXCLUIDO column
  QString filtro{};          // more conditions, "AND ...", with ? marks bound to params
  ord::Params params{};
  QString preferencia{};     // ORDER BY terms that come before the live-rows-first rule
  QString alternativa{};     // another column (or expression) whose equal text also matches
};

// Key of a row whose column equals the text, letter case and accents aside:
// live rows first, then the lowest key; 0 when none matches.
qint64 idPorTexto(const QString& tabela, const QString& chave, const QString& coluna,
                  const QString& texto, const PorTexto& o = {});
qint64 idPorTexto(const Tabela& t, const QString& texto, const PorTexto& o = {});

// Text of a column of the row with that key; key 0 is none: the empty text,
// read from nowhere. A missing row or a NULL value is thrown
// (Falha::Repassa) or answered as empty text (Falha::Ignora).
QString textoPorId(const QString& tabela, const QString& chave, const QString& coluna, qint64 id,
                   Falha f = Falha::Repassa);
QString textoPorId(const Tabela& t, qint64 id);

// The row with that key (every column asked for), or throws ord::ErroBanco
// naming the table and key when there is none.
ord::Linha linhaPorId(const QString& tabela, const QString& chave, qint64 id,
                      const QString& colunas = QStringLiteral("*"));

// The failures the loaders pass on.
[[noreturn]] void semRegistro(const QString& tabela, qint64 id);
[[noreturn]] void semRegistro(const QString& tabela, const QString& texto);
[[noreturn]] void semValor(const QString& tabela, const QString& coluna, qint64 id);

}  // namespace MDL_LOAD::interno
