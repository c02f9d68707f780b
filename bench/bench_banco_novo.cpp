// A new embedded database: every migration with the rows that come with it,
// and, for scale, the same rows of the two big reference tables loaded
// straight into bare tables through the sqlite3 C API (one transaction, one
// prepared statement, nothing else).
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QFile>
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

// The floor: municipalities and CEST rows (the big tables of the reference
// migration) into bare tables, no indexes, no migration runner, no Qt.
void BM_CargaDiretaSQLite3(benchmark::State& state) {
  const Linhas cidades = lerCsv(QStringLiteral("municipios.csv"));  // codigo_ibge, nome, uf
  const Linhas cest = lerCsv(QStringLiteral("cest_ncm.csv"));       // cest, ncm_sh, descricao
  for (auto _ : state) {
    state.PauseTiming();
    auto dir = std::make_unique<QTemporaryDir>();
    const std::string arquivo = dir->filePath(QStringLiteral("direto.db")).toStdString();
    state.ResumeTiming();

    sqlite3* db = nullptr;
    if (sqlite3_open(arquivo.c_str(), &db) != SQLITE_OK) throw std::runtime_error("sqlite3_open");
    executar(db,
             "CREATE TABLE CIDADES (ID_CIDADE INTEGER PRIMARY KEY AUTOINCREMENT, Cidade VARCHAR(100), "
             "UF VARCHAR(2), Cod_Cidade VARCHAR(10));"
             "CREATE TABLE CEST (ID_CEST INTEGER PRIMARY KEY AUTOINCREMENT, CEST VARCHAR(10), "
             "NCM_SH VARCHAR(10), Descricao TEXT)");
    executar(db, "BEGIN");
    carregar(db, "INSERT INTO CIDADES (Cod_Cidade, Cidade, UF) VALUES (?, ?, ?)", cidades, {0, 1, 2});
    carregar(db, "INSERT INTO CEST (CEST, NCM_SH, Descricao) VALUES (?, ?, ?)", cest, {0, 1, 2});
    executar(db, "COMMIT");
    sqlite3_close(db);

    state.PauseTiming();
    dir.reset();
    state.ResumeTiming();
  }
  state.counters["linhas"] = static_cast<double>(cidades.size() + cest.size());
}
BENCHMARK(BM_CargaDiretaSQLite3)->Unit(benchmark::kMillisecond);

}  // namespace
