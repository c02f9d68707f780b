#pragma once
// A connection of a thread's own, for a long read kept off the window's
// thread (a report's rows): Qt's connections belong to the thread that opens
// them, so such a thread opens a second connection with the program's
// settings (configuracaoDe), makes it its CONEXAO_BANCO() for as long as it
// reads (ConexaoDaThread), and can be stopped from the window's thread while
// the database works (Interrupcao).
#include "platform/banco.h"
#include "platform/conexao_da_thread.h"

namespace ord {

// The settings a connection was opened with, read back from it: a second
// connection opened with them reaches the same database (on SQLite, the same
// file) as the same user.
ConfigBanco configuracaoDe(Banco& b);

// A way to stop the statement a connection runs, from another thread than
// the one running it. Made on the connection's own thread (libpq lets
// another thread send a cancel request, never make one); interromper() may
// then be called from any thread while the connection stays open: SQLite
// interrupts the running statement, PostgreSQL's server is asked to cancel
// it. The statement then fails as interrupted; with none running, nothing
// happens.
class Interrupcao {
 public:
  explicit Interrupcao(Banco& b);
  ~Interrupcao();
  Interrupcao(const Interrupcao&) = delete;
  Interrupcao& operator=(const Interrupcao&) = delete;
  void interromper();

 private:
  Motor motor_;
  void* alvo_ = nullptr;  // SQLite: the connection's handle; PostgreSQL: libpq's cancel request
};

}  // namespace ord
