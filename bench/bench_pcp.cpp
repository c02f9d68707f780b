// Production orders: the list of 10,000 orders as the production-orders
// screen fills it beside its own statement, and a shop-floor report saved on
// an order with 2,000 live reports (the report, its stock entry and the
// order's totals in one transaction) beside the very statements it sends.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench_apoio.h"
#include "foundation/mdl_globais.h"
#include "platform/banco.h"
#include "production/form_of.h"
#include "production/form_of_ordens.h"
#include "production/mdl_pcp.h"

namespace bench_pcp {

namespace {

// Fills a database with production orders and shop-floor reports and times two uses of it: loading
// the order list on the screen and saving one more report. The fixture leaves the ids of the item,
// the worker and one open order in its fields, and the report benchmark builds its entry from
// them. The fixture has to exist before the screen is loaded or a report is saved, as both work on
// the shared connection.
class BancoPcp : public bench::BancoBench {
 public:
  explicit BancoPcp(ord::Motor motor) : BancoBench(motor, QStringLiteral("pcp")) {
    MDL_GLOBAIS::DATA_SISTEMA = QDate(2024, 3, 5);
    MDL_GLOBAIS::USUARIO_LOGADO = QStringLiteral("bench");
    auto& b = ord::CONEXAO_BANCO();
    ord::Transacao t(b);
    item = b.inserir(QStringLiteral("ITEM"), QStringLiteral("ID_ITEM"),
                     {{QStringLiteral("DESCRI_EXT_ITEM"), QStringLiteral("Junta de Borracha")}});
    colaborador = b.inserir(QStringLiteral("ENTIDADE"), QStringLiteral("ID_ENTIDADE"),
                            {{QStringLiteral("RazaoSocial"), QStringLiteral("Operador")}});
    b.inserir(QStringLiteral("ESTOQUE_DEPOSITOS"), QStringLiteral("ID_ESTOQUE_DEPOSITO"),
              {{QStringLiteral("Nome_Deposito"), QStringLiteral("Central")}});
    const int ordens = bench::tamanho(10000, 200);
    std::vector<ord::Params> lotes;
    // Quantities cycle from 10 to 16, deadlines spread over 90 days from 1 April to 29 June 2024,
    // and one order in five (i = 0, 5, 10 and so on) is closed.
    for (int i = 0; i < ordens; ++i) {
      lotes.push_back({item, 10.0 + i % 7, 10.0 + i % 7, QDate(2024, 4, 1).addDays(i % 90), i % 5 == 0 ? 1 : 0,
                       MDL_GLOBAIS::DATA_SISTEMA});
    }
    b.executarLote(QStringLiteral("INSERT INTO ORDEM_PRODUCAO (ID_ITEM, Quantidade, Quantidade_OP, Prazo_Entrega, "
                                  "ENCERRADA, DATA_CADASTRO) VALUES (?, ?, ?, ?, ?, ?)"),
                   lotes);
    // Takes the lowest id among the open orders, since the first order inserted is a closed one.
    op = b.escalar(QStringLiteral("SELECT MIN(ID_OP) FROM ORDEM_PRODUCAO WHERE ENCERRADA = 0")).toLongLong();
    // With a million pieces ordered, the 2,000 reports of one piece each and those the benchmark
    // adds stay far below the order's quantity.
    b.executar(QStringLiteral("UPDATE ORDEM_PRODUCAO SET Quantidade_OP = 1000000 WHERE ID_OP = ?"), {op});
    // The vector is reused for a different statement. Order rows left in it would bring six values
    // to an INSERT with five placeholders.
    lotes.clear();
    for (int i = 0; i < bench::tamanho(2000, 50); ++i) {
      lotes.push_back({op, item, 1.0, colaborador, MDL_GLOBAIS::DATA_SISTEMA});
    }
    b.executarLote(QStringLiteral("INSERT INTO ORDEM_PRODUCAO_LANCAMENTO (ID_OP, ID_ITEM, Quantidade_Aprovada, "
                                  "ID_ENTIDADE_COLABORADOR, DATA_CADASTRO) VALUES (?, ?, ?, ?, ?)"),
                   lotes);
    t.confirmar();
    // Refreshes the planner's statistics after the bulk inserts are committed, so that plans are
    // chosen for the real table sizes.
    if (motor == ord::Motor::PostgreSQL) b.executar(QStringLiteral("ANALYZE"));
  }
  qint64 item = 0, colaborador = 0, op = 0;
};

void BM_ListaOrdensProducao_Razao(benchmark::State& state) {
  const auto motor = static_cast<ord::Motor>(state.range(0));
  if (bench::pular(state, motor)) return;
  BancoPcp banco(motor);
  Form_OF tela;
  // Called by hand because constructing the form does not stand in for its load step; the list is
  // taken from it afterwards.
  tela.Form_Load();
  bench::razaoDaLista(state, "lista", tela.ordens().ordens(), [&] { tela.ordens().CARREGA_LISTVIEW_ORDEM_PROD(); });
}
BENCHMARK(BM_ListaOrdensProducao_Razao)->Apply(bench::nosDoisMotores);

void BM_ApontamentoOrdemProducao_Razao(benchmark::State& state) {
  const auto motor = static_cast<ord::Motor>(state.range(0));
  if (bench::pular(state, motor)) return;
  BancoPcp banco(motor);
  // Fields not named here keep their defaults. The same entry is saved on each run.
  const MDL_PCP::Lancamento l{.idOp = banco.op, .idItem = banco.item, .aprovada = 1, .idColaborador = banco.colaborador};
  bench::razaoDosComandos(
      state, "apontamento",
      [&] { MDL_PCP::SALVAR_LANCAMENTO(ord::CONEXAO_BANCO(), l, MDL_GLOBAIS::CARIMBO()); }, 1.5);
}
BENCHMARK(BM_ApontamentoOrdemProducao_Razao)->Apply(bench::nosDoisMotores);

}  // namespace

}  // namespace bench_pcp
