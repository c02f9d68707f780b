// The quotation screen driven as the user drives it: waiting requisitions
// sent to quotation, supplier quotations entered in the frame "Cotando" with
// their value and refusals, the approval through both ways within the user's
// right and limit, the ticked requisitions taken out of quotation or printed.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <QTreeView>

#include "foundation/mdl_globais.h"
#include "lookups/pesquisa.h"
#include "purchasing/apoio_compras.h"
#include "purchasing/form_cotacao.h"
#include "purchasing/form_cotacao_registro.h"
#include "purchasing/form_cotacao_requisicoes.h"
#include "purchasing/mdl_compras.h"
#include "relatorio/mdl_relatorios.h"
#include "support/pdf_relatorio.h"
#include "support/tela_teste.h"

namespace test_form_cotacao {

namespace {

namespace G = MDL_GLOBAIS;
namespace K = teste::compras;
using K::Estado;
using ord::Icone;
using ord::Resposta;

// Shared ground for the screen's tests. SetUp stores one item and two suppliers and records report
// openings in relatorios instead of showing them. The screen itself waits for abrir(), so a test
// first writes the requisitions and quotations it needs and then opens the screen on them; rows
// written later show up after a reload. The two list pointers belong to the screen held by tela
// and are good only while it lives.
class FormCotacao : public teste::TelaComBanco {
 protected:
  void SetUp() override {
    TelaComBanco::SetUp();
    // A skip raised in the base SetUp ends that function alone, so it has to be asked for here
    // before anything touches the database.
    if (IsSkipped()) return;
    teste::compras::empresasDeTeste(db());
    // The logged-in user is a global that outlives a test. Back at 0, no right or limit from an
    // earlier approver reaches this one.
    G::ID_USUARIO_LOGADO = 0;
    G::CONTA_INTERNA_LOGADA = false;
    item = db().inserir("ITEM", "ID_ITEM", {{"DESCRI_EXT_ITEM", "PARAFUSO M8"}});
    fornecedor = db().inserir("ENTIDADE", "ID_ENTIDADE", {{"RazaoSocial", "Aços d'Oeste Ltda"}, {"Tipo_Fornecedor", 1}});
    outroFornecedor = db().inserir("ENTIDADE", "ID_ENTIDADE", {{"RazaoSocial", "Ferragens Sul"}, {"Tipo_Fornecedor", 1}});
    // The hook captures this fixture, so TearDown has to take it away before the fixture is
    // destroyed; a report opened afterwards would write through a dead pointer.
    MDL_Relatorios::definirAbertura([this](const MDL_Relatorios::ChamadaRelatorio& c) { relatorios.push_back(c); });
  }
  void TearDown() override {
    // The screen goes first, while the hook, the globals and whatever the base TearDown takes down
    // are still in place.
    tela.reset();
    MDL_Relatorios::definirAbertura({});
    G::ID_USUARIO_LOGADO = 0;
    TelaComBanco::TearDown();
  }
  // Creates a fresh screen and looks up both lists again. After tela.reset() the old list pointers
  // dangle, so a test that rebuilds the screen must come through here before clicking anything.
  void abrir() {
    tela = std::make_unique<Form_Cotacao>();
    tela->show();
    requisicoes = achar<QTreeView>(tela.get(), "lstv_Cotacao");
    cotando = achar<QTreeView>(tela.get(), "ListV_Cotando");
  }
  QLineEdit* caixa(const char* nome) { return achar<QLineEdit>(tela.get(), nome); }
  qint64 req(const K::NovaRequisicao& r) { return K::requisicao(db(), r); }
  // A requisition already sent to quotation. The blanks around the note are deliberate: the
  // frame's label is expected to show it trimmed, as "OBS: urgente".
  qint64 enviada(double quantidade = 3) {
    return req({.item = item, .quantidade = quantidade, .estado = Estado::Enviada, .obs = " urgente ",
                .referencia = "REF-9"});
  }
  // Ticks through the model's check state in column 1, with no mouse click on the view. The row is
  // looked up by id at each call, because a reload can move it.
  void marcar(ord::ControleCadastro& c, qint64 id) {
    ord::ModeloCadastro* m = c.modelo();
    m->setData(m->index(m->linhaDe(id), 1), Qt::Checked, Qt::CheckStateRole);
  }
  void clicarRequisicao(qint64 id) {
    clicarLinha(requisicoes, id);
  }
  void clicarCotacao(qint64 id) {
    clicarLinha(cotando, id);
  }
  // A new quotation opened for the requisition and typed in.
  void novaCotacao(qint64 idReq, const QString& original, const QString& desconto = {}) {
    clicarRequisicao(idReq);
    duploClique(requisicoes);
    // Stands in for the user's choice in the entity search, addressed to the form by its name. A
    // failing ASSERT here leaves this helper alone; the calling test carries on with the frame
    // half filled.
    ASSERT_TRUE(ord::Pesquisa::entregar(ord::Pesquisa::Dialogo::Entidade, "Form_Cotacao", fornecedor));
    caixa("txt_vl_Unitario_Original")->setText(original);
    caixa("txt_PercentualDesconto")->setText(desconto);
    // The save checks the delivery date, so a real one, day first, is filled in for tests that are
    // about something else.
    caixa("txt_Prazo_Entrega")->setText("01/04/2024");
  }

  qint64 item = 0, fornecedor = 0, outroFornecedor = 0;
  std::vector<MDL_Relatorios::ChamadaRelatorio> relatorios;
  std::unique_ptr<Form_Cotacao> tela;
  QTreeView* requisicoes = nullptr;
  QTreeView* cotando = nullptr;
};

TEST_P(FormCotacao, RequisicoesAdicionadasVaoParaCotacao) {
  // Created in the order a, b, c and listed newest first, so the list reads c, b, a.
  const qint64 a = req({.item = item}), b = req({.item = item}), c = req({.item = item});
  abrir();
  auto* abas = achar<QTabWidget>(tela.get(), "SSTab_Cotacao");
  EXPECT_FALSE(abas->isTabVisible(2));
  auto* pendentes = achar<QTreeView>(tela.get(), "ListV_ItensRequisicao");
  // The lists that act only on a double click say so by the pointer and in the status bar.
  for (const char* nome : {"ListV_ItensRequisicao", "lstv_Cotacao", "ListV_Cotando"}) {
    const auto* l = achar<QTreeView>(tela.get(), nome);
    EXPECT_TRUE(l->statusTip().startsWith(QStringLiteral("Duplo clique para "))) << nome;
    EXPECT_EQ(l->toolTip(), l->statusTip()) << nome;
  }
  EXPECT_EQ(ids(pendentes), (QList<qint64>{c, b, a}));
  // The second tab is chosen first so that the tab shown afterwards tells the paths apart: a press
  // with nothing ticked stays on it, while a press that reaches the question goes back to the
  // first tab, whatever the answer.
  abas->setCurrentIndex(1);
  pressionar(tela, "cmd_aprovar_Req");
  EXPECT_EQ(prompts.textos(), QStringList{"Selecione pelo menos uma Requisição para Aprovar."});
  EXPECT_EQ(abas->currentIndex(), 1);
  // A double-click ticks and unticks.
  selecionar(pendentes, a);
  // Each double click flips the tick: a gets one and ends ticked, c gets two and ends unticked, b
  // gets one and ends ticked.
  duploClique(pendentes);
  selecionar(pendentes, c);
  duploClique(pendentes);
  duploClique(pendentes);
  selecionar(pendentes, b);
  duploClique(pendentes);
  // No: nothing written, the first tab shown all the same.
  prompts.limpar();
  // The answer is set before the press because the question is asked, and answered, while the
  // press is being handled.
  prompts.responder(Resposta::Nao);
  pressionar(tela, "cmd_aprovar_Req");
  EXPECT_EQ(abas->currentIndex(), 0);
  EXPECT_TRUE(ids(requisicoes).isEmpty());
  abas->setCurrentIndex(1);
  prompts.limpar();
  prompts.responder(Resposta::Sim);
  pressionar(tela, "cmd_aprovar_Req");
  EXPECT_EQ(prompts.textos(), (QStringList{"Deseja realmente Aprovar essa(s) Requisição(ões)?",
                                           "Requisição(ões) Enviada(s) com Sucesso."}));
  // Collected in list order, not in the order of ticking: a was ticked before b, yet b comes first
  // because it is newer.
  EXPECT_EQ(tela->idsPendentesColetados(), (std::vector<qint64>{b, a}));
  EXPECT_EQ(ids(pendentes), QList<qint64>{c});
  EXPECT_EQ(ids(requisicoes), (QList<qint64>{b, a}));
  EXPECT_EQ(abas->currentIndex(), 0);
}

TEST_P(FormCotacao, CotacaoNovaTemAQuantidadeDaRequisicaoEMoedaUmERecusasEmOrdem) {
  // The save stops at the first refusal with a single message. Each step below mends just the
  // field refused before it, so the next check in line is the one that speaks: supplier, unit
  // value, delivery date, exchange date, IPI.
  const qint64 r = enviada(3);
  abrir();
  clicarRequisicao(r);
  duploClique(requisicoes);
  auto* quadro = achar<QWidget>(tela.get(), "frame_AdicionarItens");
  ASSERT_TRUE(quadro->isVisible());
  // The quantity comes from the requisition, 3, shown with two decimals and a decimal comma.
  EXPECT_EQ(caixa("txt_Qtde")->text(), "3,00");
  EXPECT_EQ(achar<QComboBox>(tela.get(), "cbo_Moeda")->currentText(), "Real");
  EXPECT_EQ(tela->moeda().id(), 1);
  EXPECT_EQ(achar<QLabel>(tela.get(), "lbl_nome_Produto")->text(), "PARAFUSO M8\r\nOBS: urgente\r\nReferencia: REF-9");
  EXPECT_EQ(caixa("txt_Dt_Necessidade")->text(), "20/03/2024");
  // Both lists are held while the frame is open.
  EXPECT_FALSE(requisicoes->isEnabled());
  EXPECT_FALSE(cotando->isEnabled());

  pressionar(tela, "cmd_SalvarItem");
  EXPECT_EQ(prompts.textos(), QStringList{"Adicione um Fornecedor válido."});
  ASSERT_TRUE(ord::Pesquisa::entregar(ord::Pesquisa::Dialogo::Entidade, "Form_Cotacao", fornecedor));
  EXPECT_EQ(caixa("cbo_fornecedor")->text(), "Aços d'Oeste Ltda");
  prompts.limpar();
  pressionar(tela, "cmd_SalvarItem");
  EXPECT_EQ(prompts.textos(), QStringList{"Adicione um Valor Unitário válido."});
  caixa("txt_vl_Unitario_Original")->setText("100");
  // Well formed but not in the calendar, so a check of the pattern alone would let it through.
  caixa("txt_Prazo_Entrega")->setText("31/02/2024");
  prompts.limpar();
  pressionar(tela, "cmd_SalvarItem");
  EXPECT_EQ(prompts.textos(), QStringList{"Adicione uma data válida para o Prazo de Entrega."});
  caixa("txt_Prazo_Entrega")->setText("01/04/2024");
  caixa("txt_dt_cambio")->setText("ontem");
  prompts.limpar();
  pressionar(tela, "cmd_SalvarItem");
  // ASSERT rather than EXPECT, since the next line reads element 0 and must not run on an empty
  // list.
  ASSERT_EQ(prompts.exibidos().size(), 1u);
  EXPECT_TRUE(prompts.exibidos()[0].texto.contains("\"Dt.Cambio\""));
  // An empty exchange date is accepted, unlike one that can't be read: with the box cleared, the
  // save gets as far as the IPI.
  caixa("txt_dt_cambio")->clear();
  caixa("txt_IPI")->setText("dez");
  prompts.limpar();
  pressionar(tela, "cmd_SalvarItem");
  ASSERT_EQ(prompts.exibidos().size(), 1u);
  EXPECT_TRUE(prompts.exibidos()[0].texto.contains("\"% IPI\""));
  // Five refusals so far and no row written: the checks come before the insert.
  EXPECT_EQ(db().escalar("SELECT COUNT(*) FROM COMPRAS_COTACAO").toInt(), 0);
  // Emptying the supplier box lets the supplier go.
  caixa("txt_IPI")->clear();
  // The supplier chosen in the search must not survive behind an empty box. If it did, this save
  // would pass the first check instead of asking for a supplier again.
  caixa("cbo_fornecedor")->clear();
  prompts.limpar();
  pressionar(tela, "cmd_SalvarItem");
  EXPECT_EQ(prompts.textos(), QStringList{"Adicione um Fornecedor válido."});
}

TEST_P(FormCotacao, GravaOValorCalculadoEVaziosComoNuloOuZero) {
  const qint64 r = enviada(3);
  abrir();
  // The figures to follow: 100 less 10% is a unit value of 90; 90 times the quantity of 5 is a
  // subtotal of 450; with the freight of 50 the list shows 500,00. The IPI of 10 does not enter
  // that total.
  novaCotacao(r, "100", "10");
  // Replaces the 3 brought from the requisition: a quotation may be for another quantity.
  caixa("txt_Qtde")->setText("5");
  caixa("txt_IPI")->setText("10");
  caixa("txt_Valor_Frete")->setText("50");
  // A subtotal typed over the computed one is neither approved nor stored.
  caixa("txt_subTotal")->setText("1,00");
  // 0,20 is 1,00 divided by 5, a pair that agrees with itself. The stored 90 and 450 show that
  // both come from the price, discount and quantity, not from these boxes.
  caixa("txt_valor_unitario")->setText("0,20");
  pressionar(tela, "cmd_SalvarItem");
  EXPECT_TRUE(prompts.exibidos().empty()) << prompts.textos().join("|").toStdString();
  EXPECT_FALSE(achar<QWidget>(tela.get(), "frame_AdicionarItens")->isVisible());
  EXPECT_TRUE(requisicoes->isEnabled());
  const auto l = db().primeira("SELECT * FROM COMPRAS_COTACAO");
  ASSERT_TRUE(l);
  EXPECT_EQ(l->inteiro("ID_REQUISICAO"), r);
  EXPECT_EQ(l->inteiro("ID_ITEM"), item);
  EXPECT_EQ(l->inteiro("ID_EMPRESA"), 7);
  EXPECT_EQ(l->inteiro("ID_ENTIDADE"), fornecedor);
  EXPECT_EQ(l->inteiro("ID_MOEDA"), 1);
  EXPECT_DOUBLE_EQ(l->numero("Valor_Unitario"), 90.0);
  EXPECT_DOUBLE_EQ(l->numero("SubTotal"), 450.0);
  EXPECT_DOUBLE_EQ(l->numero("Valor_Original"), 100.0);
  EXPECT_DOUBLE_EQ(l->numero("Valor_Desconto"), 10.0);
  EXPECT_DOUBLE_EQ(l->numero("Valor_Frete"), 50.0);
  // Boxes left empty are stored in two ways: texts and the exchange date as null, numbers and ids
  // as zero.
  for (const char* nulo : {"Contato", "Telefone", "Email", "Data_Cambio", "OBS"}) EXPECT_TRUE(l->nulo(nulo)) << nulo;
  for (const char* zero : {"Valor_Cambial", "ICMS", "ID_FORMA_PG0TO", "ID_CCusto", "ID_RASTREIO", "Gerar_Pedido"}) {
    // Null is tested apart from the value, so that a null read as 0 can't pass for a stored zero.
    EXPECT_FALSE(l->nulo(zero)) << zero;
    EXPECT_EQ(l->numero(zero), 0.0) << zero;
  }
  EXPECT_EQ(l->data("Prazo_Entrega"), QDate(2024, 4, 1));
  EXPECT_EQ(l->texto("USUARIO_CADASTRO"), "ana");
  // Listed, with the hidden subtotal + freight.
  ASSERT_EQ(ids(cotando), QList<qint64>{l->inteiro("ID_COTACAO")});
  ord::ModeloCadastro* m = tela->cotacoes().modelo();
  EXPECT_EQ(m->texto(0, m->indiceColuna("RazaoSocial")), "Aços d'Oeste Ltda");
  EXPECT_EQ(m->texto(0, m->columnCount() - 1), "500,00");
  EXPECT_EQ(m->texto(0, m->indiceColuna("Gerar_Pedido")), "NÃO");
}

// A quotation reopened shows its prices with the decimals typed: a save with
// nothing else changed keeps them; an edit keeps its requisition, item,
// company and order marks, and unticked it gives up its approval without a right.
TEST_P(FormCotacao, ReabertaMantemAsCasasEAMoedaUmQuandoNaoTinha) {
  const qint64 r = enviada();
  const qint64 k = K::cotacao(db(), {.requisicao = r, .fornecedor = fornecedor, .subtotal = 5.12, .gerarPedido = true,
                                      .pedidoGerado = false, .original = 5.1234});
  // Values that give away a rewrite: item 999 is not the requisition's item and "rui" is not the
  // user who saves, so both would change if the save filled them in again as for a new quotation.
  // The two prices carry four decimals to expose rounding to cents.
  db().executar("UPDATE COMPRAS_COTACAO SET ID_MOEDA = 0, Valor_Cambial = 5.1234, ID_ITEM = 999, "
                "ID_PEDIDO_COMPRA = 44, USUARIO_CADASTRO = 'rui' WHERE ID_COTACAO = ?",
                {k});
  abrir();
  clicarRequisicao(r);
  clicarCotacao(k);
  duploClique(cotando);
  EXPECT_EQ(caixa("txt_vl_Unitario_Original")->text(), "5,1234");
  EXPECT_EQ(caixa("txt_valor_Cambio")->text(), "5,1234");
  // The stored currency is 0, none. The frame offers Real in its place, and the save further down
  // writes it as 1.
  EXPECT_EQ(achar<QComboBox>(tela.get(), "cbo_Moeda")->currentText(), "Real");
  // Approved: saving it ticked asks the right again; unticked it withdraws the approval without one.
  auto* gerar = achar<QCheckBox>(tela.get(), "chk_gerar_pedido");
  EXPECT_TRUE(gerar->isChecked());
  // No approver is logged in here, so the box, ticked since the quotation was loaded, is enough
  // for a refusal although nothing was changed.
  pressionar(tela, "cmd_SalvarItem");
  EXPECT_EQ(prompts.textos(), QStringList{"Usuário sem permissão para Autorizar Cotação."});
  prompts.limpar();
  gerar->setChecked(false);
  // Ordered at another workstation meanwhile: refused, nothing written.
  db().executar("UPDATE COMPRAS_COTACAO SET Pedido_Gerado = 1 WHERE ID_COTACAO = ?", {k});
  pressionar(tela, "cmd_SalvarItem");
  EXPECT_EQ(prompts.textos(), QStringList{MDL_COMPRAS::MSG_COTACAO_COM_PEDIDO.arg(k)});
  // Still approved: the untick in the frame was not written along with the refused save.
  EXPECT_EQ(db().escalar("SELECT Gerar_Pedido FROM COMPRAS_COTACAO WHERE ID_COTACAO = ?", {k}).toInt(), 1);
  prompts.limpar();
  db().executar("UPDATE COMPRAS_COTACAO SET Pedido_Gerado = 0 WHERE ID_COTACAO = ?", {k});
  pressionar(tela, "cmd_SalvarItem");
  EXPECT_TRUE(prompts.exibidos().empty()) << prompts.textos().join("|").toStdString();
  const auto l = db().primeira("SELECT * FROM COMPRAS_COTACAO WHERE ID_COTACAO = ?", {k});
  EXPECT_EQ(l->inteiro("Gerar_Pedido"), 0);
  EXPECT_DOUBLE_EQ(l->numero("Valor_Original"), 5.1234);
  EXPECT_DOUBLE_EQ(l->numero("Valor_Cambial"), 5.1234);
  // The subtotal stays in cents, 5.12, while the gross price beside it keeps 5.1234.
  EXPECT_DOUBLE_EQ(l->numero("SubTotal"), 5.12);
  EXPECT_EQ(l->inteiro("ID_MOEDA"), 1);
  EXPECT_EQ(l->inteiro("ID_ITEM"), 999);
  EXPECT_EQ(l->inteiro("ID_REQUISICAO"), r);
  EXPECT_EQ(l->inteiro("Pedido_Gerado"), 0);
  EXPECT_EQ(l->inteiro("ID_PEDIDO_COMPRA"), 44);
  EXPECT_EQ(l->texto("USUARIO_CADASTRO"), "rui");
}

// Approval through both ways: the right by the logged-in user, the limit in
// cents against the stored subtotal (button) or the computed one (save).
TEST_P(FormCotacao, AprovacaoPelosDoisCaminhosDentroDoDireitoEDoLimite) {
  // One user and one amount per case, tried through the button and then through the save. The
  // amount is given twice, as text typed in the frame and as the number stored beforehand, and
  // both must mean the same value or the two ways would be testing different things.
  struct Caso {
    const char* nome;
    QVariant limite;
    bool direito;
    bool master;
    bool semLinha;
    const char* original;  // the frame's gross price, quantity 1
    double gravado;        // the stored subtotal the button compares
    const char* recusa;    // nullptr: approved
  };
  const char* semPermissao = "Usuário sem permissão para Autorizar Cotação.";
  const char* excede = "Valor excede o máximo permitido para o Usuário.\nDefina o limite em Cadastro de Usuários.";
  // The limit is inclusive to the cent: with 1000, an amount of 1000.00 passes and 1000.01 is
  // refused. A master needs no separate right but is still held to the limit, so with 50 he may
  // approve 10 and not 60. An empty limit refuses even 10; it does not mean unlimited.
  const Caso casos[] = {
      {"igual ao limite", 1000.0, true, false, false, "1000", 1000.00, nullptr},
      {"um centavo acima", 1000.0, true, false, false, "1000,01", 1000.01, excede},
      {"milhar com ponto", 1234.56, true, false, false, "1.234,56", 1234.56, nullptr},
      {"master sem o direito", 50.0, false, true, false, "10", 10.0, nullptr},
      {"master acima do limite", 50.0, false, true, false, "60", 60.0, excede},
      {"sem direito", 5000.0, false, false, false, "10", 10.0, semPermissao},
      {"limite vazio", QVariant(), true, false, false, "10", 10.0, excede},
      {"sem linha do usuário", 5000.0, true, false, true, "10", 10.0, semPermissao},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    // Leaves no user of the previous case behind, whose right or limit could decide this one.
    db().executar("DELETE FROM USUARIOS");
    K::aprovadorLogado(db(), c.limite, c.direito, c.master);
    // A user row marked deleted counts as no row: the refusal is for the missing right, although
    // the row grants it and its limit of 5000 covers the 10.
    if (c.semLinha) db().executar("UPDATE USUARIOS SET EXCLUIDO = 1");
    // Quantity 1 makes the computed subtotal equal to the price typed, so the save can be held
    // against the same limit as the button.
    const qint64 r = enviada(1);
    const qint64 k = K::cotacao(db(), {.requisicao = r, .fornecedor = fornecedor, .subtotal = c.gravado});
    // The old screen is destroyed before the next is built, and the new one loads the rows just
    // inserted.
    tela.reset();
    abrir();
    // The confirm button, on the stored subtotal.
    clicarRequisicao(r);
    clicarCotacao(k);
    prompts.limpar();
    // Set for every case, but the question comes after the checks: where the approval is refused,
    // the refusal is the one message shown.
    prompts.responder(Resposta::Sim);
    pressionar(tela, "cmd_comprar_Item");
    const auto marcada = [&](qint64 id) {
      return db().escalar("SELECT Gerar_Pedido FROM COMPRAS_COTACAO WHERE ID_COTACAO = ?", {id}).toInt() == 1;
    };
    if (c.recusa) {
      EXPECT_EQ(prompts.textos(), QStringList{QString::fromUtf8(c.recusa)});
      EXPECT_EQ(prompts.exibidos()[0].titulo, "ERRO.");
      EXPECT_FALSE(marcada(k));
    } else {
      EXPECT_EQ(prompts.textos(),
                QStringList{QString("Cotação nº: %1 - Deseja marcar essa cotação apta para comprar?").arg(k)});
      EXPECT_TRUE(marcada(k));
      EXPECT_EQ(tela->cotacoes().modelo()->texto(0, tela->cotacoes().modelo()->indiceColuna("Gerar_Pedido")), "SIM");
    }
    // The save with the box ticked, on the subtotal computed from the frame.
    novaCotacao(r, c.original);
    caixa("txt_Qtde")->setText("1");
    achar<QCheckBox>(tela.get(), "chk_gerar_pedido")->setChecked(true);
    prompts.limpar();
    pressionar(tela, "cmd_SalvarItem");
    // The highest id tells whether the save inserted anything: still k after a refusal, a new id
    // after an approval.
    const QVariant nova = db().escalar("SELECT MAX(ID_COTACAO) FROM COMPRAS_COTACAO");
    if (c.recusa) {
      EXPECT_EQ(prompts.textos(), QStringList{QString::fromUtf8(c.recusa)});
      EXPECT_EQ(nova.toLongLong(), k);
    } else {
      // The save approves without asking; the confirmation question belongs to the button.
      EXPECT_TRUE(prompts.exibidos().empty());
      EXPECT_TRUE(marcada(nova.toLongLong()));
    }
  }
}

TEST_P(FormCotacao, BotaoConfirmarSemCotacaoAtualOuComOutraRequisicaoNaoFazNada) {
  // A user with the right and a limit far above the quotation's 10, so an approval would go
  // through if the button acted. The mark still at 0 at the end then shows that it did not.
  K::aprovadorLogado(db(), 5000.0);
  const qint64 r1 = enviada(), r2 = enviada();
  const qint64 k1 = K::cotacao(db(), {.requisicao = r1, .fornecedor = fornecedor, .subtotal = 10});
  abrir();
  pressionar(tela, "cmd_comprar_Item");
  EXPECT_TRUE(prompts.exibidos().empty());
  clicarRequisicao(r1);
  clicarCotacao(k1);
  EXPECT_EQ(tela->cotacaoAtual(), k1);
  // Another requisition's quotations: the one clicked before is no longer current.
  clicarRequisicao(r2);
  EXPECT_EQ(tela->cotacaoAtual(), 0);
  pressionar(tela, "cmd_comprar_Item");
  EXPECT_TRUE(prompts.exibidos().empty());
  // Made current once more, so that the change of filter has something to let go.
  clicarRequisicao(r1);
  clicarCotacao(k1);
  // The other filter empties the quotation list and lets the current one go.
  achar<QRadioButton>(tela.get(), "opt_pedido_gerado")->click();
  EXPECT_EQ(tela->cotacaoAtual(), 0);
  EXPECT_TRUE(ids(cotando).isEmpty());
  EXPECT_FALSE(achar<QToolButton>(tela.get(), "cmd_comprar_Item")->isEnabled());
  EXPECT_FALSE(achar<QToolButton>(tela.get(), "cmd_Excluir_Cotacao")->isEnabled());
  // The way back to the first filter gives the button back, so its state follows the filter.
  achar<QRadioButton>(tela.get(), "opt_aprovadas")->click();
  EXPECT_TRUE(achar<QToolButton>(tela.get(), "cmd_comprar_Item")->isEnabled());
  EXPECT_EQ(db().escalar("SELECT Gerar_Pedido FROM COMPRAS_COTACAO WHERE ID_COTACAO = ?", {k1}).toInt(), 0);
}

TEST_P(FormCotacao, ExcluirCotacaoTiraAsMarcadasMenosAsPedidasEmOutraEstacao) {
  const qint64 a = enviada(), b = enviada(), c = enviada();
  // An approved quotation under a requisition that will be taken out, to show at the end what
  // becomes of it.
  const qint64 k = K::cotacao(db(), {.requisicao = a, .fornecedor = fornecedor, .subtotal = 10, .gerarPedido = true});
  abrir();
  pressionar(tela, "cmd_Excluir_Cotacao");
  EXPECT_EQ(prompts.textos(), QStringList{"Nenhuma requisição Selecionada."});
  marcar(tela->emCotacao(), a);
  marcar(tela->emCotacao(), b);
  // Clicked but not ticked: stays.
  clicarRequisicao(c);
  // No: nothing written, ticks kept.
  prompts.limpar();
  prompts.responder(Resposta::Nao);
  pressionar(tela, "cmd_Excluir_Cotacao");
  // Both ticks survive the No, so the second press works on a and b without ticking them again.
  EXPECT_EQ(tela->emCotacao().modelo()->idsMarcados().size(), 2u);
  // Ordered at another workstation meanwhile: not taken out.
  bancoTeste().outraConexao()->executar("UPDATE COMPRAS_REQUISICAO SET Pedido_Gerado = 1 WHERE ID_REQUISICAO = ?", {b});
  prompts.limpar();
  prompts.responder(Resposta::Sim);
  pressionar(tela, "cmd_Excluir_Cotacao");
  ASSERT_EQ(prompts.exibidos().size(), 2u);
  EXPECT_EQ(prompts.exibidos()[0].texto, "Deseja realmente EXCLUIR essa(s) Cotação(ões)?");
  // Two were ticked and one of them is already ordered, so the count in the message is 1, not 2.
  EXPECT_TRUE(prompts.exibidos()[1].texto.startsWith("1 Requisição(ões)"));
  const auto excl = [&](qint64 id) {
    return db().escalar("SELECT EXCLUIDO FROM COMPRAS_REQUISICAO WHERE ID_REQUISICAO = ?", {id}).toInt();
  };
  EXPECT_EQ(excl(a), 1);
  EXPECT_EQ(excl(b), 0);
  EXPECT_EQ(excl(c), 0);
  // Both leave the list for different reasons: a is now marked deleted, b is not but has its
  // order.
  EXPECT_EQ(ids(requisicoes), QList<qint64>{c});
  // Taking a requisition out marks the requisition alone; its quotation is neither deleted nor
  // stripped of its approval.
  const auto q = db().primeira("SELECT EXCLUIDO, Gerar_Pedido FROM COMPRAS_COTACAO WHERE ID_COTACAO = ?", {k});
  EXPECT_EQ(q->inteiro("EXCLUIDO"), 0);
  EXPECT_EQ(q->inteiro("Gerar_Pedido"), 1);
}

TEST_P(FormCotacao, SolicitacaoDeCotacaoLevaAsMarcadasComZeroNaFrente) {
  const qint64 a = enviada(), b = enviada();
  abrir();
  // With nothing ticked the report is opened all the same, without a message, and receives "0" as
  // its list.
  pressionar(tela, "cmd_Itens_Cotar_Todos_Selecionados");
  marcar(tela->emCotacao(), b);
  marcar(tela->emCotacao(), a);
  pressionar(tela, "cmd_Itens_Cotar_Todos_Selecionados");
  ASSERT_EQ(relatorios.size(), 2u);
  EXPECT_EQ(relatorios[0].chave, "Itens_Cotacao");
  EXPECT_EQ(relatorios[0].listaIds, "0");
  // The leading 0 is always there, so the list is never empty and the ticked ids simply follow it
  // after commas.
  EXPECT_EQ(relatorios[1].listaIds, QString("0,%1,%2").arg(b).arg(a));
  EXPECT_FALSE(relatorios[1].imprimir);
  EXPECT_TRUE(prompts.exibidos().empty());
  // Through the real runner and the shipped folder: the two marked requisitions, to be quoted.
  MDL_Relatorios::definirAbertura({});
  G::CAMINHO_RELATORIOS = QStringLiteral(ORDANIX_RELATORIOS_FONTE);
  G::URL_RELATORIOS.clear();
  pressionar(tela, "cmd_Itens_Cotar_Todos_Selecionados");
  EXPECT_TRUE(prompts.exibidos().empty()) << prompts.textos().join('\n').toStdString();
  // Must live until the text has been read: the directory and the PDF in it are removed when this
  // object goes out of scope.
  QTemporaryDir dir;
  const QString t = teste::textoDaPreviaAberta(prompts, dir.filePath(QStringLiteral("cotar.pdf")));
  // The expected texts are patterns. Each requisition must show its id, the item and its quantity
  // of 3 with four decimals, and the total must count 2.
  teste::conferirTexto(t,
                       {"Itens para Cotação", QString(R"(%1\s+PARAFUSO M8\s+3,0000)").arg(a).toUtf8().constData(),
                        QString(R"(%1\s+PARAFUSO M8\s+3,0000)").arg(b).toUtf8().constData(), R"(Itens a cotar\s+2)"},
                       {});
}

TEST_P(FormCotacao, PrazoVencidoEmVermelhoNasDuasListas) {
  // Two neighbouring days in each state, one pair for each list. The 5th turns red and the 6th
  // does not, which puts the border between them: the day named as today already counts as
  // overdue.
  const qint64 hojePendente = req({.item = item, .prazo = QDate(2024, 3, 5)});
  const qint64 amanhaPendente = req({.item = item, .prazo = QDate(2024, 3, 6)});
  const qint64 hoje = req({.item = item, .prazo = QDate(2024, 3, 5), .estado = Estado::Enviada});
  const qint64 amanha = req({.item = item, .prazo = QDate(2024, 3, 6), .estado = Estado::Enviada});
  abrir();
  for (auto* c : {&tela->pendentes(), &tela->emCotacao()}) {
    ord::ModeloCadastro* m = c->modelo();
    const int prazo = m->indiceColuna("PRAZO_REQUISICAO");
    const auto cor = [&](qint64 id, int coluna) {
      // A cell without a colour of its own yields an empty value, which converts to an invalid
      // QColor; that is what the isValid() checks rely on.
      return m->index(m->linhaDe(id), coluna).data(Qt::ForegroundRole).value<QColor>();
    };
    // The same checks serve both lists; comparing the addresses picks the ids that belong to the
    // list at hand.
    const bool pendentes = c == &tela->pendentes();
    const qint64 vencida = pendentes ? hojePendente : hoje;
    const qint64 emDia = pendentes ? amanhaPendente : amanha;
    EXPECT_EQ(cor(vencida, prazo), QColor(255, 0, 0));
    EXPECT_FALSE(cor(emDia, prazo).isValid());
    EXPECT_FALSE(cor(vencida, 2).isValid()) << "no other cell is coloured";
  }
}

// The item's ten latest purchase-order lines of the company, none deleted, the newest order first.
TEST_P(FormCotacao, UltimasComprasDoItemDaEmpresa) {
  const qint64 r = enviada();
  const qint64 outroItem = db().inserir("ITEM", "ID_ITEM", {{"DESCRI_EXT_ITEM", "PORCA"}});
  // The day falls in January 2024 and sets the age of the order; company 7 is the one whose
  // purchases are expected.
  const auto pedido = [&](int dia, qint64 empresa, int excluido) {
    return db().inserir("COMPRAS_PEDIDO", "ID_PEDIDO_COMPRA",
                        {{"ID_EMPRESA", empresa}, {"ID_ENTIDADE", fornecedor}, {"DATA_CADASTRO", QDate(2024, 1, dia)},
                         {"EXCLUIDO", excluido}});
  };
  const auto linha = [&](qint64 p, qint64 empresa, qint64 i, int excluido) {
    return db().inserir("COMPRAS_PEDIDO_ITENS", "ID_PEDIDO_COMPRA_ITEM",
                        {{"ID_PEDIDO_COMPRA", p}, {"NUM_ITEM", 1}, {"ID_EMPRESA", empresa}, {"ID_ITEM", i},
                         {"ID_ENTIDADE", fornecedor}, {"Quantidade", 2}, {"Valor_Unitario", 3}, {"SubTotal", 6},
                         {"EXCLUIDO", excluido}});
  };
  QList<qint64> esperadas;
  for (int dia = 1; dia <= 12; ++dia) {
    const qint64 l = linha(pedido(dia, 7, 0), 7, item, 0);
    // Twelve orders are written and ten fit. Days 1 and 2 are the oldest and fall out; prepending
    // leaves day 12 first and day 3 last, the order the list must show.
    if (dia > 2) esperadas.prepend(l);
  }
  // This one and the three after it are dated the 20th to the 23rd, later than all the expected
  // ones. If any of the conditions were dropped, the line it keeps out would come up at the top.
  linha(pedido(20, 9, 0), 9, item, 0);       // another company
  linha(pedido(21, 7, 0), 7, outroItem, 0);  // another item
  // A line of an order deleted since (a new line is never written under a deleted one).
  const qint64 excluido = pedido(22, 7, 0);
  linha(excluido, 7, item, 0);
  // The line keeps its own mark at 0, so it can be left out only by looking at its order. The last
  // one is the reverse: the order stands and the line is deleted.
  db().executar("UPDATE COMPRAS_PEDIDO SET EXCLUIDO = 1 WHERE ID_PEDIDO_COMPRA = ?", {excluido});
  linha(pedido(23, 7, 0), 7, item, 1);       // a deleted line
  abrir();
  clicarRequisicao(r);
  duploClique(requisicoes);
  EXPECT_EQ(ids(achar<QTreeView>(tela.get(), "ListV_UltimasCompras")), esperadas);
}

TEST_P(FormCotacao, GerarPedidosDasMarcadasComCotacaoApta) {
  // Four situations: an approved quotation, one not approved, an approved one from the other
  // supplier, and an approved one whose order already exists.
  const qint64 apta = enviada(), semApta = enviada(), outra = enviada(), jaPedida = enviada();
  const qint64 q1 = K::cotacao(db(), {.requisicao = apta, .fornecedor = fornecedor, .subtotal = 3, .gerarPedido = true});
  const qint64 q2 =
      K::cotacao(db(), {.requisicao = outra, .fornecedor = outroFornecedor, .subtotal = 3, .gerarPedido = true});
  K::cotacao(db(), {.requisicao = semApta, .fornecedor = fornecedor, .subtotal = 3});
  K::cotacao(db(), {.requisicao = jaPedida, .fornecedor = fornecedor, .subtotal = 3, .gerarPedido = true,
                    .pedidoGerado = true});
  abrir();
  const auto pedidos = [&] { return db().escalar("SELECT COUNT(*) FROM COMPRAS_PEDIDO").toInt(); };

  // Nothing ticked, or only a requisition without an approved quotation: nothing written, its tick goes.
  pressionar(tela, "cmd_Gerar_Ped");
  marcar(tela->emCotacao(), semApta);
  pressionar(tela, "cmd_Gerar_Ped");
  const QString nenhuma = "Nenhuma requisição Selecionada. Ou não encontrado Cotações aptas a gerar pedido.";
  EXPECT_EQ(prompts.textos(), QStringList({nenhuma, nenhuma}));
  EXPECT_EQ(prompts.exibidos()[1].icone, Icone::Critico);
  // The refused press drops the tick as well, so semApta has to be ticked again below.
  EXPECT_TRUE(tela->emCotacao().modelo()->idsMarcados().empty());
  EXPECT_EQ(pedidos(), 0);

  prompts.limpar();
  for (const qint64 r : {apta, semApta, outra}) marcar(tela->emCotacao(), r);
  // Fills the quotation list and makes the requisition current, otherwise the empty list checked
  // after the orders would prove nothing.
  clicarRequisicao(apta);
  pressionar(tela, "cmd_Gerar_Ped");
  ASSERT_EQ(prompts.textos(), QStringList{"PEDIDOS GERADOS COM SUCESSO."});
  EXPECT_EQ(prompts.exibidos()[0].icone, Icone::Informacao);
  // Two approved quotations from two suppliers give two orders; semApta, ticked along with them,
  // adds none.
  EXPECT_EQ(pedidos(), 2);
  // In list order (newest first), without the unticked one.
  EXPECT_EQ(tela->idsEmCotacaoColetados(), (std::vector<qint64>{outra, apta}));
  for (const qint64 q : {q1, q2}) {
    EXPECT_EQ(db().escalar("SELECT Pedido_Gerado FROM COMPRAS_COTACAO WHERE ID_COTACAO = ?", {q}).toInt(), 1);
  }
  // The ordered requisitions leave the list; the quotation list is emptied.
  EXPECT_EQ(ids(requisicoes), (QList<qint64>{jaPedida, semApta}));
  EXPECT_TRUE(ids(cotando).isEmpty());
  EXPECT_EQ(tela->cotacaoAtual(), 0);

  // Every approved quotation already ordered: no order, the requisition is still marked.
  prompts.limpar();
  marcar(tela->emCotacao(), jaPedida);
  pressionar(tela, "cmd_Gerar_Ped");
  EXPECT_EQ(prompts.textos(), QStringList{"Nenhum pedido criado. Verifique as Cotações."});
  EXPECT_EQ(pedidos(), 2);
  // The requisition is marked even though no order came out of it, which brings it into line with
  // its quotation ordered earlier.
  EXPECT_EQ(db().escalar("SELECT Pedido_Gerado FROM COMPRAS_REQUISICAO WHERE ID_REQUISICAO = ?", {jaPedida}).toInt(),
            1);
}

// A key let go in the requisition list takes up the row reached, once for
// each press in the list. The key that closes "Nada para selecionar." is
// pressed in the message box and let go over the list: it asks nothing again.
TEST_P(FormCotacao, TeclaSoltaNaListaContaSoSePressionadaNela) {
  abrir();
  // A widget takes the keyboard focus only in the active window, so this comes before setFocus().
  QApplication::setActiveWindow(tela.get());
  requisicoes->setFocus();
  // The whole first part needs the list empty: that is what turns each accepted key into the
  // message that is counted.
  ASSERT_TRUE(ids(requisicoes).isEmpty());
  const QStringList umaVez{QStringLiteral("Nada para selecionar.")};
  // The keys with which the user may close the message box, each tried from a clean count.
  for (const Qt::Key fecha : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape, Qt::Key_Space}) {
    SCOPED_TRACE(fecha);
    prompts.limpar();
    // A full press and release in the list, which brings up the message once.
    QTest::keyClick(requisicoes, Qt::Key_Down);
    // The box took the press; the release comes to the list.
    QTest::keyRelease(requisicoes, fecha);
    // A second loose release. Of the three releases in this round just the first had its press in
    // the list, so the count must stay at one.
    QTest::keyRelease(requisicoes, fecha);
    EXPECT_EQ(prompts.textos(), umaVez);
    EXPECT_EQ(prompts.exibidos()[0].icone, Icone::Critico);
    EXPECT_EQ(prompts.exibidos()[0].titulo, "Erro.");
  }
  // Any key pressed and let go in the list is a click, once.
  prompts.limpar();
  QTest::keyClick(requisicoes, Qt::Key_A);
  EXPECT_EQ(prompts.textos(), umaVez);

  // With rows, the row reached becomes the current requisition.
  const qint64 a = enviada(), b = enviada();
  // The rows were written after the screen was opened, so the list has to be loaded again before
  // the keys can reach them.
  tela->emCotacao().carregarLista();
  prompts.limpar();
  requisicoes->setFocus();
  // Newest first, so Home reaches b and Down then goes to a. The current requisition follows the
  // keys without a mouse click.
  QTest::keyClick(requisicoes, Qt::Key_Home);
  EXPECT_EQ(tela->requisicaoAtual(), b);
  QTest::keyClick(requisicoes, Qt::Key_Down);
  EXPECT_EQ(tela->requisicaoAtual(), a);
  EXPECT_TRUE(prompts.exibidos().empty()) << prompts.textos().join(" | ").toStdString();
}

// A TEST_P case runs only once its suite is instantiated; this line does it for the whole fixture,
// so a test added above needs no entry of its own.
ORDANIX_NOS_DOIS_MOTORES(FormCotacao);

}  // namespace

}  // namespace test_form_cotacao
