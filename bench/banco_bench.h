#pragma once
// A migrated database for one benchmark, set as CONEXAO_BANCO: SQLite always,
// PostgreSQL when ORDANIX_TEST_PG names a server ("host=127.0.0.1 port=5439
// user=postgres", as scripts/test.sh sets it). Dropped (PostgreSQL) when it goes.
#include <benchmark/benchmark.h>

#include <QString>
#include <QTemporaryDir>

#include "platform/banco.h"

namespace bench {

class BancoBench {
 public:
  // nome: a word for the PostgreSQL database's name, unique among benchmarks.
  BancoBench(ord::Motor motor, const QString& nome);
  ~BancoBench();
  BancoBench(const BancoBench&) = delete;
  BancoBench& operator=(const BancoBench&) = delete;

  static bool pgDisponivel();

 private:
  ord::Motor motor_;
  QTemporaryDir dir_;
  QString nome_;
};

// True (and the benchmark marked skipped) when the engine is not available.
bool pular(benchmark::State& state, ord::Motor motor);

// Registers a benchmark once per engine (its argument "motor"), one run each
// of real time in milliseconds: BENCHMARK(BM_X)->Apply(bench::nosDoisMotores).
void nosDoisMotores(benchmark::internal::Benchmark* b);

}  // namespace bench
