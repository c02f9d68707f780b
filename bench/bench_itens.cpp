// The item screen's list over 50,000 items, filled whole (count box empty)
// and as a 30-row search by the start of the commercial description, beside
// the bare statement that reads the same rows on the same engine. One
// benchmark per engine; the counters give each fill's best time of three and
// its ratio to the bare statement (aim: 1.5 or less).
#include <benchmark/benchmark.h>

#include <QLineEdit>
#include <QSignalBlocker>
#include <QTreeView>

#include "bench_apoio.h"
#include "foundation/mdl_globais.h"
#include "items/form_item.h"
#include "items/form_item_lista.h"
#include "lookups/dialogo_pesquisa.h"

namespace bench_itens {

namespace {

const int kItens = bench::tamanho(50000, 400);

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
    bench::inserirEmBlocos(QStringLiteral("INSERT INTO ITEM (DESCRI_INT_ITEM, DESCRI_EXT_ITEM, COD_INT_ITEM, Inativo, "
                                          "EXCLUIDO) VALUES (?, ?, ?, ?, ?)"),
                           lotes);
    t.confirmar();
    // A table of this size has its statistics, as the server's own analysis
    // gives it soon after the rows arrive.
    if (motor == ord::Motor::PostgreSQL) b.executar(QStringLiteral("ANALYZE ITEM"));
    MDL_GLOBAIS::CONTA_INTERNA_LOGADA = true;
  }
  ~BancoItens() { MDL_GLOBAIS::CONTA_INTERNA_LOGADA = false; }
};

// The list's statement read to its end by position, each shown column
// taken as text: the least the list could cost.
void consultaNua(const QString& sql, const ord::Params& p) {
  ord::Cursor c = ord::CONEXAO_BANCO().cursor(sql, p);
  while (c.proxima()) {
    for (int i = 0; i < 5; ++i) benchmark::DoNotOptimize(c.texto(i));
  }
}

void BM_ListaItens(benchmark::State& state) {
  const auto motor = static_cast<ord::Motor>(state.range(0));
  if (bench::pular(state, motor)) return;
  BancoItens bb(motor);
  auto& b = ord::CONEXAO_BANCO();
  form_ITEM tela;
  tela.Form_Load();
  auto* contagem = tela.findChild<QLineEdit*>(QStringLiteral("txt_QtdeListV"));
  auto* pesquisa = tela.findChild<QLineEdit*>(QStringLiteral("txt_PesquisaItem"));
  auto* lista = tela.findChild<QTreeView*>(QStringLiteral("lstv_Item"));
  const QString fonte = QStringLiteral(
      "SELECT * FROM (SELECT ID_ITEM, DESCRI_INT_ITEM, DESCRI_EXT_ITEM, COD_INT_ITEM, Inativo, EXCLUIDO FROM ITEM) X "
      "WHERE EXCLUIDO = 0");
  const auto ordem = [](const char* coluna) {
    return QStringLiteral(" ORDER BY ORD_NORM(%1) NULLS FIRST, %1, ID_ITEM").arg(QString::fromLatin1(coluna));
  };
  const int vivos = kItens - kItens / 97 - 1;
  for (auto _ : state) {
    contagem->clear();
    pesquisa->clear();
    const double tudoTela = bench::melhorDeTres([&] { tela.listaItens().CARREGA_LISTVIEW_ITEM(); });
    if (lista->model()->rowCount() != vivos) state.SkipWithError("lista incompleta");
    const double tudoNua = bench::melhorDeTres([&] { consultaNua(fonte + ordem("DESCRI_INT_ITEM"), {}); });

    contagem->setText(QStringLiteral("30"));
    // As typed: the screen keeps the search and lists once (untimed).
    pesquisa->setText(QStringLiteral("paraf"));
    const double prefixoTela = bench::melhorDeTres([&] { tela.listaItens().CARREGA_LISTVIEW_ITEM(); });
    if (lista->model()->rowCount() != 30) state.SkipWithError("pesquisa sem 30 linhas");
    const double prefixoNua = bench::melhorDeTres([&] {
      consultaNua(fonte + ord::Pesquisa::filtroTexto(QStringLiteral("DESCRI_EXT_ITEM")) + ordem("DESCRI_EXT_ITEM") +
                      b.limite(30),
                  {ord::Pesquisa::padraoComeca(QStringLiteral("paraf"))});
    });
    bench::contarRazao(state, "tudo", tudoTela, tudoNua);
    bench::contarRazao(state, "prefixo", prefixoTela, prefixoNua);
  }
}
BENCHMARK(BM_ListaItens)->Apply(bench::nosDoisMotores);

// The whole list beside the statement it runs through the engine's C API, interleaved and warm.
void BM_ListaItens_Razao(benchmark::State& state) {
  const auto motor = static_cast<ord::Motor>(state.range(0));
  if (bench::pular(state, motor)) return;
  BancoItens bb(motor);
  form_ITEM tela;
  tela.Form_Load();
  tela.findChild<QLineEdit*>(QStringLiteral("txt_QtdeListV"))->clear();
  tela.findChild<QLineEdit*>(QStringLiteral("txt_PesquisaItem"))->clear();
  tela.listaItens().CARREGA_LISTVIEW_ITEM();
  bench::razaoDaLista(state, "lista", tela.itens(), [&] { tela.listaItens().CARREGA_LISTVIEW_ITEM(); });
}
BENCHMARK(BM_ListaItens_Razao)->Apply(bench::nosDoisMotores);

}  // namespace

}  // namespace bench_itens
