// The purchase-order screen driven as the user drives it: the month's orders
// to print, the header with its registered notes, typed lines and the five
// totals, the prints through the report runner, the line delete, the
// cancellation back to quotation and the delete for good.
#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTreeView>

#include "foundation/mdl_globais.h"
#include "purchasing/apoio_compras.h"
#include "purchasing/form_pedidocompras.h"
#include "purchasing/mdl_pedidos_compra.h"
#include "relatorio/mdl_relatorios.h"
#include "support/pdf_relatorio.h"
#include "support/tela_teste.h"
#include "support/combo_digitada.h"

namespace test_form_pedidocompras {

namespace {

namespace G = MDL_GLOBAIS;
namespace K = teste::compras;
using ord::Resposta;

// Passed to the MDL_COMPRAS calls that tests make directly, past the screen. Its day lies in March
// 2024, the month the screen is expected to open on.
const ord::Carimbo kCarimbo{QDate(2024, 3, 5), QTime(10, 0, 0), QStringLiteral("ana")};

// Each test writes its rows first, opens the screen with abrir(), then presses buttons and clicks
// rows, and checks three things: the prompts shown, the lists and boxes, and the stored rows.
// Reports asked for land in `relatorios` instead of being opened, unless a test takes the hook
// away. Answers to questions have to be queued with prompts.responder before the press that asks
// them, because the press does not return until they are answered.
class FormPedidoCompras : public teste::TelaComBanco {
 protected:
  void SetUp() override {
    TelaComBanco::SetUp();
    // A skip raised in the base SetUp only leaves that function, so without this check the inserts
    // below would still run in a skipped test.
    if (IsSkipped()) return;
    teste::compras::empresasDeTeste(db());
    const qint64 un = db().inserir("UNIDADES", "ID_Unidade", {{"Unidade", "PC"}});
    item = db().inserir("ITEM", "ID_ITEM", {{"DESCRI_EXT_ITEM", "PARAFUSO M8"}, {"ID_Unidade", un}});
    // The apostrophe would end a string literal if the name were pasted into SQL text. The tests
    // pick this name in the supplier box and compare it whole in the list and in the line frame's
    // label.
    fornecedor = db().inserir("ENTIDADE", "ID_ENTIDADE", {{"RazaoSocial", "Aços d'Oeste Ltda"}, {"Tipo_Fornecedor", 1}});
    // The lambda keeps a pointer to this fixture, so it must not outlive the test; TearDown
    // replaces it.
    MDL_Relatorios::definirAbertura([this](const MDL_Relatorios::ChamadaRelatorio& c) { relatorios.push_back(c); });
  }
  // The screen is destroyed first, while the hook and whatever the base set up are still there.
  // The empty function then drops the lambda that points at this fixture. In a skipped test `tela`
  // is null and the reset does nothing.
  void TearDown() override {
    tela.reset();
    MDL_Relatorios::definirAbertura({});
    TelaComBanco::TearDown();
  }
  // Sets `pedidos` and `itens`, so no click helper works before it. Orders inserted afterwards are
  // not in the list until it is reloaded, as the line-delete test does with cmd_atualizar.
  void abrir() {
    tela = std::make_unique<Form_PedidoCompras>();
    tela->show();
    pedidos = achar<QTreeView>(tela.get(), "lstv_Pedidos_Compra");
    itens = achar<QTreeView>(tela.get(), "ListView_Pedido_Compra_Itens");
  }
  // Writes the header row straight to the table, with no lines and no totals. The defaults give an
  // order the opening list shows: inside March 2024, not printed, company 7.
  qint64 pedido(const QDate& criado = QDate(2024, 3, 2), bool impresso = false, qint64 empresa = 7) {
    return db().inserir("COMPRAS_PEDIDO", "ID_PEDIDO_COMPRA",
                        {{"ID_EMPRESA", empresa},
                         {"ID_ENTIDADE", fornecedor},
                         {"Impresso", impresso ? 1 : 0},
                         {"DATA_CADASTRO", criado}});
  }
  // An order generated from two approved quotations of supplier `fornecedor`.
  struct Gerado {
    // reqA goes with cotA (100) and reqB with cotB (50), so a test can tell from a total which
    // line is left.
    qint64 pedido = 0, reqA = 0, reqB = 0, cotA = 0, cotB = 0;
  };
  // Goes through GERAR_PEDIDOS rather than plain inserts, so the quotations and requisitions carry
  // the marks that the delete and cancel tests watch. Both quotations name the same supplier and
  // end up in one order, the first returned, worth 100 + 50 = 150.
  Gerado gerado() {
    Gerado g;
    g.reqA = K::requisicao(db(), {.item = item, .estado = K::Estado::Enviada});
    g.reqB = K::requisicao(db(), {.item = item, .estado = K::Estado::Enviada});
    g.cotA = K::cotacao(db(), {.requisicao = g.reqA, .fornecedor = fornecedor, .gerarPedido = true, .original = 100});
    g.cotB = K::cotacao(db(), {.requisicao = g.reqB, .fornecedor = fornecedor, .gerarPedido = true, .original = 50});
    g.pedido = MDL_COMPRAS::GERAR_PEDIDOS(db(), {g.reqA, g.reqB}, 7, kCarimbo).pedidos.at(0);
    return g;
  }
  void clicarPedido(qint64 id) { clicarLinha(pedidos, id); }
  void clicarItem(qint64 id) { clicarLinha(itens, id); }
  // A double-click on the current row, with the mouse.
  static void duploCliqueNaLinha(QAbstractItemView* lista) {
    // Works on the current row, so clicarPedido or clicarItem has to come first. visualRect gives
    // viewport coordinates, which is why the event goes to the viewport and not to the list
    // itself.
    QTest::mouseDClick(lista->viewport(), Qt::LeftButton, {}, lista->visualRect(lista->currentIndex()).center());
  }
  // Fixed order: products, IPI, ICMS, freight, order total. The texts are compared as shown, so an
  // empty box and "R$ 0,00" are different results.
  QStringList totais() {
    QStringList r;
    for (const char* n : {"txt_tt_produtos", "txt_TT_ipi", "txt_TT_icms", "txt_TT_Frete", "txt_TT_pedido"}) {
      r << achar(tela.get(), n)->text();
    }
    return r;
  }
  // A typed line: the item picked, the boxes typed, saved.
  void linhaDigitada(const QString& qtde, const QString& unitario, const QString& ipi, const QString& icms,
                     const QString& frete) {
    // Needs a current order, otherwise the button only shows a message. The item is typed before
    // it is picked because the box holds no entries until there is text in it, and the key could
    // not be found.
    pressionar(tela.get(), "cmd_NOVO_PedCompra_item");
    teste::digitarItem(achar<QComboBox>(tela.get(), "cbo_Item"), item);
    escolherChave(achar<QComboBox>(tela.get(), "cbo_Item"), item);
    achar(tela.get(), "txt_Qtde")->setText(qtde);
    achar(tela.get(), "txt_valor_unitario")->setText(unitario);
    achar(tela.get(), "txt_IPI")->setText(ipi);
    achar(tela.get(), "txt_ICMS")->setText(icms);
    achar(tela.get(), "txt_Valor_Frete")->setText(frete);
    achar(tela.get(), "txt_Prazo_Entrega")->setText("20/03/2024");
    pressionar(tela.get(), "cmd_salvar_Itens");
  }
  // Reads the stored flag, not the screen's list, so a test can tell a written mark from a mere
  // reload.
  int impresso(qint64 id) {
    return db().escalar("SELECT Impresso FROM COMPRAS_PEDIDO WHERE ID_PEDIDO_COMPRA = ?", {id}).toInt();
  }

  qint64 item = 0, fornecedor = 0;
  // In the order the screen asked for them. It stays empty when a test replaces the hook, as the
  // one with the real runner does.
  std::vector<MDL_Relatorios::ChamadaRelatorio> relatorios;
  std::unique_ptr<Form_PedidoCompras> tela;
  // Both views belong to `tela` and dangle once it is reset; abrir() sets them again.
  QTreeView* pedidos = nullptr;
  QTreeView* itens = nullptr;
};

// Of six orders only two may show. The others each miss one condition: already printed, dated
// outside the month, another company, or deleted.
TEST_P(FormPedidoCompras, AbreNosPedidosDoMesAindaNaoImpressosMaisNovosPrimeiro) {
  // `b` sits on the last day of the range, so an end date taken as exclusive would lose it.
  const qint64 a = pedido(), b = pedido(QDate(2024, 3, 31));
  const qint64 impressoNoMes = pedido(QDate(2024, 3, 3), true);
  // 2024 is a leap year: 29 February is the day just before the range starts.
  pedido(QDate(2024, 2, 29));
  pedido(QDate(2024, 3, 3), false, 8);
  const qint64 excluido = pedido();
  db().executar("UPDATE COMPRAS_PEDIDO SET EXCLUIDO = 1 WHERE ID_PEDIDO_COMPRA = ?", {excluido});
  abrir();
  EXPECT_TRUE(achar<QRadioButton>(tela.get(), "opt_Em_Aberto")->isChecked());
  EXPECT_EQ(achar(tela.get(), "txt_DataInicial")->text(), "01/03/2024");
  EXPECT_EQ(achar(tela.get(), "txt_DataFinal")->text(), "31/03/2024");
  // 31 March comes before 2 March: newest first, not in the order inserted.
  EXPECT_EQ(ids(pedidos), (QList<qint64>{b, a}));
  EXPECT_EQ(textoCelula(pedidos, 0, 4), "Aços d'Oeste Ltda");
  // Choosing the option reloads the list by itself; no refresh button is pressed.
  achar<QRadioButton>(tela.get(), "opt_impresso")->click();
  EXPECT_EQ(ids(pedidos), (QList<qint64>{impressoNoMes}));
  EXPECT_EQ(pedidos->model()->index(0, 1).data(Qt::ForegroundRole).value<QColor>(), QColor(0, 192, 0));
  // A click on no row says so and leaves no current order.
  pedidos->setCurrentIndex({});
  pedidos->clearSelection();
  // Five pixels above the bottom edge, below the single row listed, so the click hits no index.
  QTest::mouseClick(pedidos->viewport(), Qt::LeftButton, {}, QPoint(5, pedidos->viewport()->height() - 5));
  EXPECT_EQ(prompts.textos(), QStringList{"Nada para selecionar."});
  EXPECT_EQ(tela->pedidoAtual(), 0);
}

TEST_P(FormPedidoCompras, CabecalhoPedeFornecedorEJuntaAsObservacoesCadastradas) {
  db().inserir("TERMOS_FISCAIS", "ID_TERMO_FISCAL", {{"NOME", "Entrega"}, {"DESCRICAO", "A"}});
  db().inserir("TERMOS_FISCAIS", "ID_TERMO_FISCAL", {{"NOME", "Frete"}, {"DESCRICAO", "B"}});
  abrir();
  pressionar(tela.get(), "cmd_NOVO_Ped_Compra");
  auto* cboFornecedor = achar<QComboBox>(tela.get(), "cbo_fornecedor");
  auto* cboObs = achar<QComboBox>(tela.get(), "cbo_OBS_Cadastrada");
  // A name typed without picking it is no supplier.
  cboFornecedor->setEditText("Aços d'Oeste Ltda");
  pressionar(tela.get(), "cmd_Add_Obs");
  pressionar(tela.get(), "cmd_SalvarItem");
  // Two prompts from two presses, in that order: the note button with nothing picked, then the
  // save with a supplier name that was only typed.
  EXPECT_EQ(prompts.textos(), (QStringList{"Selecione uma Observação", "Selecione um Fornecedor Válido."}));
  EXPECT_EQ(db().escalar("SELECT COUNT(*) FROM COMPRAS_PEDIDO").toInt(), 0);
  escolher(cboFornecedor, "Aços d'Oeste Ltda");
  escolher(cboObs, "Entrega");
  pressionar(tela.get(), "cmd_Add_Obs");
  escolher(cboObs, "Frete");
  pressionar(tela.get(), "cmd_Add_Obs");
  // The separator goes in front of each note, the first included: empty becomes " / A", then " / A
  // / B". The stored text keeps that leading separator.
  EXPECT_EQ(achar<QPlainTextEdit>(tela.get(), "txt_Obs")->toPlainText(), " / A / B");
  pressionar(tela.get(), "cmd_SalvarItem");
  const auto h = db().primeira("SELECT * FROM COMPRAS_PEDIDO");
  ASSERT_TRUE(h);
  const qint64 id = h->inteiro("ID_PEDIDO_COMPRA");
  EXPECT_EQ(h->inteiro("ID_ENTIDADE"), fornecedor);
  EXPECT_EQ(h->inteiro("ID_EMPRESA"), 7);
  EXPECT_EQ(h->texto("OBS"), " / A / B");
  // The frame closes and the list, held while it was open, takes clicks again.
  EXPECT_FALSE(achar<QWidget>(tela.get(), "Frame_AdicionarPedCompra")->isVisible());
  EXPECT_TRUE(pedidos->isEnabled());
  EXPECT_EQ(ids(pedidos), QList<qint64>{id});
  // Saving a new header does not make it the current order, so the edit below has to click the row
  // first.
  EXPECT_EQ(tela->pedidoAtual(), 0);

  // Editing keeps the supplier and replaces the notes; empty notes are NULL.
  clicarPedido(id);
  duploCliqueNaLinha(pedidos);
  EXPECT_FALSE(cboFornecedor->isEnabled());
  // The order number in the box shows that the double-click opened the existing header, and the
  // count of 1 at the end shows that the save updated it instead of adding another.
  EXPECT_EQ(achar(tela.get(), "txt_pedCompra")->text(), QString::number(id));
  achar<QPlainTextEdit>(tela.get(), "txt_Obs")->clear();
  pressionar(tela.get(), "cmd_SalvarItem");
  EXPECT_TRUE(db().primeira("SELECT OBS FROM COMPRAS_PEDIDO WHERE ID_PEDIDO_COMPRA = ?", {id})->nulo("OBS"));
  EXPECT_EQ(db().escalar("SELECT COUNT(*) FROM COMPRAS_PEDIDO").toInt(), 1);
}

TEST_P(FormPedidoCompras, LinhasDigitadasComSubtotalExatoETotaisDoPedido) {
  const qint64 p = pedido();
  abrir();
  pressionar(tela.get(), "cmd_NOVO_PedCompra_item");
  EXPECT_EQ(prompts.textos(), QStringList{"Selecione um pedido de compra válido."});
  clicarPedido(p);
  pressionar(tela.get(), "cmd_NOVO_PedCompra_item");
  EXPECT_EQ(achar<QLabel>(tela.get(), "lbl_ped_Compra")->text(), QString("Pedido Compra Nº - %1").arg(p));
  EXPECT_EQ(achar<QLabel>(tela.get(), "lbl_nome_Fornecedor")->text(), "Fornecedor - Aços d'Oeste Ltda");
  // Closes the frame opened only to read its labels. The prompts are then cleared because the
  // refusal above is still recorded and the next check expects none.
  pressionar(tela.get(), "cmd_FecharAdicionaItens");
  prompts.limpar();

  // The subtotal is 1 x 250.000,07. IPI at 10% is 25.000,007, rounded to 25.000,01; ICMS at 18% is
  // 45.000,0126, rounded to 45.000,01. The price is large enough for a loss of precision to show
  // in the cents.
  linhaDigitada("1", "250.000,07", "10", "18", "5");
  // 2 x 12,3456 = 24,6912, stored as 24,69, and ICMS at 12% of that is 2,9628, so 2,96. The
  // freight box left empty counts as zero.
  linhaDigitada("2", "12,3456", "0", "12", "");
  EXPECT_TRUE(prompts.exibidos().empty()) << prompts.textos().join('|').toStdString();
  const auto linhas = db().consultar("SELECT * FROM COMPRAS_PEDIDO_ITENS ORDER BY NUM_ITEM");
  ASSERT_EQ(linhas.size(), 2u);
  EXPECT_EQ(linhas[0].inteiro("NUM_ITEM"), 1);
  EXPECT_EQ(linhas[1].inteiro("NUM_ITEM"), 2);
  EXPECT_DOUBLE_EQ(linhas[0].numero("SubTotal"), 250000.07);
  EXPECT_DOUBLE_EQ(linhas[1].numero("SubTotal"), 24.69);
  for (const auto& l : linhas) {
    // A typed line has quotation 0, which sets it apart from a generated one. None of these four
    // values was entered in the frame; the supplier is that of the order.
    EXPECT_EQ(l.inteiro("ID_COTACAO"), 0);
    EXPECT_EQ(l.inteiro("ID_ENTIDADE"), fornecedor);
    EXPECT_EQ(l.inteiro("ID_MOEDA"), 1);
    EXPECT_EQ(l.inteiro("ID_EMPRESA"), 7);
  }
  // Products 250.024,76; IPI 25.000,01; ICMS 45.000,01 + 2,96 = 45.002,97; freight 5.
  EXPECT_EQ(totais(), (QStringList{"R$ 250.024,76", "R$ 25.000,01", "R$ 45.002,97", "R$ 5,00", "R$ 275.029,77"}));
  // The order total compared above is products + IPI + freight: 250.024,76 + 25.000,01 + 5,00 =
  // 275.029,77. ICMS is shown but not added.
  EXPECT_EQ(coluna(itens, 2), (QStringList{"1", "2"}));

  // Reopened, the price shows as typed and, saved unchanged, stays.
  clicarItem(linhas[1].inteiro("ID_PEDIDO_COMPRA_ITEM"));
  duploCliqueNaLinha(itens);
  // Only the subtotal is rounded to cents. A price shown with two decimals would be written back
  // as 12,35 by the unchanged save below.
  EXPECT_EQ(achar(tela.get(), "txt_valor_unitario")->text(), "12,3456");
  EXPECT_EQ(achar(tela.get(), "txt_unidade")->text(), "PC");
  EXPECT_EQ(achar(tela.get(), "txt_subTotal")->text(), "24,69");
  pressionar(tela.get(), "cmd_salvar_Itens");
  EXPECT_DOUBLE_EQ(db().escalar("SELECT Valor_Unitario FROM COMPRAS_PEDIDO_ITENS WHERE NUM_ITEM = 2").toDouble(),
                   12.3456);
  EXPECT_EQ(db().escalar("SELECT COUNT(*) FROM COMPRAS_PEDIDO_ITENS").toInt(), 2);

  // A text that is no number is refused naming its box; no date, the date message.
  pressionar(tela.get(), "cmd_NOVO_PedCompra_item");
  teste::digitarItem(achar<QComboBox>(tela.get(), "cbo_Item"), item);
  escolherChave(achar<QComboBox>(tela.get(), "cbo_Item"), item);
  achar(tela.get(), "txt_Qtde")->setText("abc");
  // The date is checked before the numbers: with both wrong, only the date message appears. The
  // refusal keeps the frame and its texts, so filling in the date is enough for the second save to
  // reach "abc".
  pressionar(tela.get(), "cmd_salvar_Itens");
  achar(tela.get(), "txt_Prazo_Entrega")->setText("20/03/2024");
  pressionar(tela.get(), "cmd_salvar_Itens");
  ASSERT_EQ(prompts.exibidos().size(), 2u);
  EXPECT_EQ(prompts.exibidos()[0].texto, "Adicione uma data válida para o Prazo de Entrega.");
  EXPECT_TRUE(prompts.exibidos()[1].texto.contains("Qtde")) << prompts.exibidos()[1].texto.toStdString();
  EXPECT_EQ(db().escalar("SELECT COUNT(*) FROM COMPRAS_PEDIDO_ITENS").toInt(), 2);
}

// The item box lists no item until something is typed; then the live items
// whose external description begins with the text, letter case aside. The
// item picked is the one saved, and the line opened again shows it.
TEST_P(FormPedidoCompras, ProdutoSeCompletaPeloQueSeDigitaEGravaOEscolhido) {
  // With PARAFUSO M8 from SetUp this makes two live matches for "paraf". The deleted PARAFUSO
  // VELHO starts the same way and must stay out.
  const qint64 m10 = db().inserir("ITEM", "ID_ITEM", {{"DESCRI_EXT_ITEM", "PARAFUSO M10"}});
  db().inserir("ITEM", "ID_ITEM", {{"DESCRI_EXT_ITEM", "PARAFUSO VELHO"}, {"EXCLUIDO", 1}});
  db().inserir("ITEM", "ID_ITEM", {{"DESCRI_EXT_ITEM", "PORCA M8"}});
  const qint64 p = pedido();
  abrir();
  auto* cbo = achar<QComboBox>(tela.get(), "cbo_Item");
  EXPECT_TRUE(textos(cbo).isEmpty());
  clicarPedido(p);
  pressionar(tela.get(), "cmd_NOVO_PedCompra_item");
  // The entries are expected in text order, so M10 comes before M8 although it was inserted later.
  // "z" begins no description and leaves the list empty.
  for (const auto& [digitado, entradas] : std::vector<std::pair<QString, QStringList>>{
           {"paraf", {"PARAFUSO M10", "PARAFUSO M8"}}, {"PORCA", {"PORCA M8"}}, {"z", {}}}) {
    teste::conferirDigitado(cbo, digitado, entradas);
  }
  teste::digitar(cbo, "parafuso m1");
  escolher(cbo, "PARAFUSO M10");
  achar(tela.get(), "txt_Qtde")->setText("1");
  achar(tela.get(), "txt_Prazo_Entrega")->setText("20/03/2024");
  pressionar(tela.get(), "cmd_salvar_Itens");
  const auto l = db().primeira("SELECT * FROM COMPRAS_PEDIDO_ITENS WHERE ID_PEDIDO_COMPRA = ?", {p});
  ASSERT_TRUE(l);
  EXPECT_EQ(l->inteiro("ID_ITEM"), m10);
  // Emptied so that the text checked at the end can only come from the stored line, not from the
  // earlier pick.
  cbo->setEditText(QString());
  clicarItem(l->inteiro("ID_PEDIDO_COMPRA_ITEM"));
  duploCliqueNaLinha(itens);
  EXPECT_EQ(cbo->currentText(), "PARAFUSO M10");
}

TEST_P(FormPedidoCompras, LinhaNaoEntraNumPedidoExcluidoEmOutraEstacao) {
  const qint64 p = pedido();
  abrir();
  clicarPedido(p);
  pressionar(tela.get(), "cmd_NOVO_PedCompra_item");
  teste::digitarItem(achar<QComboBox>(tela.get(), "cbo_Item"), item);
  escolherChave(achar<QComboBox>(tela.get(), "cbo_Item"), item);
  achar(tela.get(), "txt_Qtde")->setText("1");
  achar(tela.get(), "txt_Prazo_Entrega")->setText("20/03/2024");
  // Deletes behind the screen's back, which still holds the order as current with the line frame
  // filled in. The save therefore has to check the stored order again and not rely on what was
  // loaded.
  MDL_COMPRAS::EXCLUIR_PEDIDO_COMPRA(db(), p, kCarimbo);
  pressionar(tela.get(), "cmd_salvar_Itens");
  EXPECT_EQ(prompts.textos(),
            QStringList{QString("O Pedido de Compra Nº: %1 foi excluído em outra estação. Nada foi gravado.").arg(p)});
  EXPECT_EQ(db().escalar("SELECT COUNT(*) FROM COMPRAS_PEDIDO_ITENS").toInt(), 0);
  // The frame stays open after the refusal.
  EXPECT_TRUE(achar<QWidget>(tela.get(), "frame_add_PedCompra_Item")->isVisible());
}

TEST_P(FormPedidoCompras, LinhaDeCotacaoNaoAbreEExcluirLinhaDevolveACotacao) {
  const Gerado g = gerado();
  abrir();
  clicarPedido(g.pedido);
  EXPECT_EQ(totais(), (QStringList{"R$ 150,00", "R$ 0,00", "R$ 0,00", "R$ 0,00", "R$ 150,00"}));
  // Looked up by quotation, since the order of the two generated lines is not something to count
  // on. This is the line worth 100.
  const qint64 linhaA = db().escalar("SELECT ID_PEDIDO_COMPRA_ITEM FROM COMPRAS_PEDIDO_ITENS WHERE ID_COTACAO = ?",
                                     {g.cotA}).toLongLong();
  clicarItem(linhaA);
  duploCliqueNaLinha(itens);
  EXPECT_EQ(prompts.textos(), QStringList{"Ação bloqueada.\r\nItem Gerado Através de uma cotação."});
  EXPECT_FALSE(achar<QWidget>(tela.get(), "frame_add_PedCompra_Item")->isVisible());
  // A received line never returns to quotation.
  db().executar("UPDATE COMPRAS_PEDIDO_ITENS SET Recebido = 1 WHERE ID_PEDIDO_COMPRA_ITEM = ?", {linhaA});
  prompts.limpar();
  // One answer for two prompts: the question comes first, and the refusal after it is only a
  // message. The received check therefore runs after the user has said yes.
  prompts.responder(Resposta::Sim);
  pressionar(tela.get(), "cmd_excluir_Itens_Pedido");
  EXPECT_EQ(prompts.textos(), (QStringList{"Atenção!! Deseja realmente Excluir esse Item do Pedido ?",
                                           "Item já Recebido em Nota Fiscal de Entrada. Ação não permitida."}));
  // Puts the line back as not received, so the next two presses differ only in the answer given.
  db().executar("UPDATE COMPRAS_PEDIDO_ITENS SET Recebido = 0 WHERE ID_PEDIDO_COMPRA_ITEM = ?", {linhaA});
  // No: nothing written.
  prompts.responder(Resposta::Nao);
  pressionar(tela.get(), "cmd_excluir_Itens_Pedido");
  EXPECT_EQ(linhasDe(itens), 2);
  prompts.responder(Resposta::Sim);
  pressionar(tela.get(), "cmd_excluir_Itens_Pedido");
  EXPECT_EQ(linhasDe(itens), 1);
  EXPECT_EQ(tela->itemAtual(), 0);
  // Only the line of 50 is left, and the boxes follow the delete without a new click on the order.
  EXPECT_EQ(totais(), (QStringList{"R$ 50,00", "R$ 0,00", "R$ 0,00", "R$ 0,00", "R$ 50,00"}));
  // Both marks have to go back to 0, the quotation's and its requisition's.
  EXPECT_EQ(db().escalar("SELECT Pedido_Gerado FROM COMPRAS_COTACAO WHERE ID_COTACAO = ?", {g.cotA}).toInt(), 0);
  EXPECT_EQ(db().escalar("SELECT Pedido_Gerado FROM COMPRAS_REQUISICAO WHERE ID_REQUISICAO = ?", {g.reqA}).toInt(), 0);
  // The last line deleted: every total 0.
  clicarItem(ids(itens).at(0));
  prompts.responder(Resposta::Sim);
  pressionar(tela.get(), "cmd_excluir_Itens_Pedido");
  EXPECT_EQ(totais(), (QStringList{"R$ 0,00", "R$ 0,00", "R$ 0,00", "R$ 0,00", "R$ 0,00"}));
  // Another order clicked leaves no line current.
  const qint64 outro = pedido();
  // The order was inserted after the screen opened, so its row can be clicked only after a reload.
  pressionar(tela.get(), "cmd_atualizar");
  clicarPedido(outro);
  EXPECT_EQ(tela->itemAtual(), 0);
}

TEST_P(FormPedidoCompras, CancelarDevolveParaCotacaoEEsvaziaATela) {
  const Gerado g = gerado();
  // Adds a typed line of 1 x 10 with no quotation behind it, so the cancellation meets both kinds
  // of line in one order.
  MDL_COMPRAS::SALVAR_PEDIDO_COMPRA_ITEM(db(), {.idPedido = g.pedido, .idEmpresa = 7, .quantidade = 1, .valorUnitario = 10},
                                         kCarimbo);
  abrir();
  pressionar(tela.get(), "cmd_EXCLUIR");  // no current order: nothing asked
  EXPECT_TRUE(prompts.exibidos().empty());
  clicarPedido(g.pedido);
  prompts.responder(Resposta::Nao);
  pressionar(tela.get(), "cmd_EXCLUIR");
  EXPECT_EQ(db().escalar("SELECT EXCLUIDO FROM COMPRAS_PEDIDO WHERE ID_PEDIDO_COMPRA = ?", {g.pedido}).toInt(), 0);
  // Drops the question already answered No, so the two prompts counted below belong to the second
  // press alone.
  prompts.limpar();
  prompts.responder(Resposta::Sim);
  pressionar(tela.get(), "cmd_EXCLUIR");
  ASSERT_EQ(prompts.exibidos().size(), 2u);
  EXPECT_EQ(prompts.exibidos()[0].texto,
            QString("Pedido de Compra Nº: %1\r\n\r\nAtenção!! Deseja realmente Estornar esse Pedido e RETORNAR para "
                    "COTAÇÂO ?").arg(g.pedido));
  EXPECT_EQ(prompts.exibidos()[1].texto,
            QString("Itens Estornados para Cotação. O Pedido de Compra Nº: %1 foi cancelado.").arg(g.pedido));
  // Covers the typed line too: it has no quotation to go back to and is deleted with the rest.
  EXPECT_EQ(db().escalar("SELECT COUNT(*) FROM COMPRAS_PEDIDO_ITENS WHERE EXCLUIDO = 0").toInt(), 0);
  EXPECT_EQ(db().escalar("SELECT COUNT(*) FROM COMPRAS_COTACAO WHERE Pedido_Gerado = 1").toInt(), 0);
  EXPECT_EQ(db().escalar("SELECT COUNT(*) FROM COMPRAS_REQUISICAO WHERE Pedido_Gerado = 1").toInt(), 0);
  // The stored totals stay as the last line save left them: 150 generated + the typed 10.
  EXPECT_DOUBLE_EQ(db().escalar("SELECT Total_Pedido FROM COMPRAS_PEDIDO WHERE ID_PEDIDO_COMPRA = ?",
                                {g.pedido}).toDouble(), 160);
  EXPECT_TRUE(ids(pedidos).empty());
  EXPECT_EQ(linhasDe(itens), 0);
  // Blank boxes, not "R$ 0,00": with no current order there are no totals, unlike an order whose
  // last line was deleted.
  EXPECT_EQ(totais(), (QStringList{"", "", "", "", ""}));
  EXPECT_EQ(tela->pedidoAtual(), 0);
}

TEST_P(FormPedidoCompras, ExclusaoDefinitivaTiraOPedidoESuasLinhas) {
  const Gerado g = gerado();
  abrir();
  clicarPedido(g.pedido);
  prompts.responder(Resposta::Sim);
  pressionar(tela.get(), "cmd_EXCLUIR_DEF");
  EXPECT_EQ(prompts.textos(),
            QStringList{QString("Pedido de Compra Nº: %1\r\n\r\nAtenção!! Deseja realmente Excluir por Definitivo "
                                "esse Pedido? ").arg(g.pedido)});
  // The row stays in the table, marked as deleted, and its lines are treated the same way.
  EXPECT_EQ(db().escalar("SELECT EXCLUIDO FROM COMPRAS_PEDIDO WHERE ID_PEDIDO_COMPRA = ?", {g.pedido}).toInt(), 1);
  EXPECT_EQ(db().escalar("SELECT COUNT(*) FROM COMPRAS_PEDIDO_ITENS WHERE EXCLUIDO = 0").toInt(), 0);
  // The difference from cancelling: both quotations stay marked as ordered, so nothing returns to
  // quotation.
  EXPECT_EQ(db().escalar("SELECT COUNT(*) FROM COMPRAS_COTACAO WHERE Pedido_Gerado = 1").toInt(), 2);
  EXPECT_EQ(tela->pedidoAtual(), 0);
  // The delete-line and new-line buttons have no order left to act on.
  pressionar(tela.get(), "cmd_NOVO_PedCompra_item");
  EXPECT_EQ(prompts.textos().last(), "Selecione um pedido de compra válido.");
}

TEST_P(FormPedidoCompras, ImprimirMarcaSoDepoisQueORelatorioAbre) {
  const qint64 p = pedido();
  abrir();
  clicarPedido(p);
  pressionar(tela.get(), "Prin_OF_SemRoteiro");
  ASSERT_EQ(relatorios.size(), 1u);
  EXPECT_EQ(relatorios[0].chave, "Pedido_Compras_Interno");
  EXPECT_EQ(relatorios[0].id, p);
  // The internal print leaves the order unmarked; only cmd_IMPRIMIR writes the flag.
  EXPECT_EQ(impresso(p), 0);
  pressionar(tela.get(), "cmd_IMPRIMIR");
  ASSERT_EQ(relatorios.size(), 2u);
  EXPECT_EQ(relatorios[1].chave, "Pedido_Compras");
  EXPECT_EQ(relatorios[1].id, p);
  EXPECT_FALSE(relatorios[1].imprimir);
  EXPECT_EQ(impresso(p), 1);
  // The open list holds only orders not yet printed, so the order drops out of it as soon as it is
  // marked.
  EXPECT_TRUE(ids(pedidos).empty());
  EXPECT_TRUE(prompts.exibidos().empty());
  // Printed already: asked; No writes and prints nothing.
  achar<QRadioButton>(tela.get(), "opt_impresso")->click();
  clicarPedido(p);
  // Emptied by hand so that a print date written despite the No would be noticed; the flag is
  // already 1 and would show nothing.
  db().executar("UPDATE COMPRAS_PEDIDO SET Data_Impressao = NULL WHERE ID_PEDIDO_COMPRA = ?", {p});
  prompts.responder(Resposta::Nao);
  pressionar(tela.get(), "cmd_IMPRIMIR");
  EXPECT_EQ(prompts.textos(),
            QStringList{QString("Pedido de Compra Nº: %1 Já foi impresso!!\r\n\r\nDeseja Reimprmir esse Pedido ?").arg(p)});
  EXPECT_EQ(relatorios.size(), 2u);
  EXPECT_TRUE(db().primeira("SELECT Data_Impressao FROM COMPRAS_PEDIDO WHERE ID_PEDIDO_COMPRA = ?", {p})
                  ->nulo("Data_Impressao"));
}

TEST_P(FormPedidoCompras, ImprimirPeloExecutorDeRelatoriosDeVerdade) {
  const qint64 p = pedido();
  MDL_COMPRAS::SALVAR_PEDIDO_COMPRA_ITEM(
      db(), {.idPedido = p, .idEmpresa = 7, .idItem = item, .quantidade = 2, .valorUnitario = 10}, kCarimbo);
  // Removes the recorder installed in SetUp, so the print goes to the real runner. This and the
  // two report settings have to be in place before the button is pressed.
  MDL_Relatorios::definirAbertura({});
  G::CAMINHO_RELATORIOS = QStringLiteral(ORDANIX_RELATORIOS_FONTE);
  G::URL_RELATORIOS.clear();
  abrir();
  clicarPedido(p);
  pressionar(tela.get(), "cmd_IMPRIMIR");
  // The runner opened the order to send: it is printed and leaves the list
  // of orders still to print.
  QTemporaryDir pdfs;
  // The PDF is written into the temporary folder, which QTemporaryDir deletes at the end of the
  // test, so the text is taken out here.
  const QString texto = teste::textoDaPreviaAberta(prompts, pdfs.filePath(QStringLiteral("pedido.pdf")));
  EXPECT_TRUE(texto.contains(QStringLiteral("Pedido de Compra nº ") + QString::number(p))) << texto.toStdString();
  // The save-file dialog is the only prompt allowed. An error message from the runner would fail
  // here and print its own text.
  for (const auto& e : prompts.exibidos()) EXPECT_EQ(e.tipo, teste::Exibido::Tipo::SalvarArquivo) << e.texto.toStdString();
  EXPECT_EQ(impresso(p), 1);
  EXPECT_EQ(ids(pedidos), QList<qint64>{});
}

// A TEST_P body runs only through an instantiation of its suite, so a new test on this fixture
// needs no registration of its own.
ORDANIX_NOS_DOIS_MOTORES(FormPedidoCompras);

}  // namespace

}  // namespace test_form_pedidocompras
