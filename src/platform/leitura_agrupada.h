#pragma once
// Reads that belong together, seen as one read of the database: declared
// apart from the scope that holds one (transacao_leitura.h), as the data
// layer (banco.cpp) keeps the read's state and ends it before a write.
namespace ord {

class Banco;

// Reads that belong together (a document shown with its lists), outside a
// transaction, seen as one read of the database: on SQLite one read
// transaction (BEGIN ... COMMIT), so the engine takes its file locks and its
// view of the file once for all of them instead of once per statement. On
// PostgreSQL nothing is sent (a BEGIN and a COMMIT would be two round trips
// more than the reads). Nothing is ever written in it: a transaction begun,
// or any statement that is not a SELECT, ends it first. abrirLeitura answers
// whether it opened one (false inside a transaction, on PostgreSQL, or with
// one open already).
bool abrirLeitura(Banco& b);
void encerrarLeitura(Banco& b);
bool leituraAberta(const Banco& b);

}  // namespace ord
