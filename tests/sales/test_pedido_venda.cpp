// The sales-order rules without the screen: the header and item writers, stored totals, the open quantity
// as each place reads it, the manual write-off, item numbers (also from two
// workstations at once) and an item's subtotal.
#include <QComboBox>

#include <mutex>
#include <set>
#include <thread>

#include "foundation/mdl_globais.h"
#include "lookups/mdl_load.h"
#include "platform/recusa.h"
#include "sales/apoio_vendas.h"
#include "sales/mdl_funcoes_vendas.h"
#include "sales/mdl_pedido_venda.h"

namespace test_pedido_venda {

namespace {

namespace PV = MDL_PEDIDO_VENDA;

// Items reach the database in two ways: the fixture inserts plain rows, which leaves the order's
// stored totals untouched, or GRAVAR_ITEM saves a row together with its number and the new totals.
// The tests then read the order, the item, the combo box and the balance view back. Two sums run
// through them: the balance is the order total less delivered quantity times unit price, and the
// open quantity is ordered less delivered less written off. Calls made inside a caller's
// transaction live or die with it.
class PedidoVenda : public teste::ComVendas {
 protected:
  struct Totais {
    double pedido, faturado, saldo;
  };
  // Reads what is stored and recomputes nothing, so a test sees the effect of the last save or
  // recomputation. The order must exist, as the row is not checked.
  Totais totais(qint64 pedido) {
    const auto l = db().primeira("SELECT * FROM PEDIDO_VENDA WHERE ID_PEDIDO_VENDA = ?", {pedido});
    return {l->numero("Valor_Total_Pedido"), l->numero("Valor_Total_Faturado"), l->numero("Valor_Total_Saldo")};
  }
  // Fixed date, time and user, so the stamp columns can be compared with known values.
  const ord::Carimbo carimbo{QDate(2024, 3, 5), QTime(14, 30, 15), QStringLiteral("ana")};
};

TEST_P(PedidoVenda, TotaisVemDosItensVivosArredondadosACentavos) {
  struct Caso {
    const char* nome;
    std::vector<ItemPedido> itens;
    double pedido, faturado, saldo;
  };
  // The order total adds the live items' stored subtotals; the invoiced total adds delivered times
  // unit price, which leaves freight out. In the first case that is 60 + 10 = 70 against 50 + 10 =
  // 60, with 10 left over.
  const std::vector<Caso> casos = {
      // 10 x 5,00 + freight 10 and 4 x 2,50, all delivered: the freight stays in the balance.
      {"entregue", {{.quantidade = 10.0, .entregue = 10.0, .unitario = 5.0, .subTotal = 60.0},
                    {.quantidade = 4.0, .entregue = 4.0, .unitario = 2.5, .subTotal = 10.0}}, 70, 60, 10},
      {"sem itens", {}, 0, 0, 0},
      {"item excluído não conta",
       {{.quantidade = 4.0, .entregue = 4.0, .unitario = 2.5, .subTotal = 10.0},
        {.quantidade = 9.0, .entregue = 9.0, .unitario = 100.0, .subTotal = 900.0, .excluido = 1}}, 10, 10, 0},
      {"entregue além do pedido", {{.quantidade = 10.0, .entregue = 12.0, .unitario = 1.0, .subTotal = 10.0}}, 10, 12, 0},
      {"3 x 0,10", {{.quantidade = 3.0, .entregue = 3.0, .unitario = 0.10, .subTotal = 0.3}}, 0.3, 0.3, 0},
      {"1.234.567,89 exato", {{.quantidade = 1.0, .unitario = 1234567.89, .subTotal = 1234567.89}}, 1234567.89, 0,
       1234567.89},
      {"nulos somam nada",
       {{.quantidade = QVariant(), .entregue = QVariant(), .unitario = 7.0, .subTotal = QVariant()},
        {.quantidade = 2.0, .entregue = 1.0, .unitario = 2.5, .subTotal = 5.0}}, 5, 2.5, 2.5},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    const qint64 p = pedido();
    // Item numbers are given by hand, from 1 in each order.
    int n = 1;
    for (const ItemPedido& i : c.itens) itemPedido(p, n++, i);
    MDL_PEDIDO_VENDA::ATUALIZA_TOTAIS_PEDIDO_VENDA(p);
    const Totais t = totais(p);
    // Exact: rounded to cents, not the single-precision neighbours.
    EXPECT_EQ(t.pedido, c.pedido);
    // In doubles 3 x 0.10 gives 0.30000000000000004, which equals 0.3 only after rounding to
    // cents. Single precision would turn 1234567.89 into 1234567.875.
    EXPECT_EQ(t.faturado, c.faturado);
    // Delivering 12 of 10 would give 10 - 12 = -2; the balance stops at 0.
    EXPECT_EQ(t.saldo, c.saldo);
    EXPECT_TRUE(db().primeira("SELECT * FROM PEDIDO_VENDA WHERE ID_PEDIDO_VENDA = ?", {p})->nulo("DATA_ULT_ALT"))
        << "the totals write no stamp";
  }
}

TEST_P(PedidoVenda, TotaisDentroDaTransacaoDeQuemChamaSaemComEla) {
  const qint64 p = pedido();
  itemPedido(p, 1, {.quantidade = 1.0, .unitario = 8.0, .subTotal = 8.0});
  {
    // Left without confirmar, so the end of the block rolls back.
    ord::Transacao t(db());
    MDL_PEDIDO_VENDA::ATUALIZA_TOTAIS_PEDIDO_VENDA(db(), p);
  }
  EXPECT_EQ(totais(p).pedido, 0.0) << "rolled back with the caller";
  // Without a surrounding transaction the same call stores its result by itself.
  MDL_PEDIDO_VENDA::ATUALIZA_TOTAIS_PEDIDO_VENDA(db(), p);
  EXPECT_EQ(totais(p).pedido, 8.0);
}

// The invoice's order-item box, the open-order view, the two lists' columns
// and the write-off read one rule.
TEST_P(PedidoVenda, QuantidadeEmAbertoIgualEmCadaLugar) {
  const qint64 cliente = participante("Cliente", "12345678000195");
  const qint64 p = pedido(cliente);
  // Five states of an item: partly delivered, untouched, delivered beyond the order, all NULL, and
  // one kept open until the others are written off.
  const qint64 parcial = itemPedido(p, 1, {.quantidade = 10.0, .entregue = 4.0});
  const qint64 nada = itemPedido(p, 2, {.quantidade = 10.0});
  const qint64 alem = itemPedido(p, 3, {.quantidade = 10.0, .entregue = 12.0});
  const qint64 nulo = itemPedido(p, 4, {.quantidade = QVariant(), .entregue = QVariant()});
  const qint64 aberto = itemPedido(p, 5, {.quantidade = 5.0, .entregue = 1.0});

  struct Baixa {
    qint64 id;
    double baixado, aEntregar, aFaturar;
  };
  // The write-off takes whatever is left, 10 - 4 = 6, and may be negative: 10 - 12 = -2 cancels
  // the excess, so the quantity to deliver becomes 0. NULL quantities count as 0.
  for (const Baixa& b : {Baixa{parcial, 6, 0, 6}, Baixa{nada, 10, 0, 10}, Baixa{alem, -2, 0, -2},
                         Baixa{nulo, 0, 0, 0}}) {
    EXPECT_EQ(PV::BAIXA_ITEM_PEDIDO_MANUALMENTE(db(), b.id, carimbo), b.baixado);
    const auto l = db().primeira("SELECT * FROM PEDIDO_VENDA_ITENS WHERE ID_PEDIDO_VENDA_ITEM = ?", {b.id});
    EXPECT_EQ(l->numero("Baixado_Manualmente"), b.baixado);
    EXPECT_EQ(l->texto("USUARIO_ULT_ALT"), "ana");
    EXPECT_EQ(PV::QUANTIDADE_A_ENTREGAR(l->numero("Quantidade"), l->numero("Quantidade_Entregue"),
                                        l->numero("Baixado_Manualmente")),
              b.aEntregar);
    // The quantity to invoice leaves the write-off out: the partly delivered item still shows 6
    // here while nothing is left to deliver.
    EXPECT_EQ(PV::QUANTIDADE_A_FATURAR(l->numero("Quantidade"), l->numero("Quantidade_Entregue")), b.aFaturar);
  }
  // An id with no row is refused rather than passed over in silence.
  EXPECT_THROW(PV::BAIXA_ITEM_PEDIDO_MANUALMENTE(db(), aberto + 100, carimbo), ord::Recusa);

  // Only the item still open is offered, and the order is open for that item alone.
  const auto oferecidos = [&](qint64 pedido) {
    // The box is filled afresh on each call, so it reflects the rows as they stand then.
    QComboBox cbo;
    MDL_LOAD::LOAD_COMBO_ITENS_PEDIDO_VENDA(cbo, pedido);
    std::set<qint64> r;
    for (int i = 0; i < cbo.count(); ++i) r.insert(MDL_LOAD::ID_DO_ITEM(cbo, i));
    return r;
  };
  EXPECT_EQ(oferecidos(p), std::set<qint64>{aberto});
  const auto naVisao = [&](qint64 pedido) {
    return db().escalar("SELECT COUNT(*) FROM CON_PEDIDO_VENDA_SALDO WHERE ID_PEDIDO_VENDA = ?", {pedido}).toInt();
  };
  EXPECT_EQ(naVisao(p), 1);
  // Writing off the last 4 (5 - 1) must close the order in the box and in the view alike.
  PV::BAIXA_ITEM_PEDIDO_MANUALMENTE(db(), aberto, carimbo);
  EXPECT_TRUE(oferecidos(p).empty());
  EXPECT_EQ(naVisao(p), 0);

  // Open is what is left at four decimals: a ten-thousandth still is, what
  // rounds to nothing there is not, nor is a deleted item.
  struct Caso {
    const char* nome;
    ItemPedido item;
    bool aberto;
  };
  // In doubles 1 - 0.9999 falls slightly below 0.0001, so the difference has to be rounded to four
  // decimals before it is compared. 1 - 0.99996 is 0.00004 and rounds to 0; 3 - 1.25 - 1.75 is
  // exactly 0.
  const Caso casos[] = {
      {"um décimo de milésimo em aberto", {.quantidade = 1.0, .entregue = 0.9999}, true},
      {"resto abaixo da quarta casa", {.quantidade = 1.0, .entregue = 0.99996}, false},
      {"entregue e baixado somam o pedido", {.quantidade = 3.0, .entregue = 1.25, .baixado = 1.75}, false},
      {"baixado pela metade", {.quantidade = 3.0, .baixado = 1.5}, true},
      {"excluído", {.quantidade = 3.0, .excluido = 1}, false},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    const qint64 outro = pedido(cliente);
    const qint64 item = itemPedido(outro, 1, c.item);
    EXPECT_EQ(oferecidos(outro), c.aberto ? std::set<qint64>{item} : std::set<qint64>{});
    EXPECT_EQ(naVisao(outro), c.aberto ? 1 : 0);
  }
  // The write-off moves no total.
  EXPECT_EQ(totais(p).pedido, 0.0);
}

TEST_P(PedidoVenda, NumeroDoItemEOMaiorVivoMaisUm) {
  const qint64 p = pedido();
  // Saves an item with only its order given and reads back the number it received.
  const auto novo = [&](qint64 pai) {
    const qint64 id = PV::GRAVAR_ITEM(db(), {.idPedidoVenda = pai}, carimbo);
    return db().escalar("SELECT NUM_ITEM FROM PEDIDO_VENDA_ITENS WHERE ID_PEDIDO_VENDA_ITEM = ?", {id}).toLongLong();
  };
  // Marks the row deleted instead of removing it. The EXCLUIDO condition matters because a number
  // given again can belong to a deleted row and a live one.
  const auto excluir = [&](qint64 numero) {
    db().executar("UPDATE PEDIDO_VENDA_ITENS SET EXCLUIDO = 1 WHERE ID_PEDIDO_VENDA = ? AND NUM_ITEM = ? "
                  "AND EXCLUIDO = 0",
                  {p, numero});
  };
  // No order gives 0, not a first number of 1.
  EXPECT_EQ(PV::GERAR_PROXIMO_NUM_ITEM(db(), 0), 0);
  EXPECT_EQ(novo(p), 1);
  EXPECT_EQ(novo(p), 2);
  EXPECT_EQ(novo(p), 3);
  excluir(3);
  EXPECT_EQ(PV::GERAR_PROXIMO_NUM_ITEM(db(), p), 3);
  EXPECT_EQ(novo(p), 3) << "a deleted last number is given again";
  excluir(2);
  // Items 1 and 3 are live, so the next is 4: a gap in the middle is not filled, only a number
  // above the highest live one is given.
  EXPECT_EQ(novo(p), 4);
  EXPECT_EQ(novo(pedido()), 1) << "numbers start again in each order";
}

TEST_P(PedidoVenda, DuasEstacoesAoMesmoTempoTomamNumerosDistintos) {
  if (db().motor() == ord::Motor::SQLite) {
    GTEST_SKIP() << "SQLite: a writing transaction holds the whole database, saves never overlap";
  }
  const qint64 p = pedido();
  constexpr int kPorEstacao = 25;
  std::string falha;
  std::mutex m;
  // Runs on both threads with a connection of its own for each; the captured locals stay valid
  // because both threads are joined before the test ends.
  const auto estacao = [&] {
    // An exception leaving a std::thread would end the whole process, so its text is kept for the
    // main thread to check.
    try {
      auto b = bancoTeste().outraConexao();
      for (int i = 0; i < kPorEstacao; ++i) {
        // As the item frame saves: the order locked, the row, its number and
        // the totals in the save's transaction.
        ord::Transacao t(*b);
        PV::GRAVAR_ITEM(*b, {.idPedidoVenda = p, .quantidade = 1.0, .valorUnitario = 1.0, .valorSubTotal = 1.0},
                        carimbo);
        // Commits row, number and totals together; without it the transaction would roll back and
        // the item would be lost.
        t.confirmar();
      }
    } catch (const std::exception& e) {
      std::lock_guard<std::mutex> g(m);
      falha = e.what();
    }
  };
  std::thread a(estacao);
  std::thread b(estacao);
  a.join();
  b.join();
  // Read without the mutex because both threads have ended.
  ASSERT_EQ(falha, "");
  // A set drops repeats, so two items with one number would leave fewer than 50 entries.
  std::set<qint64> numeros;
  for (const auto& l : db().consultar("SELECT NUM_ITEM FROM PEDIDO_VENDA_ITENS WHERE ID_PEDIDO_VENDA = ?", {p})) {
    numeros.insert(l.inteiro("NUM_ITEM"));
  }
  EXPECT_EQ(numeros.size(), 2u * kPorEstacao);
  // 50 distinct numbers with 50 as the highest: the two stations also left no gaps.
  EXPECT_EQ(*numeros.rbegin(), 2 * kPorEstacao);
  // Each recomputation saw the other workstation's committed items.
  EXPECT_EQ(totais(p).pedido, 2.0 * kPorEstacao);
}

// The header and the item as the screen's save writes them: amounts to the
// decimals their columns keep, empty texts and dates NULL, the delivered
// quantity only when given, the order's totals in the same save.
TEST_P(PedidoVenda, GravarCabecalhoEItemEscrevemComoAsColunasGuardam) {
  const qint64 cliente = participante("Cliente", "12345678000195");
  // With no order id given the header is inserted and its new id returned.
  const qint64 p = PV::GRAVAR_CABECALHO(
      db(), {.idEmpresa = 7, .idEntidade = cliente, .dataPedido = QDate(2024, 3, 1), .tipoFrete = "CIF"}, carimbo);
  auto cab = db().primeira("SELECT * FROM PEDIDO_VENDA WHERE ID_PEDIDO_VENDA = ?", {p});
  EXPECT_EQ(cab->inteiro("ID_EMPRESA"), 7);
  EXPECT_EQ(cab->data("Data_Pedido"), QDate(2024, 3, 1));
  EXPECT_EQ(cab->texto("USUARIO_CADASTRO"), "ana");
  // The id turns the save into an update. It writes the whole header, not just the fields given:
  // the date and freight type left out here become NULL, while the company 9 is ignored.
  PV::GRAVAR_CABECALHO(db(), {.idPedidoVenda = p, .idEmpresa = 9, .idEntidade = cliente}, carimbo);
  cab = db().primeira("SELECT * FROM PEDIDO_VENDA WHERE ID_PEDIDO_VENDA = ?", {p});
  EXPECT_EQ(cab->inteiro("ID_EMPRESA"), 7) << "an edit keeps the company";
  EXPECT_TRUE(cab->nulo("Data_Pedido"));
  EXPECT_TRUE(cab->nulo("Tipo_Frete"));

  // Each amount has more decimals than its column keeps: quantities round to 4, the unit price to
  // 9, money to 2. The freight is a tie, 0.125, and goes up to 0.13.
  PV::Item item{.idPedidoVenda = p, .quantidade = 2.123456, .valorUnitario = 1.123456789012,
                .valorSubTotal = 2.386, .frete = 0.125, .aliqIcms = 18.125, .obs = "entregar cedo",
                .entregue = 0.33333};
  const qint64 i = PV::GRAVAR_ITEM(db(), item, carimbo);
  auto l = db().primeira("SELECT * FROM PEDIDO_VENDA_ITENS WHERE ID_PEDIDO_VENDA_ITEM = ?", {i});
  EXPECT_EQ(l->inteiro("NUM_ITEM"), 1);
  EXPECT_EQ(l->numero("Quantidade"), 2.1235);
  EXPECT_EQ(l->numero("Valor_Unitario"), 1.123456789);
  // The subtotal is the one passed in, rounded, and not worked out again from quantity, price and
  // freight.
  EXPECT_EQ(l->numero("Valor_SubTotal"), 2.39);
  EXPECT_EQ(l->numero("Valor_Frete"), 0.13);
  EXPECT_EQ(l->numero("ALIQ_ICMS"), 18.125);
  EXPECT_EQ(l->numero("Quantidade_Entregue"), 0.3333);
  EXPECT_EQ(l->texto("OBS"), "entregar cedo");
  EXPECT_TRUE(l->nulo("Contrato"));
  EXPECT_TRUE(l->nulo("Prazo_Entrega"));
  EXPECT_EQ(totais(p).pedido, 2.39);

  // Invoicing delivered meanwhile: an edit without the delivered quantity keeps it.
  db().executar("UPDATE PEDIDO_VENDA_ITENS SET Quantidade_Entregue = 2 WHERE ID_PEDIDO_VENDA_ITEM = ?", {i});
  // Setting the item's id makes the next save update that row, and the row keeps its number.
  item.idPedidoVendaItem = i;
  // An empty optional means "not given", unlike 0, which would be a value to store.
  item.entregue.reset();
  item.valorSubTotal = 5;
  // An emptied text is written as NULL and replaces the old note, whereas the absent delivered
  // quantity leaves its column alone.
  item.obs.clear();
  EXPECT_EQ(PV::GRAVAR_ITEM(db(), item, carimbo), i);
  l = db().primeira("SELECT * FROM PEDIDO_VENDA_ITENS WHERE ID_PEDIDO_VENDA_ITEM = ?", {i});
  EXPECT_EQ(l->inteiro("NUM_ITEM"), 1);
  EXPECT_EQ(l->numero("Quantidade_Entregue"), 2.0);
  EXPECT_TRUE(l->nulo("OBS"));
  // The total is summed anew, so the changed subtotal replaces 2.39 instead of being added to it.
  EXPECT_EQ(totais(p).pedido, 5.0);

  // Inside the caller's transaction: rolled back with it, row and totals.
  {
    ord::Transacao t(db());
    // Unconfirmed, so neither the second row nor its 100 in the total may remain after the block.
    PV::GRAVAR_ITEM(db(), {.idPedidoVenda = p, .valorSubTotal = 100}, carimbo);
  }
  EXPECT_EQ(db().escalar("SELECT COUNT(*) FROM PEDIDO_VENDA_ITENS WHERE ID_PEDIDO_VENDA = ?", {p}).toInt(), 1);
  EXPECT_EQ(totais(p).pedido, 5.0);
}

TEST(SubtotalDoItem, QuantidadeVezesValorMaisDespesasEmCentavos) {
  // The inputs are texts as typed, with a decimal comma and thousands dots.
  struct Caso {
    const char *q, *vu, *frete, *seguro, *outras;
    double esperado;
  };
  // 2 x 10,50 + 5 is 26. Empty or unreadable text counts as 0, 0,333 is rounded to 0.33, and a
  // negative result becomes 0: -2 x 5 + 1 is -9.
  for (const Caso& c : {Caso{"2", "10,50", "5", "", "", 26.0}, Caso{"2", "abc", "", "", "", 0.0},
                        Caso{"3", "", "", "", "", 0.0}, Caso{"1.234,56", "1", "", "", "", 1234.56},
                        Caso{"0,333", "1", "", "", "", 0.33}, Caso{"-2", "5", "1", "", "", 0.0},
                        Caso{"1", "1", "0,1", "0,1", "0,1", 1.3}}) {
    SCOPED_TRACE(std::string(c.q) + " x " + c.vu);
    // Compared exactly, so the three costs of 0,1 must come to 1.3 without a binary remainder.
    EXPECT_EQ(PV::CALCULA_SUBTOTAL_ITEM(c.q, c.vu, c.frete, c.seguro, c.outras), c.esperado);
  }
}

// Runs the fixture's TEST_P bodies on the database engines; the subtotal test above is a plain
// TEST and needs no database.
ORDANIX_NOS_DOIS_MOTORES(PedidoVenda);

}  // namespace

}  // namespace test_pedido_venda
