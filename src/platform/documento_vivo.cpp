/*
 * Reads a row's flag columns by its key, locking it on PostgreSQL, and throws Recusa with the
 * message of the first state that applies.
 */
#include "platform/documento_vivo.h"

#include <QStringList>

#include <optional>

#include "platform/banco.h"
#include "platform/recusa.h"

namespace ord {

namespace {

QString mensagemDe(const EstadoFinal& e, qint64 id) {
  return e.mensagem.contains(QLatin1String("%1")) ? e.mensagem.arg(id) : e.mensagem;
}

}  // namespace

void exigirVivo(Banco& b, const Vivo& v, qint64 id, bool exclusao) {
  QStringList colunas;
  // v.estados must not be empty: the SELECT needs a column, and a missing row takes the first
  // state's message.
  for (const EstadoFinal& e : v.estados) colunas << e.coluna;
  // Column and table names are the program's own, never typed text.
  const QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
                          .arg(colunas.join(QStringLiteral(", ")), v.tabela, v.chave) +
                      (b.motor() == Motor::PostgreSQL ? QStringLiteral(" FOR UPDATE") : QString());
  const std::optional<Linha> l = b.primeira(sql, {id});
  if (!l) throw Recusa(mensagemDe(v.estados.front(), id));
  for (const EstadoFinal& e : v.estados) {
    // On a delete, a set flag whose recusaExclusao is false is passed over.
    if ((!exclusao || e.recusaExclusao) && l->logico(e.coluna)) throw Recusa(mensagemDe(e, id));
  }
}

}  // namespace ord
