#pragma once
// What the benchmarks on the PostgreSQL server share: the server named by
// ORDANIX_TEST_PG ("host=127.0.0.1 port=5439 user=postgres", as
// scripts/test.sh sets it), a throwaway database on it, and libpq straight
// on that database for the bare floors.
#include <benchmark/benchmark.h>
#include <libpq-fe.h>

#include <QString>
#include <QTemporaryDir>

#include <functional>
#include <memory>

#include "platform/banco.h"
#include "screen_kit/controle_cadastro.h"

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

// A migrated database for one benchmark, set as CONEXAO_BANCO: a file in a
// temporary folder on SQLite, a throwaway database on PostgreSQL.
class BancoBench {
 public:
  // nome: a word for the PostgreSQL database's name, unique among benchmarks.
  BancoBench(ord::Motor motor, const QString& nome);
  ~BancoBench();
  BancoBench(const BancoBench&) = delete;
  BancoBench& operator=(const BancoBench&) = delete;

 private:
  QTemporaryDir dir_;
  std::unique_ptr<BancoPg> pg_;
};

// Registers a benchmark once per engine (its argument "motor"), one run each
// of real time in milliseconds: BENCHMARK(BM_X)->Apply(bench::nosDoisMotores).
void nosDoisMotores(benchmark::internal::Benchmark* b);

// The best of three runs of fn, in milliseconds (a list filled three times,
// its bare statement read three times).
double melhorDeTres(const std::function<void()>& fn);
// A screen's time beside its bare statement's as counters: "<nome>_tela_ms",
// "<nome>_nua_ms" and their ratio "<nome>_razao".
void contarRazao(benchmark::State& state, const char* nome, double telaMs, double nuaMs);

// A screen's list beside its bare statement through the engine's C API
// (sqlite3 prepared once and reset; libpq one round trip), every cell of
// every row read, on the connection the screen uses. Warmed once each, then
// `rodadas` rounds, each timing the list and the bare statement one after the
// other; counters "<nome>_tela_ms" and "<nome>_nua_ms" (medians) and
// "<nome>_razao", the median of the rounds' ratios. The statement's ? marks
// are bound to params (integers, numbers, dates, texts).
void razaoIntercalada(benchmark::State& state, const char* nome, const std::function<void()>& tela, const QString& sql,
                      const QVariantList& params, int rodadas = 9);

// razaoIntercalada for a register component's list: `tela` refills it (as
// the screen does), the floor is the statement the component runs.
void razaoDaLista(benchmark::State& state, const char* nome, const ord::ControleCadastro& lista,
                  const std::function<void()>& tela);

// Participant i of a large register: legal names that share their
// beginnings as a real register's do ("Silva Comércio 00042 Ltda", the
// number shuffled so the order is not the insert order), a family name for
// the trade name, a distinct 14-digit CNPJ.
QString razaoParticipante(int i);
QString sobrenomeParticipante(int i);
QString cnpjParticipante(int i);

// Runs a statement through libpq, throwing with the server's text on failure.
void pgExec(PGconn* c, const char* sql);

}  // namespace bench
