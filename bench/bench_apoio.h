#pragma once
// What the benchmarks on the PostgreSQL server share: the server named by
// ORDANIX_TEST_PG ("host=127.0.0.1 port=5439 user=postgres", as
// scripts/test.sh sets it), a throwaway database on it, and libpq straight
// on that database for the bare floors.
#include <benchmark/benchmark.h>
#include <libpq-fe.h>

#include <QString>

#include "platform/banco.h"

namespace bench {

bool pgDisponivel();
ord::ConfigBanco configPg(const QString& banco);

// Skips the benchmark (answers true) when it is for PostgreSQL and no server is named.
bool pular(benchmark::State& state, ord::Motor motor);

// An empty database on the test server, dropped when it goes.
class BancoPg {
 public:
  explicit BancoPg(const QString& nome);
  ~BancoPg();
  BancoPg(const BancoPg&) = delete;
  BancoPg& operator=(const BancoPg&) = delete;
  ord::ConfigBanco config() const { return configPg(nome_); }
  // A bare libpq connection to it; the caller finishes it with PQfinish.
  PGconn* libpq() const;

 private:
  QString nome_;
};

// Runs a statement through libpq, throwing with the server's text on failure.
void pgExec(PGconn* c, const char* sql);

}  // namespace bench
