#pragma once
// What the benchmarks on the PostgreSQL server share: the server named by
// ORDANIX_TEST_PG ("host=127.0.0.1 port=5439 user=postgres", as
// scripts/test.sh sets it), a throwaway database on it, and libpq straight
// on that database for the bare floors.
#include <benchmark/benchmark.h>
#include <libpq-fe.h>

#include <QByteArrayView>
#include <QHash>
#include <QString>
#include <QTemporaryDir>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "invoicing/mdl_nf_itens.h"
#include "platform/banco.h"
#include "platform/prompt.h"
#include "screen_kit/controle_cadastro.h"

namespace bench {

bool pgDisponivel();
ord::ConfigBanco configPg(const QString& banco);

// Skips the benchmark (answers true) when it is for PostgreSQL and no server is named.
bool pular(benchmark::State& state, ord::Motor motor);

// A database on the test server, dropped when it goes: empty, or with
// migrado a copy of the migrated model the tests copy too.
class BancoPg {
 public:
  explicit BancoPg(const QString& nome, bool migrado = false);
  ~BancoPg();
  BancoPg(const BancoPg&) = delete;
  BancoPg& operator=(const BancoPg&) = delete;
  ord::ConfigBanco config() const { return configPg(nome_); }
  // A bare libpq connection to it; the caller finishes it with PQfinish.
  PGconn* libpq() const;

 private:
  QString nome_;
};

// Answers every save dialog with one file and every message with its
// default, keeping the last message shown.
class PromptSalvar : public ord::Prompt {
 public:
  explicit PromptSalvar(QString caminho) : caminho_(std::move(caminho)) {}
  ord::Resposta mensagem(const QString& texto, ord::Botoes, ord::Icone, const QString&, ord::Resposta padrao) override {
    ultima = texto;
    return padrao;
  }
  std::optional<QString> entrada(const QString&, const QString&, const QString&) override { return std::nullopt; }
  std::optional<QString> abrirArquivo(const ord::PedidoArquivo&) override { return std::nullopt; }
  std::optional<QString> salvarArquivo(const ord::PedidoArquivo&) override { return caminho_; }
  QString ultima;

 private:
  QString caminho_;
};

// A migrated database for one benchmark, set as CONEXAO_BANCO: a file in a
// temporary folder on SQLite, a throwaway copy of the migrated model on
// PostgreSQL (the same schema and rows, without running the migrations for
// each benchmark).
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
                      const QVariantList& params, int rodadas = 0);

// How big the benchmarks of pairs are: the real sizes, or with
// ORDANIX_BENCH_PEQUENO set (the test run checks they still work) the
// smallest, with one round.
bool pequeno();
int tamanho(int grande, int pequeno);
int rodadasPadrao();
// Runs of each side before the timed rounds (one at the smallest size).
int aquecimentos();
// Warm-up enough once its runs have taken this long (milliseconds): fn is
// run aquecimentos() times, or until then, and at least once.
inline constexpr qint64 kAquecimentoBastante = 5000;
void aquecer(const std::function<void()>& fn);

// A statement and the values bound to it, as the engine got them.
struct Comando {
  QString sql;
  ord::Params valores;
  bool preparado = false;  // kept prepared on the session by ours
};
// The statements fn sends to the database, fn run once.
std::vector<Comando> comandosDe(const std::function<void()>& fn);

// The floor of a pair: statements run through the engine's C API on the
// connection in use (sqlite3 prepared once and reset; libpq one round trip
// each, a statement ours keeps prepared prepared once too, so neither side
// plans it on every call), every cell of every row read and nothing made of it.
// A row a floor read, as the engine gave it: a cell's text (the engine's own
// for a number; a null pointer for NULL) and its column's name.
class LinhaDoPiso {
 public:
  LinhaDoPiso(void* sqlite, void* pg, int linha) : sqlite_(sqlite), pg_(pg), linha_(linha) {}
  int colunas() const;
  const char* nome(int coluna) const;
  QByteArrayView texto(int coluna) const;

 private:
  void* sqlite_;  // sqlite3_stmt on its row
  void* pg_;      // PGresult
  int linha_;
};

class Piso {
 public:
  explicit Piso(std::vector<Comando> comandos);
  ~Piso();
  Piso(const Piso&) = delete;
  Piso& operator=(const Piso&) = delete;
  qint64 operator()();  // runs them all; answers the rows read
  // Runs statements [de, ate), every cell of every row read as operator()
  // does, each row then handed to aCadaLinha with its statement's place.
  qint64 rodar(std::size_t de, std::size_t ate,
               const std::function<void(std::size_t comando, const LinhaDoPiso& linha)>& aCadaLinha);
  std::size_t comandos() const { return comandos_.size(); }

 private:
  std::vector<Comando> comandos_;
  std::vector<std::vector<QByteArray>> textos_;
  std::vector<QByteArray> sqlPg_;
  std::vector<QByteArray> nomesPg_;  // the prepared statement's name; empty: not prepared
  std::vector<void*> preparados_;  // sqlite3_stmt
  // A statement that only sets the session (the time-out lifted around a
  // long read): run as ours runs it, its row is not one of the read's.
  std::vector<bool> daSessao_;
  void* sqlite_ = nullptr;
  void* pg_ = nullptr;
};

// Ours beside its floor, interleaved in one process: warmed once each, then
// `rodadas` rounds, each timing ours and the floor one after the other;
// counters "<nome>_tela_ms" and "<nome>_nua_ms" (medians), "<nome>_razao",
// the median of the rounds' ratios, "<nome>_linhas" (rows the floor read)
// and, when given, "<nome>_meta", the ratio it should stay under.
// `seguinte`: a further pair of a benchmark that ran its first one already
// (the benchmark's timing loop runs once).
// `aquecimento`: which sides are warmed first. A run of ours that has just
// been made on the same rows (a report run once to record its statements,
// an export run once for its peak memory) is its warm-up: at tens of
// seconds a run, another would cost a round's time and tell nothing.
enum class Aquecimento { Ambos, SoPiso, Nenhum };
void razaoPar(benchmark::State& state, const char* nome, const std::function<void()>& nosso,
              const std::function<qint64()>& piso, double meta = 0, int rodadas = 0, bool seguinte = false,
              Aquecimento aquecimento = Aquecimento::Ambos);
// A pair kept in the table beside one judged against a fuller floor (the
// same work, and what the user sees made of it): its figures are reported,
// "<nome>_relatado", and judged against no aim.
void relatar(benchmark::State& state, const char* nome);
// razaoPar against the very statements ours sends (recorded on a first run).
void razaoDosComandos(benchmark::State& state, const char* nome, const std::function<void()>& nosso,
                      double meta = 0, int rodadas = 0, bool seguinte = false);
// How many times razaoDosComandos runs ours at a number of rounds: the
// recording, the warm-up runs and the rounds (for a pair whose runs each
// use up a row of their own).
int execucoesDosComandos(int rodadas);

// Rows written by block on CONEXAO_BANCO: one statement's text per block,
// `antes`, then `linha` (a row's values, its ? marks) once per row,
// comma-separated, then `depois`, bound with the block's rows' values in
// their order (blocks within both engines' limits on bound values).
void emBlocos(const QString& antes, const QString& linha, const QString& depois, const std::vector<ord::Params>& linhas);
// An INSERT of one row ("... VALUES (?, ..., ?)") sent as one of many rows
// each: the same rows in the same order (keys follow the VALUES list's order
// on both engines), a statement per block of rows instead of per row.
void inserirEmBlocos(const QString& sql, const std::vector<ord::Params>& linhas);

// Ours alone: warmed as a pair is (aquecimentos) unless `aquecido` (it has
// just run on the same rows), then `rodadas` runs (the default rounds when
// 0); the median in milliseconds.
double medianaMs(const std::function<void()>& fn, int rodadas = 0, bool aquecido = false);
// How ours grows with its data, as a row of the pairs' table:
// "<nome>_tela_ms" ours at the larger size, "<nome>_nua_ms" ours at the
// smaller one times `fator` (what the larger would take growing as its data
// grows: the sizes' quotient; 1 for what should not grow), "<nome>_razao"
// the first over the second (1: it grows as expected; above: faster).
void contarCrescimento(benchmark::State& state, const std::string& nome, double msMaior, double msMenor, double fator);

// A list that should hold every row its floor read ("<nome>_linhas"): the
// benchmark stops with an error when it holds another number.
void conferirLinhas(benchmark::State& state, const char* nome, qint64 linhasNaLista);

// razaoIntercalada for a register component's list: `tela` refills it (as
// the screen does) and the list's view, shown at 1200 x 700 in a window of
// its own for the pair, is painted after each refill, as the user sees it
// when the screen gets back to the event loop; the floor is the statement the
// component runs. With meta, the counter "<nome>_meta": the ratio it should
// stay under.
void razaoDaLista(benchmark::State& state, const char* nome, const ord::ControleCadastro& lista,
                  const std::function<void()>& tela, double meta = 0);

// Participant i of a large register: legal names that share their
// beginnings as a real register's do ("Silva Comércio 00042 Ltda", the
// number shuffled so the order is not the insert order), a family name for
// the trade name, a distinct 14-digit CNPJ.
QString razaoParticipante(int i);
QString sobrenomeParticipante(int i);
QString cnpjParticipante(int i);

// Peak resident memory of the process in MiB (VmHWM), and its reset.
double picoMemoriaMiB();
void zerarPicoMemoria();

// Runs a statement through libpq, throwing with the server's text on failure.
void pgExec(PGconn* c, const char* sql);

// `padrao` rounds, unless ORDANIX_BENCH_RODADAS asks for others or the
// small size is on (one round).
int rodadasOu(int padrao);

// An invoice item of the invoice `nota` as the item screen reads it from its
// boxes when it saves 2 "Parafuso" at 12,50 with ICMS, PIS and COFINS, regime
// 3, taken from the warehouse and delivered on the order line given.
MDL_NF_ITENS::Item itemNota(qint64 nota, qint64 produto, qint64 cfop, qint64 deposito, qint64 linha);
// A customer's account-map rows of the company (credit and debit, provision,
// on an account of its own), which its receivables are raised against.
void mapaContasCliente(ord::Banco& b, qint64 empresa, qint64 cliente);

}  // namespace bench
