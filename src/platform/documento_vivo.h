#pragma once
// A document takes lines only while it lives. Every line save re-reads, in
// its own transaction, the document's row and, for an edit, the line's row:
// each is locked until the transaction ends (PostgreSQL; SQLite's write
// transaction holds the whole file), so a delete, a cancellation or a closing
// made at another workstation is waited for and seen, and a row that reached
// such a state refuses the save (ord::Recusa: nothing written) with the
// message of that state.
#include <QString>

#include <vector>

namespace ord {

class Banco;

// A flag column that, set, ends the row for new writes, and what the user
// is told then ("%1", when the text holds it, takes the row's key).
struct EstadoFinal {
  QString coluna{};
  QString mensagem{};
  // Whether the state also refuses deleting the row itself: a voucher whose
  // titles exist takes no edit, yet it is still deleted (its titles cancelled).
  bool recusaExclusao = true;
};

// A document's header or line as the check reads it. The states are tried in
// their order; a row that no longer exists is told with the first one's
// message (the delete).
struct Vivo {
  QString tabela{};
  QString chave{};
  std::vector<EstadoFinal> estados{};
};

// Locks the row `id` for the rest of the caller's transaction and throws
// Recusa when it is gone or one of its states is set. Call it inside the
// transaction of the write it guards, before that write. `exclusao`: the
// write is the row's delete (only the states that refuse a delete count).
void exigirVivo(Banco& b, const Vivo& v, qint64 id, bool exclusao = false);

}  // namespace ord
