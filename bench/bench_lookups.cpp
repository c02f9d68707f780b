// The city box of every state (5,571 municipalities) filled by its loader,
// beside the bare statement the loader runs, stepped through the sqlite3 C
// API on the same connection (the time the database itself needs); and the
// data layer's cursor reading three columns of every city beside the same
// reading through the sqlite3 C API.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QComboBox>
#include <QSqlDriver>
#include <QTemporaryDir>

#include <memory>
#include <stdexcept>
#include <vector>

#include "lookups/mdl_load.h"
#include "platform/banco.h"
#include "platform/migracoes.h"

namespace bench_lookups {

namespace {

// One migrated SQLite database for the whole run.
class BancoCidades {
 public:
  BancoCidades() {
    ord::ConfigBanco cfg;
    cfg.arquivo = dir_.filePath(QStringLiteral("bench.db"));
    ord::definirConexao(ord::Banco::abrir(cfg));
    ord::aplicarMigracoes(ord::CONEXAO_BANCO());
  }
  static BancoCidades& instancia() {
    static BancoCidades b;
    return b;
  }
  sqlite3* handle() {
    const QVariant h = ord::CONEXAO_BANCO().qt().driver()->handle();
    return *static_cast<sqlite3* const*>(h.data());
  }

 private:
  QTemporaryDir dir_;
};

void BM_LoadComboCidades(benchmark::State& state) {
  BancoCidades::instancia();
  QComboBox cbo;
  for (auto _ : state) {
    MDL_LOAD::LOAD_COMBO_CIDADES(cbo, QString());
    benchmark::DoNotOptimize(cbo.count());
  }
  if (cbo.count() != 5571) state.SkipWithError("a tabela de cidades não tem 5.571 linhas");
}
BENCHMARK(BM_LoadComboCidades)->Unit(benchmark::kMillisecond);

void BM_CidadesConsultaCrua(benchmark::State& state) {
  sqlite3* s = BancoCidades::instancia().handle();
  // The statement the loader runs, with the same order.
  const char* sql =
      "SELECT ID_CIDADE, Cidade FROM CIDADES "
      "ORDER BY ORD_NORM(Cidade) NULLS FIRST, Cidade NULLS FIRST, ID_CIDADE";
  for (auto _ : state) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(s, sql, -1, &st, nullptr) != SQLITE_OK) throw std::runtime_error(sqlite3_errmsg(s));
    int linhas = 0;
    sqlite3_int64 soma = 0;
    while (sqlite3_step(st) == SQLITE_ROW) {
      soma += sqlite3_column_int64(st, 0);
      const unsigned char* t = sqlite3_column_text(st, 1);
      benchmark::DoNotOptimize(t);
      soma += sqlite3_column_bytes(st, 1);
      ++linhas;
    }
    sqlite3_finalize(st);
    benchmark::DoNotOptimize(soma);
    benchmark::DoNotOptimize(linhas);
  }
}
BENCHMARK(BM_CidadesConsultaCrua)->Unit(benchmark::kMillisecond);

struct Cidade {
  qint64 id = 0;
  QString nome;
  QString uf;
};

const char* const kSqlCidades = "SELECT ID_CIDADE, Cidade, UF FROM CIDADES";

void BM_CidadesCursor(benchmark::State& state) {
  BancoCidades::instancia();
  auto& b = ord::CONEXAO_BANCO();
  const QString sql = QString::fromLatin1(kSqlCidades);
  std::vector<Cidade> cidades;
  for (auto _ : state) {
    cidades.clear();
    ord::Cursor c = b.cursor(sql);
    while (c.proxima()) cidades.push_back({c.inteiro(0), c.texto(1), c.texto(2)});
    benchmark::DoNotOptimize(cidades.data());
  }
  if (cidades.size() != 5571) state.SkipWithError("a tabela de cidades não tem 5.571 linhas");
}
BENCHMARK(BM_CidadesCursor)->Unit(benchmark::kMicrosecond);

// The floor of the cursor: the statement prepared once, the same values made.
void BM_CidadesSqlite3(benchmark::State& state) {
  sqlite3* s = BancoCidades::instancia().handle();
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(s, kSqlCidades, -1, &st, nullptr) != SQLITE_OK) throw std::runtime_error(sqlite3_errmsg(s));
  auto texto = [st](int i) {
    const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(st, i));
    return QString::fromUtf8(t, sqlite3_column_bytes(st, i));
  };
  std::vector<Cidade> cidades;
  for (auto _ : state) {
    cidades.clear();
    while (sqlite3_step(st) == SQLITE_ROW) cidades.push_back({sqlite3_column_int64(st, 0), texto(1), texto(2)});
    sqlite3_reset(st);
    benchmark::DoNotOptimize(cidades.data());
  }
  sqlite3_finalize(st);
}
BENCHMARK(BM_CidadesSqlite3)->Unit(benchmark::kMicrosecond);

}  // namespace

}  // namespace bench_lookups
