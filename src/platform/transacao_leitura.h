#pragma once
// A read that must see one state of the database from its first statement to
// its last (a file written from an invoice, its items and its titles), even
// while other workstations save. It writes nothing.
#include <optional>

#include "platform/banco.h"
#include "platform/leitura_agrupada.h"
#include "platform/leitura_longa.h"
#include "platform/prompt.h"

namespace ord {

class TransacaoLeitura {
 public:
  explicit TransacaoLeitura(Banco& b);
  TransacaoLeitura(const TransacaoLeitura&) = delete;
  TransacaoLeitura& operator=(const TransacaoLeitura&) = delete;
  // Ends the read (before any dialog is shown).
  void encerrar();

 private:
  // A file a user asks for (the EFD of a month, the invoices' TXT) is a
  // long read: on PostgreSQL it runs without the session's time-out for a
  // hung command, as the reports do, restored once the read is over.
  std::optional<LeituraLonga> longa_;
  Transacao t_;
};

// Reads that belong together, as one (abrirLeitura above), for as long as
// the scope lives, inside which scopes of their own do nothing. The read ends
// before anything is told or asked through ord::prompt() while it lives: a
// dialog may stay open for long, and what runs under it reads the database
// as it is then. A write ends it too.
// Without a connection, or when the read cannot begin, the reads go one by
// one as ever (each tells its own failure): the scope itself never throws.
class LeituraAgrupada : public PromptRepassador {
 public:
  LeituraAgrupada();
  ~LeituraAgrupada() override;

 private:
  void antes() override;

  Banco* banco_ = nullptr;  // set while this scope holds the read
};

}  // namespace ord
