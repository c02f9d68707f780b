// The fault table's rows of purchasing: requisitions sent, cancelled and
// added, quotations deleted and turned into orders, the purchase order's
// lines and deletes; and the goods receipt's table (its header, items,
// payables, an order's lines taken in, the deletes) with a transfer between
// warehouses.
#include <QTreeView>

#include "e2e/falhas/falhas.h"
#include "lookups/pesquisa.h"
#include "purchasing/form_cotacao.h"
#include "purchasing/form_cotacao_requisicoes.h"
#include "purchasing/form_estoquemovimentacaodepositos.h"
#include "purchasing/form_pedidocompras.h"
#include "purchasing/form_pedidocompras_cabecalho.h"
#include "purchasing/form_pedidocompras_itens.h"
#include "purchasing/form_recebimentomaterial.h"
#include "purchasing/form_recebimentomaterial_cabecalho.h"
#include "purchasing/form_recebimentomaterial_financeiro.h"
#include "purchasing/form_recebimentomaterial_itens.h"
#include "purchasing/form_requisicao.h"
#include "purchasing/form_requisicao_registro.h"
#include "purchasing/mdl_pedidos_compra.h"
#include "purchasing/mdl_recebimento.h"
#include "support/combo_digitada.h"

namespace teste {

namespace {

using ord::Resposta;

// The rows share the members below: a row's preparation stores the keys it created and its action
// finds them again on the screen. An action is therefore valid only after its own preparation has
// run on the same object.
class FalhasDeCompras : public Falhas {
 public:
  std::vector<Acao> linhas() override;

 private:
  // Two requisitions of the road's first product, waiting or sent to quotation.
  std::vector<qint64> requisicoesCompra;
  // Clearing first keeps the keys of an earlier preparation out of the list, so it holds just the
  // two rows made now. The flag decides which list they belong to: APROVADA 0 is still waiting, 1
  // is already sent to quotation.
  void comRequisicoes(bool enviadas) {
    requisicoesCompra.clear();
    for (int i = 0; i < 2; ++i) {
      requisicoesCompra.push_back(db().inserir("COMPRAS_REQUISICAO", "ID_REQUISICAO",
                                               {{"ID_EMPRESA", mundo.empresa},
                                                {"ID_ITEM", mundo.produto1},
                                                {"QUANTIDADE", 5},
                                                {"PRAZO_REQUISICAO", QDate(2024, 3, 20)},
                                                {"APROVADA", enviadas ? 1 : 0},
                                                {"DATA_CADASTRO", QDate(2024, 3, 1)}}));
    }
  }
  // Those requisitions ticked in a list.
  void marcarRequisicoes(ord::ControleCadastro& c) {
    // The list is loaded before the ticks, because linhaDe finds a requisition's row by its key
    // among the rows the model holds. The tick is set through setData with the check role, the way
    // a Qt view sets it when a user clicks the box.
    c.carregarLista();
    ord::ModeloCadastro* m = c.modelo();
    for (const qint64 id : requisicoesCompra) m->setData(m->index(m->linhaDe(id), 1), Qt::Checked, Qt::CheckStateRole);
  }

  // A purchase order generated from two approved quotations, with a typed line.
  qint64 pedidoCompra = 0;
  // The requisitions are made as already sent, then each gets one quotation from the same
  // supplier, marked with Gerar_Pedido. The module's own generator turns them into the order, so
  // its links back to requisitions and quotations are the real ones that the reversal and the
  // deletes have to deal with.
  void comPedidoCompra() {
    comRequisicoes(true);
    for (const qint64 r : requisicoesCompra) {
      // These rows do not pass through the quotation screen, so the subtotal is written out here:
      // 5 at 2.5 make 12.5. Change the quantity or the price and SubTotal must change with them.
      db().inserir("COMPRAS_COTACAO", "ID_COTACAO",
                   {{"ID_EMPRESA", mundo.empresa}, {"ID_REQUISICAO", r}, {"ID_ITEM", mundo.produto1},
                    {"ID_ENTIDADE", mundo.fornecedor1}, {"Quantidade", 5}, {"Valor_Original", 2.5}, {"Valor_Unitario", 2.5},
                    {"SubTotal", 12.5}, {"IPI", 10}, {"ICMS", 18}, {"Gerar_Pedido", 1}});
    }
    // Both quotations name one supplier, so the first key returned is the order wanted. The
    // preparation cannot go on without it: at(0) requires that at least one order was generated.
    pedidoCompra = MDL_COMPRAS::GERAR_PEDIDOS(db(), requisicoesCompra, mundo.empresa, MDL_GLOBAIS::CARIMBO())
                       .pedidos.at(0);
    // Number 3 follows the two lines that came from the quotations. This line has no quotation
    // behind it, so the order mixes both kinds.
    db().inserir("COMPRAS_PEDIDO_ITENS", "ID_PEDIDO_COMPRA_ITEM",
                 {{"ID_PEDIDO_COMPRA", pedidoCompra}, {"NUM_ITEM", 3}, {"ID_ITEM", mundo.produto2},
                  {"Quantidade", 1}, {"Valor_Unitario", 7}, {"SubTotal", 7}, {"Prazo_Entrega", QDate(2024, 3, 20)}});
    // The typed line was inserted straight into the table, so the order's totals have to be
    // calculated again to include it. The subtotals prepared here are 12.5, 12.5 and 7, which make
    // 32 before any tax.
    MDL_COMPRAS::CALCULA_VALOR_PEDIDO_COMPRA(db(), pedidoCompra);
  }
  // The order screen with the order clicked.
  std::unique_ptr<Form_PedidoCompras> pedidosCompra;
  // The screen is kept in a member and so outlives the action that opened it; the returned
  // reference is good until the next call replaces the screen. comPedidoCompra must have run
  // first, since the click looks for the key it stored.
  Form_PedidoCompras& abrirPedidoCompra() {
    pedidosCompra = std::make_unique<Form_PedidoCompras>();
    pedidosCompra->show();
    clicarLinha(achar<QTreeView>(pedidosCompra.get(), "lstv_Pedidos_Compra"), pedidoCompra);
    return *pedidosCompra;
  }
};

std::vector<Falhas::Acao> FalhasDeCompras::linhas() {
  // A row gives its name, the preparation, the action on the screen and a message text, left empty
  // where none is given; some rows of this file add a last step for the audit. The lambdas capture
  // this object, so the rows must not be used after it is destroyed.
  return {
      {"requisições enviadas para cotação", [&] { comRequisicoes(false); }, [&] {
         // The requisitions were prepared as waiting, the state from which this button sends them.
         // The answer is queued before the press because the question comes up while the press is
         // being handled.
         form_Requisicao tela;
         tela.show();
         marcarRequisicoes(tela.requisicoes());
         prompts.responder(Resposta::Sim);
         pressionarNaAba(&tela, "cmd_aprovar_Req");
       },
       QStringLiteral("Requisição(ões) Enviada(s) com Sucesso.")},
      {"requisições canceladas", [&] { comRequisicoes(false); }, [&] {
         // The same waiting requisitions and the same list as in the row above, but with the
         // cancel button, so the two rows differ in the transaction alone.
         form_Requisicao tela;
         tela.show();
         marcarRequisicoes(tela.requisicoes());
         prompts.responder(Resposta::Sim);
         pressionar(&tela, "cmd_cancelar_req");
       },
       QStringLiteral("Requisição(ões) Cancelada(s) com Sucesso.")},
      {"EXCLUIR COTAÇÃO", [&] { comRequisicoes(true); }, [&] {
         // The requisitions are prepared as already sent, because they are ticked in the list of
         // those in quotation. No quotation rows are stored for them here.
         Form_Cotacao tela;
         tela.show();
         marcarRequisicoes(tela.emCotacao());
         prompts.responder(Resposta::Sim);
         pressionar(&tela, "cmd_Excluir_Cotacao");
       },
       {}},
      {"GERAR PEDIDO(S) DE COMPRA(S)",
       [&] {
         comRequisicoes(true);
         // Two suppliers, one with a customer reference: two orders, notes, lines, totals and marks.
         db().executar("UPDATE COMPRAS_REQUISICAO SET Referencia_Cliente = 'OC-1' WHERE ID_REQUISICAO = ?",
                       {requisicoesCompra[0]});
         // Two suppliers times two requisitions give four quotations. Each supplier quotes 12.5
         // twice, 25 in all, and every quotation is marked to become part of an order.
         for (const qint64 fornecedor : {mundo.fornecedor1, mundo.fornecedor2}) {
           for (const qint64 r : requisicoesCompra) {
             db().inserir("COMPRAS_COTACAO", "ID_COTACAO",
                          {{"ID_EMPRESA", mundo.empresa},
                           {"ID_REQUISICAO", r},
                           {"ID_ITEM", mundo.produto1},
                           {"ID_ENTIDADE", fornecedor},
                           {"Quantidade", 5},
                           {"Valor_Original", 2.5},
                           {"Valor_Unitario", 2.5},
                           {"SubTotal", 12.5},
                           {"IPI", 10},
                           {"ICMS", 18},
                           {"Gerar_Pedido", 1}});
           }
         }
       },
       [&] {
         // No answer is queued for this press, unlike the rows that confirm with Sim first.
         Form_Cotacao tela;
         tela.show();
         marcarRequisicoes(tela.emCotacao());
         pressionar(&tela, "cmd_Gerar_Ped");
       },
       QStringLiteral("PEDIDOS GERADOS COM SUCESSO.")},
      // The purchase-order screen's actions on several rows.
      {"linha digitada do pedido de compra com os totais", [&] { comPedidoCompra(); }, [&] {
         // The reference and the member name the same screen: one serves the tab presses, the
         // other the lookups that need a pointer.
         auto& t = abrirPedidoCompra();
         pressionarNaAba(&t, "cmd_NOVO_PedCompra_item");
         teste::digitarItem(achar<QComboBox>(pedidosCompra.get(), "cbo_Item"), mundo.produto2);
         escolherChave(achar<QComboBox>(pedidosCompra.get(), "cbo_Item"), mundo.produto2);
         // The comma is the decimal sign on the screen: 3 at 4,5 are worth 13,50, which comes on
         // top of the 32 of the prepared lines.
         achar(pedidosCompra.get(), "txt_Qtde")->setText("3");
         achar(pedidosCompra.get(), "txt_valor_unitario")->setText("4,5");
         achar(pedidosCompra.get(), "txt_Prazo_Entrega")->setText("20/03/2024");
         pressionarNaAba(&t, "cmd_salvar_Itens");
       },
       {}},
      {"exclusão de linha do pedido de compra com os totais", [&] { comPedidoCompra(); }, [&] {
         auto& t = abrirPedidoCompra();
         auto* linhas = achar<QTreeView>(pedidosCompra.get(), "ListView_Pedido_Compra_Itens");
         // The line's key is read from the list itself, after opening the order has filled it. The
         // first line shown is the one deleted, and the order keeps its other two.
         clicarLinha(linhas, ids(linhas).value(0));
         prompts.responder(Resposta::Sim);
         pressionarNaAba(&t, "cmd_excluir_Itens_Pedido");
       },
       {}},
      {"pedido de compra estornado para cotação", [&] { comPedidoCompra(); }, [&] {
         // This row and the next start from the same kind of order and differ in the button: here
         // the order goes back to quotation, there it is deleted for good. Each prepares an order
         // of its own, as either action uses it up.
         auto& t = abrirPedidoCompra();
         prompts.responder(Resposta::Sim);
         pressionarNaAba(&t, "cmd_EXCLUIR");
       },
       {}},
      {"pedido de compra excluído por definitivo", [&] { comPedidoCompra(); }, [&] {
         auto& t = abrirPedidoCompra();
         prompts.responder(Resposta::Sim);
         pressionarNaAba(&t, "cmd_EXCLUIR_DEF");
       },
       {}},
      {"Requisições Adicionadas", [&] { comRequisicoes(false); }, [&] {
         Form_Cotacao tela;
         tela.show();
         // The waiting requisitions are ticked in the quotation screen's list of pending ones, not
         // in the list of those already in quotation. The message is the same as on the
         // requisition screen.
         marcarRequisicoes(tela.pendentes());
         prompts.responder(Resposta::Sim);
         pressionarNaAba(&tela, "cmd_aprovar_Req");
       },
       QStringLiteral("Requisição(ões) Enviada(s) com Sucesso.")},
  };
}

// The goods receipt's four transactions: the header with its totals, an item
// with its posting and totals, the invoice delete with its give-backs, and
// the item delete (last: its give-back, made without a movement, is told to
// the audit for good).
class FalhasDoRecebimento : public Falhas {
 public:
  std::vector<Acao> linhas() override;

 private:
  // Both are set by comRecebimento: the receipt, and the first of its two items, which the item's
  // delete looks for.
  qint64 recebido = 0, itemRecebido = 0;
  void comRecebimento() {
    // Saved the day before the system date: the screen's actions stamp that
    // date at the clock's time of day, which at any hour comes after.
    const ord::Carimbo c{QDate(2024, 3, 4), QTime(9, 0, 0), QStringLiteral("ana")};
    // The header is stored without a payment term and without totals. The row that makes payables
    // needs a term, so it adds one itself.
    recebido = db().inserir("NOTA_FISCAL_ENTRADA", "ID_NOTA_FISCAL_ENTRADA",
                            {{"ID_EMPRESA", mundo.empresa}, {"ID_ENTIDADE", mundo.fornecedor1},
                             {"NUMERO_NFe", 4711}, {"DATA_EMISSAO", QDate(2024, 3, 1)}});
    // The items go through the module's writer instead of plain inserts, so that the stock has
    // postings for the deletes to give back.
    MDL_RECEBIMENTO::Item i;
    i.idNota = recebido;
    i.idProduto = mundo.produto1;
    i.idDeposito = mundo.deposito1;
    i.quantidade = 10;
    i.valorUnitario = 2.5;
    itemRecebido = MDL_RECEBIMENTO::GRAVAR_ITEM(db(), i, c);
    // The same structure is used again, so the second item keeps the receipt, the warehouse and
    // the price of 2.5 and changes just product and quantity. The items are worth 25 and 10; the
    // second one's key is not kept.
    i.idProduto = mundo.produto2;
    i.quantidade = 4;
    MDL_RECEBIMENTO::GRAVAR_ITEM(db(), i, c);
  }
  // An order of supplier 1 with two lines still to receive.
  qint64 pedidoAReceber = 0;
  void comPedidoAReceber() {
    // The totals are written by hand and must match the lines below: 6 at 10 make 60, 2 at 10 make
    // 20, together 80.
    pedidoAReceber = db().inserir("COMPRAS_PEDIDO", "ID_PEDIDO_COMPRA",
                                  {{"ID_EMPRESA", mundo.empresa}, {"ID_ENTIDADE", mundo.fornecedor1},
                                   {"Total_Produtos", 80.0}, {"Total_Pedido", 80.0}});
    int numero = 0;
    // The counter is raised before use, so the lines are numbered 1 and 2. The supplier is the
    // receipt's own, as the order is to be taken into that receipt.
    for (const auto& [produto, qtd] : {std::pair{mundo.produto1, 6.0}, std::pair{mundo.produto2, 2.0}}) {
      db().inserir("COMPRAS_PEDIDO_ITENS", "ID_PEDIDO_COMPRA_ITEM",
                   {{"ID_PEDIDO_COMPRA", pedidoAReceber}, {"NUM_ITEM", ++numero}, {"ID_EMPRESA", mundo.empresa},
                    {"ID_ITEM", produto}, {"Quantidade", qtd}, {"Valor_Unitario", 10.0}, {"SubTotal", qtd * 10}});
    }
  }
  // The screen on the list of March 2024, with the receipt opened when asked.
  void naTela(Form_RecebimentoMaterial& t, bool abrir) {
    t.show();
    // The list has to start no later than the prepared receipt, which was issued on 1 March. The
    // date takes effect with the update press, so that press must come before any row is looked
    // for.
    achar(&t, "txt_Data_Inicio")->setText(QStringLiteral("01/03/2024"));
    pressionarNaAba(&t, "cmd_atualizar");
    // Rows that add a receipt or delete one from the list stop here. Opening needs the key stored
    // by comRecebimento, so a row that passes true must have run that preparation.
    if (!abrir) return;
    clicarLinha(achar<QTreeView>(&t, "lstv_NFeRecebimento"), recebido);
    duploClique(achar<QTreeView>(&t, "lstv_NFeRecebimento"));
  }
};

std::vector<Falhas::Acao> FalhasDoRecebimento::linhas() {
  return {
      {"cabeçalho do recebimento", [] {}, [&] {
         // The preparation is empty because this action creates the receipt itself, from the new
         // record to the save.
         Form_RecebimentoMaterial t;
         naTela(t, false);
         pressionarNaAba(&t, "cmd_NovoRegistro");
         // The supplier arrives as a search result addressed to this screen, after the new record
         // is opened so that it lands in that record.
         doDialogo("Form_RecebimentoMaterial", mundo.fornecedor1);
         achar(&t, "txt_NNF")->setText(QStringLiteral("88"));
         achar(&t, "txt_DataEmissao")->setText(QStringLiteral("01/03/2024"));
         // An NF-e access key has 44 digits, so a digit is repeated to the full length.
         achar(&t, "txt_Chave_NFe")->setText(QString(44, QLatin1Char('1')));
         achar(&t, "txt_ValorFrete")->setText(QStringLiteral("15,00"));
         pressionarNaAba(&t, "cmd_SalvarNFRecebimento");
       },
       QStringLiteral("Salvo com Sucesso")},
      {"item do recebimento", [&] { comRecebimento(); }, [&] {
         Form_RecebimentoMaterial t;
         naTela(t, true);
         pressionarNaAba(&t, "cmd_AdicionarItemManual");
         // The product comes from the item search, not from typing, and is delivered once the
         // manual item has been opened. The warehouse, quantity and price are then filled in: 3 at
         // 7,25 make 21,75.
         ord::Pesquisa::entregar(ord::Pesquisa::Dialogo::Item, QStringLiteral("Form_RecebimentoMaterial"),
                                 mundo.produto2);
         escolherChave(achar<QComboBox>(&t, "cbo_deposito_prod"), mundo.deposito1);
         achar(&t, "txt_Quantidade")->setText(QStringLiteral("3"));
         achar(&t, "txt_ValorUnitario")->setText(QStringLiteral("7,25"));
         pressionarNaAba(&t, "cmd_SalvarItem");
       },
       {}},
      {"exclusão do recebimento", [&] { comRecebimento(); }, [&] {
         Form_RecebimentoMaterial t;
         naTela(t, false);
         // The receipt is selected in the list and not opened: this delete works from the list and
         // takes both items with it, 10 of the first product and 4 of the second.
         selecionar(achar<QTreeView>(&t, "lstv_NFeRecebimento"), recebido);
         prompts.responder(Resposta::Sim);
         pressionarNaAba(&t, "cmd_ExcluirNFe");
       },
       {}},
      {"exclusão do item do recebimento", [&] { comRecebimento(); }, [&] {
         Form_RecebimentoMaterial t;
         naTela(t, true);
         // This is the item of 10 units of the first product. Taking it out lowers warehouse 1 by
         // 10 with no movement recorded, hence the -10 the audit is told to accept after the
         // action. The figure must follow the quantity set in comRecebimento.
         selecionar(achar<QTreeView>(&t, "Lstv_Produtos_NFe"), itemRecebido);
         prompts.responder(Resposta::Sim);
         pressionarNaAba(&t, "cmd_excluir_item");
       },
       {},
       [&] { auditoria.aceitarSemMovimento(mundo.deposito1, mundo.produto1, -10); }},
      // The receipt's payables, from the stored supplier and payment term.
      {"títulos do recebimento", [&] {
         comRecebimento();
         // The term is stored before the screen opens the receipt, so the action finds it there
         // and has nothing to type.
         db().executar("UPDATE NOTA_FISCAL_ENTRADA SET ID_FORMA_PGTO = ? WHERE ID_NOTA_FISCAL_ENTRADA = ?",
                       {mundo.prazo, recebido});
       },
       [&] {
         Form_RecebimentoMaterial t;
         naTela(t, true);
         pressionarNaAba(&t, "cmd_gerar_financeiro");
       },
       QStringLiteral("Titulos Gerados com Exito")},
      // An order's open lines taken into the receipt, all at once and one by one.
      {"itens do pedido no recebimento, todos", [&] { comRecebimento(); comPedidoAReceber(); }, [&] {
         Form_RecebimentoMaterial t;
         naTela(t, true);
         // The combo of orders is loaded again before the choice, so that the order just prepared
         // is among its entries.
         t.abaItens().CARREGA_COMBO_PEDIDOS();
         escolherChave(achar<QComboBox>(&t, "cbo_PedidoCompra"), pedidoAReceber);
         // A single Sim accepts all the open lines together.
         prompts.responder(Resposta::Sim);
         pressionarNaAba(&t, "cmd_ConfirmaPedidoCompra");
       },
       {}},
      {"itens do pedido no recebimento, um a um", [&] { comRecebimento(); comPedidoAReceber(); }, [&] {
         Form_RecebimentoMaterial t;
         naTela(t, true);
         t.abaItens().CARREGA_COMBO_PEDIDOS();
         escolherChave(achar<QComboBox>(&t, "cbo_PedidoCompra"), pedidoAReceber);
         // The first answer refuses taking everything at once; the two that follow accept the
         // lines one by one. There must be one Sim for each line of comPedidoAReceber, so a third
         // line there would need a further answer here.
         for (Resposta r : {Resposta::Nao, Resposta::Sim, Resposta::Sim}) prompts.responder(r);
         pressionarNaAba(&t, "cmd_ConfirmaPedidoCompra");
       },
       {}},
      // 4 of the first product from warehouse 1 to warehouse 2: both balances or neither.
      {"transferência entre depósitos", [] {}, [&] {
         Form_EstoqueMovimentacaoDepositos t;
         t.show();
         // Both warehouses are chosen before the item is clicked, because the list on the left
         // shows what the origin holds.
         escolherChave(achar<QComboBox>(&t, "cbo_deposito_1_origem"), mundo.deposito1);
         escolherChave(achar<QComboBox>(&t, "cbo_deposito_2_destino"), mundo.deposito2);
         // The rows of this list go by the key of the balance, not of the product, so that key is
         // looked up from the warehouse and the item.
         clicarLinha(achar<QTreeView>(&t, "ListV_Item_Deposito_Orig"),
                     db().escalar("SELECT ID_ESTOQUE_DEPOSITO_PROD FROM ESTOQUE_DEPOSITOS_PROD "
                                  "WHERE ID_ESTOQUE_DEPOSITO = ? AND ID_ITEM = ?",
                                  {mundo.deposito1, mundo.produto1})
                         .toLongLong());
         achar(&t, "txt_qtd_movimento")->setText(QStringLiteral("4"));
         // Two confirmations are queued, as the transfer asks twice before it is done.
         prompts.responder(Resposta::Sim);
         prompts.responder(Resposta::Sim);
         pressionarNaAba(&t, "cmd_Direita");
       },
       QStringLiteral("ENVIADO"),
       [&] {
         // The transfer changes the balances without a movement record, so the audit is told of
         // both sides. The two figures cancel out, -4 and +4, and must follow the quantity typed
         // above.
         auditoria.aceitarSemMovimento(mundo.deposito1, mundo.produto1, -4);
         auditoria.aceitarSemMovimento(mundo.deposito2, mundo.produto1, 4);
       }},
  };
}

// Each table is registered with its own class, so the receipt's rows share no members with those
// of purchasing.
ORDANIX_LINHAS_DE_FALHA(compras, FalhasDeCompras);
ORDANIX_LINHAS_DE_FALHA(recebimento, FalhasDoRecebimento);

}  // namespace

}  // namespace teste
