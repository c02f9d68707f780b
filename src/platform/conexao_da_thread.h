#pragma once
// The connection of a thread that reads apart: declared apart from the data
// layer that keeps it (banco.cpp: CONEXAO_BANCO() answers it on its thread),
// as leitura_agrupada.h is. The read's own connection and how to stop it are
// in conexao_propria.h.
namespace ord {

class Banco;

// For as long as the scope lives, CONEXAO_BANCO() on this thread is `b`: a
// thread of its own (a report's read) uses a connection of its own, as Qt's
// connections belong to the thread that opened them, and what runs there
// reads through it without knowing. Other threads keep the program's.
class ConexaoDaThread {
 public:
  explicit ConexaoDaThread(Banco& b);
  ~ConexaoDaThread();
  ConexaoDaThread(const ConexaoDaThread&) = delete;
  ConexaoDaThread& operator=(const ConexaoDaThread&) = delete;

 private:
  Banco* anterior_;
};

}  // namespace ord
