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
#include "platform/banco.h"

struct sqlite3;

namespace ord {

class LeituraLonga {
 public:
  explicit LeituraLonga(Banco& b);
  ~LeituraLonga();
  LeituraLonga(const LeituraLonga&) = delete;
  LeituraLonga& operator=(const LeituraLonga&) = delete;

 private:
  sqlite3* sqlite_ = nullptr;  // the connection whose settings were changed
  Banco* pg_ = nullptr;        // PostgreSQL: the connection whose time-out was lifted
  QString tempoLimite_;        // and its time-out before
  bool ordenaEmArquivo_ = false;  // its sorts went to temporary files for the read
};

}  // namespace ord
