// The item screen's structure list and step list at 1,000 rows each, filled
// as the screen fills them (the names joined in one statement), each beside
// the statement it runs read through the engine's C API, interleaved and
// warm (aim: 1.25 or less).
#include <benchmark/benchmark.h>

#include <QTreeView>

#include "bench_apoio.h"
#include "foundation/mdl_globais.h"
#include "items/form_item.h"
#include "items/form_item_estrutura.h"
#include "items/form_item_roteiros.h"

namespace bench_ficha_tecnica {

namespace {

const int kLinhas = bench::tamanho(1000, 50);

// The two parents whose lists are timed: the item that owns the structure rows, and its route that
// owns the steps.
struct Ficha {
  qint64 item = 0;
  qint64 roteiro = 0;
};

// Fills an already migrated database, reached through the global connection, and returns the
// parent ids. Everything goes in under one transaction, lookup tables first, because the later
// rows store their ids.
Ficha montar(ord::Motor motor) {
  auto& b = ord::CONEXAO_BANCO();
  ord::Transacao t(b);
  // Ten units and ten operations are shared by all rows through i % 10, so row 23 gets unit U3 and
  // Operação 3.
  std::vector<qint64> unidades, operacoes;
  for (int i = 0; i < 10; ++i) {
    unidades.push_back(b.inserir(QStringLiteral("UNIDADES"), QStringLiteral("ID_Unidade"),
                                 {{QStringLiteral("Unidade"), QStringLiteral("U%1").arg(i)}}));
    operacoes.push_back(b.inserir(QStringLiteral("OPERACOES"), QStringLiteral("ID_OPERACOES"),
                                  {{QStringLiteral("Operacao_Nome"), QStringLiteral("Operação %1").arg(i)}}));
  }
  std::vector<ord::Params> itens;
  for (int i = 0; i < kLinhas; ++i) {
    itens.push_back({QStringLiteral("Componente interno %1").arg(i), QStringLiteral("Componente comercial %1").arg(i)});
  }
  // The components must be the first rows in ITEM: the structure rows below refer to them as i + 1
  // instead of reading their ids back. Inserting the parent, or any other item, before them would
  // shift those references.
  b.executarLote(QStringLiteral("INSERT INTO ITEM (DESCRI_INT_ITEM, DESCRI_EXT_ITEM) VALUES (?, ?)"), itens);
  Ficha f;
  f.item = b.inserir(QStringLiteral("ITEM"), QStringLiteral("ID_ITEM"), {{QStringLiteral("DESCRI_INT_ITEM"), "Pai"}});
  f.roteiro = b.inserir(QStringLiteral("ITEM_ROTEIROS"), QStringLiteral("ID_ITEM_ROTEIRO"),
                        {{QStringLiteral("ID_ITEM"), f.item}, {QStringLiteral("Roteiro_Nome"), "Principal"}});
  std::vector<ord::Params> linhas, etapas;
  for (int i = 0; i < kLinhas; ++i) {
    // Row 4, for example, points at item 5 with quantity 6.0 and unit U4.
    linhas.push_back({f.item, qint64(i + 1), 1.5 * i, unidades[static_cast<size_t>(i % 10)],
                      QStringLiteral("Observação %1").arg(i)});
    // The sequence starts at 1, so i = 4 becomes step 5, with value 2.0.
    etapas.push_back({f.item, f.roteiro, i + 1, operacoes[static_cast<size_t>(i % 10)], 0.5 * i,
                      unidades[static_cast<size_t>(i % 10)], 0.1, 0.2, 15.0, 60.0, QStringLiteral("Etapa %1").arg(i)});
  }
  b.executarLote(QStringLiteral("INSERT INTO ITEM_ESTRUTURA (ID_ITEM, ID_ITEM_PRODUTO, Quantidade, ID_Unidade, OBS) "
                                "VALUES (?, ?, ?, ?, ?)"),
                 linhas);
  b.executarLote(QStringLiteral("INSERT INTO ITEM_ROTEIROS_OPERACOES (ID_ITEM, ID_ITEM_ROTEIRO, Sequencia, "
                                "ID_OPERACOES, Valor, ID_Unidade, Valor_Min, Valor_Max, Setup, PC_Hora, OBS) "
                                "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                 etapas);
  t.confirmar();
  // Tables just filled in bulk have no fresh planner statistics in PostgreSQL until they are
  // analyzed. Doing it here keeps the plans from depending on when the server's own autovacuum
  // gets to them.
  if (motor == ord::Motor::PostgreSQL) {
    for (const char* tabela : {"ITEM", "ITEM_ESTRUTURA", "ITEM_ROTEIROS_OPERACOES", "UNIDADES", "OPERACOES"}) {
      b.executar(QStringLiteral("ANALYZE ") + QString::fromLatin1(tabela));
    }
  }
  return f;
}

// Each list beside the statement it runs through the engine's C API,
// interleaved and warm: the structure of an item and the steps of a route.
void BM_ListaFicha_Razao(benchmark::State& state) {
  const auto motor = static_cast<ord::Motor>(state.range(0));
  if (bench::pular(state, motor)) return;
  bench::BancoBench bb(motor, QStringLiteral("ficha"));
  // Needs the connection that bb has just set up, and comes before the form so that the rows exist
  // when the screen loads.
  const Ficha f = montar(motor);
  MDL_GLOBAIS::CONTA_INTERNA_LOGADA = true;
  form_ITEM tela;
  tela.Form_Load();
  // The second argument picks the list: 0 is the structure, 1 the steps.
  if (state.range(1) == 0) {
    // The parent is set once, outside the timing, and the timed action is the reload alone.
    ord::ControleCadastro& estrutura = tela.estruturaItem().estrutura();
    estrutura.definirPai(f.item);
    bench::razaoDaLista(state, "estrutura", estrutura, [&] { estrutura.carregarLista(); });
  } else {
    ord::ControleCadastro& etapas = tela.roteirosItem().etapas();
    // The steps hang from the route, not from the item, so the parent here is f.roteiro. The timed
    // action is setting that parent again.
    etapas.definirPai(f.roteiro);
    bench::razaoDaLista(state, "etapas", etapas, [&] { etapas.definirPai(f.roteiro); });
  }
}
// The product of two engines and two lists gives four runs, each with its own freshly built
// database.
BENCHMARK(BM_ListaFicha_Razao)
    ->ArgsProduct({{static_cast<int>(ord::Motor::SQLite), static_cast<int>(ord::Motor::PostgreSQL)}, {0, 1}})
    ->ArgNames({"motor", "lista"})
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

}  // namespace bench_ficha_tecnica
