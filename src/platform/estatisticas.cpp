#include "platform/estatisticas.h"

#include "platform/banco.h"

namespace ord {

void atualizarEstatisticas(Banco& b, const QStringList& tabelas) {
  if (b.motor() == Motor::SQLite) {
    if (tabelas.isEmpty()) {
      b.executar(QStringLiteral("PRAGMA optimize"));
      return;
    }
    // A sample of each index, as the connection's own measuring at its close.
    b.executar(QStringLiteral("PRAGMA analysis_limit = 1000"));
    for (const QString& t : tabelas) b.executar(QStringLiteral("ANALYZE %1").arg(t));
    return;
  }
  QStringList medir = tabelas;
  if (medir.isEmpty()) {
    // The program's own tables, not the whole database: a bare ANALYZE also
    // takes the system catalogues, which only a superuser may measure, and
    // the owner the office creates is not one (the server says so in a
    // warning per catalogue table, on the console and in its log).
    for (const Linha& l : b.consultar(QStringLiteral(
             "SELECT quote_ident(tablename) AS NOME FROM pg_tables WHERE schemaname = current_schema() "
             "AND pg_has_role(current_user, tableowner, 'USAGE') ORDER BY tablename"))) {
      medir << l.texto(QStringLiteral("NOME"));
    }
    if (medir.isEmpty()) return;
  }
  const QString analyze = QStringLiteral("ANALYZE %1").arg(medir.join(QStringLiteral(", ")));
  if (b.profundidadeTransacao() > 0) {
    b.executar(analyze);
    return;
  }
  Transacao t(b);
  b.executar(QStringLiteral("SET LOCAL statement_timeout = 0"));
  b.executar(analyze);
  t.confirmar();
}

void atualizarEstatisticasDaCarga(Banco& b, const QStringList& tabelas) {
  try {
    atualizarEstatisticas(b, tabelas);
  } catch (const ErroBanco& e) {
    qWarning("Estatísticas de %s não atualizadas: %s", qUtf8Printable(tabelas.join(QStringLiteral(", "))),
             qUtf8Printable(e.texto()));
  }
}

}  // namespace ord
