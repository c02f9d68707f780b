// A received supplier invoice without a screen: item amounts, what saving,
// editing and deleting an item moves in stock and on purchase-order lines,
// the stored totals, and the delete of the whole invoice.
#include <gtest/gtest.h>

#include <QDate>

#include "foundation/mdl_globais.h"
#include "platform/erro.h"
#include "platform/recusa.h"
#include "purchasing/mdl_recebimento.h"
#include "support/banco_teste.h"
#include "purchasing/apoio_compras.h"

namespace test_recebimento {

namespace {

namespace R = MDL_RECEBIMENTO;

// The stamp given to the saves and deletes under test. What is read back from it is the user,
// "ana", in USUARIO_CADASTRO for a new row and USUARIO_ULT_ALT for a changed one.
const ord::Carimbo kCarimbo{QDate(2024, 3, 5), QTime(10, 11, 12), QStringLiteral("ana")};

TEST(ValoresItemRecebimento, SubtotalEImpostosAoCentavo) {
  // An empty optional stands for a box left blank; the expected amounts are for the whole line,
  // not for one unit.
  struct Caso {
    const char* nome;
    std::optional<double> qtd, unitario;
    double desconto;
    std::optional<double> ipi, icms;
    double subtotal, valorIpi, valorIcms;
  };
  // The discount lowers the tax base but not the subtotal: 100 less 10 gives a base of 90, so 5 %
  // is 4.50 and 18 % is 16.20, while the subtotal stays 100. A blank price counts as zero, and the
  // base may then go negative: 0 less 10 gives -0.50 and -1.80. Half a cent goes up, although a
  // double cannot hold 99999.995 exactly.
  const Caso casos[] = {
      {"tres vezes um e dez", 3, 1.1, 0, std::nullopt, std::nullopt, 3.30, 0, 0},
      {"meio centavo sobe", 1, 99999.995, 0, std::nullopt, std::nullopt, 100000.00, 0, 0},
      {"desconto so na base", 1, 100, 10, 5, 18, 100.00, 4.50, 16.20},
      {"sem preco com desconto", 2, std::nullopt, 10, 5, 18, 0, -0.50, -1.80},
      {"aliquota vazia", 2, 50, 0, std::nullopt, 12, 100.00, 0, 12.00},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    const R::ValoresItem v = R::CALCULA_VALOR_SUBTOTAL_ITEM(c.qtd, c.unitario, c.desconto, c.ipi, c.icms);
    // EXPECT_DOUBLE_EQ tolerates just a few units in the last place, so an amount left unrounded,
    // such as 99999.995, would fail here.
    EXPECT_DOUBLE_EQ(v.subtotal, c.subtotal);
    EXPECT_DOUBLE_EQ(v.ipi, c.valorIpi);
    EXPECT_DOUBLE_EQ(v.icms, c.valorIcms);
  }
}

// Fixture on a real database: one product, warehouse A holding 5 of it and warehouse B holding 0.
// The expected balances in the tests start from these two numbers.
class Recebimento : public teste::ComBanco {
 protected:
  void SetUp() override {
    ComBanco::SetUp();
    // A skip raised in the base SetUp returns from that function alone, so without this check the
    // inserts below would run with no database ready.
    if (IsSkipped()) return;
    teste::compras::empresasDeTeste(db());
    // Keys 3, 4 and 5 are the suppliers that nota() is called with, so they have to exist before
    // an invoice names them.
    teste::compras::registrosDeTeste(db(), QStringLiteral("ENTIDADE"), QStringLiteral("ID_ENTIDADE"), {3, 4, 5});
    MDL_GLOBAIS::DATA_SISTEMA = QDate(2024, 3, 5);
    produto = db().inserir("ITEM", "ID_ITEM", {{"DESCRI_INT_ITEM", "Parafuso"}});
    depA = deposito("Central");
    depB = deposito("Filial");
    // definirSaldo only updates, so the balance row of product and warehouse must exist by now;
    // that is why the product and both warehouses are registered first.
    definirSaldo(depA, 5);
    definirSaldo(depB, 0);
  }
  qint64 deposito(const QString& nome) {
    return db().inserir("ESTOQUE_DEPOSITOS", "ID_ESTOQUE_DEPOSITO", {{"Nome_Deposito", nome}});
  }
  void definirSaldo(qint64 dep, double q) {
    db().executar("UPDATE ESTOQUE_DEPOSITOS_PROD SET QUANTIDADE = ? WHERE ID_ESTOQUE_DEPOSITO = ? AND ID_ITEM = ?",
                  {q, dep, produto});
  }
  // Reads the balance row even when it is flagged as deleted; a missing row comes out as 0.
  double saldo(qint64 dep) {
    return db()
        .escalar("SELECT QUANTIDADE FROM ESTOQUE_DEPOSITOS_PROD WHERE ID_ESTOQUE_DEPOSITO = ? AND ID_ITEM = ?",
                 {dep, produto})
        .toDouble();
  }
  // The movement rows as (warehouse, before, after), in key order.
  std::vector<std::tuple<qint64, double, double>> movimentos() {
    // Tuples let a test compare a whole movement at once. That comparison is exact, so it suits
    // whole quantities; fractional ones go through EXPECT_NEAR on the difference.
    std::vector<std::tuple<qint64, double, double>> r;
    for (const auto& l : db().consultar("SELECT ID_ESTOQUE_DEPOSITO, QUANTIDADE_ORIGINAL, QUANTIDADE_ALTERADA "
                                        "FROM ESTOQUE_MOVIMENTOS ORDER BY ID_ESTOQUE_MOVIMENTO")) {
      r.emplace_back(l.inteiro("ID_ESTOQUE_DEPOSITO"), l.numero("QUANTIDADE_ORIGINAL"),
                     l.numero("QUANTIDADE_ALTERADA"));
    }
    return r;
  }
  // Inserts the header straight into the table, so no duplicate-number check runs and several
  // tests can reuse supplier 3 and number 100.
  qint64 nota(qint64 fornecedor = 3, qint64 numero = 100) {
    return db().inserir("NOTA_FISCAL_ENTRADA", "ID_NOTA_FISCAL_ENTRADA",
                        {{"ID_EMPRESA", 1}, {"ID_ENTIDADE", fornecedor}, {"NUMERO_NFe", numero}});
  }
  // The unit price is 2, so 10 units are worth 20. idItemNf is left alone, which makes the save
  // insert a row; a test sets it to turn the next save into an edit. A warehouse of 0 means none.
  R::Item item(qint64 idNota, qint64 dep, double qtd) {
    R::Item i;
    i.idNota = idNota;
    i.idProduto = produto;
    i.idDeposito = dep;
    i.quantidade = qtd;
    i.valorUnitario = 2;
    return i;
  }
  // The order the lines are of, made once.
  qint64 pedido() {
    // Zero means no order yet. Later calls return the same key, so the lines a test makes belong
    // to one order; googletest builds a new fixture object per test, which resets it.
    if (idPedido_ == 0) idPedido_ = db().inserir("COMPRAS_PEDIDO", "ID_PEDIDO_COMPRA", {{"ID_EMPRESA", 1}});
    return idPedido_;
  }
  qint64 idPedido_ = 0;
  qint64 linhaPedido(int recebido) {
    return db().inserir("COMPRAS_PEDIDO_ITENS", "ID_PEDIDO_COMPRA_ITEM",
                        {{"ID_PEDIDO_COMPRA", pedido()}, {"ID_ITEM", produto}, {"Recebido", recebido}});
  }
  int recebido(qint64 linha) {
    return db()
        .escalar("SELECT Recebido FROM COMPRAS_PEDIDO_ITENS WHERE ID_PEDIDO_COMPRA_ITEM = ?", {linha})
        .toInt();
  }
  // Deleting an item flags its row instead of removing it, hence the filter. Items of a deleted
  // invoice still count here, because their own flag is not touched.
  int itensVivos(qint64 idNota) {
    return db()
        .escalar("SELECT COUNT(*) FROM NOTA_FISCAL_ENTRADA_ITENS WHERE ID_NOTA_FISCAL_ENTRADA = ? AND EXCLUIDO = 0",
                 {idNota})
        .toInt();
  }
  // The catalogue's live CFOP of that code (added when missing), with its revenue flag as given.
  qint64 cfop(const QString& codigo, int geraReceita) {
    // The catalogue may already hold the code. Changing the flag on that row avoids a second live
    // row with the same code.
    const QVariant id = db().escalar("SELECT ID_CFOP FROM CFOP WHERE CFOP = ? AND EXCLUIDO = 0", {codigo});
    if (!id.isValid()) return db().inserir("CFOP", "ID_CFOP", {{"CFOP", codigo}, {"Gera_Receita", geraReceita}});
    db().executar("UPDATE CFOP SET Gera_Receita = ? WHERE ID_CFOP = ?", {geraReceita, id});
    return id.toLongLong();
  }
  // A payable of 10 for the invoice. Any amount in pago makes it a settled one, which blocks the
  // delete of the invoice.
  qint64 titulo(qint64 idNota, double pago) {
    return db().inserir("C_PAGAR_RECEBER", "ID_C_PAGAR_RECEBER",
                        {{"ID_NOTA_FISCAL_ENTRADA", idNota}, {"C_PAGAR", 1}, {"Valor", 10}, {"Valor_Pago", pago},
                         {"Data_Vencimento_Inicial", QDate(2024, 4, 5)}, {"Data_Vencimento", QDate(2024, 4, 5)}});
  }
  // Finds deleted headers too, as the tests read EXCLUIDO from the result. The key must exist: the
  // result is dereferenced unchecked.
  ord::Linha cabecalho(qint64 id) {
    return *db().primeira("SELECT * FROM NOTA_FISCAL_ENTRADA WHERE ID_NOTA_FISCAL_ENTRADA = ?", {id});
  }
  qint64 produto = 0, depA = 0, depB = 0;
};

TEST_P(Recebimento, ItemNovoEntraNoEstoqueComUmMovimento) {
  const qint64 n = nota();
  const qint64 id = R::GRAVAR_ITEM(db(), item(n, depA, 10), kCarimbo);
  EXPECT_DOUBLE_EQ(saldo(depA), 15);
  ASSERT_EQ(movimentos().size(), 1u);
  EXPECT_EQ(movimentos()[0], std::make_tuple(depA, 5.0, 15.0));
  const auto l = db().primeira("SELECT * FROM NOTA_FISCAL_ENTRADA_ITENS WHERE ID_NOTA_FISCAL_ENTRADA_ITEM = ?", {id});
  EXPECT_EQ(l->inteiro("ID_NOTA_FISCAL_ENTRADA"), n);
  EXPECT_DOUBLE_EQ(l->numero("VALOR_SUBTOTAL"), 20);
  EXPECT_EQ(l->texto("USUARIO_CADASTRO"), "ana");
  // No test code asks for the totals here: saving the item also brings the header up to date, 10
  // at 2 giving 20.
  EXPECT_DOUBLE_EQ(cabecalho(n).numero("TT_VALOR_NOTA"), 20);
}

// An edited item's stored quantity leaves its stored warehouse (no movement
// row); the new quantity goes to the warehouse now chosen (one movement row).
TEST_P(Recebimento, ItemEditadoTiraOGuardadoEPoeONovo) {
  struct Caso {
    const char* nome;
    bool paraB;      // the edit moves the item to warehouse B
    bool semDepEdit;  // the edit empties the warehouse box
    double esperadoA, esperadoB;
    std::size_t movimentos;
  };
  // The first save takes A from 5 to 15 and the edit first takes those 10 back. The new 12 then
  // goes to A (17), to B (12) or nowhere, so the movements are the posting of the first save plus
  // one more if the edit names a warehouse.
  const Caso casos[] = {
      {"mesmo deposito", false, false, 17, 0, 2},
      {"de A para B", true, false, 5, 12, 2},
      {"deposito esvaziado", false, true, 5, 0, 1},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    // The cases share one database, so balances and movements are put back here. Invoices of
    // earlier cases stay, which is harmless since each case counts items on its own invoice.
    definirSaldo(depA, 5);
    definirSaldo(depB, 0);
    db().executar("DELETE FROM ESTOQUE_MOVIMENTOS");
    const qint64 n = nota();
    R::Item i = item(n, depA, 10);
    // Keeping the returned key in the item is what makes the second save an edit of the same row.
    i.idItemNf = R::GRAVAR_ITEM(db(), i, kCarimbo);
    i.quantidade = 12;
    i.idDeposito = c.paraB ? depB : c.semDepEdit ? 0 : depA;
    EXPECT_EQ(R::GRAVAR_ITEM(db(), i, kCarimbo), i.idItemNf);
    EXPECT_DOUBLE_EQ(saldo(depA), c.esperadoA);
    EXPECT_DOUBLE_EQ(saldo(depB), c.esperadoB);
    const auto m = movimentos();
    ASSERT_EQ(m.size(), c.movimentos);
    if (!c.paraB && !c.semDepEdit) {
      // The movement starts at 5, not 15: the old 10 had already left A when the new 12 was
      // posted, and that step logged nothing.
      EXPECT_EQ(m[1], std::make_tuple(depA, 5.0, 17.0));
    }
    EXPECT_EQ(itensVivos(n), 1);
  }
}

// Five decimals typed, four kept: the row, the posting and the give-back of
// the edit and of the delete all carry the same quantity.
TEST_P(Recebimento, QuantidadeArredondadaIgualNaLinhaENoMovimento) {
  const qint64 n = nota();
  R::Item i = item(n, depA, 1.23456);
  i.idItemNf = R::GRAVAR_ITEM(db(), i, kCarimbo);
  // 1.23456 is kept as 1.2346, and twice that is 2.4692, stored as 2.47. The queries need no key
  // because this test has a single item row.
  EXPECT_DOUBLE_EQ(db().escalar("SELECT QUANTIDADE FROM NOTA_FISCAL_ENTRADA_ITENS").toDouble(), 1.2346);
  EXPECT_DOUBLE_EQ(db().escalar("SELECT VALOR_SUBTOTAL FROM NOTA_FISCAL_ENTRADA_ITENS").toDouble(), 2.47);
  ASSERT_EQ(movimentos().size(), 1u);
  EXPECT_NEAR(std::get<2>(movimentos()[0]) - std::get<1>(movimentos()[0]), 1.2346, 1e-9);
  i.quantidade = 2.00004;
  R::GRAVAR_ITEM(db(), i, kCarimbo);
  // 2.00004 is kept as 2, so the balance is 5 + 1.2346 - 1.2346 + 2 = 7. Had stock been moved by
  // the typed 1.23456 and given back by the stored 1.2346, a remainder of 0.00004 would show at
  // this tolerance.
  EXPECT_NEAR(saldo(depA), 7, 1e-9);
  R::EXCLUIR_ITEM(db(), n, i.idItemNf, kCarimbo);
  EXPECT_NEAR(saldo(depA), 5, 1e-9);
}

TEST_P(Recebimento, ItemSemDepositoNaoMexeNoEstoque) {
  const qint64 n = nota();
  // Warehouse 0 is accepted: the item is saved, but there is no balance to change and no movement
  // to log.
  R::GRAVAR_ITEM(db(), item(n, 0, 10), kCarimbo);
  EXPECT_DOUBLE_EQ(saldo(depA), 5);
  EXPECT_TRUE(movimentos().empty());
  EXPECT_EQ(itensVivos(n), 1);
}

TEST_P(Recebimento, DepositoSemSaldoDoItemNaoGravaNada) {
  const qint64 n = nota();
  // With its balance row flagged as deleted, B counts as not stocking the product. The save must
  // then fail as a whole, leaving neither the item nor a movement.
  db().executar("UPDATE ESTOQUE_DEPOSITOS_PROD SET EXCLUIDO = 1 WHERE ID_ESTOQUE_DEPOSITO = ?", {depB});
  EXPECT_THROW(R::GRAVAR_ITEM(db(), item(n, depB, 10), kCarimbo), ord::Erro);
  EXPECT_EQ(itensVivos(n), 0);
  EXPECT_TRUE(movimentos().empty());

  // An edit towards that warehouse leaves the stored item where it was.
  R::Item i = item(n, depA, 10);
  i.idItemNf = R::GRAVAR_ITEM(db(), i, kCarimbo);
  i.idDeposito = depB;
  EXPECT_THROW(R::GRAVAR_ITEM(db(), i, kCarimbo), ord::Erro);
  // The edit has to take 10 out of A before B can receive them. A balance of 15, not 5, shows that
  // this step was undone when B failed.
  EXPECT_DOUBLE_EQ(saldo(depA), 15);
  EXPECT_EQ(db().escalar("SELECT ID_ESTOQUE_DEPOSITO FROM NOTA_FISCAL_ENTRADA_ITENS").toLongLong(), depA);
}

// A discount above the item's value, both as the row keeps them (to the
// cent), is refused before anything is written, for a new item as for an
// edit; the whole value may be taken off.
TEST_P(Recebimento, DescontoAcimaDoValorDoItemNaoGravaNada) {
  const qint64 n = nota();
  R::Item i = item(n, depA, 2);
  i.valorUnitario = 2.5;  // 5,00
  // Sets the discount on the shared item and saves it. Once idItemNf is filled in further down,
  // the same call edits instead of inserting.
  const auto gravar = [&](double desconto) {
    i.desconto = desconto;
    return R::GRAVAR_ITEM(db(), i, kCarimbo);
  };
  EXPECT_THROW(gravar(100), ord::Recusa);
  EXPECT_EQ(itensVivos(n), 0);
  EXPECT_TRUE(movimentos().empty());
  EXPECT_DOUBLE_EQ(cabecalho(n).numero("TT_VALOR_NOTA"), 0);

  // 5.004 is rounded before it is compared with 5.00, so it passes and the item adds 0 to the
  // invoice. 5.01 is still above 5.00 after rounding and is refused.
  i.idItemNf = gravar(5.004);  // 5,00 kept: the whole value
  EXPECT_DOUBLE_EQ(cabecalho(n).numero("TT_VALOR_NOTA"), 0);
  EXPECT_THROW(gravar(5.01), ord::Recusa);
  EXPECT_DOUBLE_EQ(db().escalar("SELECT VALOR_DESCONTO FROM NOTA_FISCAL_ENTRADA_ITENS").toDouble(), 5);
  // Still 5 + 2 from the accepted save: the refused edit did not even give the old quantity back
  // and post it again.
  EXPECT_DOUBLE_EQ(saldo(depA), 7);
  EXPECT_EQ(movimentos().size(), 1u);
}

TEST_P(Recebimento, ItemDoPedidoSegueRecebidoAteSerExcluido) {
  const qint64 n = nota();
  const qint64 linha = linhaPedido(1);
  // Inserted directly, linked to the order line and with no warehouse, so the save that follows
  // has nothing to give back and just posts 4 to A: 5 becomes 9.
  const qint64 id = db().inserir("NOTA_FISCAL_ENTRADA_ITENS", "ID_NOTA_FISCAL_ENTRADA_ITEM",
                                 {{"ID_NOTA_FISCAL_ENTRADA", n}, {"ID_ITEM", produto}, {"QUANTIDADE", 4},
                                  {"ID_PEDIDO_COMPRA_ITEM", linha}});
  R::Item i = item(n, depA, 4);
  i.idItemNf = id;
  R::GRAVAR_ITEM(db(), i, kCarimbo);
  EXPECT_EQ(recebido(linha), 1);
  // The item passed to the save carries no order line, so the link survives only if the save
  // leaves that column alone.
  EXPECT_EQ(db().escalar("SELECT ID_PEDIDO_COMPRA_ITEM FROM NOTA_FISCAL_ENTRADA_ITENS").toLongLong(), linha);
  EXPECT_DOUBLE_EQ(saldo(depA), 9);

  // Deleting the item undoes both effects: the order line is open again and 9 goes back to 5.
  R::EXCLUIR_ITEM(db(), n, id, kCarimbo);
  EXPECT_EQ(recebido(linha), 0);
  EXPECT_DOUBLE_EQ(saldo(depA), 5);
  EXPECT_EQ(movimentos().size(), 1u);  // only the posting: the delete logs none
  EXPECT_EQ(itensVivos(n), 0);
  EXPECT_DOUBLE_EQ(cabecalho(n).numero("TT_VALOR_NOTA"), 0);
}

TEST_P(Recebimento, ExclusaoDeItemSoDaNotaMostradaEVivo) {
  const qint64 a = nota(), b = nota(4);
  const qint64 id = R::GRAVAR_ITEM(db(), item(a, depA, 10), kCarimbo);
  // Another invoice shown: the item of A is not its to delete.
  EXPECT_THROW(R::EXCLUIR_ITEM(db(), b, id, kCarimbo), ord::Erro);
  R::EXCLUIR_ITEM(db(), a, id, kCarimbo);
  // Twice: a deleted row is neither reversed again nor updated.
  EXPECT_THROW(R::EXCLUIR_ITEM(db(), a, id, kCarimbo), ord::Erro);
  // Saving with the key of a deleted item is refused too; it neither revives the row nor inserts a
  // new one.
  R::Item i = item(a, depA, 10);
  i.idItemNf = id;
  EXPECT_THROW(R::GRAVAR_ITEM(db(), i, kCarimbo), ord::Erro);
  EXPECT_DOUBLE_EQ(saldo(depA), 5);
  // An item of a deleted invoice is left alone.
  const qint64 outro = R::GRAVAR_ITEM(db(), item(b, depA, 1), kCarimbo);
  // Gives the single unit of that item back. The item row itself stays live, so the refusals below
  // come from the flag on the invoice.
  R::EXCLUIR_NOTA(db(), b, kCarimbo);
  EXPECT_THROW(R::EXCLUIR_ITEM(db(), b, outro, kCarimbo), ord::Erro);
  EXPECT_THROW(R::GRAVAR_ITEM(db(), item(b, depA, 1), kCarimbo), ord::Erro);
  EXPECT_DOUBLE_EQ(saldo(depA), 5);
}

TEST_P(Recebimento, TotaisSaoSomasDosItensGravados) {
  const qint64 gera = cfop("1102", 1);
  const qint64 naoGera = cfop("1949", 0);
  const qint64 apagado = cfop("1910", 0);
  const qint64 n = nota();
  // Writes the amounts straight into the item table, so stock and totals do not react until the
  // total is asked for. Inside the lambda, cfop is the key passed in, not the fixture method.
  const auto linha = [&](qint64 cfop, double sub, double ipi, double icms, double desc, int excluido = 0) {
    db().inserir("NOTA_FISCAL_ENTRADA_ITENS", "ID_NOTA_FISCAL_ENTRADA_ITEM",
                 {{"ID_NOTA_FISCAL_ENTRADA", n}, {"ID_CFOP", cfop}, {"VALOR_SUBTOTAL", sub}, {"VALOR_IPI", ipi},
                  {"VALOR_ICMS", icms}, {"VALOR_DESCONTO", desc}, {"EXCLUIDO", excluido}});
  };
  // Empty invoice: freight and insurance alone.
  R::CALCULA_VALOR_TOTAL_NOTA_FISCAL_ENTRADA(db(), n, 30, 5);
  EXPECT_DOUBLE_EQ(cabecalho(n).numero("TT_VALOR_NOTA"), 35);
  EXPECT_DOUBLE_EQ(cabecalho(n).numero("TT_VALOR_FATURA"), 35);
  EXPECT_DOUBLE_EQ(cabecalho(n).numero("TT_VALOR_PRODUTOS"), 0);

  linha(gera, 1000, 50, 180, 0);
  linha(naoGera, 200, 10, 0, 20);
  linha(gera, 999, 9, 9, 9, 1);  // deleted: counts nowhere
  // This column is not part of the sum: 77 has to survive the recalculation and stay out of the
  // invoice total.
  db().executar("UPDATE NOTA_FISCAL_ENTRADA SET TT_OUTRAS = 77 WHERE ID_NOTA_FISCAL_ENTRADA = ?", {n});
  // The second round proves that the totals are computed afresh from the items, not added to what
  // the header already holds.
  for (int vez = 0; vez < 2; ++vez) {
    R::CALCULA_VALOR_TOTAL_NOTA_FISCAL_ENTRADA(db(), n, 30, 0);
    const ord::Linha h = cabecalho(n);
    EXPECT_DOUBLE_EQ(h.numero("TT_VALOR_PRODUTOS"), 1200);
    EXPECT_DOUBLE_EQ(h.numero("TT_DESCONTO"), 20);
    EXPECT_DOUBLE_EQ(h.numero("TT_BC_ICMS"), 1180);
    EXPECT_DOUBLE_EQ(h.numero("TT_VALOR_IPI"), 60);
    EXPECT_DOUBLE_EQ(h.numero("TT_VALOR_ICMS"), 180);
    // 1200 of products less 20 discount plus 60 IPI plus 30 freight. The ICMS of 180 is stored but
    // not added.
    EXPECT_DOUBLE_EQ(h.numero("TT_VALOR_NOTA"), 1270);
    // The line whose CFOP gives no revenue loses just its subtotal of 200; its IPI of 10 and its
    // discount of 20 still count, so 1270 becomes 1070.
    EXPECT_DOUBLE_EQ(h.numero("TT_VALOR_FATURA"), 1070);
    EXPECT_DOUBLE_EQ(h.numero("TT_VALOR_SEGURO"), 0);
    EXPECT_DOUBLE_EQ(h.numero("TT_OUTRAS"), 77);
  }
  // A CFOP removed from the register after the line was written, or none at all, still bills.
  linha(apagado, 100, 0, 0, 0);
  db().executar("UPDATE CFOP SET EXCLUIDO = 1 WHERE ID_CFOP = ?", {apagado});
  linha(0, 50, 0, 0, 0);
  R::CALCULA_VALOR_TOTAL_NOTA_FISCAL_ENTRADA(db(), n, 30, 0);
  // 1070 plus 100 plus 50. The 100 counts although its CFOP has the revenue flag at 0, since that
  // flag is ignored once the CFOP is deleted.
  EXPECT_DOUBLE_EQ(cabecalho(n).numero("TT_VALOR_FATURA"), 1220);
  // Amounts stored with fractions of a cent add as the cents they show.
  const qint64 m = nota(5);
  // Each 0.333 is taken as 0.33, giving 0.99; adding first and rounding afterwards would give
  // 1.00.
  for (int k = 0; k < 3; ++k) {
    db().inserir("NOTA_FISCAL_ENTRADA_ITENS", "ID_NOTA_FISCAL_ENTRADA_ITEM",
                 {{"ID_NOTA_FISCAL_ENTRADA", m}, {"VALOR_SUBTOTAL", 0.333}});
  }
  R::CALCULA_VALOR_TOTAL_NOTA_FISCAL_ENTRADA(db(), m, 0, 0);
  EXPECT_DOUBLE_EQ(cabecalho(m).numero("TT_VALOR_NOTA"), 0.99);
}

TEST_P(Recebimento, ExclusaoDaNotaDevolveEstoqueReabrePedidoECancelaTitulos) {
  const qint64 n = nota();
  const qint64 linha = linhaPedido(1);
  R::GRAVAR_ITEM(db(), item(n, depA, 10), kCarimbo);
  R::GRAVAR_ITEM(db(), item(n, depB, 3), kCarimbo);
  R::GRAVAR_ITEM(db(), item(n, 0, 7), kCarimbo);
  // Links the order line to the item in B alone, found by its warehouse. The update goes past the
  // item save, so stock and totals stay as they are.
  db().executar("UPDATE NOTA_FISCAL_ENTRADA_ITENS SET ID_PEDIDO_COMPRA_ITEM = ? WHERE ID_ESTOQUE_DEPOSITO = ?",
                {linha, depB});
  const qint64 aPagar = titulo(n, 0);
  // Clears the postings of the three saves, so what is read later comes from the invoice delete.
  db().executar("DELETE FROM ESTOQUE_MOVIMENTOS");

  R::EXCLUIR_NOTA(db(), n, kCarimbo);

  EXPECT_DOUBLE_EQ(saldo(depA), 5);
  EXPECT_DOUBLE_EQ(saldo(depB), 0);
  const auto m = movimentos();
  // Unlike the delete of a single item, the delete of an invoice logs what it takes out: one
  // movement per item with a warehouse. The item without one moves nothing.
  ASSERT_EQ(m.size(), 2u);
  EXPECT_EQ(m[0], std::make_tuple(depA, 15.0, 5.0));
  EXPECT_EQ(m[1], std::make_tuple(depB, 3.0, 0.0));
  EXPECT_EQ(recebido(linha), 0);
  const auto t = db().primeira("SELECT CANCELADA, EXCLUIDO, USUARIO_ULT_ALT FROM C_PAGAR_RECEBER "
                               "WHERE ID_C_PAGAR_RECEBER = ?",
                               {aPagar});
  EXPECT_EQ(t->inteiro("CANCELADA"), 1);
  EXPECT_EQ(t->inteiro("EXCLUIDO"), 1);
  EXPECT_EQ(t->texto("USUARIO_ULT_ALT"), "ana");
  const ord::Linha h = cabecalho(n);
  EXPECT_EQ(h.inteiro("EXCLUIDO"), 1);
  EXPECT_EQ(h.texto("USUARIO_ULT_ALT"), "ana");
  EXPECT_EQ(itensVivos(n), 3);  // the items keep their rows as they were
  // Deleted already: refused, nothing given back twice.
  EXPECT_THROW(R::EXCLUIR_NOTA(db(), n, kCarimbo), ord::Erro);
  EXPECT_DOUBLE_EQ(saldo(depA), 5);
}

TEST_P(Recebimento, ExclusaoDaNotaRecusadaOuFalhaNaoMudaNada) {
  const qint64 n = nota(3, 4321);
  R::GRAVAR_ITEM(db(), item(n, depA, 10), kCarimbo);
  const qint64 baixado = titulo(n, 4);
  // Caught by hand because the text matters as well: the message has to carry the invoice number,
  // 4321.
  try {
    R::EXCLUIR_NOTA(db(), n, kCarimbo);
    ADD_FAILURE() << "a settled payable must refuse the delete";
  } catch (const ord::Erro& e) {
    EXPECT_EQ(QString::fromUtf8(e.what()), R::MSG_NOTA_COM_BAIXA.arg(4321));
  }
  EXPECT_DOUBLE_EQ(saldo(depA), 15);
  EXPECT_EQ(cabecalho(n).inteiro("EXCLUIDO"), 0);

  // A balance row gone meanwhile: the posting fails and nothing stays.
  db().executar("UPDATE C_PAGAR_RECEBER SET Valor_Pago = 0 WHERE ID_C_PAGAR_RECEBER = ?", {baixado});
  // Saved while B still has a live balance row, so the item is valid; the row is flagged
  // afterwards, and the failure comes up during the delete.
  R::GRAVAR_ITEM(db(), item(n, depB, 2), kCarimbo);
  db().executar("UPDATE ESTOQUE_DEPOSITOS_PROD SET EXCLUIDO = 1 WHERE ID_ESTOQUE_DEPOSITO = ?", {depB});
  EXPECT_THROW(R::EXCLUIR_NOTA(db(), n, kCarimbo), ord::Recusa);
  // The give-back to A, the cancelled payable and the header flag stand or fall with B: one failed
  // posting leaves 15 in A and the rest as it was.
  EXPECT_DOUBLE_EQ(saldo(depA), 15);
  EXPECT_EQ(cabecalho(n).inteiro("EXCLUIDO"), 0);
  EXPECT_EQ(db().escalar("SELECT CANCELADA FROM C_PAGAR_RECEBER").toInt(), 0);
}

TEST_P(Recebimento, NumeroRepetidoSoEntreNotasVivasDoFornecedor) {
  nota(3, 55);
  const qint64 apagada = nota(4, 66);
  db().executar("UPDATE NOTA_FISCAL_ENTRADA SET EXCLUIDO = 1 WHERE ID_NOTA_FISCAL_ENTRADA = ?", {apagada});
  // The number comes first, then the supplier. 55 is taken for supplier 3 but free for supplier 4,
  // and 66 is free again because its invoice is deleted.
  EXPECT_TRUE(R::VERIFICA_NF_ENTRADA_IGUAL(db(), 55, 3));
  EXPECT_FALSE(R::VERIFICA_NF_ENTRADA_IGUAL(db(), 55, 4));
  EXPECT_FALSE(R::VERIFICA_NF_ENTRADA_IGUAL(db(), 66, 4));
}

// A parameterised suite runs nothing until it is instantiated; this line supplies the database
// engines.
ORDANIX_NOS_DOIS_MOTORES(Recebimento);

}  // namespace

}  // namespace test_recebimento
