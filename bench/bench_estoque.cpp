// 10,000 stock postings in a row, each its own transaction, beside the bare
// UPDATE of the balance plus INSERT of the movement row on the same engine:
// through ord::Banco, and through the engine's C interface alone (sqlite3
// with the statements prepared once; libpq with one round trip per
// statement). SQLite always; PostgreSQL too when ORDANIX_TEST_PG names a
// server ("host=127.0.0.1 port=5439 user=postgres", as scripts/test.sh sets it).
#include <benchmark/benchmark.h>

#include <sqlite3.h>

#include <QCoreApplication>
#include <QSqlDriver>
#include <QTemporaryDir>
#include <QTime>

#include <memory>
#include <stdexcept>
#include <string>

#include "bench_apoio.h"
#include "foundation/mdl_globais.h"
#include "platform/banco.h"
#include "platform/migracoes.h"
#include "stock/mdl_estoque.h"

namespace bench_estoque {

namespace {

// An even number, so the alternating +1.5 and -1.5 cancel out: 5,000 postings add and 5,000
// withdraw.
constexpr int kLancamentos = 10000;

// A migrated database with one warehouse and one item, set as CONEXAO_BANCO;
// dropped (PostgreSQL) when it goes.
class BancoBench {
 public:
  // The order matters: the connection is opened and made global first, the migrations then create
  // the tables, and only after that can the warehouse and the item be inserted. The PostgreSQL
  // database carries the process id in its name, so two benchmark processes running at once do not
  // share one.
  explicit BancoBench(ord::Motor motor) {
    ord::ConfigBanco cfg;
    if (motor == ord::Motor::SQLite) {
      cfg.arquivo = dir_.filePath(QStringLiteral("bench.db"));
    } else {
      pg_ = std::make_unique<bench::BancoPg>(
          QStringLiteral("ord_bench_estoque_%1").arg(QCoreApplication::applicationPid()));
      cfg = pg_->config();
    }
    ord::definirConexao(ord::Banco::abrir(cfg));
    auto& b = ord::CONEXAO_BANCO();
    ord::aplicarMigracoes(b);
    deposito = b.inserir(QStringLiteral("ESTOQUE_DEPOSITOS"), QStringLiteral("ID_ESTOQUE_DEPOSITO"),
                         {{QStringLiteral("Nome_Deposito"), QStringLiteral("Central")}});
    item = b.inserir(QStringLiteral("ITEM"), QStringLiteral("ID_ITEM"),
                     {{QStringLiteral("DESCRI_INT_ITEM"), QStringLiteral("Parafuso")}});
    // Fixed so that the movement date here matches the literal "2024-03-05" which the two C
    // interface benchmarks bind by hand.
    MDL_GLOBAIS::DATA_SISTEMA = QDate(2024, 3, 5);
  }
  // A destructor's body runs before its members are destroyed, so the global connection is let go
  // first, then pg_, and last dir_ with the SQLite file in it.
  ~BancoBench() { ord::definirConexao(nullptr); }
  // The object stands for the one global connection. If a copy existed, whichever went first would
  // clear that connection for the other.
  BancoBench(const BancoBench&) = delete;
  BancoBench& operator=(const BancoBench&) = delete;

  // libpq straight on the PostgreSQL database; the caller finishes it.
  PGconn* libpq() const { return pg_->libpq(); }
  // For SQLite, Qt's driver returns a QVariant that holds a sqlite3*, so data() points at that
  // pointer and needs one more dereference. Call it only on a SQLite fixture. The handle still
  // belongs to the Qt connection, so the caller must not close it.
  sqlite3* handle() const {
    const QVariant h = ord::CONEXAO_BANCO().qt().driver()->handle();
    return *static_cast<sqlite3* const*>(h.data());
  }

  qint64 deposito = 0;
  qint64 item = 0;

 private:
  QTemporaryDir dir_;
  // Stays null on SQLite, which is why libpq() may be called only on a PostgreSQL fixture.
  std::unique_ptr<bench::BancoPg> pg_;
};

using bench::pular;

void BM_AtualizaEstoqueDeposito(benchmark::State& state) {
  const auto motor = static_cast<ord::Motor>(state.range(0));
  if (pular(state, motor)) return;
  BancoBench bb(motor);
  for (auto _ : state) {
    for (int i = 0; i < kLancamentos; ++i) {
      // The quantity stays positive and the flag gives the direction. Even i adds and odd i
      // withdraws, so a withdrawal comes right after an addition of the same size.
      MDL_ESTOQUE::ATUALIZA_ESTOQUE_DEPOSITO(ord::CONEXAO_BANCO(), bb.deposito, bb.item, 1.5,
                                             i % 2 ? MDL_ESTOQUE::RETIRA : MDL_ESTOQUE::ADICIONA);
    }
  }
  // kIsRate divides the total by the elapsed time, which is wall time because the registration
  // asks for UseRealTime: 10,000 postings in 4 seconds show as 2,500 per second.
  state.counters["lancamentos/s"] =
      benchmark::Counter(static_cast<double>(kLancamentos) * state.iterations(), benchmark::Counter::kIsRate);
}

// The least a posting can do: move the balance and log it, in one transaction.
void BM_UpdateInsertPuro(benchmark::State& state) {
  const auto motor = static_cast<ord::Motor>(state.range(0));
  if (pular(state, motor)) return;
  BancoBench bb(motor);
  auto& b = ord::CONEXAO_BANCO();
  const QString update = QStringLiteral(
      "UPDATE ESTOQUE_DEPOSITOS_PROD SET QUANTIDADE = QUANTIDADE + ? WHERE ID_ESTOQUE_DEPOSITO = ? AND ID_ITEM = ? "
      "AND EXCLUIDO = 0");
  const QString insert = QStringLiteral(
      "INSERT INTO ESTOQUE_MOVIMENTOS (ID_ESTOQUE_DEPOSITO, ID_ITEM, DATA_LANCAMENTO, HORA_LANCAMENTO, "
      "QUANTIDADE_ORIGINAL, QUANTIDADE_ALTERADA) VALUES (?, ?, ?, ?, ?, ?)");
  for (auto _ : state) {
    for (int i = 0; i < kLancamentos; ++i) {
      const double q = i % 2 ? -1.5 : 1.5;
      // Built inside the loop so that each pair of statements pays for its own commit. Moving it
      // outside would turn 10,000 transactions into one and make the figure incomparable with the
      // other benchmarks.
      ord::Transacao t(b);
      b.executar(update, {q, bb.deposito, bb.item});
      b.executar(insert, {bb.deposito, bb.item, MDL_GLOBAIS::DATA_SISTEMA, QTime::currentTime(), 0.0, q});
      t.confirmar();
    }
  }
  state.counters["lancamentos/s"] =
      benchmark::Counter(static_cast<double>(kLancamentos) * state.iterations(), benchmark::Counter::kIsRate);
}

// The sqlite3 C API floor: the same two statements, prepared once, on the
// same connection (so with the same pragmas), BEGIN IMMEDIATE and COMMIT.
void BM_UpdateInsertSqlite3(benchmark::State& state) {
  // No engine argument is read here, as the handle exists only for SQLite; the registration
  // accordingly passes none.
  BancoBench bb(ord::Motor::SQLite);
  sqlite3* s = bb.handle();
  auto preparar = [s](const char* sql) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(s, sql, -1, &st, nullptr) != SQLITE_OK) throw std::runtime_error(sqlite3_errmsg(s));
    return st;
  };
  sqlite3_stmt* inicio = preparar("BEGIN IMMEDIATE");
  sqlite3_stmt* fim = preparar("COMMIT");
  sqlite3_stmt* update = preparar(
      "UPDATE ESTOQUE_DEPOSITOS_PROD SET QUANTIDADE = QUANTIDADE + ? WHERE ID_ESTOQUE_DEPOSITO = ? AND ID_ITEM = ? "
      "AND EXCLUIDO = 0");
  sqlite3_stmt* insert = preparar(
      "INSERT INTO ESTOQUE_MOVIMENTOS (ID_ESTOQUE_DEPOSITO, ID_ITEM, DATA_LANCAMENTO, HORA_LANCAMENTO, "
      "QUANTIDADE_ORIGINAL, QUANTIDADE_ALTERADA) VALUES (?, ?, ?, ?, ?, ?)");
  // None of the four statements returns rows, so SQLITE_DONE is the one good result and anything
  // else throws. The reset makes the statement ready to run again but keeps its bound values, so
  // the loop has to bind whatever changes.
  auto passo = [s](sqlite3_stmt* st) {
    if (sqlite3_step(st) != SQLITE_DONE) throw std::runtime_error(sqlite3_errmsg(s));
    sqlite3_reset(st);
  };
  for (auto _ : state) {
    for (int i = 0; i < kLancamentos; ++i) {
      const double q = i % 2 ? -1.5 : 1.5;
      passo(inicio);
      sqlite3_bind_double(update, 1, q);
      sqlite3_bind_int64(update, 2, bb.deposito);
      sqlite3_bind_int64(update, 3, bb.item);
      passo(update);
      const std::string hora = QTime::currentTime().toString(QStringLiteral("HH:mm:ss")).toStdString();
      sqlite3_bind_int64(insert, 1, bb.deposito);
      sqlite3_bind_int64(insert, 2, bb.item);
      // SQLITE_STATIC lets SQLite keep the pointer, which is fine for a literal that outlives the
      // statement. The time on the next line needs SQLITE_TRANSIENT, which copies it, because hora
      // is destroyed at the end of each turn while the statement keeps its binding.
      sqlite3_bind_text(insert, 3, "2024-03-05", -1, SQLITE_STATIC);
      sqlite3_bind_text(insert, 4, hora.c_str(), -1, SQLITE_TRANSIENT);
      sqlite3_bind_double(insert, 5, 0.0);
      sqlite3_bind_double(insert, 6, q);
      passo(insert);
      passo(fim);
    }
  }
  // Statements have to be finalized while their connection is still open, so this comes before bb
  // is destroyed at the end of the function.
  for (sqlite3_stmt* st : {inicio, fim, update, insert}) sqlite3_finalize(st);
  state.counters["lancamentos/s"] =
      benchmark::Counter(static_cast<double>(kLancamentos) * state.iterations(), benchmark::Counter::kIsRate);
}

// The libpq floor: BEGIN, UPDATE, INSERT, COMMIT, one round trip each (the
// parameters travel with the statement).
void BM_UpdateInsertLibpq(benchmark::State& state) {
  if (pular(state, ord::Motor::PostgreSQL)) return;
  BancoBench bb(ord::Motor::PostgreSQL);
  PGconn* c = bb.libpq();
  // Parameters go to libpq as text. These strings live outside the loop so that the c_str()
  // pointers stay valid through all the calls.
  const std::string deposito = std::to_string(bb.deposito);
  const std::string item = std::to_string(bb.item);
  // The null type array leaves the server to infer parameter types, and the null lengths and
  // formats mean plain text values. The result is cleared before a possible throw so it does not
  // leak; the error text is still available because it is read from the connection.
  auto rodar = [c](const char* sql, std::initializer_list<const char*> valores) {
    const std::vector<const char*> v(valores);
    PGresult* r = PQexecParams(c, sql, static_cast<int>(v.size()), nullptr, v.data(), nullptr, nullptr, 0);
    const bool ok = PQresultStatus(r) == PGRES_COMMAND_OK;
    PQclear(r);
    if (!ok) throw std::runtime_error(PQerrorMessage(c));
  };
  for (auto _ : state) {
    for (int i = 0; i < kLancamentos; ++i) {
      const char* q = i % 2 ? "-1.5" : "1.5";
      const std::string hora = QTime::currentTime().toString(QStringLiteral("HH:mm:ss")).toStdString();
      rodar("BEGIN", {});
      rodar("UPDATE ESTOQUE_DEPOSITOS_PROD SET QUANTIDADE = QUANTIDADE + $1 WHERE ID_ESTOQUE_DEPOSITO = $2 AND "
            "ID_ITEM = $3 AND EXCLUIDO = 0",
            {q, deposito.c_str(), item.c_str()});
      rodar("INSERT INTO ESTOQUE_MOVIMENTOS (ID_ESTOQUE_DEPOSITO, ID_ITEM, DATA_LANCAMENTO, HORA_LANCAMENTO, "
            "QUANTIDADE_ORIGINAL, QUANTIDADE_ALTERADA) VALUES ($1, $2, $3, $4, $5, $6)",
            {deposito.c_str(), item.c_str(), "2024-03-05", hora.c_str(), "0", q});
      rodar("COMMIT", {});
    }
  }
  // Closed before bb goes, since PostgreSQL refuses to drop a database that another session is
  // still using.
  PQfinish(c);
  state.counters["lancamentos/s"] =
      benchmark::Counter(static_cast<double>(kLancamentos) * state.iterations(), benchmark::Counter::kIsRate);
}

// Postings, each its own transaction, beside the statements a posting
// needs, through the engine's C API: BEGIN, the UPDATE that moves the
// balance, the INSERT of the movement, COMMIT.
void BM_Lancamentos_Razao(benchmark::State& state) {
  const auto motor = static_cast<ord::Motor>(state.range(0));
  if (bench::pular(state, motor)) return;
  BancoBench bb(motor);
  auto& b = ord::CONEXAO_BANCO();
  const int n = bench::tamanho(200, 2);
  // The bare side is a list built once, four commands per posting, so 200 postings make 800
  // commands. For i = 0 they are the begin, an UPDATE by +1.5, an INSERT logging +1.5 and the
  // COMMIT; i = 1 repeats them with -1.5.
  std::vector<bench::Comando> nus;
  const QString data = MDL_GLOBAIS::DATA_SISTEMA.toString(Qt::ISODate);
  for (int i = 0; i < n; ++i) {
    const double q = i % 2 ? -1.5 : 1.5;
    // SQLite has no date type, so it gets the ISO text 2024-03-05, while PostgreSQL gets a real
    // date value.
    const QVariant dia = motor == ord::Motor::SQLite ? QVariant(data) : QVariant(MDL_GLOBAIS::DATA_SISTEMA);
    nus.push_back({motor == ord::Motor::SQLite ? QStringLiteral("BEGIN IMMEDIATE") : QStringLiteral("BEGIN"), {}});
    nus.push_back({QStringLiteral("UPDATE ESTOQUE_DEPOSITOS_PROD SET QUANTIDADE = QUANTIDADE + ? WHERE "
                                  "ID_ESTOQUE_DEPOSITO = ? AND ID_ITEM = ? AND EXCLUIDO = 0"),
                   {q, bb.deposito, bb.item}});
    nus.push_back({QStringLiteral("INSERT INTO ESTOQUE_MOVIMENTOS (ID_ESTOQUE_DEPOSITO, ID_ITEM, DATA_LANCAMENTO, "
                                  "HORA_LANCAMENTO, QUANTIDADE_ORIGINAL, QUANTIDADE_ALTERADA) VALUES (?, ?, ?, ?, ?, ?)"),
                   {bb.deposito, bb.item, dia, QStringLiteral("10:00:00"), 0.0, q}});
    nus.push_back({QStringLiteral("COMMIT"), {}});
  }
  bench::Piso piso(std::move(nus));
  // Both closures do the same n postings, so their times compare directly: the first calls the
  // stock routine, the second replays the prepared list.
  bench::razaoPar(
      state, "lancamentos",
      [&] {
        for (int i = 0; i < n; ++i) {
          MDL_ESTOQUE::ATUALIZA_ESTOQUE_DEPOSITO(b, bb.deposito, bb.item, 1.5,
                                                 i % 2 ? MDL_ESTOQUE::RETIRA : MDL_ESTOQUE::ADICIONA);
        }
      },
      [&] { return piso(); }, 1.3);
}

BENCHMARK(BM_Lancamentos_Razao)->Apply(bench::nosDoisMotores);
// One iteration is enough because a single pass already makes 10,000 postings. Real time is used
// because waiting for the disk or the server does not count as CPU time of this process.
BENCHMARK(BM_UpdateInsertSqlite3)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UpdateInsertLibpq)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);
// The engine travels as an integer argument, which the function reads with range(0) and casts back
// to ord::Motor.
BENCHMARK(BM_AtualizaEstoqueDeposito)
    ->ArgName("motor")
    ->Arg(static_cast<int>(ord::Motor::SQLite))
    ->Arg(static_cast<int>(ord::Motor::PostgreSQL))
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UpdateInsertPuro)
    ->ArgName("motor")
    ->Arg(static_cast<int>(ord::Motor::SQLite))
    ->Arg(static_cast<int>(ord::Motor::PostgreSQL))
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

}  // namespace bench_estoque
