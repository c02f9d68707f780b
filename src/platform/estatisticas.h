#pragma once
// The planner's statistics brought up to date after a large load. PostgreSQL's
// own collector waits for enough changes and for its next round, and SQLite
// gathers none by itself: until then the statements that read what was just
// loaded are planned as if its tables were as they were before (empty, in a
// new installation), and a long read can take a plan many times slower.
#include <QStringList>

namespace ord {

class Banco;

// The tables named (none: every table of the program) measured again: ANALYZE
// on PostgreSQL (with none named, the tables of the connection's schema its
// user owns or acts for, never the system catalogues); on SQLite each named table's ANALYZE over a bounded sample of
// each index, or with none named PRAGMA optimize. Outside a transaction it
// runs in one of its own, without the session's statement time limit (a
// large database takes a while); inside one, there and under its limit.
// Throws ErroBanco.
void atualizarEstatisticas(Banco& b, const QStringList& tabelas = {});

// The same after a load its caller has committed: the rows are in whatever
// happens here, so a failure is logged rather than thrown (the server's
// collector measures them later, as it would have without this).
void atualizarEstatisticasDaCarga(Banco& b, const QStringList& tabelas);

}  // namespace ord
