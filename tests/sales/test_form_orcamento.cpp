// The quote screen driven as the user does: the list and its filters, the
// header's save with its checks, items (registered and free text) and their
// values, the delete held to the quote shown, the follow-up entries, the
// structure panel, the agenda's jump and the report buttons.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>

#include <functional>
#include <vector>

#include "lookups/pesquisa.h"
#include "relatorio/form_preview_relat.h"
#include "sales/apoio_vendas.h"
#include "sales/form_orcamento.h"
#include "sales/form_orcamento_acoes.h"
#include "sales/form_orcamento_cabecalho.h"
#include "sales/form_orcamento_estrutura.h"
#include "sales/form_orcamento_followup.h"
#include "sales/form_orcamento_itens.h"
#include "sales/form_orcamento_lista.h"
#include "sales/form_orcamento_precos.h"
#include "sales/mdl_orcamento.h"
#include "support/leitura_pdf.h"
#include "support/pdf_relatorio.h"
#include "support/combo_digitada.h"

namespace test_form_orcamento {

namespace {

namespace G = MDL_GLOBAIS;
using ord::Resposta;

// Tests write quotes, items and products directly into the database, build the screen with
// abrir(), and then work it through widgets found by name. Answers to prompts are queued before
// the press that raises them, and the outcome is read from the boxes, the recorded messages and
// the stored rows. The order matters: rows inserted before abrir() are in the list it loads, a
// quote must be opened before its items, and an item before its structure. The screen's parts
// share one open quote, so a change made in one is checked in the totals of another.
class TelaOrcamento : public teste::ComVendas {
 protected:
  // The handed-over quote id is a global that outlives the screen. Left set, it would make a later
  // test open that quote instead of the row it selected.
  void TearDown() override {
    tela.reset();
    MDL_ORCAMENTO::ID_ORCAMENTO_FOLLOWUP = 0;
    teste::ComVendas::TearDown();
  }
  // The clock must be set before Form_Load, which works out the list's default period from it.
  // With 20 March 2024 the period is 1 February to 31 March. The dates put on new records are
  // another matter: those tests expect 5 March 2024, the system date, so the two sources cannot be
  // mixed up unnoticed.
  Form_Orcamento& abrir() {
    tela = std::make_unique<Form_Orcamento>();
    tela->definirRelogio([] { return QDate(2024, 3, 20); });
    tela->Form_Load();
    tela->show();
    return *tela;
  }
  QLineEdit* caixa(const char* nome) { return achar(tela.get(), nome); }
  QComboBox* combo(const char* nome) { return achar<QComboBox>(tela.get(), nome); }
  QTreeView* lista(const char* nome) { return achar<QTreeView>(tela.get(), nome); }
  // The defaults make a quote that the list shows as it opens: company 7, not deleted, and dated
  // inside the default period. A test changes one argument to push a quote out of the list.
  qint64 orcamento(qint64 cliente, const QDate& data = QDate(2024, 3, 10), qint64 empresa = 7, int excluido = 0) {
    return db().inserir("ORCAMENTO", "ID_ORCAMENTO",
                        {{"ID_EMPRESA", empresa},
                         {"ID_ENTIDADE", cliente},
                         {"DATA_CADASTRO", data},
                         {"Status", "Em Aberto"},
                         {"EXCLUIDO", excluido}});
  }
  // One unit, so the unit price equals the subtotal. The price before discount is left unset and
  // the quote's total is not updated; a test that depends on either writes it itself.
  qint64 itemOrcamento(qint64 orc, const QString& descricao, double subtotal, qint64 produto = 0) {
    return db().inserir("ORCAMENTO_ITENS", "ID_ORCAMENTO_ITEM",
                        {{"ID_ORCAMENTO", orc},
                         {"ID_ITEM", produto},
                         {"DESCRI_INT_ITEM", descricao},
                         {"Quantidade", 1.0},
                         {"Valor_Unitario", subtotal},
                         {"Valor_SubTotal", subtotal},
                         {"Status", "Em Aberto"}});
  }
  // The query must find a row, since the result is dereferenced at once. Called without a WHERE
  // clause, it also relies on the table holding a single row at that point.
  ord::Linha linha(const QString& sql, const ord::Params& p = {}) { return *db().primeira(sql, p); }
  // An item saved with `unitario` as its price before discount and after it,
  // its total, and the quote's total that only it makes.
  void conferirItemSalvo(qint64 item, qint64 orc, double unitario, double quantidade, double total) {
    // Valor_Unitario_Original is the price before discount and Valor_Unitario the one after it.
    // They are compared with the same number, so this helper fits items without a discount only.
    const ord::Linha salvo = linha("SELECT * FROM ORCAMENTO_ITENS WHERE ID_ORCAMENTO_ITEM = ?", {item});
    EXPECT_DOUBLE_EQ(salvo.numero("Valor_Unitario"), unitario);
    EXPECT_DOUBLE_EQ(salvo.numero("Valor_Unitario_Original"), unitario);
    EXPECT_DOUBLE_EQ(salvo.numero("Quantidade"), quantidade);
    EXPECT_DOUBLE_EQ(salvo.numero("Valor_SubTotal"), total);
    // The quote's total is compared with this one item's total, so any other live item of the
    // quote must be worth zero.
    EXPECT_DOUBLE_EQ(db().escalar("SELECT Valor_Total FROM ORCAMENTO WHERE ID_ORCAMENTO = ?", {orc}).toDouble(), total);
  }
  // Opens the quote as a double-click on its list row does.
  void abrirOrcamento(qint64 id) {
    // The double-click acts on the selected row, so the quote has to be in the list under its
    // current period and client filter.
    clicarLinha(lista("lstv_Orcamentos"), id);
    duploClique(lista("lstv_Orcamentos"));
    // A failed ASSERT leaves this helper, not the test that called it; the test goes on with the
    // failure recorded.
    ASSERT_TRUE(tela->cabecalho().aberto());
  }
  std::unique_ptr<Form_Orcamento> tela;
};

TEST_P(TelaOrcamento, ListaDaEmpresaPorPeriodoEClienteComAContagemDeItens) {
  const qint64 metal = participante("Metalúrgica d'Oeste", "12345678000195");
  const qint64 ze = participante("José da Silva", "11144477735");
  // Dated on the first day of the default period, so the listing also proves that the lower limit
  // is included. The quote of 31 January, a day earlier, proves that nothing before it gets in.
  const qint64 antigo = orcamento(ze, QDate(2024, 2, 1));
  const qint64 novo = orcamento(metal, QDate(2024, 3, 15));
  itemOrcamento(novo, "Peça A", 10);
  itemOrcamento(novo, "Peça B", 20);
  // The deleted item must drop out of both the item count in the list, which shows 1 and not 2,
  // and the preview of items below it.
  db().executar("UPDATE ORCAMENTO_ITENS SET EXCLUIDO = 1 WHERE DESCRI_INT_ITEM = 'Peça B'");
  // The total is written directly and matches neither item, so the list is seen to show the stored
  // total and not a sum of its own.
  db().executar("UPDATE ORCAMENTO SET Valor_Total = 1234.5 WHERE ID_ORCAMENTO = ?", {novo});
  orcamento(ze, QDate(2024, 1, 31));            // before the default range
  orcamento(metal, QDate(2024, 3, 1), 8);       // another company
  orcamento(metal, QDate(2024, 3, 1), 7, 1);    // deleted
  abrir();
  EXPECT_EQ(caixa("txt_Data_Inicio")->text(), "01/02/2024");
  EXPECT_EQ(caixa("txt_Data_Fim")->text(), "31/03/2024");
  QTreeView* l = lista("lstv_Orcamentos");
  // The newest quote comes first. The other company's quote and the deleted one are dated inside
  // the period, so nothing but their own filters keeps them out.
  EXPECT_EQ(ids(l), (QList<qint64>{novo, antigo}));
  EXPECT_EQ(textoCelula(l, 0, 3), "1");
  EXPECT_EQ(textoCelula(l, 0, 4), "R$ 1.234,50");
  EXPECT_EQ(textoCelula(l, 0, 5), "Metalúrgica d'Oeste");
  EXPECT_EQ(textoCelula(l, 1, 3), "0");
  // A date box that holds no date lists every date.
  caixa("txt_Data_Inicio")->setText("32/01/2024");
  tela->lista().CARREGA_LISTVIEW_ORCAMENTOS();
  // The third row is the quote of 31 January. The other company's and the deleted one stay hidden,
  // since dropping the period drops no other condition.
  EXPECT_EQ(linhasDe(l), 3);
  // The client from the search narrows the list; emptying the box lists all again.
  ASSERT_TRUE(ord::Pesquisa::entregar(ord::Pesquisa::Dialogo::Entidade, "Form_Orcamento", ze));
  EXPECT_EQ(caixa("cbo_Pesquisa_Entidade")->text(), "José da Silva");
  // José has the quotes of 1 February and 31 January. The second is still listed because the start
  // date box still holds no valid date.
  EXPECT_EQ(linhasDe(l), 2);
  caixa("cbo_Pesquisa_Entidade")->clear();
  EXPECT_EQ(linhasDe(l), 3);
  // A click shows the quote's live items below.
  clicarLinha(l, novo);
  EXPECT_EQ(coluna(lista("ListView_Itens"), 2), QStringList{"Peça A"});
}

TEST_P(TelaOrcamento, CabecalhoNovoSalvaComAsMensagensEDepoisAtualizaAMesmaLinha) {
  const qint64 prazo = formaPgto("30/60 dias");
  const qint64 cliente = participante("Metalúrgica d'Oeste", "12345678000195", prazo);
  auto& t = abrir();
  pressionar(&t, "cmd_NovoRegistro");
  ASSERT_TRUE(t.cabecalho().aberto());
  EXPECT_EQ(caixa("txt_DataAbertura")->text(), "05/03/2024");
  EXPECT_EQ(caixa("txt_desconto_Geral")->text(), "0,00");
  EXPECT_EQ(achar<QLabel>(tela.get(), "lbl_Valores")->text(), "Valores do Produto : R$ 0,00\nValores de Frete : R$ 0,00");

  // Three refused saves, each with one thing wrong, show the order of the checks: first the date
  // limit, then the client, then the discount. The limit is corrected before the second try and
  // the client given before the third, so each press yields a single message.
  caixa("txt_prazo_orcamento")->setText("31/02/2024");
  pressionar(&t, "cmd_SalvarOrcamento");
  caixa("txt_prazo_orcamento")->setText("30/04/2024");
  pressionar(&t, "cmd_SalvarOrcamento");
  caixa("txt_desconto_Geral")->setText("abc");
  ASSERT_TRUE(ord::Pesquisa::entregar(ord::Pesquisa::Dialogo::Entidade, "Form_Orcamento", cliente));
  // The client's own payment term comes along with the client, so the term is saved below without
  // being picked.
  EXPECT_EQ(combo("cbo_FormaPgtoPadrao")->currentText(), "30/60 dias");
  pressionar(&t, "cmd_SalvarOrcamento");
  ASSERT_EQ(prompts.textos().size(), 3);
  EXPECT_EQ(prompts.textos()[0], "Adicione uma Data de Prazo Válida.");
  EXPECT_EQ(prompts.textos()[1], "Selecione um Cliente.");
  EXPECT_TRUE(prompts.textos()[2].contains("Desconto %"));
  // None of the three refusals may leave a partly written quote behind.
  EXPECT_EQ(db().escalar("SELECT COUNT(*) FROM ORCAMENTO").toInt(), 0);

  prompts.limpar();
  caixa("txt_desconto_Geral")->setText("7,5");
  // An emptied delivery term is accepted and stored as 0, unlike the discount, where text that is
  // no number stops the save.
  caixa("txt_prazo_Entrega_Padrao")->clear();
  pressionar(&t, "cmd_SalvarOrcamento");
  EXPECT_EQ(prompts.textos(), QStringList{"Salvo com Sucesso."});
  // No WHERE clause is needed, as this is the only quote in the table. The unpicked contact and
  // address are stored as 0, while the unpicked freight and the empty notes are NULL.
  const ord::Linha o = linha("SELECT * FROM ORCAMENTO");
  const qint64 id = o.inteiro("ID_ORCAMENTO");
  EXPECT_EQ(o.inteiro("ID_EMPRESA"), 7);
  EXPECT_EQ(o.inteiro("ID_ENTIDADE"), cliente);
  EXPECT_EQ(o.inteiro("ID_FORMA_PGTO"), prazo);
  EXPECT_EQ(o.inteiro("ID_ENTIDADE_CONTATO"), 0);
  EXPECT_EQ(o.inteiro("ID_ENTIDADE_END"), 0);
  EXPECT_TRUE(o.nulo("Tipo_Frete"));
  EXPECT_TRUE(o.nulo("OBS"));
  EXPECT_EQ(o.data("Prazo"), QDate(2024, 4, 30));
  EXPECT_DOUBLE_EQ(o.numero("Desconto_Geral"), 7.5);
  EXPECT_EQ(o.inteiro("Prazo_Entrega_Padrao"), 0);
  EXPECT_EQ(o.inteiro("PrazoDiasUteis_Padrao"), 1);
  EXPECT_EQ(o.texto("Status"), "Em Aberto");
  EXPECT_EQ(o.texto("USUARIO_CADASTRO"), "ana");
  // The quote stays open on its row; a second save updates it.
  EXPECT_EQ(caixa("txt_num_orcamento")->text(), QString::number(id));
  EXPECT_EQ(caixa("txt_cliente")->text(), "Metalúrgica d'Oeste");
  prompts.limpar();
  escolher(combo("cbo_TipoFrete"), "CIF - por conta do Fornecedor");
  pressionar(&t, "cmd_SalvarOrcamento");
  EXPECT_EQ(prompts.textos(), QStringList{"Salvo com Sucesso."});
  // Still one row: the first save left the screen on the id it created, so the second one changed
  // that row and did not add another.
  EXPECT_EQ(db().escalar("SELECT COUNT(*) FROM ORCAMENTO").toInt(), 1);
  EXPECT_EQ(db().escalar("SELECT Tipo_Frete FROM ORCAMENTO").toString(), "CIF - por conta do Fornecedor");
}

TEST_P(TelaOrcamento, ExclusaoPerguntaComONumeroDaLinhaSelecionada) {
  const qint64 cliente = participante("Metalúrgica d'Oeste", "12345678000195");
  const qint64 a = orcamento(cliente);
  const qint64 b = orcamento(cliente);
  abrir();
  // No row selected: nothing asked, nothing written.
  pressionar(tela, "cmd_EXCLUIR");
  EXPECT_TRUE(prompts.textos().isEmpty());
  // The selection survives a No, so the second press below asks about the same quote without
  // another click.
  clicarLinha(lista("lstv_Orcamentos"), a);
  prompts.responder(Resposta::Nao);
  pressionar(tela, "cmd_EXCLUIR");
  prompts.responder(Resposta::Sim);
  pressionar(tela, "cmd_EXCLUIR");
  const QString pergunta = QStringLiteral("Orçamento : %1\n\nAtenção!! Deseja realmente Excluir esse Orçamento?").arg(a);
  EXPECT_EQ(prompts.textos(), (QStringList{pergunta, pergunta}));
  // No is the default button, so confirming the question by reflex deletes nothing.
  EXPECT_EQ(prompts.exibidos()[0].padrao, Resposta::Nao);
  // Deleting marks the row and does not remove it. The list then leaves the marked quote out and
  // keeps the other one.
  EXPECT_EQ(db().escalar("SELECT EXCLUIDO FROM ORCAMENTO WHERE ID_ORCAMENTO = ?", {a}).toInt(), 1);
  EXPECT_EQ(ids(lista("lstv_Orcamentos")), QList<qint64>{b});
}

TEST_P(TelaOrcamento, ItemRegistradoELivreGravamUmaLinhaCadaComOsTotaisDoOrcamento) {
  const qint64 cliente = participante("Metalúrgica d'Oeste", "12345678000195");
  // A seller with a commission of 2.5 %, which picking the seller must copy into the item.
  const qint64 vendedor = participante("Vera Vendas", "22233344455", 0, true, 2.5);
  const qint64 pc = db().inserir("UNIDADES", "ID_Unidade", {{"Unidade", "PC"}, {"Descricao", "Peça"}});
  const qint64 eixo = item("Eixo 20mm", "EX-20", pc);
  // The missing revision must show as an empty box and be saved as NULL again.
  db().executar("UPDATE ITEM SET VALOR_VENDA = 1234.5, Revisao = NULL WHERE ID_ITEM = ?", {eixo});
  const qint64 orc = orcamento(cliente);
  // These header values differ from the item's blank state, so the boxes of a new item show
  // whether they were taken from the quote.
  db().executar("UPDATE ORCAMENTO SET Desconto_Geral = 10, Prazo_Entrega_Padrao = 15 WHERE ID_ORCAMENTO = ?", {orc});
  abrir();
  abrirOrcamento(orc);
  auto& itens = tela->itens();

  // A new item starts from the header's defaults.
  pressionar(tela, "cmd_AdicionarItem");
  ASSERT_TRUE(itens.itens().quadroAberto());
  EXPECT_EQ(caixa("txt_PercentualDesconto")->text(), "10");
  EXPECT_EQ(caixa("txt_prazo_entrega_item")->text(), "15");
  // The product pick: the frame emptied, the product's data and price.
  teste::digitar(combo("cbo_Produtos"), "Eixo 20mm");
  escolher(combo("cbo_Produtos"), "Eixo 20mm");
  EXPECT_EQ(combo("cbo_Produtos_Codigo")->currentText(), "EX-20");
  EXPECT_EQ(combo("cbo_UnMedida")->currentText(), "PC");
  EXPECT_EQ(caixa("txt_vl_Unitario_Original")->text(), "1.234,5000");
  // Picking a product empties the frame first, and that takes away the 10 % the header had
  // supplied. The test types the discount again below for this reason.
  EXPECT_EQ(caixa("txt_PercentualDesconto")->text(), "0");
  EXPECT_TRUE(caixa("txt_RevisaoDesenho")->text().isEmpty());
  escolher(combo("cbo_Representante"), "Vera Vendas");
  EXPECT_EQ(caixa("txt_comissao_item")->text(), "2,5");
  caixa("txt_Quantidade")->setText("2");
  caixa("txt_PercentualDesconto")->setText("10");
  // The description edited after the pick is not what identifies the product.
  combo("cbo_Produtos")->setEditText("Eixo 20mm (ajustado)");
  caixa("txt_prazo_entrega_item")->setText("1a");
  pressionar(tela, "cmd_SalvarItemCotacao");
  EXPECT_EQ(prompts.textos(), QStringList{"Digite apenas números no campo Prazo de Entrega (em dias)"});
  EXPECT_EQ(db().escalar("SELECT COUNT(*) FROM ORCAMENTO_ITENS").toInt(), 0);
  prompts.limpar();
  // An empty term is stored as 0, while "1a" was refused above with nothing written.
  caixa("txt_prazo_entrega_item")->clear();
  pressionar(tela, "cmd_SalvarItemCotacao");
  EXPECT_EQ(prompts.textos(), QStringList{"Salvo com Sucesso"});
  ord::Linha r = linha("SELECT * FROM ORCAMENTO_ITENS");
  const qint64 idRegistrado = r.inteiro("ID_ORCAMENTO_ITEM");
  EXPECT_EQ(r.inteiro("ID_ITEM"), eixo);
  // For a registered product the description and code columns hold this fixed text, and the name
  // comes from the product row through ID_ITEM. The list at the end of the test shows "Eixo 20mm"
  // for this same row.
  EXPECT_EQ(r.texto("DESCRI_INT_ITEM"), "BUSCA PELO ID DO ITEM");
  EXPECT_EQ(r.texto("COD_INT_ITEM"), "BUSCA PELO ID DO ITEM");
  EXPECT_EQ(r.inteiro("ID_Unidade"), pc);
  // 1234.50 less 10 % is 1111.05, and two of them make 2222.10, which is also the quote's total
  // while this is its only item.
  EXPECT_DOUBLE_EQ(r.numero("Valor_Unitario"), 1111.05);
  EXPECT_DOUBLE_EQ(r.numero("Valor_SubTotal"), 2222.1);
  EXPECT_EQ(r.inteiro("Prazo_Entrega"), 0);
  EXPECT_EQ(r.inteiro("ID_ENTIDADE_VENDEDOR"), vendedor);
  EXPECT_DOUBLE_EQ(r.numero("Percentual_Rep"), 2.5);
  EXPECT_DOUBLE_EQ(r.numero("Altura"), 0);
  EXPECT_TRUE(r.nulo("Revisao"));
  EXPECT_DOUBLE_EQ(db().escalar("SELECT Valor_Total FROM ORCAMENTO").toDouble(), 2222.1);
  // The frame stays on the saved row: a second save updates it.
  prompts.limpar();
  caixa("txt_Quantidade")->setText("3");
  pressionar(tela, "cmd_SalvarItemCotacao");
  EXPECT_EQ(db().escalar("SELECT COUNT(*) FROM ORCAMENTO_ITENS").toInt(), 1);
  // Three at 1111.05 make 3333.15, with the row count unchanged.
  EXPECT_DOUBLE_EQ(db().escalar("SELECT Valor_SubTotal FROM ORCAMENTO_ITENS").toDouble(), 3333.15);

  // Free text with the seller kept from the item saved in this quote.
  pressionar(tela, "cmd_AdicionarItem");
  // The seller of the last item saved in this quote is offered again, with the commission, so the
  // free-text item is saved with a seller nobody picked for it.
  EXPECT_EQ(combo("cbo_Representante")->currentText(), "Vera Vendas");
  EXPECT_EQ(caixa("txt_comissao_item")->text(), "2,50");
  // Text typed without a pick makes a free-text item: the row gets product 0, keeps the typed
  // description and has no code.
  combo("cbo_Produtos")->setEditText("Serviço de montagem");
  caixa("txt_Quantidade")->setText("x");
  prompts.limpar();
  pressionar(tela, "cmd_SalvarItemCotacao");
  ASSERT_EQ(prompts.textos().size(), 1);
  EXPECT_TRUE(prompts.textos()[0].contains("Quantidade"));
  // An empty quantity passes as 0, whereas "x" was refused by a message naming the field. The
  // subtotal is then 0, but the unit price is still worked out: 100 less the header's 10 %, which
  // no product pick has cleared this time, gives 90.
  caixa("txt_Quantidade")->clear();
  caixa("txt_vl_Unitario_Original")->setText("100");
  prompts.limpar();
  pressionar(tela, "cmd_SalvarItemCotacao");
  // Excluding the registered item leaves the free-text one as the only possible match.
  r = linha("SELECT * FROM ORCAMENTO_ITENS WHERE ID_ORCAMENTO_ITEM <> ?", {idRegistrado});
  EXPECT_EQ(r.inteiro("ID_ITEM"), 0);
  EXPECT_EQ(r.texto("DESCRI_INT_ITEM"), "Serviço de montagem");
  EXPECT_TRUE(r.nulo("COD_INT_ITEM"));
  EXPECT_DOUBLE_EQ(r.numero("Quantidade"), 0);
  EXPECT_DOUBLE_EQ(r.numero("Valor_SubTotal"), 0);
  EXPECT_DOUBLE_EQ(r.numero("Valor_Unitario"), 90);
  EXPECT_EQ(r.inteiro("ID_ENTIDADE_VENDEDOR"), vendedor);
  // Closed, the list shows both; the header's total is the sum of the stored subtotals.
  pressionar(tela, "cmd_FecharItem");
  EXPECT_EQ(coluna(lista("lstv_Orcamento_Itens"), 2), (QStringList{"Eixo 20mm", "Serviço de montagem"}));
  // 3333.15 for the registered item plus 0 for the free-text one.
  EXPECT_EQ(caixa("txt_total_orcamento")->text(), "R$ 3.333,15");
}

// The product boxes of the item and of its structure list no item until
// something is typed; then the live items whose external description, or
// external code, begins with the text, letter case aside. The product picked
// is the one saved, and a saved line shows its product again.
TEST_P(TelaOrcamento, ProdutoSeCompletaPeloQueSeDigitaEGravaOEscolhido) {
  const qint64 cliente = participante("Metalúrgica d'Oeste", "12345678000195");
  const qint64 eixo20 = item("Eixo 20mm", "EX-20");
  const qint64 eixo25 = item("Eixo 25mm", "EX-25");
  // Deleted, though its description and code both begin like those of the live shafts, so it would
  // turn up in the results if the flag were ignored.
  item("Eixo velho", "EX-9", 0, 0, 1);
  item("Mancal", "MC-1");
  const qint64 orc = orcamento(cliente);
  abrir();
  const char* caixas[] = {"cbo_Produtos", "cbo_Produtos_Codigo", "cbo_Descr_Item_Estrutura", "cbo_Cod_Item_Estrutura"};
  // Checked on a screen that has just loaded, before a quote is open: the boxes must not be filled
  // in advance with the whole product table.
  for (const char* c : caixas) EXPECT_TRUE(textos(combo(c)).isEmpty()) << c;
  abrirOrcamento(orc);
  auto& itens = tela->itens();
  pressionar(tela, "cmd_AdicionarItem");
  ASSERT_TRUE(itens.itens().quadroAberto());
  // The "x" case is the telling one: "Eixo" contains the letter but does not begin with it, so the
  // box must stay empty. The others differ from the stored text in letter case or give just its
  // beginning.
  const struct {
    const char* caixa;
    const char* digitado;
    QStringList entradas;
  } casos[] = {
      {"cbo_Produtos", "eIXO", {"Eixo 20mm", "Eixo 25mm"}},
      {"cbo_Produtos", "x", {}},
      {"cbo_Produtos_Codigo", "ex-2", {"EX-20", "EX-25"}},
      {"cbo_Descr_Item_Estrutura", "man", {"Mancal"}},
      {"cbo_Cod_Item_Estrutura", "EX", {"EX-20", "EX-25"}},
  };
  for (const auto& c : casos) teste::conferirDigitado(combo(c.caixa), QString::fromUtf8(c.digitado), c.entradas);
  // The typed code matches two products and the second is picked, so a save that took the first
  // match would store the wrong one.
  teste::digitar(combo("cbo_Produtos_Codigo"), "EX-2");
  escolher(combo("cbo_Produtos_Codigo"), "EX-25");
  EXPECT_EQ(combo("cbo_Produtos")->currentText(), "Eixo 25mm");
  caixa("txt_Quantidade")->setText("1");
  prompts.limpar();
  pressionar(tela, "cmd_SalvarItemCotacao");
  EXPECT_EQ(prompts.textos(), QStringList{"Salvo com Sucesso"});
  const qint64 it = linha("SELECT ID_ORCAMENTO_ITEM FROM ORCAMENTO_ITENS").inteiro("ID_ORCAMENTO_ITEM");
  EXPECT_EQ(linha("SELECT ID_ITEM FROM ORCAMENTO_ITENS").inteiro("ID_ITEM"), eixo25);
  pressionar(tela, "cmd_FecharItem");
  clicarLinha(lista("lstv_Orcamento_Itens"), it);
  duploClique(lista("lstv_Orcamento_Itens"));
  ASSERT_EQ(itens.itemAberto(), it);
  // Opening the saved line must fill both product boxes even though nothing has been typed in them
  // this time.
  EXPECT_EQ(combo("cbo_Produtos")->currentText(), "Eixo 25mm");
  EXPECT_EQ(combo("cbo_Produtos_Codigo")->currentText(), "EX-25");

  // The structure row takes the component picked by its code.
  auto& e = tela->estrutura();
  // The structure's buttons are on their own tab, which has to be in front before they can be
  // pressed.
  abrirAba(tela, "tab_Estrutura");
  pressionar(tela, "cmd_AddEstruturaOrcamento");
  ASSERT_TRUE(e.estrutura().quadroAberto());
  teste::digitar(combo("cbo_Cod_Item_Estrutura"), "ex");
  escolher(combo("cbo_Cod_Item_Estrutura"), "EX-20");
  EXPECT_EQ(combo("cbo_Descr_Item_Estrutura")->currentText(), "Eixo 20mm");
  caixa("txt_Qtde_Estrutura")->setText("2");
  pressionar(tela, "cmd_Salvar_Item_Estrutura");
  // The shaft picked here differs from the item's own product, EX-25, so the row is seen to hold
  // the component and not its parent.
  EXPECT_EQ(linha("SELECT ID_ITEM FROM ORCAMENTO_ITENS_ESTRUTURA").inteiro("ID_ITEM"), eixo20);
}

TEST_P(TelaOrcamento, ExclusaoDoItemSoNaListaDoOrcamentoMostrado) {
  const qint64 cliente = participante("Metalúrgica d'Oeste", "12345678000195");
  const qint64 a = orcamento(cliente);
  const qint64 b = orcamento(cliente);
  const qint64 deA = itemOrcamento(a, "Peça de A", 10);
  itemOrcamento(b, "Peça de B", 20);
  abrir();
  abrirOrcamento(a);
  // Leaves a selected row in the item list of quote A. It must not carry over to quote B, where
  // the delete would hit a row the user never chose there.
  clicarLinha(lista("lstv_Orcamento_Itens"), deA);
  // Another quote opened: its list has no selection, and the delete does nothing.
  pressionar(tela, "cmd_fechar_registro");
  abrirOrcamento(b);
  pressionar(tela, "cmd_excluir_item");
  EXPECT_TRUE(prompts.textos().isEmpty());
  // The sum over both quotes is 0, so neither the item once selected in A nor the one shown in B
  // was marked.
  EXPECT_EQ(db().escalar("SELECT SUM(EXCLUIDO) FROM ORCAMENTO_ITENS").toInt(), 0);
  // Back in A: the question names the row, Yes deletes it and the totals follow.
  pressionar(tela, "cmd_fechar_registro");
  abrirOrcamento(a);
  selecionar(lista("lstv_Orcamento_Itens"), deA);
  prompts.responder(Resposta::Sim);
  pressionar(tela, "cmd_excluir_item");
  EXPECT_EQ(prompts.textos(),
            QStringList{"Item: Peça de A\n\nAtenção!! Deseja realmente Excluir esse Item do Orçamento?"});
  EXPECT_EQ(db().escalar("SELECT EXCLUIDO FROM ORCAMENTO_ITENS WHERE ID_ORCAMENTO_ITEM = ?", {deA}).toInt(), 1);
  // The only item of A is gone, so its total is worked out again to 0. No message other than the
  // question appears.
  EXPECT_DOUBLE_EQ(db().escalar("SELECT Valor_Total FROM ORCAMENTO WHERE ID_ORCAMENTO = ?", {a}).toDouble(), 0);
  EXPECT_EQ(linhasDe(lista("lstv_Orcamento_Itens")), 0);
}

TEST_P(TelaOrcamento, FollowUpNovoEditadoMantemDataEAutor) {
  const qint64 cliente = participante("Metalúrgica d'Oeste", "12345678000195");
  const qint64 orc = orcamento(cliente);
  auto& t = abrir();
  // Not before the header is saved.
  pressionar(&t, "cmd_NovoRegistro");
  // The follow-up needs the id of a stored quote. A new quote has none until its header is saved,
  // so the button answers with a message and no entry is written.
  abrirAba(tela, "tab_FollowUp");
  pressionar(&t, "cmd_AdicionarFollowup");
  EXPECT_EQ(prompts.textos(), QStringList{"Orçamento não Encontrado. Salve primeiramente o Cabeçalho"});
  pressionar(&t, "cmd_fechar_registro");
  abrirOrcamento(orc);
  prompts.limpar();
  abrirAba(tela, "tab_FollowUp");
  pressionar(&t, "cmd_AdicionarFollowup");
  EXPECT_EQ(caixa("txt_DataFollowUp")->text(), "05/03/2024");
  EXPECT_EQ(caixa("txt_UsuarioAcesso")->text(), "ana");
  // Pressed with the date and user already filled in: those alone are not enough, as the text is
  // required.
  pressionar(&t, "cmd_SalvarFollowUp");
  EXPECT_EQ(prompts.textos(), QStringList{"Adione um Texto para esse FollowUp."});
  EXPECT_EQ(db().escalar("SELECT COUNT(*) FROM ORCAMENTO_FOLLOWUP").toInt(), 0);
  achar<QPlainTextEdit>(tela.get(), "txt_FollowUp")->setPlainText("Cliente pediu prazo");
  // Text that is no date does not stop the save; the next contact is stored as NULL.
  caixa("txt_dt_prox_contato")->setText("não é data");
  pressionar(&t, "cmd_SalvarFollowUp");
  ord::Linha f = linha("SELECT * FROM ORCAMENTO_FOLLOWUP");
  EXPECT_EQ(f.inteiro("ID_ORCAMENTO"), orc);
  // The client is copied from the open quote, as this frame was never given one.
  EXPECT_EQ(f.inteiro("ID_ENTIDADE"), cliente);
  EXPECT_EQ(f.inteiro("ID_EMPRESA"), 7);
  EXPECT_EQ(f.data("DATA_ULT_ALT"), QDate(2024, 3, 5));
  EXPECT_EQ(f.texto("USUARIO_ULT_ALT"), "ana");
  EXPECT_TRUE(f.nulo("DATA_PROX_CONTATO"));
  EXPECT_EQ(f.inteiro("ID_ENTIDADE_RESP_IMEDIATO"), 0);
  // Another user edits it later: the contact's date and author stay.
  G::USUARIO_LOGADO = QStringLiteral("bia");
  G::DATA_SISTEMA = QDate(2024, 3, 6);
  clicarLinha(lista("ListV_AdicionarFollowUp"), f.inteiro("ID_ORCAMENTO_FOLLOWUP"));
  duploClique(lista("ListV_AdicionarFollowUp"));
  ASSERT_TRUE(t.followUp().followUps().quadroAberto());
  achar<QPlainTextEdit>(tela.get(), "txt_FollowUp")->setPlainText("Cliente aprovou");
  caixa("txt_dt_prox_contato")->setText("10/03/2024");
  pressionar(&t, "cmd_SalvarFollowUp");
  f = linha("SELECT * FROM ORCAMENTO_FOLLOWUP");
  EXPECT_EQ(db().escalar("SELECT COUNT(*) FROM ORCAMENTO_FOLLOWUP").toInt(), 1);
  EXPECT_EQ(f.texto("OBS"), "Cliente aprovou");
  // The edit changes the text and the next contact date, but the row still names 5 March and
  // "ana", who made the contact.
  EXPECT_EQ(f.data("DATA_ULT_ALT"), QDate(2024, 3, 5));
  EXPECT_EQ(f.texto("USUARIO_ULT_ALT"), "ana");
  EXPECT_EQ(f.data("DATA_PROX_CONTATO"), QDate(2024, 3, 10));
  EXPECT_EQ(coluna(lista("ListV_AdicionarFollowUp"), 4), QStringList{"Cliente aprovou"});
}

TEST_P(TelaOrcamento, LinhaDaEstruturaMarcaPersonalizadaERegravaOItem) {
  const qint64 cliente = participante("Metalúrgica d'Oeste", "12345678000195");
  const qint64 eixo = item("Eixo 20mm", "EX-20");
  const qint64 parafuso = item("Parafuso M6", "P-6");
  db().executar("UPDATE ITEM SET VALOR_VENDA = 2.5 WHERE ID_ITEM = ?", {parafuso});
  const qint64 orc = orcamento(cliente);
  const qint64 it = itemOrcamento(orc, "BUSCA PELO ID DO ITEM", 100, eixo);
  // The starting values are a base price of 50, two units and 10 % off. The structure must replace
  // the 50, so every recalculated figure below differs from what is stored here.
  db().executar("UPDATE ORCAMENTO_ITENS SET Quantidade = 2, Aliq_Desconto = 10, Valor_Unitario_Original = 50 "
                "WHERE ID_ORCAMENTO_ITEM = ?", {it});
  abrir();
  abrirOrcamento(orc);
  auto& e = tela->estrutura();
  // Not before the item is saved: a new item's structure tab.
  pressionar(tela, "cmd_AdicionarItem");
  abrirAba(tela, "tab_Estrutura");
  pressionar(tela, "cmd_AddEstruturaOrcamento");
  EXPECT_EQ(prompts.textos(), QStringList{"Item não Encontrado. Salve primeiramente o Item."});
  pressionar(tela, "cmd_FecharItem");
  clicarLinha(lista("lstv_Orcamento_Itens"), it);
  duploClique(lista("lstv_Orcamento_Itens"));
  ASSERT_EQ(tela->itens().itemAberto(), it);
  abrirAba(tela, "tab_Estrutura");
  pressionar(tela, "cmd_AddEstruturaOrcamento");
  ASSERT_TRUE(e.estrutura().quadroAberto());
  teste::digitar(combo("cbo_Descr_Item_Estrutura"), "Parafuso M6");
  escolher(combo("cbo_Descr_Item_Estrutura"), "Parafuso M6");
  EXPECT_EQ(combo("cbo_Cod_Item_Estrutura")->currentText(), "P-6");
  // The component's sale price is brought in with the pick and shown with four decimals.
  EXPECT_EQ(caixa("txt_vl_Unitario_Estrutura")->text(), "2,5000");
  caixa("txt_Qtde_Estrutura")->setText("8");
  pressionar(tela, "cmd_Salvar_Item_Estrutura");
  const ord::Linha s = linha("SELECT * FROM ORCAMENTO_ITENS_ESTRUTURA");
  EXPECT_EQ(s.inteiro("ID_ITEM"), parafuso);
  EXPECT_EQ(s.inteiro("ID_ORCAMENTO"), orc);
  EXPECT_DOUBLE_EQ(s.numero("Valor_SubTotal"), 20);
  // The item: customised, its base price the structure's sum, its values recomputed.
  ord::Linha i = linha("SELECT * FROM ORCAMENTO_ITENS WHERE ID_ORCAMENTO_ITEM = ?", {it});
  EXPECT_EQ(i.inteiro("ESTRUTURA_PERSONALIZADA"), 1);
  EXPECT_DOUBLE_EQ(i.numero("VALOR_TT_ESTRUTURA"), 20);
  EXPECT_DOUBLE_EQ(i.numero("Valor_Unitario_Original"), 20);
  EXPECT_DOUBLE_EQ(i.numero("Valor_Unitario"), 18);
  EXPECT_DOUBLE_EQ(i.numero("Valor_SubTotal"), 36);
  EXPECT_DOUBLE_EQ(db().escalar("SELECT Valor_Total FROM ORCAMENTO").toDouble(), 36);
  // The open item's box has to follow the stored base price; otherwise the next save of the item
  // would write the old 50 back.
  EXPECT_EQ(caixa("txt_vl_Unitario_Original")->text(), "20,00");
  EXPECT_EQ(caixa("txt_subtotal_Estrutura")->text(), "20,00");
  // A row delete moves the structure total and the base box, not the item's values.
  selecionar(lista("ListEstrutura"), s.inteiro("ID_ORCAMENTO_ITEM_ESTRUTURA"));
  prompts.limpar();
  prompts.responder(Resposta::Sim);
  pressionar(tela, "cmd_excluir_Item_estrutura");
  // The question names the component by its internal description, which the item() helper builds
  // by adding " int" to the external one.
  EXPECT_EQ(prompts.textos(),
            QStringList{"Item: Parafuso M6 int\n\nAtenção!! Deseja realmente Excluir esse Item de Estrutura?"});
  i = linha("SELECT * FROM ORCAMENTO_ITENS WHERE ID_ORCAMENTO_ITEM = ?", {it});
  // The delete must mark the structure row alone, not the item it belongs to.
  EXPECT_EQ(i.inteiro("EXCLUIDO"), 0);
  EXPECT_DOUBLE_EQ(i.numero("VALOR_TT_ESTRUTURA"), 0);
  // The structure's total falls to 0, yet the item still stands at 36: its values change when the
  // item is saved, not when a component is deleted. The base price box already shows 0,0000 for
  // that save.
  EXPECT_DOUBLE_EQ(i.numero("Valor_SubTotal"), 36);
  EXPECT_EQ(caixa("txt_vl_Unitario_Original")->text(), "0,0000");
}

TEST_P(TelaOrcamento, AgendaAbreOOrcamentoEntregueQualquerQueSejaASelecao) {
  const qint64 cliente = participante("Metalúrgica d'Oeste", "12345678000195");
  const qint64 clicado = orcamento(cliente);
  // The default period starts in February 2024, so this quote has no row in the list and can be
  // opened only through its id.
  const qint64 daAgenda = orcamento(cliente, QDate(2023, 1, 10));  // outside the list's range
  auto& t = abrir();
  clicarLinha(lista("lstv_Orcamentos"), clicado);
  // A different quote is selected in the list at this moment. The id handed over must win over
  // that selection.
  MDL_ORCAMENTO::ID_ORCAMENTO_FOLLOWUP = daAgenda;
  // The agenda's jump calls the list's double-click by name, not the mouse.
  t.lstv_Orcamentos_DblClick();
  ASSERT_TRUE(t.cabecalho().aberto());
  EXPECT_EQ(t.cabecalho().orcamentoAberto(), daAgenda);
  EXPECT_EQ(caixa("txt_num_orcamento")->text(), QString::number(daAgenda));
  // The id is used once and then zeroed. Otherwise later double-clicks in the list would keep
  // opening the agenda's quote.
  EXPECT_EQ(MDL_ORCAMENTO::ID_ORCAMENTO_FOLLOWUP, 0);
  // Again from the agenda while a quote is open: the agenda's quote.
  MDL_ORCAMENTO::ID_ORCAMENTO_FOLLOWUP = clicado;
  // A quote already open must not block the jump or keep its place on the screen.
  t.lstv_Orcamentos_DblClick();
  EXPECT_EQ(t.cabecalho().orcamentoAberto(), clicado);
  // Nothing selected and nothing handed over: nothing opens.
  pressionar(&t, "cmd_fechar_registro");
  // Both sources are empty now: the shared id was used up by the jump before, and no row is
  // selected. The screen must stay closed and not open the last quote again.
  t.lstv_Orcamentos_DblClick();
  EXPECT_FALSE(t.cabecalho().aberto());
}

TEST_P(TelaOrcamento, BotoesDeRelatorioPeloExecutor) {
  // The report layouts are read from the path given at build time, so this must be set before the
  // first print button is pressed.
  G::CAMINHO_RELATORIOS = QStringLiteral(ORDANIX_RELATORIOS_FONTE);
  const qint64 cliente = participante("Metalúrgica d'Oeste", "12345678000195");
  const qint64 eixo = item("Eixo 20mm", "EX-20");
  const qint64 pedidoCliente = pedido(cliente, 7, QDate(2024, 3, 1));
  // Feeds the client's dashboard and not the quote's documents: two at 617.25 make the 1.234,50
  // looked for at the end. The fields are named in the order ItemPedido declares them, as
  // designated initialisers require; those left out keep their defaults.
  itemPedido(pedidoCliente, 1, {.quantidade = 2.0, .unitario = 617.25, .subTotal = 1234.5, .produto = eixo});
  const qint64 orc = orcamento(cliente);
  auto& t = abrir();
  // Each button prints the selected quote as its caption names it; the
  // quote's company has no address on record, and the document prints anyway.
  itemOrcamento(orc, "Engrenagem de bronze", 432.1);
  QTemporaryDir pdfs;
  // Saves the open preview as a PDF and checks its text for the title with the quote number, the
  // client and the item line. The text may contain the single character for the joined letters
  // "fi", as in "Simplificado", so that is replaced first; otherwise the title would not be found.
  const auto documento = [&](const char* arquivo, const char* titulo) {
    const QString texto = teste::textoDaPreviaAberta(prompts, pdfs.filePath(QString::fromLatin1(arquivo)))
                              .replace(QChar(0xFB01), QStringLiteral("fi"));
    EXPECT_TRUE(texto.contains(QString::fromUtf8(titulo) + QStringLiteral(" nº ") + QString::number(orc)))
        << titulo << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("Cliente: Metalúrgica d'Oeste"))) << texto.toStdString();
    // The dot does not match a line break, so the description and its amount have to be on the
    // same printed line.
    EXPECT_TRUE(texto.contains(QRegularExpression(QStringLiteral(R"(Engrenagem de bronze.*432,10)")))) << texto.toStdString();
  };
  clicarLinha(lista("lstv_Orcamentos"), orc);
  pressionar(&t, "cmd_Imprimir");
  // isHidden() reads the group box's own state, whatever the state of the window and the tabs
  // around it.
  EXPECT_FALSE(achar<QGroupBox>(tela.get(), "Frame_OptPrint")->isHidden());
  pressionar(&t, "cmd_ORCompleta");
  // Choosing this layout closes the options again, so each of the following prints opens them once
  // more.
  EXPECT_TRUE(achar<QGroupBox>(tela.get(), "Frame_OptPrint")->isHidden());
  documento("tecnico.pdf", "Orçamento Técnico");
  pressionar(&t, "cmd_Imprimir");
  pressionar(&t, "cmd_ORSimples");
  documento("simples.pdf", "Orçamento Simplificado");
  pressionar(&t, "cmd_Imprimir");
  // The button named Command4 prints the document titled "Pedido para Cliente".
  pressionar(&t, "Command4");
  documento("pedido.pdf", "Pedido para Cliente");
  pressionar(&t, "cmd_Imprimir");
  pressionar(&t, "cmd_Print_ORGerencial");
  // The managerial layout leaves the options open.
  EXPECT_FALSE(achar<QGroupBox>(tela.get(), "Frame_OptPrint")->isHidden());
  documento("gerencial.pdf", "Orçamento Gerencial");
  // Only the four save dialogs were shown: no message.
  for (const auto& e : prompts.exibidos()) EXPECT_EQ(e.tipo, teste::Exibido::Tipo::SalvarArquivo) << e.texto.toStdString();
  // The client's dashboard needs a client on the open quote.
  prompts.limpar();
  // A new quote has no client yet, so the dashboard must be refused with a message instead of
  // being opened empty.
  pressionar(&t, "cmd_NovoRegistro");
  pressionar(&t, "cmd_Status_Cliente");
  EXPECT_EQ(prompts.textos(), QStringList{"Para Gerar Consulta Financeira, Adicione um Participante Válido."});
  pressionar(&t, "cmd_fechar_registro");
  prompts.limpar();
  abrirOrcamento(orc);
  pressionar(&t, "cmd_Status_Cliente");
  EXPECT_TRUE(prompts.textos().isEmpty()) << prompts.textos().join('\n').toStdString();
  std::vector<form_Preview_Relat*> previas;
  // The dashboard opens in a window of its own and not inside the quote screen, so it is looked
  // for among the application's top-level widgets.
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (auto* p = qobject_cast<form_Preview_Relat*>(w)) previas.push_back(p);
  }
  // Exactly one preview also means that the four printed before are gone. Without the assertion,
  // front() below would be called on an empty vector if none had opened.
  ASSERT_EQ(previas.size(), 1u);
  QTemporaryDir dir;
  const QString arquivo = dir.filePath(QStringLiteral("dash.pdf"));
  // The file name must be waiting before the press, because the save dialog takes its answer while
  // the button is being handled.
  prompts.responderTexto(arquivo);
  pressionar(previas.front(), "cmd_SalvarPDF");
  // The test closes this preview itself, as it is a separate window that the screen's destruction
  // is not relied on to remove.
  delete previas.front();
  const QString texto = teste::textoDoPdf(arquivo);
  EXPECT_TRUE(texto.contains("Dash - Vendas do Cliente")) << texto.toStdString();
  EXPECT_TRUE(texto.contains("Cliente: Metalúrgica d'Oeste")) << texto.toStdString();
  EXPECT_TRUE(texto.contains("1.234,50")) << texto.toStdString();
}

TEST_P(TelaOrcamento, PrecoDaListaNcmEImportacaoAntesDeSalvar) {
  const qint64 cliente = participante("Metalúrgica d'Oeste", "12345678000195");
  const qint64 eixo = item("Eixo 20mm", "EX-20");
  // The product's own price, 99, differs from the list's 1234.50, so the price box tells which of
  // the two was used.
  db().executar("UPDATE ITEM SET VALOR_VENDA = 99 WHERE ID_ITEM = ?", {eixo});
  const qint64 atacado = db().inserir("LISTA_PRECO", "ID_LISTA_PRECO", {{"ID_EMPRESA", 7}, {"Nome_Lista", "Atacado"}});
  db().inserir("LISTA_PRECO_ITENS", "ID_LISTA_PRECO_ITEM",
               {{"ID_LISTA_PRECO", atacado}, {"ID_EMPRESA", 7}, {"ID_ITEM", eixo}, {"Valor_Unitario", 1234.5}});
  const qint64 orc = orcamento(cliente);
  auto& t = abrir();
  // The import panel of a quote not saved yet.
  pressionar(&t, "cmd_NovoRegistro");
  pressionar(&t, "cmd_ImportarItens");
  // The double-click on a price list is what imports it. With no stored quote to receive the
  // items, it answers with a message and writes none.
  clicarLinha(lista("listview_ListaPrecos"), atacado);
  duploClique(lista("listview_ListaPrecos"));
  EXPECT_EQ(prompts.textos(), QStringList{"Salve Primeiramente o Orçamento."});
  EXPECT_EQ(db().escalar("SELECT COUNT(*) FROM ORCAMENTO_ITENS").toInt(), 0);
  pressionar(&t, "cmd_fechar_registro");
  abrirOrcamento(orc);
  pressionar(&t, "cmd_AdicionarItem");
  // Leaving an empty or unknown NCM warns; the item can still be saved.
  prompts.limpar();
  // The check runs when the box loses focus, so the test leaves it with Tab instead of pressing a
  // button.
  sairComTab(combo("cbo_NCM"));
  EXPECT_EQ(prompts.textos(), QStringList{"Código do NCM não encontrado no cadastro. Verifique."});
  EXPECT_EQ(prompts.exibidos()[0].titulo, "ATENÇÃO");
  // The product panel starts with no list; a double-click on nothing clears the frame and closes it.
  prompts.limpar();
  // Typed so that there is something to lose: the double-click on an empty list must clear this
  // box as well as close the panel.
  caixa("txt_Quantidade")->setText("4");
  pressionar(&t, "cmd_abrir_lista_precos");
  EXPECT_EQ(linhasDe(lista("lstv_Produtos_Lista_Preco")), 0);
  duploCliqueSemLinha(lista("lstv_Produtos_Lista_Preco"));
  EXPECT_EQ(prompts.textos(), QStringList{"Nada a ser selecionado."});
  EXPECT_TRUE(achar<QGroupBox>(tela.get(), "frm_Lista_Precos")->isHidden());
  EXPECT_TRUE(caixa("txt_Quantidade")->text().isEmpty());
  // The list's price replaces the product's.
  pressionar(&t, "cmd_abrir_lista_precos");
  // Choosing the price list is what fills the product panel, which had no rows until then.
  escolher(combo("cbo_Nome_lista"), "Atacado");
  ASSERT_EQ(linhasDe(lista("lstv_Produtos_Lista_Preco")), 1);
  EXPECT_EQ(textoCelula(lista("lstv_Produtos_Lista_Preco"), 0, 6), "R$ 1.234,50");
  clicarLinha(lista("lstv_Produtos_Lista_Preco"), ids(lista("lstv_Produtos_Lista_Preco")).value(0));
  duploClique(lista("lstv_Produtos_Lista_Preco"));
  EXPECT_TRUE(achar<QGroupBox>(tela.get(), "frm_Lista_Precos")->isHidden());
  EXPECT_EQ(combo("cbo_Produtos")->currentText(), "Eixo 20mm");
  // The base price and the price after discount are equal, since the pick leaves the item without
  // a discount.
  EXPECT_EQ(caixa("txt_vl_Unitario_Original")->text(), "1.234,5000");
  EXPECT_EQ(caixa("txt_vl_Unitario")->text(), "1.234,5000");
  caixa("txt_Quantidade")->setText("2");
  pressionar(&t, "cmd_SalvarItemCotacao");
  EXPECT_EQ(db().escalar("SELECT ID_ITEM FROM ORCAMENTO_ITENS").toLongLong(), eixo);
  // Two at the list's 1234.50 make 2469; at the product's own price it would have been 198.
  EXPECT_DOUBLE_EQ(db().escalar("SELECT Valor_SubTotal FROM ORCAMENTO_ITENS").toDouble(), 2469);
}

// Items of a price list come without quantity or price before discount: the
// first save keeps the list's price, and an untouched approved one stops the
// conversion, named. The preview below the quote list hides the key, freight
// and insurance.
TEST_P(TelaOrcamento, ItemDaListaDePrecoSalvaComOPrecoEConversaoPedeAQuantidade) {
  const qint64 cliente = participante("Metalúrgica d'Oeste", "12345678000195");
  const qint64 eixo = item("Eixo 20mm", "EX-20");
  const qint64 bucha = item("Bucha 8mm", "BU-8");
  const qint64 atacado = db().inserir("LISTA_PRECO", "ID_LISTA_PRECO", {{"ID_EMPRESA", 7}, {"Nome_Lista", "Atacado"}});
  // Two products, so that one can be edited and saved while the other stays exactly as imported.
  for (const auto& [produto, preco] : {std::pair{eixo, 1234.5}, std::pair{bucha, 10.0}}) {
    db().inserir("LISTA_PRECO_ITENS", "ID_LISTA_PRECO_ITEM",
                 {{"ID_LISTA_PRECO", atacado}, {"ID_EMPRESA", 7}, {"ID_ITEM", produto}, {"Valor_Unitario", preco}});
  }
  const qint64 orc = orcamento(cliente);
  auto& t = abrir();
  abrirOrcamento(orc);
  pressionar(&t, "cmd_ImportarItens");
  clicarLinha(lista("listview_ListaPrecos"), atacado);
  // The import asks for confirmation, so the answer has to be queued before the double-click.
  prompts.responder(Resposta::Sim);
  duploClique(lista("listview_ListaPrecos"));
  const qint64 doEixo =
      db().escalar("SELECT ID_ORCAMENTO_ITEM FROM ORCAMENTO_ITENS WHERE ID_ITEM = ?", {eixo}).toLongLong();
  // The id was read through toLongLong, which gives 0 when no row was found, so this also proves
  // that the import took place.
  ASSERT_GT(doEixo, 0);
  clicarLinha(lista("lstv_Orcamento_Itens"), doEixo);
  duploClique(lista("lstv_Orcamento_Itens"));
  ASSERT_EQ(t.itens().itemAberto(), doEixo);
  // The quantity is the only thing typed. The price must come from the imported row, which has no
  // price before discount.
  caixa("txt_Quantidade")->setText("2");
  prompts.limpar();
  pressionar(&t, "cmd_SalvarItemCotacao");
  EXPECT_EQ(prompts.textos(), QStringList{"Salvo com Sucesso"});
  // Two at 1234.50 make 2469, and the quote's total is the same because the bush has no quantity
  // and adds nothing.
  conferirItemSalvo(doEixo, orc, 1234.5, 2, 2469);
  pressionar(&t, "cmd_FecharItem");
  pressionar(&t, "cmd_fechar_registro");

  // Both approved; the bush never edited has no quantity.
  clicarLinha(lista("lstv_Orcamentos"), orc);
  QTreeView* previa = lista("ListView_Itens");
  // The hidden columns are recognised by their titles, not their positions, so each of the nine is
  // checked to be hidden or shown as its heading requires.
  for (int c = 1; c <= 9; ++c) {
    const QString titulo = previa->model()->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(previa->isColumnHidden(c), titulo == "ID" || titulo == "Vl.Frete" || titulo == "Vl.Seguro")
        << titulo.toStdString();
  }
  prompts.responder(Resposta::Sim);
  pressionar(&t, "cmd_Status_Aprovado_Todos_Itens");
  prompts.limpar();
  // Answers the base date question, which comes before the check of the items. The date is thus
  // asked for even though the conversion is then stopped.
  prompts.responderTexto(QStringLiteral("05/03/2024"));
  clicarLinha(lista("lstv_Orcamentos"), orc);
  pressionar(&t, "cmd_Exportar_PedVenda");
  EXPECT_EQ(prompts.textos(), (QStringList{"Adicione uma Data Base para ser calculado o prazo de entrega.",
                                           MDL_ORCAMENTO::MSG_ITENS_SEM_QUANTIDADE({"Bucha 8mm"})}));
  EXPECT_EQ(db().escalar("SELECT COUNT(*) FROM PEDIDO_VENDA").toInt(), 0);
  // The quote must not carry the number of an order that was never made. One item without a
  // quantity stops the whole conversion, though the shaft was ready.
  EXPECT_EQ(db().escalar("SELECT N_Pedido_Venda FROM ORCAMENTO WHERE ID_ORCAMENTO = ?", {orc}).toLongLong(), 0);
}

TEST_P(TelaOrcamento, DescontoGeralPerguntaSoComItensEPrazoPadraoVaiAosItens) {
  const qint64 cliente = participante("Metalúrgica d'Oeste", "12345678000195");
  const qint64 comItens = orcamento(cliente);
  const qint64 semItens = orcamento(cliente);
  const qint64 it = itemOrcamento(comItens, "Peça", 200);
  // Two units at a base price of 100 with 5 of freight. The freight lets the check near the end
  // tell the stored total from the one shown on the screen.
  db().executar("UPDATE ORCAMENTO_ITENS SET Quantidade = 2, Valor_Unitario_Original = 100, Valor_Frete = 5 "
                "WHERE ID_ORCAMENTO_ITEM = ?", {it});
  auto& t = abrir();
  // The save's message, then the question's answer when one is asked.
  const auto salvar = [&](const char* desconto, std::optional<Resposta> resposta) {
    // Answers are used in the order in which the prompts appear: first Ok for the "saved" message,
    // then the reply to the discount question. The second is queued only where a question is
    // expected.
    prompts.limpar();
    caixa("txt_desconto_Geral")->setText(QString::fromLatin1(desconto));
    prompts.responder(Resposta::Ok);
    if (resposta) prompts.responder(*resposta);
    pressionar(&t, "cmd_SalvarOrcamento");
  };
  const QString pergunta = "Isso irá alterar o valor de desconto em todos o itens.\nDeseja Continuar ?";
  abrirOrcamento(semItens);
  // The discount does change here, from none to 10, but with no items there is nothing to ask
  // about.
  salvar("10", std::nullopt);
  EXPECT_EQ(prompts.textos(), QStringList{"Salvo com Sucesso."});
  pressionar(&t, "cmd_fechar_registro");
  abrirOrcamento(comItens);
  // Unchanged: nothing asked.
  salvar("0", std::nullopt);
  EXPECT_EQ(prompts.textos(), QStringList{"Salvo com Sucesso."});
  // No: the header keeps its discount, the item its values.
  salvar("10", Resposta::Nao);
  EXPECT_EQ(prompts.textos(), (QStringList{"Salvo com Sucesso.", pergunta}));
  EXPECT_DOUBLE_EQ(db().escalar("SELECT Desconto_Geral FROM ORCAMENTO WHERE ID_ORCAMENTO = ?", {comItens}).toDouble(), 10);
  EXPECT_DOUBLE_EQ(db().escalar("SELECT Valor_SubTotal FROM ORCAMENTO_ITENS").toDouble(), 200);
  // Yes: every live item from its own base price, and the quote's total.
  salvar("20", Resposta::Sim);
  EXPECT_EQ(prompts.textos(), (QStringList{"Salvo com Sucesso.", pergunta}));
  const ord::Linha i = linha("SELECT * FROM ORCAMENTO_ITENS");
  EXPECT_DOUBLE_EQ(i.numero("Valor_Unitario"), 80);
  EXPECT_DOUBLE_EQ(i.numero("Valor_SubTotal"), 160);
  EXPECT_DOUBLE_EQ(db().escalar("SELECT Valor_Total FROM ORCAMENTO WHERE ID_ORCAMENTO = ?", {comItens}).toDouble(), 160);
  // The box adds the freight of 5 to the items' 160, while the stored Valor_Total holds the 160
  // without it.
  EXPECT_EQ(caixa("txt_total_orcamento")->text(), "R$ 165,00");
  // A changed default term goes to every live item, unasked.
  prompts.limpar();
  // The number of days and the working-days flag are changed together, and both must reach the
  // item. The discount is untouched, so its question is not raised.
  caixa("txt_prazo_Entrega_Padrao")->setText("12");
  achar<QCheckBox>(tela.get(), "chk_dias_uteis_padrao")->setChecked(false);
  pressionar(&t, "cmd_SalvarOrcamento");
  EXPECT_EQ(prompts.textos(), QStringList{"Salvo com Sucesso."});
  const ord::Linha p = linha("SELECT Prazo_Entrega, PrazoDiasUteis FROM ORCAMENTO_ITENS");
  EXPECT_EQ(p.inteiro("Prazo_Entrega"), 12);
  EXPECT_EQ(p.inteiro("PrazoDiasUteis"), 0);
}

TEST_P(TelaOrcamento, ConversaoDuplicacaoEStatusDeTodosPelaLista) {
  const qint64 cliente = participante("Metalúrgica d'Oeste", "12345678000195");
  const qint64 eixo = item("Eixo 20mm", "EX-20");
  const qint64 orc = orcamento(cliente);
  const qint64 livre = itemOrcamento(orc, "Serviço de montagem", 50);
  const qint64 registrado = itemOrcamento(orc, "BUSCA PELO ID DO ITEM", 100, eixo);
  auto& t = abrir();
  clicarLinha(lista("lstv_Orcamentos"), orc);
  // Selects the quote again before every press, because the button works on the selected row and
  // an earlier action may have reloaded the list.
  const auto converter = [&] {
    clicarLinha(lista("lstv_Orcamentos"), orc);
    pressionar(&t, "cmd_Exportar_PedVenda");
  };
  // Only a free-text item approved: the precondition.
  db().executar("UPDATE ORCAMENTO_ITENS SET Status = 'APROVADO' WHERE ID_ORCAMENTO_ITEM = ?", {livre});
  converter();
  EXPECT_EQ(prompts.textos(), QStringList{MDL_ORCAMENTO::MSG_ITENS_NAO_APROVADOS()});
  // Approve all: asked, every item, the header's status kept.
  prompts.limpar();
  prompts.responder(Resposta::Sim);
  pressionar(&t, "cmd_Status_Aprovado_Todos_Itens");
  EXPECT_EQ(prompts.textos(), QStringList{"Deseja Aprovar Todos os Itens do Orçamento?"});
  // Counts the exact spelling "Aprovado", so the item set to "APROVADO" above must have been
  // rewritten too, not passed over as already approved.
  EXPECT_EQ(db().escalar("SELECT COUNT(*) FROM ORCAMENTO_ITENS WHERE Status = 'Aprovado'").toInt(), 2);
  EXPECT_EQ(coluna(lista("ListView_Itens"), 8), (QStringList{"Aprovado", "Aprovado"}));
  // The conversion: the base date asked; the free-text item told and left out.
  prompts.limpar();
  prompts.responderTexto(QStringLiteral("05/03/2024"));
  converter();
  // The free-text item does not stop the conversion, unlike one without a quantity. It is named in
  // a message, and the order is made with the one registered item.
  EXPECT_EQ(prompts.textos(), (QStringList{"Adicione uma Data Base para ser calculado o prazo de entrega.",
                                           MDL_ORCAMENTO::MSG_ITEM_NAO_CADASTRADO("Serviço de montagem")}));
  const qint64 pedido = db().escalar("SELECT N_Pedido_Venda FROM ORCAMENTO WHERE ID_ORCAMENTO = ?", {orc}).toLongLong();
  ASSERT_GT(pedido, 0);
  EXPECT_EQ(db().escalar("SELECT COUNT(*) FROM PEDIDO_VENDA_ITENS WHERE ID_PEDIDO_VENDA = ?", {pedido}).toInt(), 1);
  // The list shows the new status and the order's number without the test reloading it.
  EXPECT_EQ(textoCelula(lista("lstv_Orcamentos"), 0, 8), "Pedido Gerado");
  EXPECT_EQ(textoCelula(lista("lstv_Orcamentos"), 0, 9), QString::number(pedido));
  // A quote that made an order asks before making another: No writes nothing.
  const qint64 outro = itemOrcamento(orc, "BUSCA PELO ID DO ITEM", 30, eixo);
  db().executar("UPDATE ORCAMENTO_ITENS SET Status = 'Aprovado' WHERE ID_ORCAMENTO_ITEM = ?", {outro});
  prompts.limpar();
  prompts.responder(Resposta::Nao);
  converter();
  const QString segunda = QStringLiteral("O Orçamento %1 já gerou o Pedido de Venda %2.\n\nDeseja gerar outro Pedido de Venda?")
                              .arg(orc)
                              .arg(pedido);
  // This is the only prompt: after No the base date is not asked for, and the order count below
  // stays at 1.
  EXPECT_EQ(prompts.textos(), QStringList{segunda});
  EXPECT_EQ(prompts.exibidos()[0].padrao, Resposta::Nao);
  EXPECT_EQ(db().escalar("SELECT COUNT(*) FROM PEDIDO_VENDA").toInt(), 1);
  prompts.limpar();
  // The queue follows the prompts: Yes to making another order, then the base date.
  prompts.responder(Resposta::Sim);
  prompts.responderTexto(QStringLiteral("05/03/2024"));
  converter();
  EXPECT_EQ(db().escalar("SELECT COUNT(*) FROM PEDIDO_VENDA").toInt(), 2);
  // The quote keeps the number of its latest order only. The registered item, converted in the
  // first round, stays marked as having made an order.
  EXPECT_NE(db().escalar("SELECT N_Pedido_Venda FROM ORCAMENTO WHERE ID_ORCAMENTO = ?", {orc}).toLongLong(), pedido);
  EXPECT_EQ(db().escalar("SELECT Pedido_Gerado FROM ORCAMENTO_ITENS WHERE ID_ORCAMENTO_ITEM = ?", {registrado}).toInt(), 1);
  // Duplication: asked with the number, the copy listed first.
  prompts.limpar();
  clicarLinha(lista("lstv_Orcamentos"), orc);
  prompts.responder(Resposta::Sim);
  pressionar(&t, "cmd_Duplicar_Orcamento");
  EXPECT_EQ(prompts.textos(), (QStringList{QStringLiteral("Deseja criar uma Cópia do Orçamento [%1] ?").arg(orc),
                                           QStringLiteral("Orçamento [%1] Duplicado com Exito.").arg(orc)}));
  EXPECT_EQ(prompts.exibidos()[1].titulo, "Duplicado.");
  EXPECT_EQ(prompts.exibidos()[1].icone, ord::Icone::Informacao);
  const QList<qint64> listados = ids(lista("lstv_Orcamentos"));
  ASSERT_EQ(listados.size(), 2);
  // The copy has the higher id and is listed above its source. It starts as "Em Aberto" and does
  // not inherit the "Pedido Gerado" of the original.
  EXPECT_GT(listados[0], orc);
  EXPECT_EQ(textoCelula(lista("lstv_Orcamentos"), 0, 8), "Em Aberto");
}

TEST_P(TelaOrcamento, CarregarEstruturaTrocaAsLinhasEMoveOPrecoBase) {
  const qint64 cliente = participante("Metalúrgica d'Oeste", "12345678000195");
  const qint64 eixo = item("Eixo 20mm", "EX-20");
  double valor = 1;
  // The three components cost 1, 2 and 3 and are each used twice, so every one of them changes the
  // sum and a missing one would be noticed.
  for (const char* nome : {"Bucha", "Anel", "Pino"}) {
    const qint64 c = item(nome, nome);
    db().executar("UPDATE ITEM SET VALOR_VENDA = ? WHERE ID_ITEM = ?", {valor, c});
    db().inserir("ITEM_ESTRUTURA", "ID_ITEM_ESTRUTURA", {{"ID_ITEM", eixo}, {"ID_ITEM_PRODUTO", c}, {"Quantidade", 2.0}});
    valor += 1;
  }
  const qint64 orc = orcamento(cliente);
  const qint64 livre = itemOrcamento(orc, "Serviço", 10);
  const qint64 it = itemOrcamento(orc, "BUSCA PELO ID DO ITEM", 100, eixo);
  // Three units at 10 % off, so that the new base price can be followed into the unit price, the
  // subtotal and the quote's total.
  db().executar("UPDATE ORCAMENTO_ITENS SET Quantidade = 3, Aliq_Desconto = 10 WHERE ID_ORCAMENTO_ITEM = ?", {it});
  // Five old rows against three in the product's structure: if the load added to them or overwrote
  // them one by one, the count below would not be 3.
  for (int i = 0; i < 5; ++i) {
    db().inserir("ORCAMENTO_ITENS_ESTRUTURA", "ID_ORCAMENTO_ITEM_ESTRUTURA",
                 {{"ID_ORCAMENTO_ITEM", it}, {"ID_ORCAMENTO", orc}, {"ID_ITEM", eixo}, {"Quantidade", 1.0},
                  {"Valor_Unitario", 7.0}, {"Valor_SubTotal", 7.0}});
  }
  abrir();
  abrirOrcamento(orc);
  // A free-text item has no product to bring.
  clicarLinha(lista("lstv_Orcamento_Itens"), livre);
  duploClique(lista("lstv_Orcamento_Itens"));
  abrirAba(tela, "tab_Estrutura");
  // The structure comes from the registered product, and this item has product 0, so the load
  // stops before asking anything.
  pressionar(tela, "cmd_Load_Estrutura");
  EXPECT_EQ(prompts.textos(), QStringList{"Produto não encontrado."});
  EXPECT_EQ(prompts.exibidos()[0].titulo, "IMPORTANDO ESTRUTURA...");
  pressionar(tela, "cmd_FecharItem");
  clicarLinha(lista("lstv_Orcamento_Itens"), it);
  duploClique(lista("lstv_Orcamento_Itens"));
  abrirAba(tela, "tab_Estrutura");
  prompts.limpar();
  prompts.responder(Resposta::Sim);
  pressionar(tela, "cmd_Load_Estrutura");
  EXPECT_EQ(prompts.textos(), QStringList{"Deseja trazer a estrutura do Item : Eixo 20mm ?"});
  // Counts live rows only, so the check holds whether the old rows are marked as deleted or
  // removed.
  EXPECT_EQ(db().escalar("SELECT COUNT(*) FROM ORCAMENTO_ITENS_ESTRUTURA WHERE EXCLUIDO = 0").toInt(), 3);
  EXPECT_EQ(linhasDe(lista("ListEstrutura")), 3);
  // 2 x (1 + 2 + 3) = 12: the base price; 10 % off, 3 of them.
  const ord::Linha i = linha("SELECT * FROM ORCAMENTO_ITENS WHERE ID_ORCAMENTO_ITEM = ?", {it});
  EXPECT_DOUBLE_EQ(i.numero("VALOR_TT_ESTRUTURA"), 12);
  EXPECT_DOUBLE_EQ(i.numero("Valor_Unitario_Original"), 12);
  EXPECT_DOUBLE_EQ(i.numero("Valor_Unitario"), 10.8);
  EXPECT_DOUBLE_EQ(i.numero("Valor_SubTotal"), 32.4);
  EXPECT_EQ(caixa("txt_subtotal_Estrutura")->text(), "12,00");
  // The recalculated item is 10.80 times 3, or 32.40, and the free-text item adds 10.
  EXPECT_DOUBLE_EQ(db().escalar("SELECT Valor_Total FROM ORCAMENTO").toDouble(), 42.4);
}

TEST_P(TelaOrcamento, ItemAbertoPelaPreviaComOsFormatosEVendedorGuardadoSoNoMesmoOrcamento) {
  const qint64 cliente = participante("Metalúrgica d'Oeste", "12345678000195");
  participante("Vera Vendas", "22233344455", 0, true, 5);
  const qint64 a = orcamento(cliente);
  const qint64 b = orcamento(cliente);
  const qint64 it = itemOrcamento(a, "Bucha especial", 1234.5);
  // The stored subtotal, 1234.50, does not match 2.5 times 10, so the list can be seen to show
  // what is stored and not to recalculate it. The zero commission, the zero term and the missing
  // status test how the boxes present them.
  db().executar("UPDATE ORCAMENTO_ITENS SET Quantidade = 2.5, Valor_Unitario = 10, Percentual_Rep = 0, "
                "Prazo_Entrega = 0, Status = NULL WHERE ID_ORCAMENTO_ITEM = ?", {it});
  auto& t = abrir();
  clicarLinha(lista("lstv_Orcamentos"), a);
  clicarLinha(lista("ListView_Itens"), it);
  // One double-click in the preview below the quote list has to open both the quote and that item
  // in it.
  duploClique(lista("ListView_Itens"));
  ASSERT_EQ(t.cabecalho().orcamentoAberto(), a);
  ASSERT_EQ(t.itens().itemAberto(), it);
  // The item list is locked while the item's frame is open, so another row cannot be chosen under
  // the values being edited.
  EXPECT_FALSE(lista("lstv_Orcamento_Itens")->isEnabled());
  QTreeView* itens = lista("lstv_Orcamento_Itens");
  // Quantity and unit price have four decimals in the list. The frame shows the same price with
  // two, so the two places have to be checked separately.
  EXPECT_EQ(textoCelula(itens, 0, 3), "2,5000");
  EXPECT_EQ(textoCelula(itens, 0, 4), "10,0000");
  EXPECT_EQ(textoCelula(itens, 0, 7), "1.234,50");
  EXPECT_EQ(caixa("txt_Quantidade")->text(), "2,5000");
  EXPECT_EQ(caixa("txt_vl_Unitario")->text(), "10,00");
  // A zero commission and a zero term are shown as empty boxes, and a missing status is shown as
  // "Em Aberto".
  EXPECT_TRUE(caixa("txt_comissao_item")->text().isEmpty());
  EXPECT_TRUE(caixa("txt_prazo_entrega_item")->text().isEmpty());
  EXPECT_EQ(combo("cbo_Status_Item")->currentText(), "Em Aberto");
  // The seller saved with an item of quote A starts A's next item, not B's.
  escolher(combo("cbo_Representante"), "Vera Vendas");
  pressionar(&t, "cmd_SalvarItemCotacao");
  // Stored without a price before discount: the save keeps the unit price.
  conferirItemSalvo(it, a, 10, 2.5, 25);
  pressionar(&t, "cmd_AdicionarItem");
  EXPECT_EQ(combo("cbo_Representante")->currentText(), "Vera Vendas");
  EXPECT_EQ(caixa("txt_comissao_item")->text(), "5");
  pressionar(&t, "cmd_FecharItem");
  pressionar(&t, "cmd_fechar_registro");
  abrirOrcamento(b);
  pressionar(&t, "cmd_AdicionarItem");
  // The remembered seller belongs to quote A. Opening B must forget it, or a seller would receive
  // commission on a quote that is not his.
  EXPECT_TRUE(combo("cbo_Representante")->currentText().isEmpty());
  EXPECT_TRUE(caixa("txt_comissao_item")->text().isEmpty());
}

// A product registered without a price leaves "0,0000" in the base-price box;
// the user clicks into a value box and types: the number typed replaces what
// the box held, and the values follow it.
TEST_P(TelaOrcamento, ValorDigitadoAposUmCliqueSubstituiOQueACaixaTinha) {
  const qint64 cliente = participante("Metalúrgica d'Oeste", "12345678000195");
  const qint64 eixo = item("Eixo 20mm", "EX-20");
  // A zero price puts "0,0000" in the box. If typing were added to that text instead of replacing
  // it, the result would be a different number or none at all.
  db().executar("UPDATE ITEM SET VALOR_VENDA = 0 WHERE ID_ITEM = ?", {eixo});
  const qint64 orc = orcamento(cliente);
  abrir();
  abrirOrcamento(orc);
  pressionar(tela, "cmd_AdicionarItem");
  ASSERT_TRUE(tela->itens().itens().quadroAberto());
  teste::digitar(combo("cbo_Produtos_Codigo"), "EX-20");
  escolher(combo("cbo_Produtos_Codigo"), "EX-20");
  ASSERT_EQ(caixa("txt_vl_Unitario_Original")->text(), "0,0000");
  ASSERT_EQ(caixa("txt_PercentualDesconto")->text(), "0");
  tela->show();
  // The clicks and keys below depend on the real focus, which the boxes can receive only once the
  // window is on the screen.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(tela.get()));

  const struct {
    const char* caixa;
    const char* digitado;
  } casos[] = {
      {"txt_vl_Unitario_Original", "12,5"},
      {"txt_PercentualDesconto", "10"},
      {"txt_Quantidade", "2"},
  };
  for (const auto& c : casos) {
    QLineEdit* e = caixa(c.caixa);
    ASSERT_TRUE(e->isVisible()) << c.caixa;
    // At the right end of the box, where a click leaves the cursor after the text.
    QTest::mouseClick(e, Qt::LeftButton, {}, QPoint(e->width() - 4, e->height() / 2));
    ASSERT_TRUE(e->hasFocus()) << c.caixa;
    // Lets anything the click has queued run before the keys arrive, such as a selection of the
    // box's text made after the focus change.
    QCoreApplication::processEvents();
    QTest::keyClicks(e, QString::fromLatin1(c.digitado));
    EXPECT_EQ(e->text(), QString::fromLatin1(c.digitado)) << c.caixa;
  }
  // Leaving the last box computes the item from what was typed.
  QTest::mouseClick(caixa("txt_vl_Frete"), Qt::LeftButton);
  EXPECT_EQ(caixa("txt_vl_Unitario")->text(), "11,25");
  EXPECT_EQ(caixa("txt_vl_total")->text(), "22,50");
}

// Each part's row is bound to its boxes once: a stored row fills the header,
// item and structure boxes; a row the screen saved, opened and saved again
// unchanged writes every declared column back as it was; a participant
// picked through the search, a combo's pick and a component picked are
// changes of the frame, written by the next save, after which nothing is
// pending.
TEST_P(TelaOrcamento, LinhasLigadasAsCaixasCarregamRegravamEContamEscolhas) {
  const qint64 prazo = formaPgto("30/60 dias");
  const qint64 vista = formaPgto("À vista");
  const qint64 cliente = participante("Metalúrgica d'Oeste", "12345678000195", prazo);
  // Has no payment term, unlike the first client, and serves as the other participant to be
  // picked.
  const qint64 outro = participante("José da Silva", "11144477735");
  const qint64 vera = participante("Vera Vendas", "22233344455", 0, true, 2.5);
  const qint64 rui = participante("Rui Representante", "33344455566", 0, true, 4);
  const qint64 eixo = item("Eixo 20mm", "EX-20");
  const qint64 parafuso = item("Parafuso M6", "P-6");
  const qint64 arruela = item("Arruela M6", "A-6");
  db().executar("UPDATE ITEM SET VALOR_VENDA = 0.5 WHERE ID_ITEM = ?", {arruela});
  const qint64 orc = orcamento(cliente);
  // Each header field gets a value unlike its default, so that a box which was not bound to its
  // column would show.
  db().executar("UPDATE ORCAMENTO SET ID_FORMA_PGTO = ?, OBS = 'Entrega na doca', Prazo = ?, Desconto_Geral = 7.5, "
                "Prazo_Entrega_Padrao = 15, PrazoDiasUteis_Padrao = 0, Tipo_Frete = 'CIF - por conta do Fornecedor' "
                "WHERE ID_ORCAMENTO = ?",
                {prazo, QDate(2024, 4, 30), orc});
  const qint64 it = itemOrcamento(orc, "BUSCA PELO ID DO ITEM", 100, eixo);
  // Nearly every column of the item is filled, since a column left empty could be lost by a save
  // without any difference to see.
  db().executar("UPDATE ORCAMENTO_ITENS SET Quantidade = 2, Valor_Unitario_Original = 50, Valor_Unitario = 50, "
                "ID_ENTIDADE_VENDEDOR = ?, Percentual_Rep = 2.5, Prazo_Entrega = 10, OBS = 'Temperado', "
                "Revisao = 'B', ALIQ_ICMS = 18, ALIQ_IPI = 5, Altura = 10, Largura = 20, Profundidade = 30, "
                "Diam_Interno = 4, Diam_Externo = 8, Quant_Embalagens = 12, Vida_Util = 24, Peso_Acabado = 1.5, "
                "Valor_Frete = 7, Valor_Seguro = 3, Valor_Outras = 2 WHERE ID_ORCAMENTO_ITEM = ?",
                {vera, it});
  // Four screws at 2.50 make the stored 10.
  const qint64 est = db().inserir("ORCAMENTO_ITENS_ESTRUTURA", "ID_ORCAMENTO_ITEM_ESTRUTURA",
                                  {{"ID_ORCAMENTO_ITEM", it},
                                   {"ID_ORCAMENTO", orc},
                                   {"ID_ITEM", parafuso},
                                   {"Quantidade", 4},
                                   {"Valor_Unitario", 2.5},
                                   {"Valor_SubTotal", 10},
                                   {"EXCLUIDO", 0}});
  abrir();
  // Reads any kind of box through the same function the records use, so text boxes, combos and the
  // check box ("0" when unticked) can be compared in one table.
  const auto texto = [&](const char* nome) { return ord::ControleCadastro::textoDe(achar<QWidget>(tela.get(), nome)); };
  // Takes the column names from what the module itself would write for an empty frame. A column
  // added there is therefore checked below without a change to this test.
  const auto colunas = [](const ord::Valores& v) {
    QStringList c;
    for (const auto& [coluna, valor] : v) c << coluna;
    return c;
  };
  // The same stored value, whatever type the engine answers it in.
  const auto mesmo = [](const QVariant& a, const QVariant& b) {
    // NULL equals only NULL, so a NULL turned into 0 or into an empty text counts as a change.
    // Otherwise two numbers are compared by value, so that 2 and "2.0000" match, and anything else
    // as text.
    if (a.isNull() || b.isNull()) return a.isNull() == b.isNull();
    bool na = false, nb = false;
    const double x = a.toDouble(&na), y = b.toDouble(&nb);
    return na && nb ? x == y : a.toString() == b.toString();
  };
  // A pick, the column it must change and the key expected there after the save.
  struct Escolha {
    const char* nome;
    std::function<void()> fazer;
    const char* coluna;
    qint64 valor;
  };
  // Describes one of the three frames, so that a single loop can put the header, the item and the
  // structure through the same steps.
  struct Parte {
    const char* nome;
    std::function<void()> abrir;
    // A function and not a stored reference, so the record is fetched from the screen at the
    // moment of use. The lambdas state their return type because a plain auto return would try to
    // copy the record.
    std::function<ord::ControleCadastro&()> cadastro;
    QString tabela, chave;
    qint64 id;
    QStringList colunas;  // as the module declares them
    std::vector<std::pair<const char*, QString>> carregadas;
    const char* salvar;
    const char* clique;  // a box of the frame the user clicks before picking
    std::vector<Escolha> escolhas;
  };
  // The assertion leaves this lambda only; the loop below would go on and report the checks that
  // follow.
  const auto abrirItem = [&] {
    abrirOrcamento(orc);
    clicarLinha(lista("lstv_Orcamento_Itens"), it);
    duploClique(lista("lstv_Orcamento_Itens"));
    ASSERT_EQ(tela->itens().itemAberto(), it);
  };
  // In the order of the screen's levels, since the item is opened from its quote and the structure
  // row from its item. Each entry gives its own way in, the boxes with the text expected in them,
  // and the picks to try.
  const std::vector<Parte> partes = {
      {"cabeçalho", [&] { abrirOrcamento(orc); },
       [&]() -> ord::ControleCadastro& { return tela->cabecalho().orcamentos(); },
       "ORCAMENTO", "ID_ORCAMENTO", orc, colunas(MDL_ORCAMENTO::COLUNAS_CABECALHO().valores({})),
       {{"txt_cliente", "Metalúrgica d'Oeste"},
        {"cbo_TipoFrete", "CIF - por conta do Fornecedor"},
        {"cbo_FormaPgtoPadrao", "30/60 dias"},
        {"txt_ObsOrcamento", "Entrega na doca"},
        {"txt_prazo_orcamento", "30/04/2024"},
        {"txt_desconto_Geral", "7,5"},
        {"txt_prazo_Entrega_Padrao", "15"},
        {"chk_dias_uteis_padrao", "0"}},
       "cmd_SalvarOrcamento", "txt_prazo_orcamento",
       {{"participante pela pesquisa",
         [&] { ASSERT_TRUE(ord::Pesquisa::entregar(ord::Pesquisa::Dialogo::Entidade, "Form_Orcamento", outro)); },
         "ID_ENTIDADE", outro},
        {"forma de pagamento", [&] { escolher(combo("cbo_FormaPgtoPadrao"), "À vista"); }, "ID_FORMA_PGTO", vista}}},
      {"item", abrirItem, [&]() -> ord::ControleCadastro& { return tela->itens().itens(); }, "ORCAMENTO_ITENS",
       "ID_ORCAMENTO_ITEM", it, colunas(MDL_ORCAMENTO::VALORES_ITEM({})),
       {{"cbo_Produtos", "Eixo 20mm"},
        {"txt_Quantidade", "2,0000"},
        {"txt_vl_Unitario_Original", "50,00"},
        {"cbo_Representante", "Vera Vendas"},
        {"txt_comissao_item", "2,50"},
        {"txt_prazo_entrega_item", "10"},
        {"txt_ObsCotacaoItem", "Temperado"},
        {"txt_ICMS", "18"},
        {"txt_IPI", "5"},
        {"txt_PesoAcabado", "1,5"},
        {"txt_vl_Frete", "7,00"}},
       "cmd_SalvarItemCotacao", "txt_Quantidade",
       {{"vendedor", [&] { escolher(combo("cbo_Representante"), "Rui Representante"); }, "ID_ENTIDADE_VENDEDOR", rui}}},
      {"estrutura",
       [&] {
         // Goes through the quote and the item first, as the structure list shows the rows of the
         // open item.
         abrirItem();
         abrirAba(tela, "tab_Estrutura");
         clicarLinha(lista("ListEstrutura"), est);
         duploClique(lista("ListEstrutura"));
         ASSERT_TRUE(tela->estrutura().estrutura().quadroAberto());
       },
       [&]() -> ord::ControleCadastro& { return tela->estrutura().estrutura(); }, "ORCAMENTO_ITENS_ESTRUTURA",
       "ID_ORCAMENTO_ITEM_ESTRUTURA", est, colunas(MDL_ORCAMENTO::COLUNAS_LINHA_ESTRUTURA().valores({})),
       {{"cbo_Descr_Item_Estrutura", "Parafuso M6"},
        {"cbo_Cod_Item_Estrutura", "P-6"},
        {"txt_Qtde_Estrutura", "4,0000"},
        {"txt_vl_Unitario_Estrutura", "2,5000"},
        {"txt_Valor_Total_Item_Estrutura", "10,00"}},
       "cmd_Salvar_Item_Estrutura", "txt_Qtde_Estrutura",
       {{"componente",
         [&] {
           teste::digitar(combo("cbo_Descr_Item_Estrutura"), "Arruela M6");
           escolher(combo("cbo_Descr_Item_Estrutura"), "Arruela M6");
         },
         "ID_ITEM", arruela}}},
  };
  // Every frame closed (none holds changes then), back on the quote list.
  const auto fechar = [&] {
    // Closes from the innermost frame outwards, and only those that are open, so it can be called
    // from any of the three parts.
    if (tela->estrutura().estrutura().quadroAberto()) teste::pressionarNaAba(tela.get(), "cmd_Fechar_Item_Estrutura");
    if (tela->itens().itemAberto() != 0) teste::pressionarNaAba(tela.get(), "cmd_FecharItem");
    if (tela->cabecalho().aberto()) teste::pressionarNaAba(tela.get(), "cmd_fechar_registro");
  };
  const auto gravada = [&](const Parte& p) {
    return linha(QStringLiteral("SELECT * FROM %1 WHERE %2 = ?").arg(p.tabela, p.chave), {p.id});
  };
  for (const Parte& p : partes) {
    SCOPED_TRACE(p.nome);
    p.abrir();
    // The stored row fills the bound boxes.
    for (const auto& [caixa, esperado] : p.carregadas) EXPECT_EQ(texto(caixa), esperado) << caixa;
    // Filling the boxes from the row must not count as an edit by the user.
    EXPECT_FALSE(p.cadastro().alteracoesPendentes());
    // Saved once by the screen, then opened on that row and saved unchanged:
    // every declared column is written back as the boxes were loaded with it.
    pressionar(tela, p.salvar);
    const ord::Linha antes = gravada(p);
    // Closing and opening again forces the boxes to be loaded from the row. Without it the second
    // save would just repeat what was still in them.
    fechar();
    p.abrir();
    pressionar(tela, p.salvar);
    const ord::Linha depois = gravada(p);
    for (const QString& c : p.colunas) {
      // The failure message names the column and shows both values, since the loop covers many
      // columns in three tables.
      EXPECT_TRUE(mesmo(antes.valor(c), depois.valor(c)))
          << c.toStdString() << ": " << antes.valor(c).toString().toStdString() << " -> "
          << depois.valor(c).toString().toStdString();
    }
    for (const Escolha& e : p.escolhas) {
      SCOPED_TRACE(e.nome);
      fechar();
      p.abrir();
      // Entering and leaving a box without typing must not mark the frame as changed, so the flag
      // raised below can come only from the pick.
      QTest::mouseClick(achar<QWidget>(tela.get(), p.clique), Qt::LeftButton);
      EXPECT_FALSE(p.cadastro().alteracoesPendentes());
      e.fazer();
      // These picks set a key behind the box, not just text typed by the user, and must still be
      // noticed as unsaved work.
      EXPECT_TRUE(p.cadastro().alteracoesPendentes());
      prompts.limpar();
      pressionar(tela, p.salvar);
      // The new key has to be in the row itself. The frame's flag alone could be cleared without
      // anything having been written.
      EXPECT_EQ(gravada(p).inteiro(QString::fromLatin1(e.coluna)), e.valor);
      EXPECT_FALSE(p.cadastro().alteracoesPendentes());
    }
    // Leaves the screen on the quote list, where the next part begins.
    fechar();
  }
}

// Without this instantiation none of the cases of the suite would run.
ORDANIX_NOS_DOIS_MOTORES(TelaOrcamento);

}  // namespace

}  // namespace test_form_orcamento
