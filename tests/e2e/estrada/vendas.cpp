// The road's steps of sales: the sales order made from a quote on the quote
// screen (a price list's item with its structure, approval, conversion with
// the base date asked), and a voucher of the final consumer with its titles.
#include "e2e/estrada/estrada.h"
#include "sales/form_orcamento.h"
#include "sales/form_orcamento_acoes.h"
#include "sales/form_orcamento_cabecalho.h"
#include "sales/form_orcamento_itens.h"
#include "sales/form_orcamento_precos.h"
#include "sales/form_vales_cabecalho.h"
#include "support/combo_digitada.h"

namespace teste {

namespace estrada {

using ord::Resposta;

// The order is made from a quote made on the quote screen: the client from
// the search, the first item from a price list with its structure copied
// (its list price typed back), the second by its code; all approved and
// converted with the base date asked.
ORDANIX_PASSO_DA_ESTRADA(pedidoDoOrcamento) {
  const teste::Mundo& m = e.mundo;
  // The list is stored with its one priced item before the screen opens: 12.5 for the first
  // product. The screen later chooses the list by this name, so both places must keep the same
  // text.
  const qint64 listaBalcao =
      e.db().inserir("LISTA_PRECO", "ID_LISTA_PRECO", {{"ID_EMPRESA", m.empresa}, {"Nome_Lista", "Balcão"}});
  e.db().inserir(
      "LISTA_PRECO_ITENS", "ID_LISTA_PRECO_ITEM",
      {{"ID_LISTA_PRECO", listaBalcao}, {"ID_EMPRESA", m.empresa}, {"ID_ITEM", m.produto1}, {"Valor_Unitario", 12.5}});
  auto orc = std::make_unique<Form_Orcamento>();
  // The clock is fixed before Form_Load, so what the screen dates by it does not depend on the day
  // the test runs.
  orc->definirRelogio([] { return QDate(2024, 3, 5); });
  orc->Form_Load();
  orc->show();
  pressionarNaAba(orc, "cmd_NovoRegistro");
  // The client is handed over as the search's result, addressed to the screen by name. This comes
  // after the new record is opened and before the save.
  ASSERT_TRUE(ord::Pesquisa::entregar(ord::Pesquisa::Dialogo::Entidade, "Form_Orcamento", m.cliente));
  e.prompts.limpar();
  pressionarNaAba(orc, "cmd_SalvarOrcamento");
  ASSERT_EQ(e.prompts.textos(), QStringList{"Salvo com Sucesso."});
  const qint64 idOrcamento = orc->cabecalho().orcamentoAberto();
  pressionarNaAba(orc, "cmd_AdicionarItem");
  pressionarNaAba(orc, "cmd_abrir_lista_precos");
  e.escolher(e.achar<QComboBox>(orc.get(), "cbo_Nome_lista"), QStringLiteral("Balcão"));
  auto* precosLista = e.achar<QTreeView>(orc.get(), "lstv_Produtos_Lista_Preco");
  e.clicarLinha(precosLista, e.ids(precosLista).value(0));
  e.duploClique(precosLista);
  e.achar(orc.get(), "txt_Quantidade")->setText("10");
  e.achar(orc.get(), "txt_prazo_entrega_item")->setText("10");
  e.prompts.limpar();
  // Both answers are queued before the press, because the save raises its prompts while the button
  // is handled. They go in order: Ok for the saved message, Sim for the question about the
  // structure.
  e.prompts.responder(ord::Resposta::Ok);
  e.prompts.responder(ord::Resposta::Sim);
  pressionarNaAba(orc, "cmd_SalvarItemCotacao");
  ASSERT_EQ(e.prompts.textos(),
            (QStringList{"Salvo com Sucesso", "Deseja trazer a estrutura do Item : Parafuso sextavado M6 ?"}));
  const qint64 itemOrcamento1 = orc->itens().itemAberto();
  // With the structure copied, the unit price reads 7,50 and no longer the list's 12,50. The list
  // price is typed back and the item saved again; the quote's total checked below depends on it.
  EXPECT_EQ(e.txt_de(orc.get(), "txt_vl_Unitario_Original"), "7,50");
  e.achar(orc.get(), "txt_vl_Unitario_Original")->setText("12,50");
  pressionarNaAba(orc, "cmd_SalvarItemCotacao");
  pressionarNaAba(orc, "cmd_AdicionarItem");
  teste::digitar(e.achar<QComboBox>(orc.get(), "cbo_Produtos_Codigo"), QStringLiteral("PC-02"));
  e.escolher(e.achar<QComboBox>(orc.get(), "cbo_Produtos_Codigo"), QStringLiteral("PC-02"));
  e.achar(orc.get(), "txt_Quantidade")->setText("8");
  pressionarNaAba(orc, "cmd_SalvarItemCotacao");
  pressionarNaAba(orc, "cmd_FecharItem");
  pressionarNaAba(orc, "cmd_fechar_registro");
  e.clicarLinha(e.achar<QTreeView>(orc.get(), "lstv_Orcamentos"), idOrcamento);
  // Cleared once for the two presses that follow, so the check after the conversion sees exactly
  // the approval's question and then the request for the base date.
  e.prompts.limpar();
  e.prompts.responder(ord::Resposta::Sim);
  pressionarNaAba(orc, "cmd_Status_Aprovado_Todos_Itens");
  e.prompts.responderTexto(QStringLiteral("05/03/2024"));
  pressionarNaAba(orc, "cmd_Exportar_PedVenda");
  EXPECT_EQ(e.prompts.textos(), (QStringList{"Deseja Aprovar Todos os Itens do Orçamento?",
                                             "Adicione uma Data Base para ser calculado o prazo de entrega."}));
  // The screen is gone before the results are read, so the checks below rest on the stored rows
  // alone.
  orc.reset();
  const auto orcamento = e.db().primeira("SELECT * FROM ORCAMENTO WHERE ID_ORCAMENTO = ?", {idOrcamento});
  p.pedido = orcamento->inteiro("N_Pedido_Venda");
  ASSERT_GT(p.pedido, 0) << e.mostrados().toStdString();
  EXPECT_EQ(orcamento->texto("Status"), "Pedido Gerado");
  // 10 at 12,50 make 125 and 8 at 3,75 make 30, together 155. Had the first item stayed at 7,50,
  // the total would be 105.
  EXPECT_DOUBLE_EQ(orcamento->numero("Valor_Total"), 155);
  // The structure keeps its own value of 7.5 although the item now sells at 12.50.
  EXPECT_DOUBLE_EQ(e.db()
                       .primeira("SELECT * FROM ORCAMENTO_ITENS WHERE ID_ORCAMENTO_ITEM = ?", {itemOrcamento1})
                       ->numero("VALOR_TT_ESTRUTURA"),
                   7.5);
  // The order by NUM_ITEM fixes which line is which: index 0 is the price list's item, index 1 the
  // one entered by code.
  const auto linhasPedido =
      e.linhas("SELECT * FROM PEDIDO_VENDA_ITENS WHERE ID_PEDIDO_VENDA = ? ORDER BY NUM_ITEM", {p.pedido});
  ASSERT_EQ(linhasPedido.size(), 2u) << e.mostrados().toStdString();
  // Counting starts the day after the base date and skips weekends: 6 to 8 March are days 1 to 3,
  // 11 to 15 March days 4 to 8, and 18 and 19 March days 9 and 10.
  EXPECT_EQ(linhasPedido[0].data("Prazo_Entrega"), QDate(2024, 3, 19)) << "10 working days from Tuesday 05/03";
  // No delivery term was typed for the second item, so its date is the base date itself.
  EXPECT_EQ(linhasPedido[1].data("Prazo_Entrega"), QDate(2024, 3, 5));
  EXPECT_EQ(linhasPedido[0].inteiro("ID_ITEM"), m.produto1);
  EXPECT_EQ(linhasPedido[1].inteiro("NUM_ITEM"), 2);
  EXPECT_DOUBLE_EQ(linhasPedido[1].numero("Valor_SubTotal"), 30);
  EXPECT_EQ(e.db().primeira("SELECT * FROM PEDIDO_VENDA WHERE ID_PEDIDO_VENDA = ?", {p.pedido})->inteiro("ID_EMPRESA"),
            m.empresa);
  p.linha1 = linhasPedido[0].inteiro("ID_PEDIDO_VENDA_ITEM");
  p.linha2 = linhasPedido[1].inteiro("ID_PEDIDO_VENDA_ITEM");
  e.auditar("1. pedido");
}

// 8. A voucher for the final consumer with its titles; one of them settled.
ORDANIX_PASSO_DA_ESTRADA(vale) {
  const teste::Mundo& m = e.mundo;
  e.prompts.limpar();
  const qint64 vale = e.valeNaTela();
  ASSERT_GT(vale, 0) << e.mostrados().toStdString();
  EXPECT_DOUBLE_EQ(e.db().escalar("SELECT Valor_Total_Vale FROM VALES WHERE ID_VALE = ?", {vale}).toDouble(), 30);
  pressionar(e.vales, "cmd_FECHAR");
  // The list is loaded again once the record is closed, so that the new voucher can be selected by
  // its key.
  e.vales->lista().CARREGA_LISTVIEW_VALES();
  e.selecionar(e.achar<QTreeView>(e.vales.get(), "lstV_Vales"), vale);
  e.prompts.limpar();
  e.prompts.responder(Resposta::Sim);
  pressionar(e.vales, "cmd_BAIXAR");
  EXPECT_TRUE(e.prompts.textos().contains("Titulos Gerados com Exito")) << e.mostrados().toStdString();
  // Titles marked as deleted are left out, and the order by key makes index 0 the first one
  // created.
  const auto titulosVale =
      e.linhas("SELECT * FROM C_PAGAR_RECEBER WHERE ID_VALE = ? AND EXCLUIDO = 0 ORDER BY ID_C_PAGAR_RECEBER", {vale});
  // The count is asserted, not just expected: the lines below index three titles and must not run
  // with fewer.
  ASSERT_EQ(titulosVale.size(), 3u);
  EXPECT_EQ(titulosVale[0].inteiro("ID_ENTIDADE"), m.consumidor);
  // The titles must add up to the voucher's 30. The small tolerance allows for the sum of three
  // doubles not being exact.
  EXPECT_NEAR(titulosVale[0].numero("Valor") + titulosVale[1].numero("Valor") + titulosVale[2].numero("Valor"), 30,
              0.001);
  e.abrirFinanceiro();
  e.prompts.limpar();
  // Just the first title is settled, through the financial screen opened above; its balance must
  // then be 0.
  e.baixarTudo(titulosVale[0].inteiro("ID_C_PAGAR_RECEBER"));
  EXPECT_DOUBLE_EQ(e.titulo(titulosVale[0].inteiro("ID_C_PAGAR_RECEBER"))->numero("Valor_Saldo"), 0);
  e.auditar("8. vale");
}

}  // namespace estrada

}  // namespace teste
