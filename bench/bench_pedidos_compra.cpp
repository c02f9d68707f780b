// Purchase-order generation: 2,000 approved quotations of 500 requisitions
// over 50 suppliers turned into 50 orders in one run, beside the bare inserts
// and updates that run writes (headers, lines, quotation and requisition
// marks, totals) replayed through the engine's C API. Both inside a
// transaction that is rolled back, so every round starts from the same rows.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench_apoio.h"
#include "foundation/mdl_globais.h"
#include "platform/banco.h"
#include "purchasing/mdl_pedidos_compra.h"

namespace bench_pedidos_compra {

namespace {

// Prepares approved quotations and compares a full order generation with a replay of only the
// statements it writes. The generation runs once to record its statements, escrita picks out the
// writes, and a Piso sends them again as the other side of the comparison. Recording, generation
// and replay must all start from the same unprocessed quotations, so each opens a transaction that
// it never confirms. The fixture's own transaction is confirmed first and stays as the common
// starting point.
class BancoCotacoes : public bench::BancoBench {
 public:
  BancoCotacoes(ord::Motor motor, int requisicoes, int fornecedores, int porRequisicao)
      : BancoBench(motor, QStringLiteral("pedidos_compra")) {
    MDL_GLOBAIS::DATA_SISTEMA = QDate(2024, 3, 5);
    MDL_GLOBAIS::USUARIO_LOGADO = QStringLiteral("bench");
    auto& b = ord::CONEXAO_BANCO();
    ord::Transacao t(b);
    // The company the requisitions are of: a row of its own, as their writers require.
    empresa = b.inserir(QStringLiteral("EMPRESAS"), QStringLiteral("ID_EMPRESA"), {{QStringLiteral("ID_ENTIDADE"), 0}});
    // Must follow the company's insert, as the id is generated there.
    MDL_GLOBAIS::ID_EMPRESA_LOGADA = empresa;
    const qint64 item = b.inserir(QStringLiteral("ITEM"), QStringLiteral("ID_ITEM"),
                                  {{QStringLiteral("DESCRI_EXT_ITEM"), QStringLiteral("Parafuso M8")}});
    std::vector<qint64> entidades;
    for (int i = 0; i < fornecedores; ++i) {
      entidades.push_back(b.inserir(QStringLiteral("ENTIDADE"), QStringLiteral("ID_ENTIDADE"),
                                    {{QStringLiteral("RazaoSocial"), QStringLiteral("Fornecedor %1 Ltda").arg(i)}}));
    }
    std::vector<ord::Params> cotacoes;
    for (int r = 0; r < requisicoes; ++r) {
      const qint64 id = b.inserir(QStringLiteral("COMPRAS_REQUISICAO"), QStringLiteral("ID_REQUISICAO"),
                                  {{QStringLiteral("ID_EMPRESA"), empresa},
                                   {QStringLiteral("ID_ITEM"), item},
                                   {QStringLiteral("QUANTIDADE"), 10},
                                   {QStringLiteral("APROVADA"), 1},
                                   {QStringLiteral("Referencia_Cliente"), r % 10 == 0 ? QVariant(QStringLiteral("OC-%1").arg(r)) : QVariant()}});
      ids.push_back(id);
      for (int k = 0; k < porRequisicao; ++k) {
        // Deals suppliers out in turn. With 4 quotations each and 50 suppliers, requisition 0 gets
        // suppliers 0 to 3 and requisition 12 gets 48, 49, 0 and 1. A requisition has no repeated
        // supplier while porRequisicao does not exceed fornecedores, and 2,000 quotations give
        // each supplier 40.
        const qint64 fornecedor = entidades[static_cast<std::size_t>((r * porRequisicao + k) % fornecedores)];
        // The subtotal is 10 * 2.5 = 25, and the closing 1 is Gerar_Pedido, which marks the
        // quotation for ordering.
        cotacoes.push_back({empresa, id, item, fornecedor, 10, 2.5, 2.5, 25.0, 10, 18, 1});
      }
    }
    b.executarLote(QStringLiteral("INSERT INTO COMPRAS_COTACAO (ID_EMPRESA, ID_REQUISICAO, ID_ITEM, ID_ENTIDADE, "
                                  "Quantidade, Valor_Original, Valor_Unitario, SubTotal, IPI, ICMS, Gerar_Pedido) "
                                  "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                   cotacoes);
    t.confirmar();
    if (motor == ord::Motor::PostgreSQL) b.executar(QStringLiteral("ANALYZE"));
  }
  std::vector<qint64> ids;
  qint64 empresa = 0;
};

// Looks only at the first word, ignoring case and outer blanks. Reads and transaction commands
// fail the test, and so would a DELETE or a write that starts with WITH.
bool escrita(const QString& sql) {
  const QString s = sql.trimmed().toUpper();
  return s.startsWith(QLatin1String("INSERT")) || s.startsWith(QLatin1String("UPDATE"));
}

void BM_GerarPedidosCompra_Razao(benchmark::State& state) {
  const auto motor = static_cast<ord::Motor>(state.range(0));
  if (bench::pular(state, motor)) return;
  BancoCotacoes banco(motor, bench::tamanho(500, 10), bench::tamanho(50, 5), 4);
  auto& b = ord::CONEXAO_BANCO();
  const auto gerar = [&] {
    // Left without confirmar so that leaving the lambda undoes the run; once committed, the next
    // round would find the quotations already turned into orders.
    ord::Transacao t(b);
    MDL_COMPRAS::GERAR_PEDIDOS(b, banco.ids, banco.empresa, MDL_GLOBAIS::CARIMBO());
  };
  std::vector<bench::Comando> escritas;
  for (bench::Comando& c : bench::comandosDe(gerar)) {
    // Keeps the recorded order, which matters because later writes can refer to rows that earlier
    // ones inserted.
    if (escrita(c.sql)) escritas.push_back(std::move(c));
  }
  // Counted before the vector is moved into the Piso on the next line, after which its size no
  // longer tells anything.
  state.counters["gerar_escritas"] = static_cast<double>(escritas.size());
  bench::Piso piso(std::move(escritas));
  bench::razaoPar(state, "gerar", gerar,
                  [&] {
                    // The replay needs its own rollback, or its second round would insert the same
                    // rows again. The result of piso() is computed before t is destroyed.
                    ord::Transacao t(b);
                    return piso();
                  },
                  1.5);
}
BENCHMARK(BM_GerarPedidosCompra_Razao)->Apply(bench::nosDoisMotores);

}  // namespace

}  // namespace bench_pedidos_compra
