// The item screen's list over 50,000 items, every live item and a 30-row
// search by the start of the commercial description, beside the bare
// statement that reads the same rows, on each engine: the screen should cost
// little more than the database itself.
#include <benchmark/benchmark.h>

#include <QLineEdit>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTreeWidget>

#include "bench_apoio.h"
#include "foundation/mdl_globais.h"
#include "items/form_item.h"

namespace {

constexpr int kItens = 50000;

// The statement the list runs: its columns, the live rows, its order.
const QString kLista = QStringLiteral(
    "SELECT * FROM (SELECT ID_ITEM, DESCRI_INT_ITEM, DESCRI_EXT_ITEM, COD_INT_ITEM, Inativo, EXCLUIDO FROM ITEM) X "
    "WHERE EXCLUIDO = 0%1 ORDER BY ORD_NORM(%2) NULLS FIRST, %2, ID_ITEM%3");
const QString kBusca = QStringLiteral("paraf");

class BancoItens : public bench::BancoBench {
 public:
  explicit BancoItens(ord::Motor motor) : BancoBench(motor, QStringLiteral("itens")) {
    static const char* nomes[] = {"Parafuso sextavado", "Porca autotravante", "Arruela lisa", "Válvula de esfera",
                                  "Conexão em T",       "Rolamento blindado", "Eixo retificado", "Bucha de bronze"};
    static const char* materiais[] = {"aço carbono", "aço inox", "latão", "nylon", "alumínio"};
    std::vector<ord::Params> lotes;
    lotes.reserve(kItens);
    for (int i = 0; i < kItens; ++i) {
      const QString nome = QString::fromUtf8(nomes[(i * 5) % 8]);
      const QString material = QString::fromUtf8(materiais[(i * 3) % 5]);
      const QString medida = QStringLiteral("M%1 x %2").arg(3 + (i * 7) % 20).arg(10 + (i * 13) % 90);
      lotes.push_back({QStringLiteral("%1 %2 %3").arg(nome, medida, material),
                       QStringLiteral("%1 %2 - %3").arg(nome.toUpper(), material, medida),
                       QStringLiteral("%1-%2").arg(nome.left(3).toUpper()).arg(i, 6, 10, QLatin1Char('0')),
                       i % 40 == 0 ? 1 : 0, i % 97 == 0 ? 1 : 0});
    }
    auto& b = ord::CONEXAO_BANCO();
    ord::Transacao t(b);
    b.executarLote(QStringLiteral("INSERT INTO ITEM (DESCRI_INT_ITEM, DESCRI_EXT_ITEM, COD_INT_ITEM, Inativo, "
                                  "EXCLUIDO) VALUES (?, ?, ?, ?, ?)"),
                   lotes);
    t.confirmar();
    MDL_GLOBAIS::CONTA_INTERNA_LOGADA = true;
  }
  ~BancoItens() { MDL_GLOBAIS::CONTA_INTERNA_LOGADA = false; }
};

// The bare statement walked to its end, each shown column read.
void consultar(const QString& sql, const ord::Params& p, benchmark::State& state) {
  qint64 linhas = 0;
  for (auto _ : state) {
    QSqlQuery q(ord::CONEXAO_BANCO().qt());
    q.setForwardOnly(true);
    q.prepare(sql);
    for (const QVariant& v : p) q.addBindValue(v);
    q.exec();
    linhas = 0;
    while (q.next()) {
      for (int i = 0; i < 5; ++i) benchmark::DoNotOptimize(q.value(i));
      ++linhas;
    }
  }
  state.counters["linhas"] = static_cast<double>(linhas);
}

void BM_ListaItens_ConsultaNua(benchmark::State& state) {
  const auto motor = static_cast<ord::Motor>(state.range(0));
  if (bench::pular(state, motor)) return;
  BancoItens bb(motor);
  consultar(kLista.arg(QString(), QStringLiteral("DESCRI_INT_ITEM"), QString()), {}, state);
}

void BM_ListaItens_Tela(benchmark::State& state) {
  const auto motor = static_cast<ord::Motor>(state.range(0));
  if (bench::pular(state, motor)) return;
  BancoItens bb(motor);
  form_ITEM tela;
  tela.Form_Load();
  tela.findChild<QLineEdit*>(QStringLiteral("txt_QtdeListV"))->clear();
  auto* lista = tela.findChild<QTreeWidget*>(QStringLiteral("lstv_Item"));
  for (auto _ : state) {
    tela.CARREGA_LISTVIEW_ITEM();
    benchmark::DoNotOptimize(lista->topLevelItemCount());
  }
  state.counters["linhas"] = lista->topLevelItemCount();
}

void BM_BuscaItens_ConsultaNua(benchmark::State& state) {
  const auto motor = static_cast<ord::Motor>(state.range(0));
  if (bench::pular(state, motor)) return;
  BancoItens bb(motor);
  auto& b = ord::CONEXAO_BANCO();
  const QString filtro =
      QStringLiteral(" AND %1 LIKE %2 ESCAPE '\\'")
          .arg(b.comparaTexto(QStringLiteral("DESCRI_EXT_ITEM")), b.comparaTexto(QStringLiteral("?")));
  consultar(kLista.arg(filtro, QStringLiteral("DESCRI_EXT_ITEM"), b.limite(30)), {kBusca + QLatin1Char('%')}, state);
}

void BM_BuscaItens_Tela(benchmark::State& state) {
  const auto motor = static_cast<ord::Motor>(state.range(0));
  if (bench::pular(state, motor)) return;
  BancoItens bb(motor);
  form_ITEM tela;
  tela.Form_Load();
  tela.Form_Activate();
  auto* lista = tela.findChild<QTreeWidget*>(QStringLiteral("lstv_Item"));
  auto* busca = tela.findChild<QLineEdit*>(QStringLiteral("txt_PesquisaItem"));
  for (auto _ : state) {
    // Each keystroke searches: the last one of the text is measured.
    state.PauseTiming();
    busca->blockSignals(true);
    busca->setText(kBusca.chopped(1));
    busca->blockSignals(false);
    state.ResumeTiming();
    busca->setText(kBusca);
    benchmark::DoNotOptimize(lista->topLevelItemCount());
  }
  state.counters["linhas"] = lista->topLevelItemCount();
}

// A few rounds each: the first fill of a list costs more than the ones after.
BENCHMARK(BM_ListaItens_ConsultaNua)->Apply(bench::nosDoisMotores)->Iterations(5);
BENCHMARK(BM_ListaItens_Tela)->Apply(bench::nosDoisMotores)->Iterations(5);
BENCHMARK(BM_BuscaItens_ConsultaNua)->Apply(bench::nosDoisMotores)->Iterations(5);
BENCHMARK(BM_BuscaItens_Tela)->Apply(bench::nosDoisMotores)->Iterations(5);

}  // namespace
