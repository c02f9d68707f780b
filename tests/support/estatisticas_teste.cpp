#include "support/estatisticas_teste.h"

namespace teste {

qint64 linhasNasEstatisticas(ord::Banco& b, const QString& tabela) {
  if (b.motor() == ord::Motor::PostgreSQL) {
    return qMax<qint64>(0, b.escalar("SELECT CAST(reltuples AS BIGINT) FROM pg_class WHERE relname = LOWER(?) "
                                     "AND relkind = 'r' AND relnamespace = current_schema()::regnamespace",
                                     {tabela})
                               .toLongLong());
  }
  if (b.escalar("SELECT COUNT(*) FROM sqlite_master WHERE name = 'sqlite_stat1'").toInt() == 0) return 0;
  // One row per index (or one for a table without any), each beginning with the table's rows.
  qint64 linhas = 0;
  for (const ord::Linha& l : b.consultar("SELECT stat FROM sqlite_stat1 WHERE UPPER(tbl) = UPPER(?)", {tabela})) {
    linhas = qMax(linhas, l.texto("stat").section(QLatin1Char(' '), 0, 0).toLongLong());
  }
  return linhas;
}

}  // namespace teste
