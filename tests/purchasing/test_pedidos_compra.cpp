// Purchase orders made from approved quotations, without a screen: one order
// per supplier with numbered lines, the notes from customer references, the
// totals over live lines in cents and the next line number.
#include <gtest/gtest.h>

#include <array>

#include "platform/costura.h"
#include "purchasing/apoio_compras.h"
#include "purchasing/mdl_pedidos_compra.h"
#include "support/banco_teste.h"

namespace {

namespace K = teste::compras;
using K::Estado;

const ord::Carimbo kCarimbo{QDate(2024, 3, 5), QTime(10, 11, 12), QStringLiteral("ana")};

class PedidosCompra : public teste::ComBanco {
 protected:
  qint64 req(const QString& referencia = {}, qint64 item = 0) {
    return K::requisicao(db(), {.item = item, .estado = Estado::Enviada, .referencia = referencia});
  }
  qint64 cot(qint64 requisicao, qint64 fornecedor, const K::NovaCotacao& base = {.gerarPedido = true}) {
    K::NovaCotacao c = base;
    c.requisicao = requisicao;
    c.fornecedor = fornecedor;
    return K::cotacao(db(), c);
  }
  std::pair<int, qint64> marcaCotacao(qint64 id) {
    const auto l =
        db().primeira("SELECT Pedido_Gerado, ID_PEDIDO_COMPRA FROM COMPRAS_COTACAO WHERE ID_COTACAO = ?", {id});
    return {l->inteiro("Pedido_Gerado"), l->inteiro("ID_PEDIDO_COMPRA")};
  }
  int marcaRequisicao(qint64 id) {
    return db().escalar("SELECT Pedido_Gerado FROM COMPRAS_REQUISICAO WHERE ID_REQUISICAO = ?", {id}).toInt();
  }
  // The order's live lines as (NUM_ITEM, ID_COTACAO), by number.
  std::vector<std::pair<qint64, qint64>> linhas(qint64 pedido) {
    std::vector<std::pair<qint64, qint64>> r;
    for (const auto& l : db().consultar("SELECT NUM_ITEM, ID_COTACAO FROM COMPRAS_PEDIDO_ITENS "
                                        "WHERE ID_PEDIDO_COMPRA = ? AND EXCLUIDO = 0 ORDER BY NUM_ITEM",
                                        {pedido})) {
      r.emplace_back(l.inteiro("NUM_ITEM"), l.inteiro("ID_COTACAO"));
    }
    return r;
  }
  qint64 fornecedorDe(qint64 pedido) {
    return db().escalar("SELECT ID_ENTIDADE FROM COMPRAS_PEDIDO WHERE ID_PEDIDO_COMPRA = ?", {pedido}).toLongLong();
  }
  qint64 pedidoVazio() { return db().inserir("COMPRAS_PEDIDO", "ID_PEDIDO_COMPRA", {{"ID_EMPRESA", 7}}); }
  void linha(qint64 pedido, int num, double sub, double ipi, double icms, double frete, bool excluida = false) {
    db().inserir("COMPRAS_PEDIDO_ITENS", "ID_PEDIDO_COMPRA_ITEM",
                 {{"ID_PEDIDO_COMPRA", pedido},
                  {"NUM_ITEM", num},
                  {"SubTotal", sub},
                  {"IPI", ipi},
                  {"ICMS", icms},
                  {"Valor_Frete", frete},
                  {"EXCLUIDO", excluida ? 1 : 0}});
  }
};

TEST_P(PedidosCompra, UmPedidoPorFornecedorEmOrdemComLinhasNumeradas) {
  const qint64 r1 = req(), r2 = req(), r3 = req(), r4 = req(), fora = req();
  const qint64 q1 = cot(r1, 7), q2 = cot(r2, 3), q3 = cot(r3, 7);
  // One requisition, two suppliers: a line in each supplier's order.
  const qint64 q4a = cot(r4, 9), q4b = cot(r4, 3);
  // Not approved, deleted or already ordered: no line.
  const qint64 naoAprovada = cot(r4, 3, {.gerarPedido = false});
  const qint64 excluida = cot(r4, 5, {.gerarPedido = true, .excluida = true});
  const qint64 jaPedida = cot(r1, 3, {.gerarPedido = true, .pedidoGerado = true});
  const qint64 deFora = cot(fora, 3);

  const auto g = MDL_COMPRAS::GERAR_PEDIDOS(db(), {r1, r2, r3, r4}, 7, kCarimbo);

  ASSERT_EQ(g.pedidos.size(), 3u);
  EXPECT_EQ(g.linhas, 5);
  EXPECT_EQ(g.puladas, 0);
  const qint64 p3 = g.pedidos[0], p7 = g.pedidos[1], p9 = g.pedidos[2];
  EXPECT_LT(p3, p7);
  EXPECT_LT(p7, p9);
  EXPECT_EQ(fornecedorDe(p3), 3);
  EXPECT_EQ(fornecedorDe(p7), 7);
  EXPECT_EQ(fornecedorDe(p9), 9);
  using L = std::vector<std::pair<qint64, qint64>>;
  EXPECT_EQ(linhas(p3), (L{{1, q2}, {2, q4b}}));
  EXPECT_EQ(linhas(p7), (L{{1, q1}, {2, q3}}));
  EXPECT_EQ(linhas(p9), (L{{1, q4a}}));
  EXPECT_EQ(marcaCotacao(q1), std::make_pair(1, p7));
  EXPECT_EQ(marcaCotacao(q4a), std::make_pair(1, p9));
  EXPECT_EQ(marcaCotacao(q4b), std::make_pair(1, p3));
  for (const qint64 q : {naoAprovada, excluida, deFora}) EXPECT_EQ(marcaCotacao(q), std::make_pair(0, qint64{0}));
  EXPECT_EQ(marcaCotacao(jaPedida).second, 0);
  for (const qint64 r : {r1, r2, r3, r4}) EXPECT_EQ(marcaRequisicao(r), 1);
  EXPECT_EQ(marcaRequisicao(fora), 0);

  const auto h = db().primeira("SELECT * FROM COMPRAS_PEDIDO WHERE ID_PEDIDO_COMPRA = ?", {p7});
  EXPECT_EQ(h->inteiro("ID_EMPRESA"), 7);
  EXPECT_EQ(h->data("DATA_CADASTRO"), kCarimbo.data);
  EXPECT_EQ(h->texto("USUARIO_ULT_ALT"), "ana");
  EXPECT_EQ(h->inteiro("Impresso"), 0);
  EXPECT_TRUE(h->nulo("OBS"));
}

TEST_P(PedidosCompra, LinhaCopiaACotacaoComSubtotalExatoEOsTotais) {
  const qint64 r = req();
  const qint64 q = db().inserir("COMPRAS_COTACAO", "ID_COTACAO",
                                {{"ID_EMPRESA", 7},
                                 {"ID_REQUISICAO", r},
                                 {"ID_ITEM", 44},
                                 {"ID_ENTIDADE", 3},
                                 {"Contato", "Lia"},
                                 {"ID_MOEDA", 2},
                                 {"ID_FORMA_PG0TO", 6},
                                 {"Quantidade", 1},
                                 {"Valor_Unitario", 250000.07},
                                 // A subtotal off by binary noise is not what the line stores.
                                 {"SubTotal", 250000.0699999},
                                 {"IPI", 10},
                                 {"ICMS", 18},
                                 {"Valor_Frete", 5},
                                 {"Prazo_Entrega", QDate(2024, 4, 1)},
                                 {"OBS", "entregar cedo"},
                                 {"Gerar_Pedido", 1}});
  const auto g = MDL_COMPRAS::GERAR_PEDIDOS(db(), {r}, 7, kCarimbo);
  ASSERT_EQ(g.pedidos.size(), 1u);
  const auto l = db().primeira("SELECT * FROM COMPRAS_PEDIDO_ITENS WHERE ID_COTACAO = ?", {q});
  EXPECT_EQ(l->inteiro("ID_REQUISICAO"), r);
  EXPECT_EQ(l->inteiro("ID_ITEM"), 44);
  EXPECT_EQ(l->texto("Contato"), "Lia");
  EXPECT_EQ(l->inteiro("ID_MOEDA"), 2);
  EXPECT_EQ(l->inteiro("ID_FORMA_PG0TO"), 6);
  EXPECT_EQ(l->data("Prazo_Entrega"), QDate(2024, 4, 1));
  EXPECT_EQ(l->texto("OBS"), "entregar cedo");
  EXPECT_DOUBLE_EQ(l->numero("SubTotal"), 250000.07);
  EXPECT_EQ(l->inteiro("Recebido"), 0);
  const auto h = db().primeira("SELECT * FROM COMPRAS_PEDIDO WHERE ID_PEDIDO_COMPRA = ?", {g.pedidos[0]});
  EXPECT_DOUBLE_EQ(h->numero("Total_Produtos"), 250000.07);
  EXPECT_DOUBLE_EQ(h->numero("Total_IPI"), 25000.01);
  EXPECT_DOUBLE_EQ(h->numero("Total_ICMS"), 45000.01);
  EXPECT_DOUBLE_EQ(h->numero("Total_Frete"), 5);
  EXPECT_DOUBLE_EQ(h->numero("Total_Pedido"), 275005.08);
}

TEST_P(PedidosCompra, ReferenciasDosClientesViramLinhasDasObservacoes) {
  const qint64 parafuso = db().inserir("ITEM", "ID_ITEM", {{"DESCRI_EXT_ITEM", "PARAFUSO M8"}});
  const qint64 porca = db().inserir("ITEM", "ID_ITEM", {{"DESCRI_EXT_ITEM", "PORCA M8"}});
  const qint64 a = req("OC-1", parafuso), semRef = req({}, porca), b = req("OC-2", porca);
  cot(a, 3);
  cot(semRef, 3);
  cot(b, 3);
  const auto g = MDL_COMPRAS::GERAR_PEDIDOS(db(), {a, semRef, b}, 7, kCarimbo);
  ASSERT_EQ(g.pedidos.size(), 1u);
  EXPECT_EQ(db().escalar("SELECT OBS FROM COMPRAS_PEDIDO WHERE ID_PEDIDO_COMPRA = ?", {g.pedidos[0]}).toString(),
            "PARAFUSO M8 - OC-1\r\nPORCA M8 - OC-2");
}

TEST_P(PedidosCompra, TudoJaPedidoNaoCriaPedidoMasMarcaAsRequisicoes) {
  const qint64 r = req();
  cot(r, 3, {.gerarPedido = true, .pedidoGerado = true});
  const auto g = MDL_COMPRAS::GERAR_PEDIDOS(db(), {r}, 7, kCarimbo);
  EXPECT_TRUE(g.pedidos.empty());
  EXPECT_EQ(db().escalar("SELECT COUNT(*) FROM COMPRAS_PEDIDO").toInt(), 0);
  EXPECT_EQ(marcaRequisicao(r), 1);
}

TEST_P(PedidosCompra, CotacaoPedidaPorOutraEstacaoDepoisDaLeituraEhPuladaSemPedidoVazio) {
  if (db().motor() != ord::Motor::PostgreSQL) GTEST_SKIP() << "one writer at a time on SQLite";
  const qint64 r = req();
  const qint64 q = cot(r, 3);
  auto outra = bancoTeste().outraConexao();
  // Between the generation's read and its claim, another workstation orders the quotation.
  ord::costura::armarEscrita(1, [&](int) {
    outra->executar("UPDATE COMPRAS_COTACAO SET Pedido_Gerado = 1, ID_PEDIDO_COMPRA = 99 WHERE ID_COTACAO = ?", {q});
  });
  const auto g = MDL_COMPRAS::GERAR_PEDIDOS(db(), {r}, 7, kCarimbo);
  ord::costura::desarmar();
  EXPECT_TRUE(g.pedidos.empty());
  EXPECT_EQ(g.puladas, 1);
  EXPECT_EQ(db().escalar("SELECT COUNT(*) FROM COMPRAS_PEDIDO").toInt(), 0);
  EXPECT_EQ(db().escalar("SELECT COUNT(*) FROM COMPRAS_PEDIDO_ITENS").toInt(), 0);
  EXPECT_EQ(marcaCotacao(q), std::make_pair(1, qint64{99}));
}

TEST_P(PedidosCompra, TotaisSomamAsLinhasVivasArredondadas) {
  struct Caso {
    const char* nome;
    std::vector<std::array<double, 5>> linhas;  // subtotal, IPI %, ICMS %, freight, deleted
    std::array<double, 5> totais;               // products, IPI, ICMS, freight, order
  };
  const Caso casos[] = {
      {"duas linhas", {{100, 10, 18, 5, 0}, {50, 0, 12, 0, 0}}, {150, 10, 24, 5, 165}},
      {"ICMS em centavos", {{33.33, 0, 18, 0, 0}}, {33.33, 0, 6.00, 0, 33.33}},
      {"cada linha arredondada antes da soma", {{0.05, 10, 10, 0, 0}, {0.05, 10, 10, 0, 0}}, {0.1, 0.02, 0.02, 0, 0.12}},
      {"linha excluída fora", {{100, 10, 18, 5, 0}, {999, 10, 18, 9, 1}}, {100, 10, 18, 5, 115}},
      {"só excluídas: zero", {{80, 10, 18, 5, 1}}, {0, 0, 0, 0, 0}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    const qint64 p = pedidoVazio();
    int n = 1;
    for (const auto& l : c.linhas) linha(p, n++, l[0], l[1], l[2], l[3], l[4] != 0);
    const auto t = MDL_COMPRAS::CALCULA_VALOR_PEDIDO_COMPRA(db(), p);
    const auto h = db().primeira("SELECT * FROM COMPRAS_PEDIDO WHERE ID_PEDIDO_COMPRA = ?", {p});
    EXPECT_DOUBLE_EQ(h->numero("Total_Produtos"), c.totais[0]);
    EXPECT_DOUBLE_EQ(h->numero("Total_IPI"), c.totais[1]);
    EXPECT_DOUBLE_EQ(h->numero("Total_ICMS"), c.totais[2]);
    EXPECT_DOUBLE_EQ(h->numero("Total_Frete"), c.totais[3]);
    EXPECT_DOUBLE_EQ(h->numero("Total_Pedido"), c.totais[4]);
    EXPECT_DOUBLE_EQ(t.pedido, c.totais[4]);
    // Totals carry no stamp.
    EXPECT_TRUE(h->nulo("USUARIO_ULT_ALT"));
  }
}

TEST_P(PedidosCompra, ProximoNumeroDaLinhaContaSoAsVivas) {
  EXPECT_EQ(MDL_FUNCOES::RETORNA_PROXIMO_ITEM_PEDIDO_COMPRA(db(), 0), 0);
  const qint64 buraco = pedidoVazio();
  for (const int n : {1, 2, 4}) linha(buraco, n, 1, 0, 0, 0);
  linha(buraco, 3, 1, 0, 0, 0, true);
  EXPECT_EQ(MDL_FUNCOES::RETORNA_PROXIMO_ITEM_PEDIDO_COMPRA(db(), buraco), 5);
  const qint64 soExcluida = pedidoVazio();
  linha(soExcluida, 1, 1, 0, 0, 0, true);
  EXPECT_EQ(MDL_FUNCOES::RETORNA_PROXIMO_ITEM_PEDIDO_COMPRA(db(), soExcluida), 1);
  EXPECT_EQ(MDL_FUNCOES::RETORNA_PROXIMO_ITEM_PEDIDO_COMPRA(db(), pedidoVazio()), 1);
}

ORDANIX_NOS_DOIS_MOTORES(PedidosCompra);

}  // namespace
