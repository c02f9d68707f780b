// A new database (on SQLite the copy of what the migrations make, on
// PostgreSQL every migration with the rows that come with it), and, for
// scale, the same reference rows loaded straight into bare tables (one
// transaction, nothing else): through the sqlite3 C API with the statements
// prepared once, with the CSV files split before the timed part and inside
// it; and through libpq with one round trip per row.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/banco.h"
#include "bench_apoio.h"
#include "platform/migracoes.h"

namespace bench_banco_novo {

namespace {

using Linhas = std::vector<std::vector<std::string>>;

// The data lines of a CSV (no field spans lines).
Linhas dividirCsv(const QByteArray& bytes) {
  Linhas linhas;
  bool cabecalho = true;
  qsizetype inicio = 0;
  while (inicio < bytes.size()) {
    qsizetype fim = bytes.indexOf('\n', inicio);
    if (fim < 0) fim = bytes.size();
    std::string l(bytes.constData() + inicio, static_cast<std::size_t>(fim - inicio));
    inicio = fim + 1;
    while (!l.empty() && (l.back() == '\n' || l.back() == '\r')) l.pop_back();
    if (cabecalho || l.empty()) {
      cabecalho = false;
      continue;
    }
    std::vector<std::string> campos(1);
    bool aspas = false;
    for (std::size_t i = 0; i < l.size(); ++i) {
      const char c = l[i];
      if (aspas && c == '"' && i + 1 < l.size() && l[i + 1] == '"') {
        campos.back() += '"';
        ++i;
      } else if (c == '"') {
        aspas = !aspas;
      } else if (c == ',' && !aspas) {
        campos.emplace_back();
      } else {
        campos.back() += c;
      }
    }
    linhas.push_back(std::move(campos));
  }
  return linhas;
}

QByteArray lerArquivo(const QString& caminho) {
  QFile f(caminho);
  if (!f.open(QIODevice::ReadOnly)) throw std::runtime_error("sem " + caminho.toStdString());
  return f.readAll();
}

void BM_BancoNovo(benchmark::State& state) {
  const auto motor = static_cast<ord::Motor>(state.range(0));
  if (bench::pular(state, motor)) return;
  const auto migracoes = ord::migracoesEmbutidas();
  for (auto _ : state) {
    state.PauseTiming();
    auto dir = std::make_unique<QTemporaryDir>();
    std::unique_ptr<bench::BancoPg> pg;
    ord::ConfigBanco cfg;
    if (motor == ord::Motor::SQLite) {
      cfg.arquivo = dir->filePath(QStringLiteral("novo.db"));
    } else {
      pg = std::make_unique<bench::BancoPg>(QStringLiteral("ord_bench_novo"));
      cfg = pg->config();
    }
    state.ResumeTiming();

    auto b = ord::abrirAtualizado(cfg, migracoes);
    b.reset();

    state.PauseTiming();
    pg.reset();
    dir.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_BancoNovo)
    ->ArgName("motor")
    ->Arg(static_cast<int>(ord::Motor::SQLite))
    ->Arg(static_cast<int>(ord::Motor::PostgreSQL))
    ->Unit(benchmark::kMillisecond);

void executar(sqlite3* db, const char* sql) {
  char* erro = nullptr;
  if (sqlite3_exec(db, sql, nullptr, nullptr, &erro) != SQLITE_OK) {
    const std::string texto = erro ? erro : "?";
    sqlite3_free(erro);
    throw std::runtime_error(texto);
  }
}

void carregar(sqlite3* db, const char* sql, const Linhas& linhas, const std::vector<int>& campos) {
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) != SQLITE_OK) throw std::runtime_error(sqlite3_errmsg(db));
  for (const auto& l : linhas) {
    for (std::size_t i = 0; i < campos.size(); ++i) {
      const std::string& v = l.at(static_cast<std::size_t>(campos[i]));
      sqlite3_bind_text(st, static_cast<int>(i) + 1, v.data(), static_cast<int>(v.size()), SQLITE_STATIC);
    }
    if (sqlite3_step(st) != SQLITE_DONE) throw std::runtime_error(sqlite3_errmsg(db));
    sqlite3_reset(st);
  }
  sqlite3_finalize(st);
}

// Every reference CSV the migrations load, as bare tables of text columns.
struct Arquivo {
  QString nome;
  QByteArray bytes;
  std::string criar, inserir;
  Linhas linhas;
  std::size_t colunas = 0;
};

std::vector<Arquivo> arquivosDeReferencia(ord::Motor motor) {
  std::vector<Arquivo> arquivos;
  const QDir dados(QStringLiteral(":/db/data"));
  int n = 0;
  for (const QString& nome : dados.entryList(QDir::Files, QDir::Name)) {
    Arquivo a;
    a.nome = nome;
    a.bytes = lerArquivo(dados.filePath(nome));
    const QStringList cab = QString::fromUtf8(a.bytes.left(a.bytes.indexOf('\n'))).trimmed().split(QLatin1Char(','));
    const std::string tabela = "T" + std::to_string(++n);
    std::string cols, tipos, marcas;
    for (int i = 0; i < cab.size(); ++i) {
      cols += (i ? ", c" : "c") + std::to_string(i);
      tipos += (i ? ", c" : "c") + std::to_string(i) + (motor == ord::Motor::SQLite ? "" : " TEXT");
      marcas += (i ? ", " : "") + (motor == ord::Motor::SQLite ? std::string("?") : "$" + std::to_string(i + 1));
    }
    a.colunas = static_cast<std::size_t>(cab.size());
    a.criar = "CREATE TABLE " + tabela + " (ID " +
              (motor == ord::Motor::SQLite ? "INTEGER PRIMARY KEY AUTOINCREMENT"
                                           : "BIGINT GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY") +
              ", " + tipos + ")";
    a.inserir = "INSERT INTO " + tabela + " (" + cols + ") VALUES (" + marcas + ")";
    arquivos.push_back(std::move(a));
  }
  return arquivos;
}

// The reference rows into bare tables of a new file, in one transaction.
template <class Arquivos>
void cargaDireta(Arquivos& arquivos, const std::string& arquivo, bool csvNoTempo) {
  sqlite3* db = nullptr;
  if (sqlite3_open(arquivo.c_str(), &db) != SQLITE_OK) throw std::runtime_error("sqlite3_open");
  executar(db, "BEGIN");
  for (auto& a : arquivos) {
    if (csvNoTempo) a.linhas = dividirCsv(a.bytes);
    for (auto& l : a.linhas) l.resize(a.colunas);
    executar(db, a.criar.c_str());
    std::vector<int> campos(a.colunas);
    for (std::size_t i = 0; i < a.colunas; ++i) campos[i] = static_cast<int>(i);
    carregar(db, a.inserir.c_str(), a.linhas, campos);
  }
  executar(db, "COMMIT");
  sqlite3_close(db);
}

// The sqlite3 floor: one transaction, statements prepared once. With
// csvNoTempo the files are split inside the timed part, as the migrations do.
void cargaDiretaSQLite3(benchmark::State& state, bool csvNoTempo) {
  auto arquivos = arquivosDeReferencia(ord::Motor::SQLite);
  double total = 0;
  for (auto& a : arquivos) {
    a.linhas = dividirCsv(a.bytes);
    total += static_cast<double>(a.linhas.size());
  }
  for (auto _ : state) {
    state.PauseTiming();
    auto dir = std::make_unique<QTemporaryDir>();
    const std::string arquivo = dir->filePath(QStringLiteral("direto.db")).toStdString();
    if (csvNoTempo) {
      for (auto& a : arquivos) a.linhas.clear();
    }
    state.ResumeTiming();

    cargaDireta(arquivos, arquivo, csvNoTempo);

    state.PauseTiming();
    dir.reset();
    state.ResumeTiming();
  }
  state.counters["linhas"] = total;
}

// A new SQLite database beside the bare load that splits the same CSVs,
// each into a new file of its own.
void BM_BancoNovo_Razao(benchmark::State& state) {
  const auto migracoes = ord::migracoesEmbutidas();
  auto arquivos = arquivosDeReferencia(ord::Motor::SQLite);
  int n = 0;
  QTemporaryDir dir;
  bench::razaoPar(
      state, "banco_novo",
      [&] {
        ord::ConfigBanco cfg;
        cfg.arquivo = dir.filePath(QStringLiteral("novo%1.db").arg(++n));
        ord::abrirAtualizado(cfg, migracoes);
      },
      [&] {
        for (auto& a : arquivos) a.linhas.clear();
        cargaDireta(arquivos, dir.filePath(QStringLiteral("direto%1.db").arg(++n)).toStdString(), true);
        return qint64{0};
      },
      2.0, bench::pequeno() ? 1 : 5);
}
BENCHMARK(BM_BancoNovo_Razao)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

// The statements a new database is built with (recorded on a first build),
// replayed through sqlite3 into a new file (its transaction and pragmas
// included), each distinct statement prepared once, every value bound as
// ours bound it. What the engine itself spends on the schema and the loads.
qint64 replayNovo(const std::vector<bench::Comando>& comandos, const std::string& arquivo) {
  sqlite3* db = nullptr;
  if (sqlite3_open(arquivo.c_str(), &db) != SQLITE_OK) throw std::runtime_error("sqlite3_open");
  executar(db, "PRAGMA foreign_keys = ON");
  std::unordered_map<QString, sqlite3_stmt*> preparados;
  for (const bench::Comando& c : comandos) {
    sqlite3_stmt*& st = preparados[c.sql];
    if (!st) {
      const QByteArray sql = c.sql.toUtf8();
      if (sqlite3_prepare_v2(db, sql.constData(), static_cast<int>(sql.size()), &st, nullptr) != SQLITE_OK) {
        throw std::runtime_error(sqlite3_errmsg(db));
      }
    }
    for (int i = 0; i < c.valores.size(); ++i) {
      const QVariant& v = c.valores[i];
      if (v.isNull()) {
        sqlite3_bind_null(st, i + 1);
      } else if (v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::Int) {
        sqlite3_bind_int64(st, i + 1, v.toLongLong());
      } else if (v.typeId() == QMetaType::Double) {
        sqlite3_bind_double(st, i + 1, v.toDouble());
      } else {
        const QByteArray t = v.toString().toUtf8();
        sqlite3_bind_text(st, i + 1, t.constData(), static_cast<int>(t.size()), SQLITE_TRANSIENT);
      }
    }
    int rc = 0;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
    }
    if (rc != SQLITE_DONE) throw std::runtime_error(sqlite3_errmsg(db));
    sqlite3_reset(st);
    // A schema change expires the statements prepared before it; DDL is not kept.
    if (sqlite3_stmt_readonly(st) == 0 && c.valores.isEmpty()) {
      sqlite3_finalize(st);
      preparados.erase(c.sql);
    }
  }
  for (auto& [sql, st] : preparados) sqlite3_finalize(st);
  sqlite3_close(db);
  return static_cast<qint64>(comandos.size());
}

// Every migration run on a new file (what the build does once for the copy
// a new database starts from; an existing database runs those it lacks the
// same way) beside the very statements it runs, replayed bare.
void BM_BancoNovoComandos_Razao(benchmark::State& state) {
  const auto migracoes = ord::migracoesEmbutidas();
  QTemporaryDir dir;
  int n = 0;
  const auto nosso = [&] {
    ord::construirModeloSqlite(dir.filePath(QStringLiteral("novo%1.db").arg(++n)), migracoes);
  };
  const std::vector<bench::Comando> comandos = bench::comandosDe(nosso);
  state.counters["migracoes_comandos"] = static_cast<double>(comandos.size());
  bench::razaoPar(
      state, "migracoes", nosso,
      [&] { return replayNovo(comandos, dir.filePath(QStringLiteral("nu%1.db").arg(++n)).toStdString()); }, 0,
      bench::pequeno() ? 1 : 5);
}
BENCHMARK(BM_BancoNovoComandos_Razao)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_CargaDiretaSQLite3(benchmark::State& state) { cargaDiretaSQLite3(state, false); }
BENCHMARK(BM_CargaDiretaSQLite3)->Unit(benchmark::kMillisecond);

void BM_CargaDiretaSQLite3ComCsv(benchmark::State& state) { cargaDiretaSQLite3(state, true); }
BENCHMARK(BM_CargaDiretaSQLite3ComCsv)->Unit(benchmark::kMillisecond);

// The libpq floor: one transaction, the files split inside the timed part,
// one round trip per row (parameters sent with the statement).
void BM_CargaDiretaLibpqComCsv(benchmark::State& state) {
  if (bench::pular(state, ord::Motor::PostgreSQL)) return;
  auto arquivos = arquivosDeReferencia(ord::Motor::PostgreSQL);
  for (auto _ : state) {
    state.PauseTiming();
    auto pg = std::make_unique<bench::BancoPg>(QStringLiteral("ord_bench_direto"));
    PGconn* c = pg->libpq();
    state.ResumeTiming();

    bench::pgExec(c, "BEGIN");
    for (auto& a : arquivos) {
      const Linhas linhas = dividirCsv(a.bytes);
      bench::pgExec(c, a.criar.c_str());
      std::vector<const char*> valores(a.colunas);
      for (const auto& l : linhas) {
        for (std::size_t i = 0; i < a.colunas; ++i) valores[i] = i < l.size() ? l[i].c_str() : nullptr;
        PGresult* r = PQexecParams(c, a.inserir.c_str(), static_cast<int>(a.colunas), nullptr, valores.data(),
                                   nullptr, nullptr, 0);
        const bool ok = PQresultStatus(r) == PGRES_COMMAND_OK;
        PQclear(r);
        if (!ok) throw std::runtime_error(PQerrorMessage(c));
      }
    }
    bench::pgExec(c, "COMMIT");

    state.PauseTiming();
    PQfinish(c);
    pg.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_CargaDiretaLibpqComCsv)->Unit(benchmark::kMillisecond);

}  // namespace

}  // namespace bench_banco_novo
