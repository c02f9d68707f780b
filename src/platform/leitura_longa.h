#pragma once
// A read of hundreds of thousands of rows the caller keeps (a report's), for
// the scope's life: on SQLite the database file is read unmapped through a
// small page cache, and its sorts go to temporary files read unmapped, so
// the process holds the rows it keeps rather than every page of the file the
// query passed or every row it sorted; the connection's own settings come back
// when the last such scope ends. Nothing of that changes inside a
// transaction, nor on PostgreSQL, whose server holds the pages; there the
// read runs without the session's statement time-out (a million rows take
// longer than it), which comes back when the scope ends.
#include <optional>

#include "platform/banco.h"

struct sqlite3;

namespace ord {

// The session's statement time-out (PostgreSQL) lifted for the scope's life,
// for a read a user starts over a whole table or period (a register's list,
// the stock, a year of cash flow): on a large base and a busy server it takes
// longer than a time-out meant for a command that hangs. The session's comes
// back when the outermost scope ends. Nothing on SQLite, which has none. A
// failure to lift it is the read's failure: it throws, and the caller tells it.
class SemTempoLimite {
 public:
  explicit SemTempoLimite(Banco& b);
  ~SemTempoLimite();
  SemTempoLimite(const SemTempoLimite&) = delete;
  SemTempoLimite& operator=(const SemTempoLimite&) = delete;

 private:
  Banco* pg_ = nullptr;  // the connection whose time-out was lifted (the outermost scope)
  QString tempoLimite_;  // and its time-out before
  bool conta_ = false;   // counted among the scopes open
};

class LeituraLonga {
 public:
  explicit LeituraLonga(Banco& b);
  ~LeituraLonga();
  LeituraLonga(const LeituraLonga&) = delete;
  LeituraLonga& operator=(const LeituraLonga&) = delete;

 private:
  sqlite3* sqlite_ = nullptr;  // the connection whose settings were changed
  std::optional<SemTempoLimite> semTempo_;  // PostgreSQL
  bool ordenaEmArquivo_ = false;  // its sorts went to temporary files for the read
};

}  // namespace ord
