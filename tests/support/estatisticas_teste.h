#pragma once
// What the planner's statistics say of a table, read back by the tests of
// the loads that refresh them.
#include <QString>

#include "platform/banco.h"

namespace teste {

// The rows the statistics hold for a table (letter case aside): PostgreSQL's
// estimate of its live rows, SQLite's count in sqlite_stat1; 0 when it was
// never measured or was measured empty.
qint64 linhasNasEstatisticas(ord::Banco& b, const QString& tabela);

}  // namespace teste
