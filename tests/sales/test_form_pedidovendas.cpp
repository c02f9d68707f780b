// The order screen driven as the user does: a new order saved and opened for
// its first item, the client's payment terms proposed, the item frame's
// subtotal and delivered quantity, ADICIONAR over an open item, the default
// date range, deletion with the planning and invoiced guards; and both
// document screens through the document script.
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolButton>
#include <QTest>
#include <QTreeView>

#include <functional>

#include "foundation/mdl_globais.h"
#include "invoicing/mdl_nf_efeitos.h"
#include "lookups/pesquisa.h"
#include "platform/escuta_banco.h"
#include "sales/apoio_vendas.h"
#include "sales/form_listaprecos.h"
#include "sales/form_pedidovendas.h"
#include "sales/form_pedidovendas_cabecalho.h"
#include "sales/form_pedidovendas_itens.h"
#include "sales/mdl_pedido_venda.h"
#include "support/roteiro_documento.h"
#include "support/combo_digitada.h"

namespace test_form_pedidovendas {

namespace {

using C = ord::ControleCadastro;

// Each test drives one live order screen held in tela, with widgets found by object name, on top
// of the data helpers inherited from teste::ComVendas. The screen does not exist until abrir() is
// called, so rows a test wants shown at load are inserted before that call.
class TelaPedido : public teste::ComVendas {
 protected:
  // The screen is destroyed first, so none of its widgets outlives what the base fixture tears
  // down.
  void TearDown() override {
    tela.reset();
    teste::ComVendas::TearDown();
  }
  Form_PedidoVendas& abrir() {
    tela = std::make_unique<Form_PedidoVendas>();
    // The clock has to be set before Form_Load, which works out the default range: 20 March 2024
    // gives a start of 01/02/2024. The end of the range and a new order's date do not follow this
    // clock; both read 05/03/2024.
    tela->definirRelogio([] { return QDate(2024, 3, 20); });
    tela->Form_Load();
    tela->show();
    return *tela;
  }
  QLineEdit* caixa(const char* nome) { return achar(tela.get(), nome); }
  QComboBox* combo(const char* nome) { return achar<QComboBox>(tela.get(), nome); }
  QTreeView* lista(const char* nome) { return achar<QTreeView>(tela.get(), nome); }
  // Null until abrir(), so caixa(), combo() and lista() are of use only after it.
  std::unique_ptr<Form_PedidoVendas> tela;
};

TEST_P(TelaPedido, NovoPedidoSalvaComOsPrazosDoClienteEAbreOQuadroDoItem) {
  // The client carries these terms while a second set exists beside them, so the later check on
  // cbo_FormaPagamento shows the client's own terms being proposed and not merely the only ones
  // available.
  const qint64 prazo = formaPgto("30/60 dias");
  formaPgto("À vista");
  const qint64 cliente = participante("Metalúrgica d'Oeste", "12345678000195", prazo);
  auto& t = abrir();
  pressionar(&t, "cmd_NovoRegistro");
  ASSERT_TRUE(t.pedidos().quadroAberto());
  // The 5th, although the screen's clock stands at the 20th: the date proposed for an order does
  // not come from the workstation's clock.
  EXPECT_EQ(caixa("txt_DataPedido")->text(), "05/03/2024");
  EXPECT_EQ(linhasDe(lista("LstV_PedidoVendasItens")), 0);

  pressionar(&t, "cmd_SalvarPedidoVendas");
  // Without a client the save stops at one message and writes nothing. The header therefore has no
  // id yet, which is what the attempt to add an item runs into next.
  EXPECT_EQ(prompts.textos(), QStringList{"Selecione um Cliente"});
  EXPECT_EQ(db().escalar("SELECT COUNT(*) FROM PEDIDO_VENDA").toInt(), 0);
  // Adding an item before the header is saved is refused.
  prompts.limpar();
  pressionar(&t, "cmd_AdicionarItens");
  EXPECT_EQ(prompts.textos(), QStringList{"Pedido de Venda não Encontrado. Salve primeiramente o Cabeçalho"});

  prompts.limpar();
  // Stands in for the user picking a client in the search dialog. The string names the receiver:
  // this one fills the order header, while "Form_PedidoVendas_Pesquisa" in the date test filters
  // the order list.
  ASSERT_TRUE(ord::Pesquisa::entregar(ord::Pesquisa::Dialogo::Entidade, "Form_PedidoVendas", cliente));
  EXPECT_EQ(caixa("txt_Entidade")->text(), "Metalúrgica d'Oeste - 12.345.678/0001-95");
  EXPECT_EQ(combo("cbo_FormaPagamento")->currentText(), "30/60 dias");
  escolher(combo("cbo_TipoFrete"), "CIF - por conta do Fornecedor");
  pressionar(&t, "cmd_SalvarPedidoVendas");
  EXPECT_EQ(prompts.textos(), QStringList{"Salvo com Sucesso"});
  const auto p = db().primeira("SELECT * FROM PEDIDO_VENDA");
  ASSERT_TRUE(p);
  const qint64 id = p->inteiro("ID_PEDIDO_VENDA");
  // Company 7 is the one the screen works for here; the date test relies on the same number when
  // it expects an order of company 8 to stay out of the list.
  EXPECT_EQ(p->inteiro("ID_EMPRESA"), 7);
  EXPECT_EQ(p->inteiro("ID_ENTIDADE"), cliente);
  EXPECT_EQ(p->inteiro("ID_FORMA_PGTO"), prazo);
  EXPECT_EQ(p->texto("Tipo_Frete"), "CIF - por conta do Fornecedor");
  EXPECT_EQ(p->data("Data_Pedido"), QDate(2024, 3, 5));
  // No carrier was chosen, and the field reads as 0.
  EXPECT_EQ(p->inteiro("ID_ENTIDADE_TRANSP"), 0);
  EXPECT_EQ(caixa("txt_NumeroPedido")->text(), QString::number(id));
  EXPECT_EQ(caixa("txt_ValorTotalPedido")->text(), "0,00");
  EXPECT_TRUE(t.itens().quadroAberto()) << "ready for the first item";

  // The first item, typed and saved without leaving the last box: the
  // subtotal written is the one the boxes give.
  const qint64 un = db().inserir("UNIDADES", "ID_Unidade", {{"Unidade", "PC"}});
  const qint64 ncm = db().escalar("SELECT ID_NCM FROM NCM WHERE NCM = '01012100'").toLongLong();
  item("Parafuso", "P1", un, ncm);
  // The unit and the product were inserted after the first load, so the screen is loaded again and
  // the saved order reopened before the item is typed.
  t.Form_Load();
  t.pedidos().editar(id);
  pressionar(&t, "cmd_AdicionarItens");
  // The product boxes stay empty until something is typed, so the text goes in first to bring up
  // the entries and only then can one be chosen. Choosing by code also fills the description, unit
  // and NCM.
  teste::digitar(combo("cbo_Produtos_Codigo"), "P1");
  escolher(combo("cbo_Produtos_Codigo"), "P1");
  EXPECT_EQ(combo("cbo_Produtos")->currentText(), "Parafuso");
  EXPECT_EQ(combo("cbo_Unidade")->currentText(), "PC");
  EXPECT_EQ(combo("cbo_NCM")->currentText(), "01012100");
  caixa("txt_Quantidade")->setText("2");
  caixa("txt_ValorUnitario")->setText("10,50");
  // With 2 pieces at 10,50 and freight of 5, the subtotal is 2 × 10,50 + 5 = 26,00. The focus
  // never leaves this box before the save, so the save cannot count on a focus change to have
  // computed it.
  caixa("txt_vl_Frete")->setText("5");
  prompts.limpar();
  int leiturasDoPedido = 0;
  // The listener is installed just before the save so that only the save's own commands are
  // counted. Matching by prefix lets a locking clause follow the text, and both forms feed one
  // counter, so the same total of 1 holds on both engines.
  ord::escutarComandos([&](const QString& sql, const ord::Params&, bool) {
    // The save's guard of the order (TRAVA_PEDIDO's lock, or the read of its state).
    if (sql.startsWith(QStringLiteral("SELECT ID_PEDIDO_VENDA FROM PEDIDO_VENDA WHERE ID_PEDIDO_VENDA = ?")) ||
        sql.startsWith(QStringLiteral("SELECT EXCLUIDO, CANCELADO, ENCERRADO FROM PEDIDO_VENDA WHERE"))) {
      ++leiturasDoPedido;
    }
  });
  pressionar(&t, "cmd_SalvarItem");
  // The listener holds a reference to the local counter, so it is removed before the test goes on
  // and well before that variable goes out of scope.
  ord::escutarComandos({});
  EXPECT_EQ(prompts.textos(), QStringList());
  // The order row is read once by the save, to see it live, and locked by
  // that read (PostgreSQL; SQLite's writing transaction holds the whole
  // database), not again by the totals.
  EXPECT_EQ(leiturasDoPedido, 1);
  const auto i = db().primeira("SELECT * FROM PEDIDO_VENDA_ITENS WHERE ID_PEDIDO_VENDA = ?", {id});
  ASSERT_TRUE(i);
  // Exact equality is fine here: 10.5 and 26 have exact binary forms, so no rounding enters the
  // sum.
  EXPECT_EQ(i->numero("Valor_SubTotal"), 26.0);
  EXPECT_EQ(i->inteiro("NUM_ITEM"), 1);
  EXPECT_EQ(i->inteiro("ID_Unidade"), un);
  EXPECT_EQ(i->inteiro("ID_NCM"), ncm);
  EXPECT_EQ(i->numero("Quantidade_Entregue"), 0.0);
  EXPECT_EQ(caixa("txt_ValorTotalPedido")->text(), "26,00") << "the header shows the new totals";
  // Nothing has been delivered yet, so the amount still to invoice equals the whole total.
  EXPECT_EQ(caixa("txt_ValorAFaturar")->text(), "26,00");
  EXPECT_EQ(coluna(lista("LstV_PedidoVendasItens"), 6), QStringList{"26,00"});

  // The header saved again updates the same row.
  pressionar(&t, "cmd_FecharAdicionarItem");
  pressionar(&t, "cmd_SalvarPedidoVendas");
  EXPECT_EQ(db().escalar("SELECT COUNT(*) FROM PEDIDO_VENDA").toInt(), 1);
  // Saving the header must leave the totals the items produced; a save that wrote the header's
  // initial zero back would show 0 here.
  EXPECT_EQ(numero("SELECT Valor_Total_Pedido FROM PEDIDO_VENDA"), 26.0);
}

TEST_P(TelaPedido, ItemRecusaDataENumeroRuinsDizendoOCampo) {
  const qint64 p = pedido();
  item("Parafuso", "P1");
  auto& t = abrir();
  t.pedidos().editar(p);
  pressionar(&t, "cmd_AdicionarItens");
  // CONFIRMAR on an empty frame stops at the missing product, before the other boxes are looked
  // at.
  pressionar(&t, "cmd_SalvarItem");
  EXPECT_EQ(prompts.textos(), QStringList{"Selecione um Item"});
  // With a product chosen the save gets past the "Selecione um Item" check, so each bad value
  // below is what stops it.
  teste::digitar(combo("cbo_Produtos"), "Parafuso");
  escolher(combo("cbo_Produtos"), "Parafuso");
  // Each row holds a box, a bad text and the part of the message that identifies the field.
  // 31/02/2024 has the right shape but is no calendar day, and 1,2,3 has digits and commas yet is
  // not one number.
  for (const auto& [caixaRuim, texto, esperado] :
       std::vector<std::tuple<const char*, const char*, QString>>{
           {"txt_PrazoEntrega", "31/02/2024", "Adicione uma data do tipo DD/MM/AAAA no Prazo de Entrega."},
           {"txt_ICMS", "dezoito", "\"% ICMS\""},
           {"txt_qtd_entregue", "1,2,3", "\"Qtd. Entregue\""}}) {
    SCOPED_TRACE(caixaRuim);
    prompts.limpar();
    caixa(caixaRuim)->setText(texto);
    pressionar(&t, "cmd_SalvarItem");
    // An assertion rather than an expectation, because the next line reads the first prompt and
    // would index an empty list if none had appeared.
    ASSERT_EQ(prompts.textos().size(), 1);
    EXPECT_TRUE(prompts.textos()[0].contains(esperado)) << prompts.textos()[0].toStdString();
    EXPECT_EQ(db().escalar("SELECT COUNT(*) FROM PEDIDO_VENDA_ITENS").toInt(), 0);
    // The box is made valid again so that the next pass has a single bad field. The delivered
    // quantity goes back to 0, the others to empty.
    caixa(caixaRuim)->setText(QString::fromLatin1(caixaRuim) == "txt_qtd_entregue" ? "0" : "");
  }
}

TEST_P(TelaPedido, EntregueIntocadoGuardaOQueOFaturamentoGravouNoMeio) {
  const qint64 p = pedido();
  const qint64 produto = item("Parafuso", "P1");
  // Ten pieces at 1,00 with 2 delivered; at that price the invoiced total of the order equals the
  // delivered quantity, which makes both easy to follow.
  const qint64 i = itemPedido(p, 1, {.quantidade = 10.0, .entregue = 2.0, .unitario = 1.0, .subTotal = 10.0,
                                     .produto = produto});
  auto& t = abrir();
  t.pedidos().editar(p);
  // The row is made current by its id first, since the double click then acts on the list's
  // current row.
  clicarLinha(lista("LstV_PedidoVendasItens"), i);
  duploClique(lista("LstV_PedidoVendasItens"));
  ASSERT_TRUE(t.itens().quadroAberto());
  EXPECT_EQ(caixa("txt_qtd_entregue")->text(), "2");
  // Invoicing, on another workstation, delivers 5 more while the frame is open.
  bancoTeste().outraConexao()->executar(
      "UPDATE PEDIDO_VENDA_ITENS SET Quantidade_Entregue = Quantidade_Entregue + 5 WHERE ID_PEDIDO_VENDA_ITEM = ?", {i});
  // Only the note is changed. The delivered box still shows the 2 read on opening, so a save that
  // wrote all boxes back would undo the other workstation's 5.
  achar<QPlainTextEdit>(tela.get(), "txt_Obs")->setPlainText("observação");
  pressionar(&t, "cmd_SalvarItem");
  // 2 + 5 = 7 survives the save, and the order's invoiced total is worked out from that stored 7
  // at 1,00 each, not from the 2 on the screen.
  EXPECT_EQ(numero("SELECT Quantidade_Entregue FROM PEDIDO_VENDA_ITENS WHERE ID_PEDIDO_VENDA_ITEM = ?", {i}), 7.0);
  EXPECT_EQ(numero("SELECT Valor_Total_Faturado FROM PEDIDO_VENDA WHERE ID_PEDIDO_VENDA = ?", {p}), 7.0);

  // A box the user changed is written.
  pressionar(&t, "cmd_FecharAdicionarItem");
  clicarLinha(lista("LstV_PedidoVendasItens"), i);
  duploClique(lista("LstV_PedidoVendasItens"));
  // Reopening reads the row afresh, so the box now shows 7. Typing 3 differs from what was loaded,
  // which is what makes the save write it.
  EXPECT_EQ(caixa("txt_qtd_entregue")->text(), "7");
  caixa("txt_qtd_entregue")->setText("3");
  pressionar(&t, "cmd_SalvarItem");
  EXPECT_EQ(numero("SELECT Quantidade_Entregue FROM PEDIDO_VENDA_ITENS WHERE ID_PEDIDO_VENDA_ITEM = ?", {i}), 3.0);
}

TEST_P(TelaPedido, DatasPadraoDoPrimeiroDoMesAnteriorAteADataDoServidor) {
  struct Caso {
    QDate hoje;
    const char* inicio;
  };
  // Two awkward starts: 31 March, whose day number does not exist in February, must still give
  // 01/02/2024, and a day in January must step back into December of the previous year.
  for (const Caso& c : {Caso{QDate(2024, 3, 31), "01/02/2024"}, Caso{QDate(2024, 1, 10), "01/12/2023"}}) {
    // A screen of its own for each case, apart from tela, so its boxes are looked up through &t.
    // It dies at the end of the pass, before the case its clock refers to.
    Form_PedidoVendas t;
    t.definirRelogio([&] { return c.hoje; });
    t.Form_Load();
    EXPECT_EQ(achar(&t, "txt_DataInicial")->text(), c.inicio);
    // The end date is the same in both cases although the clocks differ by more than two months.
    EXPECT_EQ(achar(&t, "txt_DataFinal")->text(), "05/03/2024");
  }
  // The range and the client filter the list; a box that is no date lists every date.
  const qint64 a = participante("A", "11111111000191");
  // One row for each reason to be in or out: 15 January falls before the range, 10 February and 1
  // March fall inside it for two clients, the next belongs to company 8, and the last is marked
  // deleted.
  const qint64 fora = pedido(a, 7, QDate(2024, 1, 15));
  const qint64 dentro = pedido(a, 7, QDate(2024, 2, 10));
  const qint64 outro = pedido(participante("B", "22222222000191"), 7, QDate(2024, 3, 1));
  pedido(a, 8, QDate(2024, 3, 1));
  db().executar("UPDATE PEDIDO_VENDA SET EXCLUIDO = 1 WHERE ID_PEDIDO_VENDA = ?", {pedido(a)});
  auto& t = abrir();
  auto* pedidos = lista("ListV_Pedido");
  // With the clock at 20 March the range runs from 01/02 to 05/03/2024. The rows come newest
  // first.
  EXPECT_EQ(ids(pedidos), (QList<qint64>{outro, dentro}));
  // Delivering a client to the list's filter refreshes the list by itself; no button is pressed
  // before the next check.
  ord::Pesquisa::entregar(ord::Pesquisa::Dialogo::Entidade, "Form_PedidoVendas_Pesquisa", a);
  EXPECT_EQ(caixa("cbo_SelecionaCliente")->text(), "A - 11.111.111/0001-91");
  EXPECT_EQ(ids(pedidos), QList<qint64>{dentro});
  // A text that is no date lifts the range instead of raising an error, so after the refresh the
  // January order of the same client appears too.
  caixa("txt_DataInicial")->setText("ontem");
  pressionar(&t, "cmd_AtualizaList");
  EXPECT_EQ(ids(pedidos), (QList<qint64>{dentro, fora}));
  // Clearing the client box filters again at once. The order of company 8 and the deleted one stay
  // out even with no client and no date range.
  caixa("cbo_SelecionaCliente")->clear();
  EXPECT_EQ(ids(pedidos), (QList<qint64>{outro, dentro, fora}));
}

TEST_P(TelaPedido, ExclusaoRecusadaPeloPcpEFalhaNosItensDeixaOPedidoVivo) {
  // Two live planned items and one planned but deleted: the guard counts the deleted row too,
  // hence the 3 in its message.
  const qint64 p = pedido();
  itemPedido(p, 1, {.pcp = 1});
  itemPedido(p, 2, {.pcp = 1});
  itemPedido(p, 2, {.excluido = 1, .pcp = 1});
  const qint64 livre = pedido();
  // This row is already deleted before the order is; it later shows that deleting an order marks
  // its items without regard to their state.
  const qint64 apagado = itemPedido(livre, 1, {.excluido = 1});
  itemPedido(livre, 1, {});
  auto& t = abrir();
  auto* pedidos = lista("ListV_Pedido");
  selecionar(pedidos, p);
  // No answer is prepared because the planning guard speaks before the confirmation question is
  // ever asked.
  pressionar(&t, "cmd_Excluir_Pedido");
  EXPECT_EQ(prompts.textos(), QStringList{"3 - Item(s) já foi/foram adicionado(s) ao PCP\nConsulte PCP."});
  EXPECT_EQ(db().escalar("SELECT EXCLUIDO FROM PEDIDO_VENDA WHERE ID_PEDIDO_VENDA = ?", {p}).toInt(), 0);

  // The items' update fails: the order stays live with its items.
  prompts.limpar();
  // Makes the database itself reject updates of the item rows through a trigger, later dropped by
  // name. PostgreSQL's DROP TRIGGER also needs the table, while SQLite's takes the name alone,
  // hence the suffix added there.
  recusar("PEDIDO_VENDA_ITENS", "UPDATE");
  selecionar(pedidos, livre);
  // The answer has to be in place before the press, since the question is raised and answered
  // while the button's handler runs.
  prompts.responder(ord::Resposta::Sim);
  pressionar(&t, "cmd_Excluir_Pedido");
  // The question comes first and the database's error second. The order must still read as live
  // afterwards: marking it and marking its items succeed or fail together.
  ASSERT_EQ(prompts.textos().size(), 2);
  EXPECT_EQ(prompts.textos()[0],
            QStringLiteral("Pedido Número: %1\n\nAtenção!! Deseja realmente Excluir esse Pedido ?").arg(livre));
  EXPECT_TRUE(prompts.textos()[1].contains("gravação recusada no teste"));
  EXPECT_EQ(db().escalar("SELECT EXCLUIDO FROM PEDIDO_VENDA WHERE ID_PEDIDO_VENDA = ?", {livre}).toInt(), 0);
  EXPECT_TRUE(ids(pedidos).contains(livre));

  // Without the failure the order and every item row, deleted ones again, are marked.
  db().executar("DROP TRIGGER RECUSA_TESTE" +
                QString(db().motor() == ord::Motor::PostgreSQL ? " ON PEDIDO_VENDA_ITENS" : ""));
  prompts.limpar();
  selecionar(pedidos, livre);
  prompts.responder(ord::Resposta::Sim);
  pressionar(&t, "cmd_Excluir_Pedido");
  EXPECT_EQ(prompts.textos().size(), 1);
  EXPECT_EQ(db().escalar("SELECT EXCLUIDO FROM PEDIDO_VENDA WHERE ID_PEDIDO_VENDA = ?", {livre}).toInt(), 1);
  // Both rows count: the live one and the one deleted beforehand. The user stamp shows that this
  // delete touched them, which EXCLUIDO alone could not show for the second.
  EXPECT_EQ(db().escalar("SELECT COUNT(*) FROM PEDIDO_VENDA_ITENS WHERE ID_PEDIDO_VENDA = ? AND EXCLUIDO = 1 "
                         "AND USUARIO_ULT_ALT = 'ana'",
                         {livre})
                .toInt(),
            2);
  EXPECT_EQ(db().escalar("SELECT USUARIO_ULT_ALT FROM PEDIDO_VENDA_ITENS WHERE ID_PEDIDO_VENDA_ITEM = ?", {apagado})
                .toString(),
            "ana");
  EXPECT_FALSE(ids(pedidos).contains(livre));
  EXPECT_EQ(caixa("txt_TT_vl_pedido_Venda")->text(), "0,00");
}

TEST_P(TelaPedido, ItemPlanejadoNaoSaiEBaixaManualNomeiaOItemSelecionado) {
  const qint64 p = pedido();
  // Ten ordered and 4 delivered leave 6 open, and that is the amount the manual write-off must
  // record.
  const qint64 planejado = itemPedido(p, 1, {.quantidade = 10.0, .entregue = 4.0, .pcp = 1});
  const qint64 outro = itemPedido(p, 2, {.quantidade = 5.0});
  auto& t = abrir();
  t.pedidos().editar(p);
  auto* itens = lista("LstV_PedidoVendasItens");
  // Planning blocks the deletion of the line but not its manual write-off, which the same line
  // goes through next.
  selecionar(itens, planejado);
  pressionar(&t, "cmd_excluir_pedido_item");
  EXPECT_EQ(prompts.textos(), QStringList{"Item já Adicionado ao PCP. Ação de Exclusão não permitida."});
  prompts.limpar();
  selecionar(itens, planejado);
  prompts.responder(ord::Resposta::Sim);
  pressionar(&t, "cmd_baixa_manual");
  EXPECT_EQ(prompts.textos(), QStringList{"Item Número: 1\n\nAtenção!! Deseja realmente baixar esse Item ?"});
  // The write-off stores the remainder, 10 − 4 = 6, and leaves the delivered quantity out of it.
  EXPECT_EQ(numero("SELECT Baixado_Manualmente FROM PEDIDO_VENDA_ITENS WHERE ID_PEDIDO_VENDA_ITEM = ?", {planejado}),
            6.0);
  // "A Entregar" of the order page against "Qt. A Faturar" of the list page.
  EXPECT_EQ(coluna(itens, 8), (QStringList{"0", "5"}));
  // The two pages count differently: the order page takes the write-off into account, 10 − 4 − 6 =
  // 0, while the list page shows 10 − 4 = 6. The untouched line gives 5 on both.
  clicarLinha(lista("ListV_Pedido"), p);
  EXPECT_EQ(coluna(lista("ListV_PedidoItens"), 6), (QStringList{"6", "5"}));
  EXPECT_EQ(numero("SELECT Baixado_Manualmente FROM PEDIDO_VENDA_ITENS WHERE ID_PEDIDO_VENDA_ITEM = ?", {outro}), 0.0);
}

// An order of 10 with 5 invoiced: neither the order nor its line is deleted
// (before the question, and again inside the delete, where an invoice cannot
// deliver meanwhile); once the invoice is cancelled and gives the 5 back, the
// order goes. A No or a refusal keeps what was typed in the header.
TEST_P(TelaPedido, PedidoOuLinhaFaturadosNaoSaem) {
  const qint64 p = pedido();
  // A stored freight text to tell apart later from one that is typed but not saved.
  db().executar("UPDATE PEDIDO_VENDA SET Tipo_Frete = 'CIF' WHERE ID_PEDIDO_VENDA = ?", {p});
  const qint64 produto = item("Parafuso", "P1");
  // The invoiced line and a free one share the order, so the tests can tell a refusal of the whole
  // order from a refusal of one line.
  const qint64 faturada = itemPedido(p, 1, {.quantidade = 10.0, .entregue = 5.0, .produto = produto});
  const qint64 livre = itemPedido(p, 2, {.quantidade = 3.0, .produto = produto});
  // The invoice's item that delivered the 5, from warehouse "Central".
  const qint64 empresa = db().inserir("EMPRESAS", "ID_EMPRESA", {{"ID_ENTIDADE", 0}});
  const qint64 nota =
      db().inserir("NOTA_FISCAL_SAIDA", "ID_NOTA_FISCAL_SAIDA", {{"ID_EMPRESA", empresa}, {"NUMERO_NFe", 1}});
  const qint64 dep = db().inserir("ESTOQUE_DEPOSITOS", "ID_ESTOQUE_DEPOSITO", {{"Nome_Deposito", "Central"}});
  // ID_PEDIDO_VENDA_ITEM ties the invoice's item to the order line; it is the link by which the
  // reversal at the end gives the 5 back.
  db().inserir("NOTA_FISCAL_SAIDA_ITENS", "ID_NOTA_FISCAL_SAIDA_ITEM",
               {{"ID_NOTA_FISCAL_SAIDA", nota}, {"ID_ITEM", produto}, {"ID_ESTOQUE_DEPOSITO", dep},
                {"ID_PEDIDO_VENDA_ITEM", faturada}, {"QUANTIDADE", 5}});
  const QString pedidoFaturado =
      QStringLiteral("Pedido Número: %1\n\nItem(s) 1 já faturado(s). Ação de Exclusão não permitida.").arg(p);
  const QString itemFaturado = QStringLiteral("Item 1 já Faturado (Qtd. Entregue: 5). Ação de Exclusão não permitida.");
  // Table and key names are put into the text because SQL parameters cannot stand for identifiers;
  // the id itself is bound.
  const auto excluido = [&](const char* tabela, const char* chave, qint64 id) {
    return db().escalar(QStringLiteral("SELECT EXCLUIDO FROM %1 WHERE %2 = ?").arg(tabela, chave), {id}).toInt();
  };
  // Refused by the button before any question, and by the delete itself.
  const auto recusado = [&](QAbstractItemView* l, qint64 id, const std::function<void()>& botao,
                            const std::function<bool()>& excluir, const QString& texto) {
    // A Yes is ready in both halves, so a question asked by mistake would be answered and show up
    // as an extra prompt or a deleted row. The second half calls the delete directly, bypassing
    // the button's own check, and must meet the same refusal.
    prompts.limpar();
    selecionar(l, id);
    prompts.responder(ord::Resposta::Sim);
    botao();
    EXPECT_EQ(prompts.textos(), QStringList{texto});
    prompts.limpar();
    selecionar(l, id);
    EXPECT_FALSE(excluir()) << "refused inside the delete too";
    EXPECT_EQ(prompts.textos(), QStringList{texto});
  };
  auto& t = abrir();
  auto* pedidos = lista("ListV_Pedido");

  recusado(pedidos, p, [&] { pressionar(&t, "cmd_Excluir_Pedido"); }, [&] { return t.cabecalho().EXCLUIR_PEDIDO_VENDA(); },
           pedidoFaturado);
  // The free line stays live as well: one invoiced line holds back the whole order, not just
  // itself.
  EXPECT_EQ(excluido("PEDIDO_VENDA", "ID_PEDIDO_VENDA", p), 0);
  EXPECT_EQ(excluido("PEDIDO_VENDA_ITENS", "ID_PEDIDO_VENDA_ITEM", livre), 0);

  // On the order page, with a freight text typed and not saved.
  t.pedidos().editar(p);
  ASSERT_EQ(combo("cbo_TipoFrete")->currentText(), "CIF");
  // An unsaved text serves as a marker: if a step reloads the header, the stored "CIF" replaces
  // it.
  combo("cbo_TipoFrete")->setEditText("FOB digitado");
  auto* itens = lista("LstV_PedidoVendasItens");
  recusado(itens, faturada, [&] { pressionar(&t, "cmd_excluir_pedido_item"); },
           [&] { return t.linhas().EXCLUIR_PEDIDO_VENDA_ITEM(); }, itemFaturado);
  EXPECT_EQ(excluido("PEDIDO_VENDA_ITENS", "ID_PEDIDO_VENDA_ITEM", faturada), 0);
  EXPECT_EQ(combo("cbo_TipoFrete")->currentText(), "FOB digitado") << "a refusal reloads nothing";
  // The line with nothing invoiced: No keeps everything, Yes deletes it and shows the header as stored.
  prompts.limpar();
  selecionar(itens, livre);
  prompts.responder(ord::Resposta::Nao);
  pressionar(&t, "cmd_excluir_pedido_item");
  EXPECT_EQ(prompts.textos(),
            QStringList{"Pedido Número: 2\n\nAtenção!! Deseja realmente Excluir esse Item de Pedido?"});
  EXPECT_EQ(combo("cbo_TipoFrete")->currentText(), "FOB digitado") << "No reloads nothing";
  selecionar(itens, livre);
  prompts.responder(ord::Resposta::Sim);
  pressionar(&t, "cmd_excluir_pedido_item");
  EXPECT_EQ(excluido("PEDIDO_VENDA_ITENS", "ID_PEDIDO_VENDA_ITEM", livre), 1);
  EXPECT_EQ(combo("cbo_TipoFrete")->currentText(), "CIF") << "the header as stored, after a delete that happened";
  // Back to the list page, where the whole order can be selected again.
  pressionar(&t, "cmd_fechar_registro");

  // The invoice cancelled gives its 5 back (as the cancel button runs it): the order goes.
  {
    // The reversal runs inside a transaction that the inner block ends before the quantities are
    // read again.
    ord::Transacao tr(db());
    MDL_NF_EFEITOS::ESTORNAR_ESTOQUE_SALDOS_TODOS_ITENS(db(), nota);
    tr.confirmar();
  }
  EXPECT_EQ(numero("SELECT Quantidade_Entregue FROM PEDIDO_VENDA_ITENS WHERE ID_PEDIDO_VENDA_ITEM = ?", {faturada}),
            0.0);
  prompts.limpar();
  selecionar(pedidos, p);
  prompts.responder(ord::Resposta::Sim);
  pressionar(&t, "cmd_Excluir_Pedido");
  // The question is now the only prompt: with 5 − 5 = 0 delivered, neither the button's check nor
  // the one inside the delete finds an invoiced line.
  EXPECT_EQ(prompts.textos(),
            QStringList{QStringLiteral("Pedido Número: %1\n\nAtenção!! Deseja realmente Excluir esse Pedido ?").arg(p)});
  EXPECT_EQ(excluido("PEDIDO_VENDA", "ID_PEDIDO_VENDA", p), 1);
}

// With an item open in the frame, ADICIONAR starts a new one: the frame
// emptied for a new row, which the next CONFIRMAR inserts; the open item is
// left as it was stored.
TEST_P(TelaPedido, AdicionarComItemAbertoComecaUmItemNovo) {
  const qint64 p = pedido();
  const qint64 produto = item("Parafuso", "P1");
  const qint64 i = itemPedido(p, 1, {.quantidade = 10.0, .unitario = 1.0, .subTotal = 10.0, .produto = produto});
  auto& t = abrir();
  t.pedidos().editar(p);
  clicarLinha(lista("LstV_PedidoVendasItens"), i);
  duploClique(lista("LstV_PedidoVendasItens"));
  ASSERT_TRUE(t.itens().alterando());
  // Typed but never confirmed. If ADICIONAR saved the open item, or the next save went to the old
  // row, the stored 10 would turn into 99 or 2.
  caixa("txt_Quantidade")->setText("99");

  // QToolButton::click() does nothing on a disabled button, so this also requires ADICIONAR to
  // stay enabled while an item is open.
  achar<QToolButton>(tela.get(), "cmd_AdicionarItens")->click();
  ASSERT_TRUE(t.itens().quadroAberto());
  // The frame stays open but no longer edits a row, which is what makes the next CONFIRMAR insert
  // instead of update.
  EXPECT_FALSE(t.itens().alterando());
  EXPECT_EQ(combo("cbo_Produtos")->currentText(), "");
  EXPECT_EQ(caixa("txt_Quantidade")->text(), "");
  teste::digitar(combo("cbo_Produtos"), "Parafuso");
  escolher(combo("cbo_Produtos"), "Parafuso");
  caixa("txt_Quantidade")->setText("2");
  prompts.limpar();
  pressionar(&t, "cmd_SalvarItem");
  EXPECT_EQ(prompts.textos(), QStringList());
  EXPECT_EQ(db().escalar("SELECT COUNT(*) FROM PEDIDO_VENDA_ITENS WHERE ID_PEDIDO_VENDA = ?", {p}).toInt(), 2);
  EXPECT_EQ(numero("SELECT Quantidade FROM PEDIDO_VENDA_ITENS WHERE ID_PEDIDO_VENDA_ITEM = ?", {i}), 10.0);
  // The new row is found by excluding the old one, and takes number 2 because the order already
  // has its item 1.
  EXPECT_EQ(numero("SELECT NUM_ITEM FROM PEDIDO_VENDA_ITENS WHERE ID_PEDIDO_VENDA = ? AND ID_PEDIDO_VENDA_ITEM <> ?",
                   {p, i}),
            2.0);
}

// The product boxes list no item until something is typed; then the live
// items whose external description, or external code, begins with the text,
// letter case aside. A text no item has is refused; the product picked fills
// the unit and is the one saved; a saved line shows its product again.
TEST_P(TelaPedido, ProdutoSeCompletaPeloQueSeDigitaEGravaOEscolhido) {
  const qint64 p = pedido();
  const qint64 un = db().inserir("UNIDADES", "ID_Unidade", {{"Unidade", "PC"}});
  const qint64 parafuso = item("Parafuso", "P1", un);
  item("Parafuso longo", "P10");
  // Deleted, so it must appear neither under "PAR" nor under code "p", although its texts match
  // both.
  item("Parafuso velho", "P2", 0, 0, 1);
  item("Porca", "Q1");
  auto& t = abrir();
  EXPECT_TRUE(textos(combo("cbo_Produtos")).isEmpty());
  EXPECT_TRUE(textos(combo("cbo_Produtos_Codigo")).isEmpty());
  t.pedidos().editar(p);
  pressionar(&t, "cmd_AdicionarItens");
  // Each box searches its own column: "q" finds nothing among descriptions even though the code Q1
  // starts with it. "PAR" leaves out Porca, and "p" finds P1 and P10.
  const struct {
    const char* caixa;
    const char* digitado;
    QStringList entradas;
  } casos[] = {
      {"cbo_Produtos", "PAR", {"Parafuso", "Parafuso longo"}},
      {"cbo_Produtos", "q", {}},
      {"cbo_Produtos_Codigo", "p", {"P1", "P10"}},
  };
  for (const auto& c : casos) {
    teste::digitar(combo(c.caixa), QString::fromUtf8(c.digitado));
    // What was typed stays in the box as typed; refilling the entries must not replace "PAR" with
    // the first match.
    EXPECT_EQ(combo(c.caixa)->currentText(), QString::fromUtf8(c.digitado));
    EXPECT_EQ(textos(combo(c.caixa)), c.entradas) << c.digitado;
  }
  // This begins with a real description but matches no item, so the save must refuse it rather
  // than fall back on Parafuso or on an earlier match.
  teste::digitar(combo("cbo_Produtos"), QStringLiteral("Parafuso x"));
  caixa("txt_Quantidade")->setText("2");
  prompts.limpar();
  pressionar(&t, "cmd_SalvarItem");
  EXPECT_EQ(prompts.textos(), QStringList{"Selecione um Item"});

  teste::digitar(combo("cbo_Produtos_Codigo"), QStringLiteral("P1"));

  // Typing P1 also brings up P10, so the entry itself is chosen. This box and the description box
  // then name the same item.
  escolher(combo("cbo_Produtos_Codigo"), QStringLiteral("P1"));
  EXPECT_EQ(combo("cbo_Produtos")->currentText(), "Parafuso");
  EXPECT_EQ(combo("cbo_Unidade")->currentText(), "PC");
  caixa("txt_Quantidade")->setText("2");
  caixa("txt_ValorUnitario")->setText("1");
  prompts.limpar();
  pressionar(&t, "cmd_SalvarItem");
  EXPECT_EQ(prompts.textos(), QStringList());
  const auto l = db().primeira("SELECT * FROM PEDIDO_VENDA_ITENS WHERE ID_PEDIDO_VENDA = ?", {p});
  ASSERT_TRUE(l);
  EXPECT_EQ(l->inteiro("ID_ITEM"), parafuso);
  pressionar(&t, "cmd_FecharAdicionarItem");
  // The line is reopened with the frame closed first, so both boxes have to be filled from the
  // stored item and not from what was typed before.
  clicarLinha(lista("LstV_PedidoVendasItens"), l->inteiro("ID_PEDIDO_VENDA_ITEM"));
  duploClique(lista("LstV_PedidoVendasItens"));
  ASSERT_TRUE(t.itens().quadroAberto());
  EXPECT_EQ(combo("cbo_Produtos")->currentText(), "Parafuso");
  EXPECT_EQ(combo("cbo_Produtos_Codigo")->currentText(), "P1");
}

// A unit price of ten decimals above R$ 900.000 typed as the user types it
// is stored as typed and shown so when the line is reopened; a tenth
// decimal the box does not show is not stored either.
TEST_P(TelaPedido, PrecoUnitarioGrandeGravadoEReabertoComoDigitado) {
  const qint64 p = pedido();
  const qint64 un = db().inserir("UNIDADES", "ID_Unidade", {{"Unidade", "PC"}});
  item("Parafuso", "P1", un);
  auto& t = abrir();
  t.pedidos().editar(p);
  // Typed text, stored value and text on reopening. The second case gains its separators and two
  // decimals, the third drops its tenth decimal: 0,1234567894 becomes 0,123456789.
  struct Caso {
    const char* digitado;
    double gravado;
    const char* reaberto;
  } casos[] = {
      {"966.172.365,22", 966172365.22, "966.172.365,22"},
      {"999999999999", 999999999999.0, "999.999.999.999,00"},
      {"0,1234567894", 0.123456789, "0,123456789"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.digitado);
    // The frame may or may not be open when a pass begins, so the button is pressed only when it
    // is closed.
    if (!t.itens().quadroAberto()) pressionar(&t, "cmd_AdicionarItens");
    teste::digitar(combo("cbo_Produtos_Codigo"), QStringLiteral("P1"));
    escolher(combo("cbo_Produtos_Codigo"), QStringLiteral("P1"));
    for (const auto& [nome, texto] : {std::pair{"txt_Quantidade", "1"}, std::pair{"txt_ValorUnitario", c.digitado}}) {
      QLineEdit* e = caixa(nome);
      // Real key strokes, because QLineEdit::setText neither emits textEdited nor goes through the
      // validator. Selecting everything makes the first key replace the old content instead of
      // adding to it.
      e->setFocus();
      e->selectAll();
      QTest::keyClicks(e, QString::fromUtf8(texto));
    }
    prompts.limpar();
    pressionar(&t, "cmd_SalvarItem");
    EXPECT_EQ(prompts.textos(), QStringList());
    // Each pass leaves its line in the order, so the highest id is the one just saved.
    const auto l = db().primeira(
        "SELECT * FROM PEDIDO_VENDA_ITENS WHERE ID_PEDIDO_VENDA = ? ORDER BY ID_PEDIDO_VENDA_ITEM DESC", {p});
    ASSERT_TRUE(l);
    // Compared without tolerance: a price that lost digits on its way to the column and back would
    // fail here.
    EXPECT_EQ(l->numero("Valor_Unitario"), c.gravado);
    if (t.itens().quadroAberto()) pressionar(&t, "cmd_FecharAdicionarItem");
    clicarLinha(lista("LstV_PedidoVendasItens"), l->inteiro("ID_PEDIDO_VENDA_ITEM"));
    duploClique(lista("LstV_PedidoVendasItens"));
    ASSERT_TRUE(t.itens().quadroAberto());
    EXPECT_EQ(caixa("txt_ValorUnitario")->text(), c.reaberto);
    pressionar(&t, "cmd_FecharAdicionarItem");
  }
}

// Every caption of both screens shows whole, the picker's dated one included.
TEST_P(TelaPedido, CadaRotuloApareceInteiro) {
  auto& t = abrir();
  // An order, the item frame and the price picker are opened first, so that captions set or sized
  // on opening are measured in their final state.
  t.pedidos().editar(pedido());
  pressionar(&t, "cmd_AdicionarItens");
  pressionar(&t, "cmd_abrir_lista_precos");
  Form_ListaPrecos listas;
  listas.Form_Load();
  for (QWidget* w : std::initializer_list<QWidget*>{&t, &listas}) {
    for (const QLabel* l : w->findChildren<QLabel*>()) {
      EXPECT_LE(l->fontMetrics().horizontalAdvance(l->text()), l->width()) << l->objectName().toStdString();
    }
    // The title needs 16 pixels more than its own text, as it is drawn inside the group box's
    // border.
    for (const QGroupBox* g : w->findChildren<QGroupBox*>()) {
      EXPECT_LE(g->fontMetrics().horizontalAdvance(g->title()) + 16, g->width()) << g->objectName().toStdString();
    }
  }
}

// ---------------------------------------------------------------- the document script

class DocumentosVendas : public teste::DocumentoComRoteiro {
 protected:
  // Description and code are written to both the external and the internal columns, so the product
  // is found whichever pair a screen reads.
  qint64 produto(const QString& d, const QString& c) {
    return db().inserir("ITEM", "ID_ITEM",
                        {{"DESCRI_EXT_ITEM", d}, {"COD_EXT_ITEM", c}, {"DESCRI_INT_ITEM", d}, {"COD_INT_ITEM", c}});
  }
};

TEST_P(DocumentosVendas, PedidoEListaDePrecosSeguemORoteiro) {
  // The index ties everything together: item n of the script uses "Produto n" or "Cn" along with
  // entry n of the quantities and prices below.
  for (int i = 0; i < 3; ++i) produto(QStringLiteral("Produto %1").arg(i), QStringLiteral("C%1").arg(i));
  // The expected order totals follow from these: 2 × 10,50 = 21; plus 1 × 5 = 26; the first item
  // changed to 3 gives 31,50 + 5 = 36,50; the third adds 4 × 1 for 40,50; deleting the first
  // leaves 5 + 4 = 9. Changing an entry here means working out totaisEsperados again.
  const char* quantidades[] = {"2", "1", "4"};
  const char* valores[] = {"10,50", "5", "1"};
  const std::vector<teste::RoteiroDocumento> roteiros = {
      {
          .nome = "Form_PedidoVendas",
          .criar =
              [] {
                // The clock is set on creation because Form_Load, which needs it, runs later
                // through carregar.
                auto* t = new Form_PedidoVendas;
                t->definirRelogio([] { return QDate(2024, 3, 20); });
                return t;
              },
          .carregar = [](QWidget* t) { static_cast<Form_PedidoVendas*>(t)->Form_Load(); },
          .cabecalho = [](QWidget* t) -> C& { return static_cast<Form_PedidoVendas*>(t)->pedidos(); },
          .itens = [](QWidget* t) -> C& { return static_cast<Form_PedidoVendas*>(t)->itens(); },
          .novoCabecalho =
              [this](int) {
                // The header is written straight through the module, without the screen, so the
                // script starts from an order already saved. The index is ignored because orders
                // need no distinguishing name.
                return MDL_PEDIDO_VENDA::GRAVAR_CABECALHO(db(), {.idEmpresa = 7, .dataPedido = QDate(2024, 3, 1)},
                                                          MDL_GLOBAIS::CARIMBO());
              },
          .preencherItem =
              [&](QWidget* t, int n) {
                teste::digitar(t->findChild<QComboBox*>("cbo_Produtos"), QStringLiteral("Produto %1").arg(n));
                escolher(t->findChild<QComboBox*>("cbo_Produtos"), QStringLiteral("Produto %1").arg(n));
                t->findChild<QLineEdit*>("txt_Quantidade")->setText(quantidades[n]);
                t->findChild<QLineEdit*>("txt_ValorUnitario")->setText(valores[n]);
              },
          .tabelaItens = "PEDIDO_VENDA_ITENS",
          .chaveItens = "ID_PEDIDO_VENDA_ITEM",
          .numero = "NUM_ITEM",
          .caixaEditada = "txt_Quantidade",
          .textoEditado = "3",
          .colunaEditada = "Quantidade",
          .editado = 3.0,
          .totais =
              [this](qint64 p) {
                // Read from the order's row rather than from a box, so the script checks what the
                // item saves and deletes really stored.
                return db().escalar("SELECT Valor_Total_Pedido FROM PEDIDO_VENDA WHERE ID_PEDIDO_VENDA = ?", {p})
                    .toDouble();
              },
          .totaisEsperados = {21.0, 26.0, 36.5, 40.5, 9.0},
          .perguntaExcluir = {QStringLiteral("Pedido Número: 1\n\nAtenção!! Deseja realmente Excluir esse Item de "
                                             "Pedido?"),
                              "EXCLUINDO"},
      },
      {
          .nome = "Form_ListaPrecos",
          .criar = [] { return new Form_ListaPrecos; },
          .carregar = [](QWidget* t) { static_cast<Form_ListaPrecos*>(t)->Form_Load(); },
          .cabecalho = [](QWidget* t) -> C& { return static_cast<Form_ListaPrecos*>(t)->listas(); },
          .itens = [](QWidget* t) -> C& { return static_cast<Form_ListaPrecos*>(t)->itens(); },
          .novoCabecalho =
              [this](int n) {
                // The two headers need different names here, unlike the orders. This script also
                // leaves numero, totais and totaisEsperados at their defaults, as a price list has
                // neither numbered lines nor a total to follow.
                return db().inserir("LISTA_PRECO", "ID_LISTA_PRECO",
                                    {{"ID_EMPRESA", 7}, {"Nome_Lista", n == 0 ? "Sul" : "Norte"}});
              },
          .preencherItem =
              [&](QWidget* t, int n) {
                // Chosen by code here, not by description as on the order screen, which is why the
                // delete question names the item C0.
                teste::digitar(t->findChild<QComboBox*>("cbo_Item"), QStringLiteral("C%1").arg(n));
                escolher(t->findChild<QComboBox*>("cbo_Item"), QStringLiteral("C%1").arg(n));
                t->findChild<QLineEdit*>("txt_ValorUnitario")->setText(valores[n]);
              },
          .tabelaItens = "LISTA_PRECO_ITENS",
          .chaveItens = "ID_LISTA_PRECO_ITEM",
          .caixaEditada = "txt_ValorUnitario",
          .textoEditado = "3",
          .colunaEditada = "Valor_Unitario",
          .editado = 3.0,
          .perguntaExcluir = {QStringLiteral("Item : C0\n\nAtenção!! Deseja realmente Excluir esse Item?"),
                              "EXCLUINDO"},
      },
  };
  // The scripts hold references to the local arrays, so they are run before the function returns.
  // The trace names the screen, since both go through the same steps and a failure inside
  // percorrer would not tell them apart.
  for (const teste::RoteiroDocumento& r : roteiros) {
    SCOPED_TRACE(r.nome);
    percorrer(r);
  }
}

// TEST_P only defines the tests; these lines instantiate them for the two database engines. A new
// parameterised fixture needs a line of its own to run.
ORDANIX_NOS_DOIS_MOTORES(TelaPedido);
ORDANIX_NOS_DOIS_MOTORES(DocumentosVendas);

}  // namespace

}  // namespace test_form_pedidovendas
