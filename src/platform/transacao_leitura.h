#pragma once
// A read that must see one state of the database from its first statement to
// its last (a file written from an invoice, its items and its titles), even
// while other workstations save. It writes nothing.
#include "platform/banco.h"

namespace ord {

class TransacaoLeitura {
 public:
  explicit TransacaoLeitura(Banco& b);
  TransacaoLeitura(const TransacaoLeitura&) = delete;
  TransacaoLeitura& operator=(const TransacaoLeitura&) = delete;
  // Ends the read (before any dialog is shown).
  void encerrar();

 private:
  Transacao t_;
};

}  // namespace ord
