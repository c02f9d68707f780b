// The participant search's list with 100,000 participants, beside the bare
// query that reads the same rows (through QSqlQuery, and through the sqlite3
// C API filling the same strings): the dialog should cost little more than
// the database itself.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QApplication>
#include <QSqlDriver>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTreeView>

#include "lookups/form_entidade_pesquisa.h"
#include "platform/banco.h"
#include "platform/migracoes.h"

namespace bench_pesquisa {

namespace {

// One SQLite database with the participants, built on first use.
QString arquivoComParticipantes(int quantidade) {
  static QTemporaryDir dir;
  static int feitos = -1;
  const QString arquivo = dir.filePath(QStringLiteral("pesquisa_%1.db").arg(quantidade));
  if (feitos == quantidade) return arquivo;
  ord::ConfigBanco cfg;
  cfg.arquivo = arquivo;
  auto b = ord::Banco::abrir(cfg);
  ord::aplicarMigracoes(*b);
  static const char* nomes[] = {"Silva", "Souza", "Oliveira", "Pereira", "Lima", "Carvalho", "Gomes", "Ribeiro"};
  static const char* ramos[] = {"Comércio", "Indústria", "Transportes", "Serviços", "Padaria", "Ferragens"};
  std::vector<ord::Params> lotes;
  lotes.reserve(static_cast<size_t>(quantidade));
  for (int i = 0; i < quantidade; ++i) {
    const QString razao = QStringLiteral("%1 %2 %3 Ltda")
                              .arg(QString::fromUtf8(nomes[(i * 7) % 8]), QString::fromUtf8(ramos[(i * 5) % 6]))
                              .arg((i * 7919) % 100000, 5, 10, QLatin1Char('0'));
    const QString fantasia = QStringLiteral("%1 %2").arg(QString::fromUtf8(nomes[i % 8]).toUpper()).arg(i);
    const QString cnpj = QStringLiteral("%1").arg(10000000000000LL + i * 9973LL, 14, 10, QLatin1Char('0'));
    lotes.push_back({razao, fantasia, cnpj, i % 50 == 0 ? 1 : 0});
  }
  ord::Transacao t(*b);
  b->executarLote("INSERT INTO ENTIDADE (RazaoSocial, Fantasia, CNPJ, EXCLUIDO) VALUES (?, ?, ?, ?)", lotes);
  t.confirmar();
  feitos = quantidade;
  return arquivo;
}

// The connection of one benchmark, closed at its end.
struct Conexao {
  explicit Conexao(int quantidade) {
    ord::ConfigBanco cfg;
    cfg.arquivo = arquivoComParticipantes(quantidade);
    ord::definirConexao(ord::Banco::abrir(cfg));
  }
  ~Conexao() { ord::definirConexao(nullptr); }
};

// The statement the dialog runs with an empty search box.
const QString kSqlLista = QStringLiteral(
    "SELECT ID_ENTIDADE, RazaoSocial, Fantasia, CNPJ FROM ENTIDADE WHERE EXCLUIDO = 0 "
    "ORDER BY RazaoSocial NULLS FIRST, ID_ENTIDADE");

void BM_PesquisaEntidade_ConsultaNua(benchmark::State& state) {
  Conexao c(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    QSqlQuery q(ord::CONEXAO_BANCO().qt());
    q.setForwardOnly(true);
    q.exec(kSqlLista);
    qint64 linhas = 0;
    while (q.next()) {
      for (int i = 0; i < 4; ++i) benchmark::DoNotOptimize(q.value(i));
      ++linhas;
    }
    benchmark::DoNotOptimize(linhas);
  }
}
BENCHMARK(BM_PesquisaEntidade_ConsultaNua)->Arg(100000)->Unit(benchmark::kMillisecond);

// The floor: the statement prepared once through the sqlite3 C API, each row
// made into the list's own values (the key and three texts).
void BM_PesquisaEntidade_Sqlite3(benchmark::State& state) {
  Conexao c(static_cast<int>(state.range(0)));
  const QVariant h = ord::CONEXAO_BANCO().qt().driver()->handle();
  sqlite3* s = *static_cast<sqlite3* const*>(h.data());
  sqlite3_stmt* st = nullptr;
  const QByteArray sql = kSqlLista.toUtf8();
  if (sqlite3_prepare_v2(s, sql.constData(), -1, &st, nullptr) != SQLITE_OK) state.SkipWithError(sqlite3_errmsg(s));
  std::vector<ord::ModeloPesquisa::Linha> linhas;
  for (auto _ : state) {
    linhas.clear();
    while (sqlite3_step(st) == SQLITE_ROW) {
      ord::ModeloPesquisa::Linha l;
      l.id = sqlite3_column_int64(st, 0);
      for (int i = 0; i < 3; ++i) {
        const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(st, i + 1));
        l.textos[static_cast<size_t>(i)] = QString::fromUtf8(t, sqlite3_column_bytes(st, i + 1));
      }
      linhas.push_back(std::move(l));
    }
    sqlite3_reset(st);
    benchmark::DoNotOptimize(linhas.data());
  }
  sqlite3_finalize(st);
  state.counters["linhas"] = static_cast<double>(linhas.size());
}
BENCHMARK(BM_PesquisaEntidade_Sqlite3)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_PesquisaEntidade_CarregaLista(benchmark::State& state) {
  Conexao c(static_cast<int>(state.range(0)));
  Form_ENTIDADE_PESQUISA dlg;
  for (auto _ : state) {
    dlg.CARREGA_LISTVIEW_ENTIDADES_PESQUISA();
    benchmark::DoNotOptimize(dlg.modelo()->rowCount());
  }
  state.counters["linhas"] = dlg.modelo()->rowCount();
}
BENCHMARK(BM_PesquisaEntidade_CarregaLista)->Arg(100000)->Unit(benchmark::kMillisecond);

// Showing the dialog with its full list, up to the first paint.
void BM_PesquisaEntidade_Mostrar(benchmark::State& state) {
  Conexao c(static_cast<int>(state.range(0)));
  Form_ENTIDADE_PESQUISA dlg;
  for (auto _ : state) {
    state.PauseTiming();
    dlg.hide();
    dlg.CARREGA_LISTVIEW_ENTIDADES_PESQUISA();
    QApplication::processEvents();
    state.ResumeTiming();
    dlg.show();
    dlg.lista()->repaint();
    QApplication::processEvents();
  }
}
BENCHMARK(BM_PesquisaEntidade_Mostrar)->Arg(100000)->Unit(benchmark::kMillisecond);

// A text typed in the search box: a search by legal name that ignores case
// and accents over every participant.
void BM_PesquisaEntidade_Digitar(benchmark::State& state) {
  Conexao c(static_cast<int>(state.range(0)));
  Form_ENTIDADE_PESQUISA dlg;
  for (auto _ : state) {
    dlg.txt_pesquisaentidade_Change(QStringLiteral("padaria"));
    benchmark::DoNotOptimize(dlg.modelo()->rowCount());
  }
  state.counters["linhas"] = dlg.modelo()->rowCount();
}
BENCHMARK(BM_PesquisaEntidade_Digitar)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

}  // namespace bench_pesquisa
