#pragma once
// A fresh migrated database for a benchmark, set as CONEXAO_BANCO: SQLite
// always; PostgreSQL when ORDANIX_TEST_PG names a server
// ("host=127.0.0.1 port=5439 user=postgres", as scripts/test.sh sets it).
// The PostgreSQL database is dropped when the object goes.
#include <benchmark/benchmark.h>

#include <QString>
#include <QTemporaryDir>

#include "platform/banco.h"

class BancoBench {
 public:
  // nome distinguishes the PostgreSQL database of each benchmark.
  BancoBench(ord::Motor motor, const QString& nome);
  ~BancoBench();
  BancoBench(const BancoBench&) = delete;
  BancoBench& operator=(const BancoBench&) = delete;

  static bool pgDisponivel();
  // Runs a benchmark once per engine (argument "motor"), on the wall clock, in milliseconds.
  static void porMotor(benchmark::internal::Benchmark* b);
  // Marks the benchmark skipped when its engine is not available; true then.
  static bool pular(benchmark::State& state, ord::Motor motor);

 private:
  ord::Motor motor_;
  QTemporaryDir dir_;
  QString nome_;
};
