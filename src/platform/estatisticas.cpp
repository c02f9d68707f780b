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
  const QString analyze =
      tabelas.isEmpty() ? QStringLiteral("ANALYZE") : QStringLiteral("ANALYZE %1").arg(tabelas.join(QStringLiteral(", ")));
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
