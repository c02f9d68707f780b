#pragma once
// A read of hundreds of thousands of rows the caller keeps (a report's), for
// the scope's life: on SQLite the database file is read unmapped through a
// small page cache, and its sorts go to temporary files read unmapped, so
// the process holds the rows it keeps rather than every page of the file the
// query passed or every row it sorted; the connection's own settings come back
// when the last such scope ends. Nothing changes inside a transaction, nor on
// PostgreSQL, whose server holds the pages.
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
  bool ordenaEmArquivo_ = false;  // its sorts went to temporary files for the read
};

}  // namespace ord
