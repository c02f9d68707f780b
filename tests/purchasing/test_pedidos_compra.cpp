// Purchase orders made from approved quotations, without a screen: one order
// per supplier with numbered lines, the notes from customer references, the
// totals over live lines in cents and the next line number.
#include <gtest/gtest.h>

#include <array>

#include "platform/costura.h"
#include "platform/recusa.h"
#include "purchasing/apoio_compras.h"
#include "purchasing/mdl_compras.h"
#include "purchasing/mdl_pedidos_compra.h"
#include "support/banco_teste.h"
#include "support/copia_banco.h"

namespace test_pedidos_compra {

namespace {

namespace K = teste::compras;
using K::Estado;

// The one stamp the tests hand to the module's writes. Having it fixed lets them compare stored
// values exactly, such as the registration date, the print date and the user "ana", instead of
// depending on the clock.
const ord::Carimbo kCarimbo{QDate(2024, 3, 5), QTime(10, 11, 12), QStringLiteral("ana")};

// Fixture for the generation, totals and typed-line tests. Its helpers set up requisitions and
// quotations, then read the tables back with plain SQL, so an expectation rests on what was stored
// and not only on what the module returned.
class PedidosCompra : public teste::ComBanco {
 protected:
  void SetUp() override {
    ComBanco::SetUp();
    // A skip raised in the base SetUp only returns from that function, so without this check the
    // inserts below would still run on a test already marked as skipped.
    if (IsSkipped()) return;
    teste::compras::empresasDeTeste(db());
    teste::compras::registrosDeTeste(db(), QStringLiteral("ITEM"), QStringLiteral("ID_ITEM"), {4, 44});
    // These ids are the suppliers the tests quote from: 3, 7 and 9 end up with orders, while 5 is
    // used for the deleted quotation. A test that needs another supplier has to add its id here.
    teste::compras::registrosDeTeste(db(), QStringLiteral("ENTIDADE"), QStringLiteral("ID_ENTIDADE"), {3, 5, 7, 9});
  }
  // The requisition is created already in state Enviada. The reference is empty unless a test
  // wants to see it in the order's notes.
  qint64 req(const QString& referencia = {}, qint64 item = 0) {
    return K::requisicao(db(), {.item = item, .estado = Estado::Enviada, .referencia = referencia});
  }
  // Approved for ordering by default. The requisition and supplier arguments overwrite whatever
  // base holds, so base is only for the remaining fields, such as the subtotal or the deleted
  // flag.
  qint64 cot(qint64 requisicao, qint64 fornecedor, const K::NovaCotacao& base = {.gerarPedido = true}) {
    K::NovaCotacao c = base;
    c.requisicao = requisicao;
    c.fornecedor = fornecedor;
    return K::cotacao(db(), c);
  }
  // Returns the ordered flag with the order id: (1, order) once ordered, (0, 0) when free. Callers
  // write qint64{0} so that both sides of the comparison are the same pair type. The row is
  // dereferenced unchecked, so the id must exist.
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
    // Deleted lines are filtered out, so a gap in the numbers stays visible to the caller. A typed
    // line shows up with quotation 0.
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
  // Inserts the header directly, with only the company and no stamp or totals. The totals test
  // relies on this: the user column starts null, so it can tell whether a recalculation wrote to
  // it.
  qint64 pedidoVazio() { return db().inserir("COMPRAS_PEDIDO", "ID_PEDIDO_COMPRA", {{"ID_EMPRESA", 7}}); }
  // A typed line through the line save (quantity 1, so the subtotal is the
  // price); a deleted one deleted as the screen deletes it.
  qint64 linha(qint64 pedido, double sub, double ipi, double icms, double frete, bool excluida = false) {
    // The save recalculates the order's totals itself, so the header is already up to date when
    // this returns. The percentages are given as 10 for 10 %, while the freight is an amount.
    const qint64 id = MDL_COMPRAS::SALVAR_PEDIDO_COMPRA_ITEM(
        db(),
        {.idPedido = pedido, .idEmpresa = 7, .quantidade = 1, .valorUnitario = sub, .ipi = ipi, .icms = icms,
         .frete = frete},
        kCarimbo);
    // Deleting goes through the module rather than an UPDATE, so the numbering and the totals
    // react as they do in use. The id is still returned, now naming a deleted line.
    if (excluida) {
      EXPECT_EQ(MDL_COMPRAS::EXCLUIR_PEDIDO_ITEM(db(), pedido, id, kCarimbo), MDL_COMPRAS::AcaoPedido::Feita);
    }
    return id;
  }
};

// Quotations are entered with suppliers mixed (7, 3, 7, 9, 3) to show that the orders come out by
// ascending supplier, whatever the entry order, and that the lines inside each one follow the
// requisitions.
TEST_P(PedidosCompra, UmPedidoPorFornecedorEmOrdemComLinhasNumeradas) {
  // The fifth requisition is left out of the generation call. Its approved quotation for supplier
  // 3 must not slip into that supplier's order.
  const qint64 r1 = req(), r2 = req(), r3 = req(), r4 = req(), fora = req();
  const qint64 q1 = cot(r1, 7), q2 = cot(r2, 3), q3 = cot(r3, 7);
  // One requisition, two suppliers: a line in each supplier's order.
  const qint64 q4a = cot(r4, 9), q4b = cot(r4, 3);
  // Not approved, deleted or already ordered: no line.
  const qint64 naoAprovada = cot(r4, 3, {.gerarPedido = false});
  const qint64 excluida = cot(r4, 5, {.gerarPedido = true, .excluida = true});
  // Supplier 3 also gets an order in this run, so picking this quotation up by mistake would show
  // as a third line there. It carries the ordered flag but no order id.
  const qint64 jaPedida = cot(r1, 3, {.gerarPedido = true, .pedidoGerado = true});
  const qint64 deFora = cot(fora, 3);

  const auto g = MDL_COMPRAS::GERAR_PEDIDOS(db(), {r1, r2, r3, r4}, 7, kCarimbo);

  ASSERT_EQ(g.pedidos.size(), 3u);
  // Five lines from q1, q2, q3, q4a and q4b. The unusable quotations are not counted as skipped:
  // that counter stays 0 here, and the test with a second connection shows a case that raises it.
  EXPECT_EQ(g.linhas, 5);
  EXPECT_EQ(g.puladas, 0);
  // The result lists the orders as they were created, so position 0 is supplier 3, then 7, then 9,
  // and the ids rise in the same order.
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
  // Only the order id is compared, because the flag was already 1 before the generation. An id
  // still at 0 shows that the run did not claim this quotation.
  EXPECT_EQ(marcaCotacao(jaPedida).second, 0);
  for (const qint64 r : {r1, r2, r3, r4}) EXPECT_EQ(marcaRequisicao(r), 1);
  EXPECT_EQ(marcaRequisicao(fora), 0);

  const auto h = db().primeira("SELECT * FROM COMPRAS_PEDIDO WHERE ID_PEDIDO_COMPRA = ?", {p7});
  EXPECT_EQ(h->inteiro("ID_EMPRESA"), 7);
  EXPECT_EQ(h->data("DATA_CADASTRO"), kCarimbo.data);
  EXPECT_EQ(h->texto("USUARIO_ULT_ALT"), "ana");
  EXPECT_EQ(h->inteiro("Impresso"), 0);
  // None of these requisitions has a customer reference, so the notes stay null rather than
  // becoming an empty text.
  EXPECT_TRUE(h->nulo("OBS"));
}

// Follows one quotation into its order line and on to the header. The price is large and has odd
// cents, so an error in the rounding of the subtotal or the taxes shows up in the stored values.
TEST_P(PedidosCompra, LinhaCopiaACotacaoComSubtotalExatoEOsTotais) {
  teste::compras::registrosDeTeste(db(), QStringLiteral("FORMA_PGTO"), QStringLiteral("ID_FORMA_PGTO"), {6});
  const qint64 r = req();
  // Inserted column by column instead of through cot(), giving the copied fields recognisable
  // values that the line can be checked against one by one.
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
  // The line holds 1 x 250000.07, not the quotation's 250000.0699999. The comparison allows only a
  // few units in the last place, far less than that difference, so copying the noisy subtotal
  // would fail here.
  EXPECT_DOUBLE_EQ(l->numero("SubTotal"), 250000.07);
  EXPECT_EQ(l->inteiro("Recebido"), 0);
  const auto h = db().primeira("SELECT * FROM COMPRAS_PEDIDO WHERE ID_PEDIDO_COMPRA = ?", {g.pedidos[0]});
  EXPECT_DOUBLE_EQ(h->numero("Total_Produtos"), 250000.07);
  // 10 % of 250000.07 is 25000.007, stored as 25000.01, and 18 % is 45000.0126, stored as
  // 45000.01.
  EXPECT_DOUBLE_EQ(h->numero("Total_IPI"), 25000.01);
  EXPECT_DOUBLE_EQ(h->numero("Total_ICMS"), 45000.01);
  EXPECT_DOUBLE_EQ(h->numero("Total_Frete"), 5);
  // 250000.07 + 25000.01 IPI + 5 freight. ICMS has its own total but is not added to the order's.
  EXPECT_DOUBLE_EQ(h->numero("Total_Pedido"), 275005.08);
}

// The requisition without a reference sits between the two that have one, so the expected text
// also shows that it leaves no blank line. The break goes between entries, with none after the
// last.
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

// The requisition starts unmarked although its only quotation is already ordered. The generation
// has nothing to put in an order, yet still sets the requisition's flag, and does so without
// creating an empty header.
TEST_P(PedidosCompra, TudoJaPedidoNaoCriaPedidoMasMarcaAsRequisicoes) {
  const qint64 r = req();
  cot(r, 3, {.gerarPedido = true, .pedidoGerado = true});
  const auto g = MDL_COMPRAS::GERAR_PEDIDOS(db(), {r}, 7, kCarimbo);
  EXPECT_TRUE(g.pedidos.empty());
  EXPECT_EQ(db().escalar("SELECT COUNT(*) FROM COMPRAS_PEDIDO").toInt(), 0);
  EXPECT_EQ(marcaRequisicao(r), 1);
}

TEST_P(PedidosCompra, CotacaoPedidaPorOutraEstacaoDepoisDaLeituraEhPuladaSemPedidoVazio) {
  // The hook below writes through a second connection while the generation is at work, which needs
  // a database that accepts two writers at once.
  if (db().motor() != ord::Motor::PostgreSQL) GTEST_SKIP() << "one writer at a time on SQLite";
  const qint64 r = req();
  const qint64 q = cot(r, 3);
  auto outra = bancoTeste().outraConexao();
  // Between the generation's read and its claim, another workstation orders the quotation.
  ord::costura::armarEscrita(1, [&](int) {
    outra->executar("UPDATE COMPRAS_COTACAO SET Pedido_Gerado = 1, ID_PEDIDO_COMPRA = 99 WHERE ID_COTACAO = ?", {q});
  });
  const auto g = MDL_COMPRAS::GERAR_PEDIDOS(db(), {r}, 7, kCarimbo);
  // The hook captures local variables by reference, so it must be disarmed before they go out of
  // scope. This also keeps it away from later writes.
  ord::costura::desarmar();
  EXPECT_TRUE(g.pedidos.empty());
  // Losing the quotation to the other workstation is counted as a skip, not raised as an error. As
  // it was the only candidate, neither a header nor a line may remain.
  EXPECT_EQ(g.puladas, 1);
  EXPECT_EQ(db().escalar("SELECT COUNT(*) FROM COMPRAS_PEDIDO").toInt(), 0);
  EXPECT_EQ(db().escalar("SELECT COUNT(*) FROM COMPRAS_PEDIDO_ITENS").toInt(), 0);
  // The other workstation's order id, 99, survives: the claim did not overwrite a quotation that
  // was taken after it had been read.
  EXPECT_EQ(marcaCotacao(q), std::make_pair(1, qint64{99}));
}

// Each case builds its own order and compares the five stored totals with hand-worked figures.
// Taxes are rounded to the cent line by line and then summed, and deleted lines count for nothing.
TEST_P(PedidosCompra, TotaisSomamAsLinhasVivasArredondadas) {
  struct Caso {
    const char* nome;
    std::vector<std::array<double, 5>> linhas;  // subtotal, IPI %, ICMS %, freight, deleted
    std::array<double, 5> totais;               // products, IPI, ICMS, freight, order
  };
  // In the first case ICMS is 18 + 6 = 24 and the order is 150 + 10 + 5 = 165, without ICMS. In
  // the second, 18 % of 33.33 is 5.9994, so 6.00. In the third, 10 % of 0.05 is 0.005, rounded to
  // 0.01 on each line, so 0.02; taxing the sum of 0.10 would give only 0.01.
  const Caso casos[] = {
      {"duas linhas", {{100, 10, 18, 5, 0}, {50, 0, 12, 0, 0}}, {150, 10, 24, 5, 165}},
      {"ICMS em centavos", {{33.33, 0, 18, 0, 0}}, {33.33, 0, 6.00, 0, 33.33}},
      {"cada linha arredondada antes da soma", {{0.05, 10, 10, 0, 0}, {0.05, 10, 10, 0, 0}}, {0.1, 0.02, 0.02, 0, 0.12}},
      {"linha excluída fora", {{100, 10, 18, 5, 0}, {999, 10, 18, 9, 1}}, {100, 10, 18, 5, 115}},
      {"só excluídas: zero", {{80, 10, 18, 5, 1}}, {0, 0, 0, 0, 0}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    // A fresh order for each case, since the totals cover all live lines of an order and would
    // otherwise carry over from the case before.
    const qint64 p = pedidoVazio();
    for (const auto& l : c.linhas) linha(p, l[0], l[1], l[2], l[3], l[4] != 0);
    // The order total is checked twice below, in the returned value and in the header, so the two
    // cannot drift apart unnoticed.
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

// The next number is the highest live number plus one, not the count of lines plus one.
TEST_P(PedidosCompra, ProximoNumeroDaLinhaContaSoAsVivas) {
  // Order id 0 means no order yet and gives 0, which differs from the 1 given for an existing
  // order without live lines.
  EXPECT_EQ(MDL_COMPRAS::RETORNA_PROXIMO_ITEM_PEDIDO_COMPRA(db(), 0), 0);
  const qint64 buraco = pedidoVazio();
  std::vector<qint64> quatro;
  for (int n = 0; n < 4; ++n) quatro.push_back(linha(buraco, 1, 0, 0, 0));
  // The third deleted after the fourth was numbered: 1, 2 and 4 stay live.
  ASSERT_EQ(MDL_COMPRAS::EXCLUIR_PEDIDO_ITEM(db(), buraco, quatro[2], kCarimbo), MDL_COMPRAS::AcaoPedido::Feita);
  // With 1, 2 and 4 live, counting the lines would give 4 and collide with the line that already
  // has it; the highest plus one gives 5.
  EXPECT_EQ(MDL_COMPRAS::RETORNA_PROXIMO_ITEM_PEDIDO_COMPRA(db(), buraco), 5);
  const qint64 soExcluida = pedidoVazio();
  linha(soExcluida, 1, 0, 0, 0, true);
  // The deleted line had number 1, and that number is free again once no live line remains.
  EXPECT_EQ(MDL_COMPRAS::RETORNA_PROXIMO_ITEM_PEDIDO_COMPRA(db(), soExcluida), 1);
  EXPECT_EQ(MDL_COMPRAS::RETORNA_PROXIMO_ITEM_PEDIDO_COMPRA(db(), pedidoVazio()), 1);
}

// The typed line's writer, the one the order screen runs: numbered in its
// order, its value quantity x price to the cent, freight to the cent, no
// quotation, and the order's totals in the same save; an edit keeps its
// number; a line for an order deleted meanwhile is refused, writing nothing.
TEST_P(PedidosCompra, LinhaDigitadaGravadaPeloModuloComNumeroValorETotais) {
  namespace P = MDL_COMPRAS;
  // The header goes through the module's save here, unlike pedidoVazio(), so the whole path of the
  // order screen is exercised: header, two new lines, an edit, the deletion and a late save.
  const qint64 p = P::SALVAR_PEDIDO_COMPRA(db(), {.idEmpresa = 7, .idFornecedor = 3}, kCarimbo);
  P::ItemPedido i{.idPedido = p, .idEmpresa = 7, .idItem = 4, .idFornecedor = 3, .quantidade = 3,
                  .valorUnitario = 0.3333, .ipi = 10, .frete = 1.014, .prazoEntrega = QDate(2024, 4, 1)};
  const qint64 a = P::SALVAR_PEDIDO_COMPRA_ITEM(db(), i, kCarimbo);
  // The same struct is reused with idLinha still 0, so this save adds a second line rather than
  // changing the first.
  i.quantidade = 2;
  i.valorUnitario = 10;
  i.frete = 0;
  const qint64 b = P::SALVAR_PEDIDO_COMPRA_ITEM(db(), i, kCarimbo);
  EXPECT_EQ(linhas(p), (std::vector<std::pair<qint64, qint64>>{{1, 0}, {2, 0}}));
  const auto l = db().primeira("SELECT * FROM COMPRAS_PEDIDO_ITENS WHERE ID_PEDIDO_COMPRA_ITEM = ?", {a});
  // 3 x 0.3333 is 0.9999, stored as 1.00. The unit price itself keeps its four decimals, and the
  // freight of 1.014 becomes 1.01.
  EXPECT_DOUBLE_EQ(l->numero("SubTotal"), 1.0);
  EXPECT_DOUBLE_EQ(l->numero("Valor_Unitario"), 0.3333);
  EXPECT_DOUBLE_EQ(l->numero("Valor_Frete"), 1.01);
  EXPECT_EQ(l->inteiro("ID_EMPRESA"), 7);
  EXPECT_EQ(l->inteiro("ID_ENTIDADE"), 3);
  EXPECT_EQ(l->inteiro("ID_REQUISICAO"), 0);
  EXPECT_TRUE(l->nulo("OBS"));
  // A lambda that queries again at each call, because the totals are compared before and after the
  // edit.
  const auto totais = [&] {
    return db().primeira("SELECT Total_Produtos, Total_Pedido FROM COMPRAS_PEDIDO WHERE ID_PEDIDO_COMPRA = ?", {p});
  };
  EXPECT_DOUBLE_EQ(totais()->numero("Total_Produtos"), 21.0);
  // 21 + IPI 0,10 + 2,00 + freight 1,01.
  EXPECT_DOUBLE_EQ(totais()->numero("Total_Pedido"), 24.11);

  // A non-zero idLinha turns the save into an edit: the same id comes back, the line keeps number
  // 2, and the products become 1 + 1 x 10 = 11.
  i.idLinha = b;
  i.quantidade = 1;
  EXPECT_EQ(P::SALVAR_PEDIDO_COMPRA_ITEM(db(), i, kCarimbo), b);
  EXPECT_EQ(linhas(p), (std::vector<std::pair<qint64, qint64>>{{1, 0}, {2, 0}}));
  EXPECT_DOUBLE_EQ(totais()->numero("Total_Produtos"), 11.0);

  ASSERT_EQ(P::EXCLUIR_PEDIDO_COMPRA(db(), p, kCarimbo), P::AcaoPedido::Feita);
  // Back to a new line, as if typed on a screen left open while the order was deleted.
  i.idLinha = 0;
  EXPECT_THROW(P::SALVAR_PEDIDO_COMPRA_ITEM(db(), i, kCarimbo), ord::Recusa);
  // This count has no filter on deleted lines, so 2 means that the refused save added no row at
  // all, not even a deleted one.
  EXPECT_EQ(db().escalar("SELECT COUNT(*) FROM COMPRAS_PEDIDO_ITENS WHERE ID_PEDIDO_COMPRA = ?", {p}).toInt(), 2);
}

// Value-parameterized tests run only for a suite that has been instantiated. The derived fixture
// below needs its own call, and it does not run this suite's tests again.
ORDANIX_NOS_DOIS_MOTORES(PedidosCompra);

// Orders generated from quotations of two requisitions of supplier 3, with a
// typed line added: what the deletes start from.
struct PedidoGerado {
  // The ids of one generated order and of what feeds it: A and B each pair a requisition, its
  // quotation and the resulting line, while digitada is the line without a quotation.
  qint64 pedido = 0, reqA = 0, reqB = 0, cotA = 0, cotB = 0, linhaA = 0, linhaB = 0, digitada = 0;
};

// Adds to the base fixture a ready-made order and readers for the deleted flags, for the tests on
// deleting, cancelling and printing.
class ExclusaoPedidos : public PedidosCompra {
 protected:
  // Both quotations are from supplier 3, so they fall into a single order. Its total is 100 + 50 +
  // 10 = 160, the figure the tests start from. Each call makes new records, so a test can hold two
  // independent orders.
  PedidoGerado gerado() {
    PedidoGerado g;
    g.reqA = req();
    g.reqB = req();
    g.cotA = cot(g.reqA, 3, {.subtotal = 100, .gerarPedido = true, .original = 100});
    g.cotB = cot(g.reqB, 3, {.subtotal = 50, .gerarPedido = true, .original = 50});
    g.pedido = MDL_COMPRAS::GERAR_PEDIDOS(db(), {g.reqA, g.reqB}, 7, kCarimbo).pedidos.at(0);
    g.linhaA = idLinha(g.cotA);
    g.linhaB = idLinha(g.cotB);
    g.digitada = linha(g.pedido, 10, 0, 0, 0);
    return g;
  }
  // Expects a single line naming the quotation, as deleted lines are not filtered out. Read the id
  // before the quotation is ordered a second time, or two rows will match.
  qint64 idLinha(qint64 cotacao) {
    return db().escalar("SELECT ID_PEDIDO_COMPRA_ITEM FROM COMPRAS_PEDIDO_ITENS WHERE ID_COTACAO = ?", {cotacao})
        .toLongLong();
  }
  int excluida(const char* tabela, const char* chave, qint64 id) {
    // Table and key names are put into the text because placeholders bind values only; the callers
    // pass literals. The id is still bound.
    return db().escalar(QStringLiteral("SELECT EXCLUIDO FROM %1 WHERE %2 = ?").arg(tabela, chave), {id}).toInt();
  }
  int linhaExcluida(qint64 id) { return excluida("COMPRAS_PEDIDO_ITENS", "ID_PEDIDO_COMPRA_ITEM", id); }
  int pedidoExcluido(qint64 id) { return excluida("COMPRAS_PEDIDO", "ID_PEDIDO_COMPRA", id); }
  double totalPedido(qint64 id) {
    return db().escalar("SELECT Total_Pedido FROM COMPRAS_PEDIDO WHERE ID_PEDIDO_COMPRA = ?", {id}).toDouble();
  }
  // The approval flag is separate from the ordered flag. A returned quotation keeps its approval,
  // which is what lets the next generation pick it up again.
  int gerarPedido(qint64 cotacao) {
    return db().escalar("SELECT Gerar_Pedido FROM COMPRAS_COTACAO WHERE ID_COTACAO = ?", {cotacao}).toInt();
  }
};

TEST_P(ExclusaoPedidos, ExcluirLinhaDevolveACotacaoSoDoProprioPedidoERecalculaOsTotais) {
  using A = MDL_COMPRAS::AcaoPedido;
  const PedidoGerado g = gerado();
  const PedidoGerado outro = gerado();
  EXPECT_DOUBLE_EQ(totalPedido(g.pedido), 160);
  // Not this order's line, or a received one: refused, nothing written.
  EXPECT_EQ(MDL_COMPRAS::EXCLUIR_PEDIDO_ITEM(db(), g.pedido, outro.linhaA, kCarimbo), A::OutroPedido);
  // Receipt is simulated by setting the flag directly. One received line cannot be deleted, but
  // the rest of the order still can, as linhaA shows further down.
  db().executar("UPDATE COMPRAS_PEDIDO_ITENS SET Recebido = 1 WHERE ID_PEDIDO_COMPRA_ITEM = ?", {g.linhaB});
  EXPECT_EQ(MDL_COMPRAS::EXCLUIR_PEDIDO_ITEM(db(), g.pedido, g.linhaB, kCarimbo), A::Recebida);
  EXPECT_EQ(linhaExcluida(outro.linhaA), 0);
  EXPECT_EQ(linhaExcluida(g.linhaB), 0);
  EXPECT_EQ(marcaCotacao(g.cotB), std::make_pair(1, g.pedido));

  EXPECT_EQ(MDL_COMPRAS::EXCLUIR_PEDIDO_ITEM(db(), g.pedido, g.linhaA, kCarimbo), A::Feita);
  EXPECT_EQ(linhaExcluida(g.linhaA), 1);
  EXPECT_EQ(marcaCotacao(g.cotA), std::make_pair(0, qint64{0}));
  EXPECT_EQ(gerarPedido(g.cotA), 1);
  // Requisition A has lost its only line and goes back to quotation. B still has a live line in
  // the order and stays marked.
  EXPECT_EQ(marcaRequisicao(g.reqA), 0);
  EXPECT_EQ(marcaRequisicao(g.reqB), 1);
  // 50 from line B and 10 from the typed line are left; deleting a single line recalculates the
  // header.
  EXPECT_DOUBLE_EQ(totalPedido(g.pedido), 60);
  const auto l = db().primeira("SELECT USUARIO_ULT_ALT, DATA_ULT_ALT FROM COMPRAS_PEDIDO_ITENS "
                               "WHERE ID_PEDIDO_COMPRA_ITEM = ?", {g.linhaA});
  EXPECT_EQ(l->texto("USUARIO_ULT_ALT"), "ana");

  // The quotation returned is ordered again elsewhere; deleting the old line
  // a second time must not take it from its new order.
  const auto novo = MDL_COMPRAS::GERAR_PEDIDOS(db(), {g.reqA}, 7, kCarimbo);
  ASSERT_EQ(novo.pedidos.size(), 1u);
  EXPECT_EQ(marcaCotacao(g.cotA), std::make_pair(1, novo.pedidos[0]));
  // A line already deleted answers NaoEncontrada before anything is returned, so the quotation
  // keeps pointing at its new order.
  EXPECT_EQ(MDL_COMPRAS::EXCLUIR_PEDIDO_ITEM(db(), g.pedido, g.linhaA, kCarimbo), A::NaoEncontrada);
  EXPECT_EQ(marcaCotacao(g.cotA), std::make_pair(1, novo.pedidos[0]));
  EXPECT_EQ(marcaRequisicao(g.reqA), 1);

  // The typed line returns nothing; the last live line gone leaves 0 in every total.
  db().executar("UPDATE COMPRAS_PEDIDO_ITENS SET Recebido = 0 WHERE ID_PEDIDO_COMPRA_ITEM = ?", {g.linhaB});
  // The received flag was cleared just above so that line B can go too. After these two deletions
  // the totals must be stored zeros, not the last figures left standing.
  EXPECT_EQ(MDL_COMPRAS::EXCLUIR_PEDIDO_ITEM(db(), g.pedido, g.digitada, kCarimbo), A::Feita);
  EXPECT_EQ(MDL_COMPRAS::EXCLUIR_PEDIDO_ITEM(db(), g.pedido, g.linhaB, kCarimbo), A::Feita);
  const auto h = db().primeira("SELECT * FROM COMPRAS_PEDIDO WHERE ID_PEDIDO_COMPRA = ?", {g.pedido});
  for (const char* t : {"Total_Produtos", "Total_IPI", "Total_ICMS", "Total_Frete", "Total_Pedido"}) {
    EXPECT_DOUBLE_EQ(h->numero(t), 0) << t;
  }
}

TEST_P(ExclusaoPedidos, CancelarDevolveTodasAsLinhasVivasEGuardaOsTotais) {
  using A = MDL_COMPRAS::AcaoPedido;
  const PedidoGerado g = gerado();
  db().executar("UPDATE COMPRAS_PEDIDO_ITENS SET Recebido = 1 WHERE ID_PEDIDO_COMPRA_ITEM = ?", {g.linhaB});
  // One received line blocks the whole cancellation. Nothing is done by halves: the lines not yet
  // received stay live and their quotations stay claimed.
  EXPECT_EQ(MDL_COMPRAS::CANCELAR_PEDIDO_COMPRA(db(), g.pedido, kCarimbo), A::Recebida);
  EXPECT_EQ(pedidoExcluido(g.pedido), 0);
  for (const qint64 l : {g.linhaA, g.linhaB, g.digitada}) EXPECT_EQ(linhaExcluida(l), 0);
  EXPECT_EQ(marcaCotacao(g.cotA), std::make_pair(1, g.pedido));

  db().executar("UPDATE COMPRAS_PEDIDO_ITENS SET Recebido = 0 WHERE ID_PEDIDO_COMPRA_ITEM = ?", {g.linhaB});
  EXPECT_EQ(MDL_COMPRAS::CANCELAR_PEDIDO_COMPRA(db(), g.pedido, kCarimbo), A::Feita);
  EXPECT_EQ(pedidoExcluido(g.pedido), 1);
  for (const qint64 l : {g.linhaA, g.linhaB, g.digitada}) EXPECT_EQ(linhaExcluida(l), 1);
  for (const qint64 q : {g.cotA, g.cotB}) {
    EXPECT_EQ(marcaCotacao(q), std::make_pair(0, qint64{0}));
    EXPECT_EQ(gerarPedido(q), 1);
  }
  EXPECT_EQ(marcaRequisicao(g.reqA), 0);
  EXPECT_EQ(marcaRequisicao(g.reqB), 0);
  // Cancelling keeps the total at 160 although no line is live, unlike deleting the lines one by
  // one, which brings it down to 0. Do not recalculate here.
  EXPECT_DOUBLE_EQ(totalPedido(g.pedido), 160);
  EXPECT_EQ(MDL_COMPRAS::CANCELAR_PEDIDO_COMPRA(db(), g.pedido, kCarimbo), A::NaoEncontrada);

  // Returned quotations go into a new order at the next generation.
  const auto novo = MDL_COMPRAS::GERAR_PEDIDOS(db(), {g.reqA, g.reqB}, 7, kCarimbo);
  ASSERT_EQ(novo.pedidos.size(), 1u);
  // The new order numbers its lines from 1; the numbers used in the cancelled order have no
  // influence.
  EXPECT_EQ(linhas(novo.pedidos[0]), (std::vector<std::pair<qint64, qint64>>{{1, g.cotA}, {2, g.cotB}}));
}

// A requisition quoted twice is ordered on two lines (two suppliers' orders,
// or one order): it goes back to quotation, and can be taken out of it, only
// when the last live line naming it is deleted or its order cancelled.
TEST_P(ExclusaoPedidos, RequisicaoEmDuasLinhasSoVoltaParaCotacaoComAUltima) {
  using A = MDL_COMPRAS::AcaoPedido;
  struct Passo {
    int linha;      // 0: the first quotation's line, 1: the second's
    bool cancelar;  // its order cancelled, or only the line deleted
    int marca;      // the requisition's Pedido_Gerado afterwards
  };
  struct Caso {
    const char* nome;
    // Decides the shape of the case: 9 puts the second quotation in another supplier's order,
    // while 3 puts both lines in one order.
    qint64 segundoFornecedor;
    std::vector<Passo> passos;
  };
  const Caso casos[] = {
      {"dois fornecedores: um pedido cancelado, depois a linha do outro", 9, {{0, true, 1}, {1, false, 0}}},
      {"dois fornecedores: uma linha, depois o outro pedido cancelado", 9, {{0, false, 1}, {1, true, 0}}},
      {"um pedido com as duas linhas: uma excluída, depois o pedido", 3, {{1, false, 1}, {0, true, 0}}},
      {"um pedido com as duas linhas cancelado de uma vez", 3, {{0, true, 0}}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    const qint64 r = req();
    const std::array<qint64, 2> cotacoes{cot(r, 3), cot(r, c.segundoFornecedor)};
    ASSERT_FALSE(MDL_COMPRAS::GERAR_PEDIDOS(db(), {r}, 7, kCarimbo).pedidos.empty());
    for (const Passo& p : c.passos) {
      const qint64 linha = idLinha(cotacoes[p.linha]);
      const qint64 pedido =
          db().escalar("SELECT ID_PEDIDO_COMPRA FROM COMPRAS_PEDIDO_ITENS WHERE ID_PEDIDO_COMPRA_ITEM = ?", {linha})
              .toLongLong();
      EXPECT_EQ(p.cancelar ? MDL_COMPRAS::CANCELAR_PEDIDO_COMPRA(db(), pedido, kCarimbo)
                           : MDL_COMPRAS::EXCLUIR_PEDIDO_ITEM(db(), pedido, linha, kCarimbo),
                A::Feita);
      // The quotation is released at once, even while its requisition stays marked because of the
      // other line.
      EXPECT_EQ(marcaCotacao(cotacoes[p.linha]), std::make_pair(0, qint64{0}));
      EXPECT_EQ(marcaRequisicao(r), p.marca);
      // "EXCLUIR COTAÇÃO" takes out only a requisition no order holds.
      if (p.marca == 1) {
        EXPECT_EQ(MDL_COMPRAS::EXCLUIR_COTACOES(db(), {r}, kCarimbo).gravadas, 0);
        EXPECT_EQ(excluida("COMPRAS_REQUISICAO", "ID_REQUISICAO", r), 0);
      }
    }
    // With no live line left, the same call that wrote nothing during the steps now takes the
    // requisition out.
    EXPECT_EQ(MDL_COMPRAS::EXCLUIR_COTACOES(db(), {r}, kCarimbo).gravadas, 1);
  }
}

// The contrast with cancelling: both delete the order and its lines, but here the quotations and
// requisitions stay marked as ordered, so they do not come back for a new order.
TEST_P(ExclusaoPedidos, ExclusaoDefinitivaTiraAsLinhasEDeixaAsCotacoesMarcadas) {
  const PedidoGerado g = gerado();
  EXPECT_EQ(MDL_COMPRAS::EXCLUIR_PEDIDO_COMPRA(db(), g.pedido, kCarimbo), MDL_COMPRAS::AcaoPedido::Feita);
  EXPECT_EQ(pedidoExcluido(g.pedido), 1);
  // Goods receipt offers live lines of live orders only: none is left behind.
  for (const qint64 l : {g.linhaA, g.linhaB, g.digitada}) EXPECT_EQ(linhaExcluida(l), 1);
  EXPECT_EQ(marcaCotacao(g.cotA), std::make_pair(1, g.pedido));
  EXPECT_EQ(marcaRequisicao(g.reqB), 1);
  EXPECT_DOUBLE_EQ(totalPedido(g.pedido), 160);
  // The requisitions stay ordered: a new generation over them is refused, nothing written.
  const QByteArray antes = teste::resumoDasLinhas();
  EXPECT_THROW(MDL_COMPRAS::GERAR_PEDIDOS(db(), {g.reqA, g.reqB}, 7, kCarimbo), ord::Recusa);
  EXPECT_EQ(teste::resumoDasLinhas(), antes);
}

TEST_P(ExclusaoPedidos, MarcaDeImpressoSoNumPedidoVivo) {
  const PedidoGerado g = gerado();
  // Three answers are possible: false and true for a live order, and no value once it is deleted.
  // The expected side is wrapped in an optional so that "not printed" is not confused with "no
  // such order".
  EXPECT_EQ(MDL_COMPRAS::VERIFICAR_SE_JA_FOI_IMPRESSO(db(), g.pedido), std::optional<bool>(false));
  EXPECT_TRUE(MDL_COMPRAS::MARCAR_COMO_IMPRESSO(db(), g.pedido, kCarimbo));
  EXPECT_EQ(MDL_COMPRAS::VERIFICAR_SE_JA_FOI_IMPRESSO(db(), g.pedido), std::optional<bool>(true));
  const auto h = db().primeira("SELECT Data_Impressao, USUARIO_ULT_ALT FROM COMPRAS_PEDIDO WHERE ID_PEDIDO_COMPRA = ?",
                               {g.pedido});
  EXPECT_EQ(h->data("Data_Impressao"), kCarimbo.data);
  EXPECT_EQ(h->texto("USUARIO_ULT_ALT"), "ana");
  MDL_COMPRAS::EXCLUIR_PEDIDO_COMPRA(db(), g.pedido, kCarimbo);
  EXPECT_EQ(MDL_COMPRAS::VERIFICAR_SE_JA_FOI_IMPRESSO(db(), g.pedido), std::nullopt);
  // Marking reports through its result whether a live order was found, so a deleted one gives
  // false instead of an exception.
  EXPECT_FALSE(MDL_COMPRAS::MARCAR_COMO_IMPRESSO(db(), g.pedido, kCarimbo));
}

// Separate from the call for PedidosCompra: the tests on deleting, cancelling and printing would
// not run without it.
ORDANIX_NOS_DOIS_MOTORES(ExclusaoPedidos);

}  // namespace

}  // namespace test_pedidos_compra
