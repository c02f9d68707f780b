// A received invoice's payables and its purchase-order import, without a
// screen: the titles the stored header gives, the edit of one title, and the
// order lines copied into the invoice once each.
#include <gtest/gtest.h>

#include <QDate>

#include <thread>

#include "finance/mdl_parcelas.h"
#include "foundation/mdl_globais.h"
#include "platform/erro.h"
#include "purchasing/mdl_recebimento.h"
#include "support/banco_teste.h"
#include "purchasing/apoio_compras.h"

namespace test_recebimento_financeiro {

namespace {

namespace R = MDL_RECEBIMENTO;
namespace P = MDL_PARCELAS;
using P::Geracao;

// Passed to the import, the title edit and the item calls. The generation of payables takes no
// stamp, so its surroundings come from the globals set in SetUp.
const ord::Carimbo kCarimbo{QDate(2024, 3, 5), QTime(10, 11, 12), QStringLiteral("ana")};

// Fixture with one supplier and helpers for payment terms, invoice headers and payables. Tests
// build a header with a given amount to pay, generate the titles and read them back by value or by
// key.
class RecebimentoFinanceiro : public teste::ComBanco {
 protected:
  void SetUp() override {
    ComBanco::SetUp();
    // Needed although the base already skipped: a skip ends the base function, not this one.
    if (IsSkipped()) return;
    teste::compras::empresasDeTeste(db());
    teste::compras::registrosDeTeste(db(), QStringLiteral("CCUSTO"), QStringLiteral("ID_CCusto"), {3});
    // These globals outlive a test, so they are set again for each one instead of being trusted
    // from the last.
    MDL_GLOBAIS::DATA_SISTEMA = QDate(2024, 3, 5);
    MDL_GLOBAIS::ID_EMPRESA_LOGADA = 1;
    MDL_GLOBAIS::USUARIO_LOGADO = QStringLiteral("ana");
    // The name holds an apostrophe, which would end the literal early in any SQL that pasted it in
    // unescaped.
    fornecedor = db().inserir("ENTIDADE", "ID_ENTIDADE", {{"RazaoSocial", "Aços d'Oeste"}, {"Tipo_Fornecedor", 1}});
  }
  // The parameters are QVariant so that a case can store NULL for a rate or an interval and not
  // just zero.
  qint64 forma(const QVariant& parcelas, const QVariant& taxa, const QVariant& fator, const QVariant& incremental) {
    return db().inserir("FORMA_PGTO", "ID_FORMA_PGTO",
                        {{"Descricao", "Prazo"}, {"Parcelas", parcelas}, {"Taxa", taxa}, {"Fator", fator},
                         {"Incremental", incremental}});
  }
  // Sets the amount to pay by hand, without items. The issue date in 2022 is what due dates are
  // counted from, far from the system date of 2024, so using the wrong one would show at once.
  qint64 nota(double fatura, qint64 idForma) {
    return db().inserir("NOTA_FISCAL_ENTRADA", "ID_NOTA_FISCAL_ENTRADA",
                        {{"ID_EMPRESA", 1}, {"ID_ENTIDADE", fornecedor}, {"NUMERO_NFe", 4512},
                         {"DATA_EMISSAO", QDate(2022, 1, 10)}, {"ID_FORMA_PGTO", idForma},
                         {"TT_VALOR_FATURA", fatura}});
  }
  // The invoice's payables as (Titulo, Valor, due date), by due date.
  std::vector<std::tuple<QString, double, QDate>> titulos(qint64 idNota) {
    std::vector<std::tuple<QString, double, QDate>> r;
    for (const auto& l : db().consultar("SELECT Titulo, Valor, Data_Vencimento FROM C_PAGAR_RECEBER "
                                        "WHERE ID_NOTA_FISCAL_ENTRADA = ? AND C_PAGAR = 1 "
                                        "ORDER BY Data_Vencimento, ID_C_PAGAR_RECEBER",
                                        {idNota})) {
      r.emplace_back(l.texto("Titulo"), l.numero("Valor"), l.data("Data_Vencimento"));
    }
    return r;
  }
  // Keys tell rows left alone from rows written again with the same content, which titulos()
  // cannot do.
  std::vector<qint64> chaves(qint64 idNota) {
    std::vector<qint64> r;
    for (const auto& l : db().consultar("SELECT ID_C_PAGAR_RECEBER FROM C_PAGAR_RECEBER "
                                        "WHERE ID_NOTA_FISCAL_ENTRADA = ? ORDER BY ID_C_PAGAR_RECEBER",
                                        {idNota})) {
      r.push_back(l.inteiro("ID_C_PAGAR_RECEBER"));
    }
    return r;
  }
  qint64 fornecedor = 0;
};

TEST_P(RecebimentoFinanceiro, ParcelasDoCabecalhoGravado) {
  struct Caso {
    const char* nome;
    double fatura;
    QVariant parcelas, taxa, fator, incremental;
    std::vector<std::tuple<QString, double, QDate>> esperado;
  };
  const QDate base(2022, 1, 10);
  // Shares are cut to the cent and the last one takes the rest: 100 in 3 is 33.33, 33.33, 33.34.
  // With 2.5 % the 1000 becomes 1025, and 341.666 is cut to 341.66, leaving 341.68. Due dates run
  // 30, 60 and 90 days from 10 January: 9 February, 11 March, 10 April. Empty intervals count as
  // zero.
  const Caso casos[] = {
      {"100 em 3 a 30 dias",
       100, 3, QVariant(), 30, 30,
       {{"4512-1", 33.33, QDate(2022, 2, 9)}, {"4512-2", 33.33, QDate(2022, 3, 11)},
        {"4512-3", 33.34, QDate(2022, 4, 10)}}},
      {"mil com 2,5 % em 3",
       1000, 3, 2.5, 0, 0, {{"4512-1", 341.66, base}, {"4512-2", 341.66, base}, {"4512-3", 341.68, base}}},
      {"mil em 4", 1000, 4, 0, 0, 0,
       {{"4512-1", 250, base}, {"4512-2", 250, base}, {"4512-3", 250, base}, {"4512-4", 250, base}}},
      {"fator e incremental vazios", 10, 2, QVariant(), QVariant(), QVariant(),
       {{"4512-1", 5, base}, {"4512-2", 5, base}}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    const qint64 f = forma(c.parcelas, c.taxa, c.fator, c.incremental);
    const qint64 id = nota(c.fatura, f);
    // The supplier and terms passed in stand for what the screen shows; here they agree with the
    // stored header, which is a condition for generating.
    const P::ResultadoGeracao r = R::GERAR_CONTAS_PAGAR(db(), id, fornecedor, f);
    ASSERT_EQ(r.estado, Geracao::Gerado) << r.motivo.toStdString();
    EXPECT_EQ(titulos(id), c.esperado);
    // Pressed again: the same titles under new keys.
    const std::vector<qint64> antes = chaves(id);
    ASSERT_EQ(R::GERAR_CONTAS_PAGAR(db(), id, fornecedor, f).estado, Geracao::Gerado);
    EXPECT_EQ(titulos(id), c.esperado);
    // Same content but other keys: the old titles were replaced. The comparison before this one
    // also rules out old rows left beside the new ones.
    EXPECT_NE(chaves(id), antes);
  }
}

// What is refused, or gives nothing to write, leaves the earlier titles as they were.
TEST_P(RecebimentoFinanceiro, RecusaNaoApagaOsTitulosAnteriores) {
  const qint64 f = forma(3, 0, 30, 30);
  const qint64 outraForma = forma(2, 0, 0, 0);
  const qint64 outro = db().inserir("ENTIDADE", "ID_ENTIDADE", {{"RazaoSocial", "Outro"}});
  // A fornecedorTela of 0 means the invoice's own supplier. The two flags choose other terms on
  // the screen and a payment on an existing title.
  struct Caso {
    const char* nome;
    double fatura;
    qint64 fornecedorTela;
    bool formaTelaOutra;
    bool baixa;
    Geracao estado;
    QString motivo;
  };
  // One cent split in three leaves shares below a cent, so there is nothing to write; that is
  // reported apart from a refusal and has no message. A screen that differs from the stored header
  // is refused, whichever of the two values differs.
  const Caso casos[] = {
      {"um centavo em 3", 0.01, 0, false, false, Geracao::NadaAGerar, ""},
      {"fornecedor trocado sem salvar", 100, outro, false, false, Geracao::Recusado, R::MSG_SALVE_CABECALHO},
      {"forma trocada sem salvar", 100, 0, true, false, Geracao::Recusado, R::MSG_SALVE_CABECALHO},
      {"titulo baixado", 100, 0, false, true, Geracao::Recusado, P::MSG_HA_BAIXAS},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    const qint64 id = nota(100, f);
    // Every case starts with three valid titles of a 100 invoice, so there is something to lose if
    // a refusal came after the old rows were removed.
    ASSERT_EQ(R::GERAR_CONTAS_PAGAR(db(), id, fornecedor, f).estado, Geracao::Gerado);
    const std::vector<qint64> antes = chaves(id);
    if (c.baixa) db().executar("UPDATE C_PAGAR_RECEBER SET Valor_Pago = 5 WHERE ID_C_PAGAR_RECEBER = ?", {antes[1]});
    // The amount is changed in the header after the first generation, because the generation reads
    // it from there.
    db().executar("UPDATE NOTA_FISCAL_ENTRADA SET TT_VALOR_FATURA = ? WHERE ID_NOTA_FISCAL_ENTRADA = ?",
                  {c.fatura, id});
    const P::ResultadoGeracao r = R::GERAR_CONTAS_PAGAR(db(), id, c.fornecedorTela ? c.fornecedorTela : fornecedor,
                                                        c.formaTelaOutra ? outraForma : f);
    EXPECT_EQ(r.estado, c.estado);
    EXPECT_EQ(r.motivo, c.motivo);
    // Equal keys mean the rows were neither deleted nor written again.
    EXPECT_EQ(chaves(id), antes);
  }
}

TEST_P(RecebimentoFinanceiro, TituloEditadoMantemValorFinalESaldo) {
  const qint64 f = forma(3, 0, 30, 30);
  const qint64 id = nota(100, f);
  ASSERT_EQ(R::GERAR_CONTAS_PAGAR(db(), id, fornecedor, f).estado, Geracao::Gerado);
  const std::vector<qint64> t = chaves(id);
  // Discount and surcharge are placed on the title first, so that the edit has to take them into
  // account.
  db().executar("UPDATE C_PAGAR_RECEBER SET Valor_Desconto = 1.5, Valor_Acrescimo = 0.25 "
                "WHERE ID_C_PAGAR_RECEBER = ?",
                {t[0]});
  // The pair is the new due date and the new amount; an empty one leaves that part of the title
  // unchanged.
  R::ALTERA_TITULO(db(), id, t[0], {QDate(2022, 2, 15), 40.0}, kCarimbo);
  auto l = *db().primeira("SELECT * FROM C_PAGAR_RECEBER WHERE ID_C_PAGAR_RECEBER = ?", {t[0]});
  EXPECT_DOUBLE_EQ(l.numero("Valor"), 40);
  // 40 less 1.50 plus 0.25. Nothing has been paid on this title, so its balance is the same 38.75.
  EXPECT_DOUBLE_EQ(l.numero("Valor_Final"), 38.75);
  EXPECT_DOUBLE_EQ(l.numero("Valor_Saldo"), 38.75);
  // The first amount and the first due date are a record of what was generated, and an edit does
  // not touch them.
  EXPECT_DOUBLE_EQ(l.numero("Valor_Inicial"), 33.33);
  EXPECT_EQ(l.data("Data_Vencimento"), QDate(2022, 2, 15));
  EXPECT_EQ(l.data("Data_Vencimento_Inicial"), QDate(2022, 2, 9));
  EXPECT_EQ(l.texto("USUARIO_ULT_ALT"), "ana");

  // A date alone leaves the amounts; a settled title takes a new date but not a new amount.
  db().executar("UPDATE C_PAGAR_RECEBER SET Valor_Pago = 10, Valor_Saldo = 23.33 WHERE ID_C_PAGAR_RECEBER = ?",
                {t[1]});
  R::ALTERA_TITULO(db(), id, t[1], {QDate(2022, 3, 20), std::nullopt}, kCarimbo);
  EXPECT_THROW(R::ALTERA_TITULO(db(), id, t[1], {std::nullopt, 50.0}, kCarimbo), ord::Erro);
  l = *db().primeira("SELECT * FROM C_PAGAR_RECEBER WHERE ID_C_PAGAR_RECEBER = ?", {t[1]});
  EXPECT_EQ(l.data("Data_Vencimento"), QDate(2022, 3, 20));
  EXPECT_DOUBLE_EQ(l.numero("Valor"), 33.33);
  // The balance is still 33.33 less the 10 paid: the date change did not recompute it, and the
  // refused amount left no trace.
  EXPECT_DOUBLE_EQ(l.numero("Valor_Saldo"), 23.33);

  // A settlement row counts as much as Valor_Pago; a title of another invoice is not this one's.
  db().inserir("C_PAGAR_RECEBER_MOV", "ID_C_PAGAR_RECEBER_MOV", {{"ID_C_PAGAR_RECEBER", t[2]}, {"Valor_Baixa", 1}});
  EXPECT_THROW(R::ALTERA_TITULO(db(), id, t[2], {std::nullopt, 50.0}, kCarimbo), ord::Erro);
  // This title has no settlement, so the refusal comes from the invoice key not matching.
  EXPECT_THROW(R::ALTERA_TITULO(db(), id + 1, t[0], {std::nullopt, 50.0}, kCarimbo), ord::Erro);
  EXPECT_DOUBLE_EQ(db().escalar("SELECT Valor FROM C_PAGAR_RECEBER WHERE ID_C_PAGAR_RECEBER = ?", {t[2]}).toDouble(),
                   33.34);
}

// ---------------------------------------------------------------- purchase-order import

class ImportacaoPedido : public RecebimentoFinanceiro {
 protected:
  void SetUp() override {
    RecebimentoFinanceiro::SetUp();
    // The skip has to be checked at this level too, or the inserts below would run without a
    // database.
    if (IsSkipped()) return;
    // The first product has a unit and the second has none, which lets a test tell a copied unit
    // from an empty one.
    unidade = db().inserir("UNIDADES", "ID_Unidade", {{"Unidade", "PC"}});
    parafuso = db().inserir("ITEM", "ID_ITEM", {{"DESCRI_EXT_ITEM", "PARAFUSO"}, {"ID_Unidade", unidade}});
    porca = db().inserir("ITEM", "ID_ITEM", {{"DESCRI_EXT_ITEM", "PORCA"}});
    pedido = db().inserir("COMPRAS_PEDIDO", "ID_PEDIDO_COMPRA", {{"ID_EMPRESA", 1}, {"ID_ENTIDADE", fornecedor}});
    // One line for each situation the import tells apart: two open ones, one already received and
    // one deleted. The order has to exist first, because linha() stores its key.
    aberta = linha(parafuso, 10, 2.5, 0, 0);
    semUnidade = linha(porca, 4, 1, 0, 0);
    recebida = linha(parafuso, 1, 1, 1, 0);
    apagada = linha(parafuso, 1, 1, 0, 1);
    // No amount and no payment terms: the totals of this invoice come from what is imported into
    // it.
    idNota = nota(0, 0);
  }
  // IPI and ICMS are rates in percent, 5 and 12, while SubTotal is quantity times price before
  // tax.
  qint64 linha(qint64 item, double qtd, double unitario, int recebido, int excluido) {
    return db().inserir("COMPRAS_PEDIDO_ITENS", "ID_PEDIDO_COMPRA_ITEM",
                        {{"ID_PEDIDO_COMPRA", pedido}, {"ID_EMPRESA", 1}, {"ID_ITEM", item}, {"ID_CCusto", 3},
                         {"Quantidade", qtd}, {"Valor_Unitario", unitario}, {"IPI", 5}, {"ICMS", 12},
                         {"SubTotal", qtd * unitario}, {"Recebido", recebido}, {"EXCLUIDO", excluido}});
  }
  int recebido(qint64 l) {
    return db().escalar("SELECT Recebido FROM COMPRAS_PEDIDO_ITENS WHERE ID_PEDIDO_COMPRA_ITEM = ?", {l}).toInt();
  }
  // Asks the view that offers orders for import. It must list this order exactly once; a duplicate
  // would count as not offered.
  bool oferecido() {
    return db()
        .escalar("SELECT COUNT(*) FROM CON_COMPRAS_PEDIDO_ITENS_RECEBIDOS WHERE ID_PEDIDO_COMPRA = ?", {pedido})
        .toInt() == 1;
  }
  int itensDaLinha(qint64 l) {
    return db()
        .escalar("SELECT COUNT(*) FROM NOTA_FISCAL_ENTRADA_ITENS WHERE ID_PEDIDO_COMPRA_ITEM = ? AND EXCLUIDO = 0",
                 {l})
        .toInt();
  }
  qint64 unidade = 0, parafuso = 0, porca = 0, pedido = 0;
  qint64 aberta = 0, semUnidade = 0, recebida = 0, apagada = 0, idNota = 0;
};

TEST_P(ImportacaoPedido, LinhasAbertasViramItensUmaVezCada) {
  std::vector<qint64> abertas;
  for (const R::LinhaPedido& l : R::LINHAS_ABERTAS_PEDIDO(db(), pedido)) abertas.push_back(l.idLinha);
  // The vectors are compared in order, so the open lines must also come out in the order they were
  // entered.
  EXPECT_EQ(abertas, (std::vector<qint64>{aberta, semUnidade}));
  EXPECT_TRUE(oferecido());

  // The received and the deleted lines are passed over even when asked for, and counted apart.
  const R::ResultadoImportacao r =
      R::IMPORTAR_LINHAS_PEDIDO(db(), idNota, {aberta, semUnidade, recebida, apagada}, 0, kCarimbo);
  EXPECT_EQ(r.importadas, 2);
  EXPECT_EQ(r.tomadas, 1);
  EXPECT_EQ(r.excluidas, 1);
  EXPECT_EQ(r.semDeposito, 2);  // no warehouse registered
  // The notice has one sentence per reason for passing a line over. Lines imported without a
  // warehouse are not among them, since they did get in.
  EXPECT_EQ(R::LINHAS_NAO_IMPORTADAS(r), R::MSG_LINHAS_TOMADAS.arg(1) + "\r\n" + R::MSG_LINHAS_EXCLUIDAS.arg(1));
  EXPECT_EQ(recebido(aberta), 1);
  EXPECT_EQ(recebido(semUnidade), 1);
  EXPECT_EQ(recebido(apagada), 0);
  // Both open lines are taken now. The deleted line is still unreceived, but it does not keep the
  // order on offer.
  EXPECT_FALSE(oferecido());

  // A line whose product was deleted at another workstation after it was
  // ordered: passed over, left open, told; no item points to the product.
  const qint64 arruela = db().inserir("ITEM", "ID_ITEM", {{"DESCRI_EXT_ITEM", "ARRUELA"}, {"ID_Unidade", unidade}});
  const qint64 daArruela = linha(arruela, 3, 1, 0, 0);
  // Flagged after the order line was made, so the line itself is still live and open, and the
  // import has to look at the product too.
  db().executar("UPDATE ITEM SET EXCLUIDO = 1 WHERE ID_ITEM = ?", {arruela});
  const R::ResultadoImportacao semProduto = R::IMPORTAR_LINHAS_PEDIDO(db(), idNota, {daArruela}, 0, kCarimbo);
  EXPECT_EQ(semProduto.importadas, 0);
  EXPECT_EQ(semProduto.semProduto, 1);
  EXPECT_EQ(R::LINHAS_NAO_IMPORTADAS(semProduto), R::MSG_LINHAS_SEM_PRODUTO.arg(1));
  EXPECT_EQ(recebido(daArruela), 0);
  EXPECT_EQ(itensDaLinha(daArruela), 0);

  // The row as it is now, used again further down for its key, after more imports have run.
  const auto l = *db().primeira("SELECT * FROM NOTA_FISCAL_ENTRADA_ITENS WHERE ID_PEDIDO_COMPRA_ITEM = ?", {aberta});
  EXPECT_EQ(l.inteiro("ID_CFOP"), 0);
  EXPECT_EQ(l.inteiro("ID_Unidade"), unidade);
  EXPECT_EQ(l.inteiro("ID_CCusto"), 3);
  EXPECT_EQ(l.inteiro("ID_ESTOQUE_DEPOSITO"), 0);
  EXPECT_DOUBLE_EQ(l.numero("QUANTIDADE"), 10);
  // 10 at 2.50 is 25; 5 % of it is 1.25 and 12 % is 3.
  EXPECT_DOUBLE_EQ(l.numero("VALOR_SUBTOTAL"), 25);
  EXPECT_DOUBLE_EQ(l.numero("VALOR_IPI"), 1.25);
  EXPECT_DOUBLE_EQ(l.numero("VALOR_ICMS"), 3);
  // A product without a unit gives NULL in the item, not a key of 0.
  EXPECT_TRUE(db().primeira("SELECT ID_Unidade FROM NOTA_FISCAL_ENTRADA_ITENS WHERE ID_PEDIDO_COMPRA_ITEM = ?",
                            {semUnidade})->nulo("ID_Unidade"));
  // No stock moves; the totals follow the items.
  EXPECT_EQ(db().escalar("SELECT COUNT(*) FROM ESTOQUE_MOVIMENTOS").toInt(), 0);
  // 25 from the first line and 4 from the second; the import brings the header up to date without
  // being asked.
  EXPECT_DOUBLE_EQ(db().escalar("SELECT TT_VALOR_PRODUTOS FROM NOTA_FISCAL_ENTRADA WHERE ID_NOTA_FISCAL_ENTRADA = ?",
                                {idNota}).toDouble(),
                   29);

  // A second import finds nothing; deleting an imported item offers the order again.
  EXPECT_EQ(R::IMPORTAR_LINHAS_PEDIDO(db(), idNota, {aberta}, 0, kCarimbo).importadas, 0);
  EXPECT_EQ(itensDaLinha(aberta), 1);
  const qint64 item = l.inteiro("ID_NOTA_FISCAL_ENTRADA_ITEM");
  // Deleting the item opens its order line again, and that is enough for the view to offer the
  // order.
  R::EXCLUIR_ITEM(db(), idNota, item, kCarimbo);
  EXPECT_EQ(recebido(aberta), 0);
  EXPECT_TRUE(oferecido());
  EXPECT_EQ(R::IMPORTAR_LINHAS_PEDIDO(db(), idNota, {aberta}, 9, kCarimbo).importadas, 1);
  // The line has two item rows by now, but one is deleted and just the live one counts.
  EXPECT_EQ(itensDaLinha(aberta), 1);
}

// An imported line's amounts are those the item save gives, so the amount to
// pay, and the payables generated from it, hold its IPI without the item being opened.
TEST_P(ImportacaoPedido, ImpostosDaLinhaEntramNoTotalENosTitulos) {
  const qint64 f = forma(1, 0, 0, 0);
  const qint64 n = nota(0, f);
  // This line has no ICMS rate, and an empty rate gives an amount of 0. IPI of 10 % on 100 gives
  // 10, so the invoice comes to 110.
  const qint64 dez = db().inserir("COMPRAS_PEDIDO_ITENS", "ID_PEDIDO_COMPRA_ITEM",
                                  {{"ID_PEDIDO_COMPRA", pedido}, {"ID_EMPRESA", 1}, {"ID_ITEM", parafuso},
                                   {"Quantidade", 10}, {"Valor_Unitario", 10}, {"IPI", 10}, {"SubTotal", 100}});
  ASSERT_EQ(R::IMPORTAR_LINHAS_PEDIDO(db(), n, {dez}, 0, kCarimbo).importadas, 1);
  const auto i = *db().primeira("SELECT * FROM NOTA_FISCAL_ENTRADA_ITENS WHERE ID_PEDIDO_COMPRA_ITEM = ?", {dez});
  EXPECT_DOUBLE_EQ(i.numero("VALOR_SUBTOTAL"), 100);
  EXPECT_DOUBLE_EQ(i.numero("VALOR_IPI"), 10);
  EXPECT_DOUBLE_EQ(i.numero("VALOR_ICMS"), 0);
  const auto h = *db().primeira("SELECT * FROM NOTA_FISCAL_ENTRADA WHERE ID_NOTA_FISCAL_ENTRADA = ?", {n});
  EXPECT_DOUBLE_EQ(h.numero("TT_VALOR_IPI"), 10);
  EXPECT_DOUBLE_EQ(h.numero("TT_VALOR_NOTA"), 110);
  EXPECT_DOUBLE_EQ(h.numero("TT_VALOR_FATURA"), 110);
  ASSERT_EQ(R::GERAR_CONTAS_PAGAR(db(), n, fornecedor, f).estado, Geracao::Gerado);
  ASSERT_EQ(titulos(n).size(), 1u);
  // One instalment without interest, so the title carries the whole amount to pay, IPI included.
  EXPECT_DOUBLE_EQ(std::get<1>(titulos(n)[0]), 110);
  EXPECT_FALSE(R::TITULOS_DESATUALIZADOS(db(), n));

  // The item saved again unchanged gives the same amounts: the payables still match.
  R::Item item;
  // The same values as the imported item, with its key so that the save is an edit. The warehouse
  // stays unset, as in the stored row, and no stock is involved.
  item.idNota = n;
  item.idItemNf = i.inteiro("ID_NOTA_FISCAL_ENTRADA_ITEM");
  item.idProduto = parafuso;
  item.quantidade = 10;
  item.valorUnitario = 10;
  item.aliqIpi = 10;
  R::GRAVAR_ITEM(db(), item, kCarimbo);
  EXPECT_FALSE(R::TITULOS_DESATUALIZADOS(db(), n));
}

// Items changed after the payables were generated: the payables keep their
// sum, the total moves, and the difference is told (nothing regenerated).
TEST_P(ImportacaoPedido, TitulosDesatualizadosDepoisDeMudarOsItens) {
  // Two instalments with 20 % on top. The rate matters below: both the sum and the total that are
  // compared include it.
  const qint64 f = db().inserir("FORMA_PGTO", "ID_FORMA_PGTO", {{"Descricao", "2x"}, {"Parcelas", 2}, {"Taxa", 20}});
  const qint64 n = nota(0, f);
  EXPECT_FALSE(R::TITULOS_DESATUALIZADOS(db(), n));  // no payables: nothing to tell
  ASSERT_EQ(R::IMPORTAR_LINHAS_PEDIDO(db(), n, {aberta}, 0, kCarimbo).importadas, 1);
  ASSERT_EQ(R::GERAR_CONTAS_PAGAR(db(), n, fornecedor, f).estado, Geracao::Gerado);
  EXPECT_FALSE(R::TITULOS_DESATUALIZADOS(db(), n));  // 26,25 + 20 %
  const std::vector<qint64> antes = chaves(n);
  // Adds 4 plus 5 % IPI, 4.20, to an invoice whose titles already exist. The import does not
  // refuse this and does not touch them.
  ASSERT_EQ(R::IMPORTAR_LINHAS_PEDIDO(db(), n, {semUnidade}, 0, kCarimbo).importadas, 1);
  const auto d = R::TITULOS_DESATUALIZADOS(db(), n);
  ASSERT_TRUE(d);
  // The titles were made from 26.25, which with 20 % is 31.50. The invoice is now at 30.45, which
  // would give 36.54.
  EXPECT_DOUBLE_EQ(d->soma, 31.50);
  EXPECT_DOUBLE_EQ(d->total, 36.54);
  EXPECT_EQ(chaves(n), antes);
  // A hand-edited amount is not what the generation gave: the rule's sum stays.
  R::ALTERA_TITULO(db(), n, antes[0], {std::nullopt, 1.0}, kCarimbo);
  // The titles now add up to 1.00 plus 15.75, yet the sum reported is still 31.50. A total taken
  // from the current amounts would report every hand edit as a difference.
  EXPECT_DOUBLE_EQ(R::TITULOS_DESATUALIZADOS(db(), n)->soma, 31.50);
  // A title edited by hand but not settled does not stop a new generation, which replaces it and
  // clears the difference.
  ASSERT_EQ(R::GERAR_CONTAS_PAGAR(db(), n, fornecedor, f).estado, Geracao::Gerado);
  EXPECT_FALSE(R::TITULOS_DESATUALIZADOS(db(), n));
}

// With a warehouse registered, an imported line enters stock as an item saved
// with the default warehouse does; a line that cannot is written without
// one and counted, and the invoice tells how many moved nothing.
TEST_P(ImportacaoPedido, LinhasEntramNoDepositoPadraoComoItemGravado) {
  // The first warehouse registered is the one the import is expected to use; the second is there
  // so that the choice matters.
  const qint64 central = db().inserir("ESTOQUE_DEPOSITOS", "ID_ESTOQUE_DEPOSITO", {{"Nome_Deposito", "Central"}});
  db().inserir("ESTOQUE_DEPOSITOS", "ID_ESTOQUE_DEPOSITO", {{"Nome_Deposito", "Fundos"}});
  // Looks at live balance rows alone, so a product whose row is flagged as deleted reads as 0.
  const auto saldo = [&](qint64 item) {
    return db()
        .escalar("SELECT QUANTIDADE FROM ESTOQUE_DEPOSITOS_PROD WHERE ID_ESTOQUE_DEPOSITO = ? AND ID_ITEM = ? "
                 "AND EXCLUIDO = 0",
                 {central, item})
        .toDouble();
  };
  // An invoice without items has nothing to warn about, so the result is empty instead of a
  // message about zero items.
  EXPECT_FALSE(R::AVISO_ITENS_SEM_DEPOSITO(db(), idNota));
  // The product without a live balance row there (porca) is written without warehouse.
  db().executar("UPDATE ESTOQUE_DEPOSITOS_PROD SET EXCLUIDO = 1 WHERE ID_ESTOQUE_DEPOSITO = ? AND ID_ITEM = ?",
                {central, porca});
  const R::ResultadoImportacao r = R::IMPORTAR_LINHAS_PEDIDO(db(), idNota, {aberta, semUnidade}, 0, kCarimbo);
  EXPECT_EQ(r.importadas, 2);
  // Both lines are imported, but the nut has no live balance in the warehouse and is written
  // without one. That is counted, not refused, unlike an item saved by hand with such a warehouse.
  EXPECT_EQ(r.semDeposito, 1);
  EXPECT_DOUBLE_EQ(saldo(parafuso), 10);
  EXPECT_DOUBLE_EQ(saldo(porca), 0);
  const auto mov = db().consultar("SELECT ID_ESTOQUE_DEPOSITO, ID_ITEM FROM ESTOQUE_MOVIMENTOS");
  // Stops the test if the count is wrong, because the next lines index the first row.
  ASSERT_EQ(mov.size(), 1u);
  EXPECT_EQ(mov[0].inteiro("ID_ESTOQUE_DEPOSITO"), central);
  EXPECT_EQ(mov[0].inteiro("ID_ITEM"), parafuso);
  const auto deposito = [&](qint64 l) {
    return db()
        .escalar("SELECT ID_ESTOQUE_DEPOSITO FROM NOTA_FISCAL_ENTRADA_ITENS WHERE ID_PEDIDO_COMPRA_ITEM = ?", {l})
        .toLongLong();
  };
  EXPECT_EQ(deposito(aberta), central);
  EXPECT_EQ(deposito(semUnidade), 0);
  // This is read from the stored items, so the warning can be given again later, without the
  // result of the import.
  EXPECT_EQ(R::ITENS_SEM_DEPOSITO(db(), idNota), 1);
  EXPECT_EQ(R::AVISO_ITENS_SEM_DEPOSITO(db(), idNota), R::MSG_ITENS_SEM_DEPOSITO.arg(1));

  // Deleting the imported item gives its quantity back, as for an item saved there.
  R::EXCLUIR_ITEM(db(), idNota,
                  db().escalar("SELECT ID_NOTA_FISCAL_ENTRADA_ITEM FROM NOTA_FISCAL_ENTRADA_ITENS "
                               "WHERE ID_PEDIDO_COMPRA_ITEM = ?",
                               {aberta})
                      .toLongLong(),
                  kCarimbo);
  EXPECT_DOUBLE_EQ(saldo(parafuso), 0);

  // No live balance row there: imported without warehouse, nothing posted, nothing refused.
  db().executar("UPDATE ESTOQUE_DEPOSITOS_PROD SET EXCLUIDO = 1 WHERE ID_ESTOQUE_DEPOSITO = ? AND ID_ITEM = ?",
                {central, parafuso});
  const R::ResultadoImportacao r2 = R::IMPORTAR_LINHAS_PEDIDO(db(), idNota, {aberta}, 0, kCarimbo);
  EXPECT_EQ(r2.importadas, 1);
  EXPECT_EQ(r2.semDeposito, 1);
  // Still the movement of the first import: the delete of the item logged none, and this second
  // import posted nothing.
  EXPECT_EQ(db().escalar("SELECT COUNT(*) FROM ESTOQUE_MOVIMENTOS").toInt(), 1);
  // The nut from the first import and the screw just imported again. The deleted screw item had a
  // warehouse and is not live, so it does not count.
  EXPECT_EQ(R::ITENS_SEM_DEPOSITO(db(), idNota), 2);
}

TEST_P(ImportacaoPedido, NotaExcluidaNaoRecebeNada) {
  db().executar("UPDATE NOTA_FISCAL_ENTRADA SET EXCLUIDO = 1 WHERE ID_NOTA_FISCAL_ENTRADA = ?", {idNota});
  // Refused before the order is touched: the line stays open and can be imported into another
  // invoice.
  EXPECT_THROW(R::IMPORTAR_LINHAS_PEDIDO(db(), idNota, {aberta}, 0, kCarimbo), ord::Erro);
  EXPECT_EQ(recebido(aberta), 0);
  EXPECT_EQ(itensDaLinha(aberta), 0);
}

// Two workstations importing the same order at once: each line is copied by one of them.
TEST_P(ImportacaoPedido, DuasEstacoesCopiamCadaLinhaUmaVez) {
  if (GetParam() != ord::Motor::PostgreSQL) GTEST_SKIP() << "duas conexões simultâneas: só no PostgreSQL";
  const qint64 outraNota = nota(0, 0);
  // This transaction stays open after the import, so the order lines it changed remain locked and
  // the other connection has to wait for them.
  ord::Transacao t(db());
  ASSERT_EQ(R::IMPORTAR_LINHAS_PEDIDO(db(), idNota, {aberta, semUnidade}, 0, kCarimbo).importadas, 2);
  // The starting values of -1 cannot be mistaken for the counts of a finished import if the thread
  // fails early.
  R::ResultadoImportacao daOutra{-1, -1, -1};
  // An exception leaving a std::thread ends the whole program, so its text is carried out in this
  // string and checked once the thread has joined.
  std::string falha;
  std::thread outra([&] {
    try {
      auto b = bancoTeste().outraConexao();
      ord::Transacao t2(*b);
      daOutra = R::IMPORTAR_LINHAS_PEDIDO(*b, outraNota, {aberta, semUnidade}, 0, kCarimbo);
      t2.confirmar();
    } catch (const std::exception& e) {
      falha = e.what();
    }
  });
  // Waits until the other session is seen blocked; committing sooner could let it start after the
  // commit, and the race would not be tested. It is an EXPECT because an ASSERT would return with
  // the thread still joinable, which terminates the process.
  EXPECT_TRUE(teste::esperarSessaoBloqueada(db()));
  // Has to come before the join: the other import is waiting for these locks and would not finish
  // otherwise.
  t.confirmar();
  outra.join();
  EXPECT_EQ(falha, "");
  // The workstation that lost the race is told why it imported nothing.
  EXPECT_EQ(daOutra.importadas, 0);
  // After the wait the second import sees the lines as received, so they count as taken, not as
  // deleted, and no second copy is made.
  EXPECT_EQ(daOutra.tomadas, 2);
  EXPECT_EQ(daOutra.excluidas, 0);
  EXPECT_EQ(R::LINHAS_NAO_IMPORTADAS(daOutra), R::MSG_LINHAS_TOMADAS.arg(2));
  EXPECT_EQ(itensDaLinha(aberta), 1);
  EXPECT_EQ(itensDaLinha(semUnidade), 1);
}

ORDANIX_NOS_DOIS_MOTORES(RecebimentoFinanceiro);
// The derived fixture needs its own instantiation; the tests of its base belong to the other suite
// and are not repeated here.
ORDANIX_NOS_DOIS_MOTORES(ImportacaoPedido);

}  // namespace

}  // namespace test_recebimento_financeiro
