// A new embedded database: every migration with the rows that come with it,
// and, for scale, the same reference rows loaded straight into bare tables
// through the sqlite3 C API (one transaction, prepared statements, nothing else).
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/banco.h"
#include "platform/migracoes.h"

namespace {

using Linhas = std::vector<std::vector<std::string>>;

// The data lines of a CSV that travels inside the program (no field spans lines).
Linhas lerCsv(const QString& arquivo) {
  QFile f(QStringLiteral(":/db/data/") + arquivo);
  if (!f.open(QIODevice::ReadOnly)) throw std::runtime_error("sem " + arquivo.toStdString());
  Linhas linhas;
  bool cabecalho = true;
  while (!f.atEnd()) {
    std::string l = f.readLine().toStdString();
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

void BM_BancoNovoSQLite(benchmark::State& state) {
  const auto migracoes = ord::migracoesEmbutidas();
  for (auto _ : state) {
    state.PauseTiming();
    auto dir = std::make_unique<QTemporaryDir>();
    ord::ConfigBanco cfg;
    cfg.arquivo = dir->filePath(QStringLiteral("novo.db"));
    state.ResumeTiming();

    auto b = ord::Banco::abrir(cfg);
    ord::aplicarMigracoes(*b, migracoes);
    b.reset();

    state.PauseTiming();
    dir.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_BancoNovoSQLite)->Unit(benchmark::kMillisecond);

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

// The floor: every reference CSV the migrations load, into bare tables of
// text columns, through the sqlite3 C API: no indexes, no runner, no Qt.
void BM_CargaDiretaSQLite3(benchmark::State& state) {
  struct Arquivo {
    std::string criar, inserir;
    Linhas linhas;
    std::vector<int> campos;
  };
  std::vector<Arquivo> arquivos;
  double total = 0;
  const QDir dados(QStringLiteral(":/db/data"));
  int n = 0;
  for (const QString& nome : dados.entryList(QDir::Files, QDir::Name)) {
    QFile f(dados.filePath(nome));
    f.open(QIODevice::ReadOnly);
    const QStringList cab = QString::fromUtf8(f.readLine()).trimmed().split(QLatin1Char(','));
    Arquivo a;
    const std::string tabela = "T" + std::to_string(++n);
    std::string cols, marcas;
    for (int i = 0; i < cab.size(); ++i) {
      cols += (i ? ", c" : "c") + std::to_string(i);
      marcas += i ? ", ?" : "?";
      a.campos.push_back(i);
    }
    a.criar = "CREATE TABLE " + tabela + " (ID INTEGER PRIMARY KEY AUTOINCREMENT, " + cols + ")";
    a.inserir = "INSERT INTO " + tabela + " (" + cols + ") VALUES (" + marcas + ")";
    a.linhas = lerCsv(nome);
    for (auto& l : a.linhas) l.resize(a.campos.size());
    total += static_cast<double>(a.linhas.size());
    arquivos.push_back(std::move(a));
  }
  for (auto _ : state) {
    state.PauseTiming();
    auto dir = std::make_unique<QTemporaryDir>();
    const std::string arquivo = dir->filePath(QStringLiteral("direto.db")).toStdString();
    state.ResumeTiming();

    sqlite3* db = nullptr;
    if (sqlite3_open(arquivo.c_str(), &db) != SQLITE_OK) throw std::runtime_error("sqlite3_open");
    executar(db, "BEGIN");
    for (const auto& a : arquivos) {
      executar(db, a.criar.c_str());
      carregar(db, a.inserir.c_str(), a.linhas, a.campos);
    }
    executar(db, "COMMIT");
    sqlite3_close(db);

    state.PauseTiming();
    dir.reset();
    state.ResumeTiming();
  }
  state.counters["linhas"] = total;
}
BENCHMARK(BM_CargaDiretaSQLite3)->Unit(benchmark::kMillisecond);

}  // namespace
