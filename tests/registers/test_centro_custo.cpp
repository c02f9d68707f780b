// The register pattern, on the cost centres.
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTest>

#include "lookups/mdl_load.h"
#include "screen_kit/apoio_telas.h"
#include "support/tela_teste.h"
#include "registers/form_centrocusto.h"
#include "registers/telas_registers.h"
#include "platform/telas.h"
#include "shell/registro_telas.h"

namespace test_centro_custo {

namespace {

using ord::Icone;
using ord::Resposta;

// Fixture for the cost centre screen. Tests seed rows with centro(), build the screen with
// abrir(), drive it through its own widgets, then read the table back with linha() and quantas().
// Seed before abrir() whatever the first fill of the list must show; lista, quadro and caixa are
// null until then.
class CentroCusto : public teste::TelaComBanco {
 protected:
  // The screen is destroyed before the base class tears down, so its destructor still finds what
  // the base set up. Left to the member's own destructor, it would go only after TearDown had
  // ended. The three widget pointers dangle from here on.
  void TearDown() override {
    tela.reset();
    TelaComBanco::TearDown();
  }
  // Writes straight to the table, past the screen, and returns the new key. The stamp columns are
  // not given, which lets tests take a NULL DATA_ULT_ALT as proof that the screen never wrote the
  // row. QVariant() stores a NULL description; excluido = 1 makes a row that is already deleted.
  qint64 centro(const QVariant& descricao, int excluido = 0) {
    return db().inserir("CCUSTO", "ID_CCusto", {{"Descricao", descricao}, {"EXCLUIDO", excluido}});
  }
  // Form_Load is called by hand before the widgets are looked up by object name. The description
  // box really is the one named txt_DescriUnidadeMedida.
  void abrir() {
    tela = std::make_unique<Form_CentroCusto>();
    tela->Form_Load();
    tela->show();
    lista = achar<QTreeView>(tela.get(), "lstv_CentroCusto");
    quadro = achar<QGroupBox>(tela.get(), "Frame_CentrodeCusto");
    caixa = achar(tela.get(), "txt_DescriUnidadeMedida");
  }
  // Reads the row afresh on each call, deleted ones included, so a check made after a save sees
  // what was stored. The id must exist: the result is dereferenced at once.
  ord::Linha linha(qint64 id) { return *db().primeira("SELECT * FROM CCUSTO WHERE ID_CCusto = ?", {id}); }
  // Counts deleted rows too, so marking a row as deleted leaves the number unchanged.
  int quantas() { return db().escalar("SELECT COUNT(*) FROM CCUSTO").toInt(); }

  std::unique_ptr<Form_CentroCusto> tela;
  // Borrowed from the screen, which owns them; valid only while tela holds it.
  QTreeView* lista = nullptr;
  QGroupBox* quadro = nullptr;
  QLineEdit* caixa = nullptr;
};

// The rows go in as beta, Alfa, Ácido, deleted, NULL, so insertion order cannot pass for the
// expected one. A plain comparison of character codes would fail as well: it puts Ácido after
// beta, while ignoring the accent puts it before Alfa, c coming before l.
TEST_P(CentroCusto, ListaSoOsVivosPorDescricaoSemCaixaNemAcentoComNuloPrimeiro) {
  const qint64 beta = centro("beta");
  const qint64 alfa = centro("Alfa");
  const qint64 acido = centro(QStringLiteral("Ácido"));
  centro("Apagado", 1);
  const qint64 nulo = centro(QVariant());
  abrir();
  EXPECT_EQ(tela->windowTitle(), QStringLiteral(" Centro de Custo"));
  EXPECT_TRUE(lista->isColumnHidden(0));
  EXPECT_TRUE(quadro->isHidden());
  EXPECT_EQ(ids(lista), (QList<qint64>{nulo, acido, alfa, beta}));
  EXPECT_EQ(coluna(lista, 1), (QStringList{"", QStringLiteral("Ácido"), "Alfa", "beta"}));
  EXPECT_TRUE(semSelecao(lista));
}

TEST_P(CentroCusto, IncluiComCarimbosDepoisDeExigirADescricao) {
  abrir();
  pressionar(tela, "cmd_AddCentroCusto");
  EXPECT_FALSE(quadro->isHidden());
  EXPECT_FALSE(tela->alterando());

  // The box is still empty here: the save must be refused with nothing written and the frame left
  // open for the user to fill in.
  pressionar(tela, "cmd_SalvarCentrodeCusto");
  ASSERT_EQ(prompts.exibidos().size(), 1u);
  EXPECT_EQ(prompts.exibidos()[0].texto, QStringLiteral("Preencha a Descrição"));
  EXPECT_EQ(prompts.exibidos()[0].titulo, QStringLiteral("ERRO"));
  EXPECT_EQ(prompts.exibidos()[0].icone, Icone::Critico);
  EXPECT_EQ(quantas(), 0);
  EXPECT_FALSE(quadro->isHidden());

  // Blanks are a description; the apostrophe goes through as typed.
  caixa->setText(QStringLiteral("Usinagem d'Oeste "));
  // The list of prompts accumulates, so a size still at 1 is the earlier refusal alone: this save
  // showed nothing new.
  pressionar(tela, "cmd_SalvarCentrodeCusto");
  EXPECT_EQ(prompts.exibidos().size(), 1u);
  EXPECT_TRUE(quadro->isHidden());
  EXPECT_TRUE(caixa->text().isEmpty());
  ASSERT_EQ(quantas(), 1);
  const ord::Linha l = *db().primeira("SELECT * FROM CCUSTO");
  EXPECT_EQ(l.texto("Descricao"), QStringLiteral("Usinagem d'Oeste "));
  EXPECT_EQ(l.inteiro("EXCLUIDO"), 0);
  // An insert fills both pairs of stamps, creation and last change, with the same fixed day and
  // user. The time is checked only for being present.
  EXPECT_EQ(l.data("DATA_CADASTRO"), QDate(2024, 3, 5));
  EXPECT_EQ(l.texto("USUARIO_CADASTRO"), "ana");
  EXPECT_EQ(l.data("DATA_ULT_ALT"), QDate(2024, 3, 5));
  EXPECT_FALSE(l.nulo("HORA_ULT_ALT"));
  EXPECT_EQ(l.texto("USUARIO_ULT_ALT"), "ana");
  EXPECT_EQ(ids(lista), QList<qint64>{l.inteiro("ID_CCusto")});
  EXPECT_TRUE(semSelecao(lista));
}

TEST_P(CentroCusto, EdicaoGravaNaLinhaAbertaMesmoComCliqueEmOutra) {
  const qint64 a = centro("Almoxarifado");
  const qint64 b = centro(QVariant());
  const qint64 c = centro("Compras");
  // Gives all three rows an older creation stamp by another user, so the checks below can tell an
  // edit that keeps it from one that stamps it again.
  db().executar("UPDATE CCUSTO SET DATA_CADASTRO = ?, USUARIO_CADASTRO = 'rui'", {QDate(2020, 1, 2)});
  abrir();

  selecionar(lista, a);
  duploClique(lista);
  EXPECT_TRUE(tela->alterando());
  EXPECT_EQ(caixa->text(), "Almoxarifado");
  // A row whose description is NULL opens empty, not with the last row's text.
  selecionar(lista, b);
  // Row a was opened just before, so the box still held its text: a load that skipped NULL would
  // show "Almoxarifado" here.
  duploClique(lista);
  EXPECT_EQ(caixa->text(), "");
  selecionar(lista, a);
  duploClique(lista);

  // A click elsewhere while editing does not redirect the save.
  clicarLinha(lista, c);
  caixa->setText("Almoxarifado Central");
  pressionar(tela, "cmd_SalvarCentrodeCusto");
  EXPECT_TRUE(prompts.exibidos().empty());
  EXPECT_EQ(linha(a).texto("Descricao"), "Almoxarifado Central");
  EXPECT_EQ(linha(c).texto("Descricao"), "Compras");
  EXPECT_EQ(linha(a).data("DATA_CADASTRO"), QDate(2020, 1, 2));
  EXPECT_EQ(linha(a).texto("USUARIO_CADASTRO"), "rui");
  EXPECT_EQ(linha(a).data("DATA_ULT_ALT"), QDate(2024, 3, 5));
  // The seed left this stamp NULL, so even a write to c that kept its description would be caught
  // here.
  EXPECT_TRUE(linha(c).nulo("DATA_ULT_ALT"));
  EXPECT_EQ(quantas(), 3);
  EXPECT_FALSE(tela->alterando());

  // "VOLTAR" drops the edit; a later add inserts.
  selecionar(lista, c);
  duploClique(lista);
  pressionar(tela, "cmd_fechar_registro");
  EXPECT_TRUE(quadro->isHidden());
  EXPECT_TRUE(caixa->text().isEmpty());
  pressionar(tela, "cmd_AddCentroCusto");
  caixa->setText("Diretoria");
  pressionar(tela, "cmd_SalvarCentrodeCusto");
  // Three seeded rows plus the new one. Had the dropped edit left its key behind, "Diretoria"
  // would have overwritten "Compras" and the count would have stayed at 3.
  EXPECT_EQ(quantas(), 4);
  EXPECT_EQ(linha(c).texto("Descricao"), "Compras");
}

TEST_P(CentroCusto, ExcluiSoALinhaSelecionadaDepoisDaPergunta) {
  const qint64 a = centro("Almoxarifado");
  const qint64 b = centro("Compras");
  abrir();

  // Nothing selected: no question, nothing written.
  pressionar(tela, "cmd_fechar_excluir");
  EXPECT_TRUE(prompts.exibidos().empty());

  selecionar(lista, a);
  // The answer is queued before the button is pressed, because the question comes up and is
  // answered during the press itself.
  prompts.responder(Resposta::Nao);
  pressionar(tela, "cmd_fechar_excluir");
  ASSERT_EQ(prompts.exibidos().size(), 1u);
  const teste::Exibido q = prompts.exibidos()[0];
  EXPECT_EQ(q.texto, QStringLiteral("Deseja realmente Excluir esse Centro de Custo?"));
  EXPECT_EQ(q.titulo, "EXCLUINDO");
  EXPECT_EQ(q.icone, Icone::Pergunta);
  EXPECT_EQ(q.botoes, ord::Botoes::SimNao);
  EXPECT_EQ(q.padrao, Resposta::Nao);
  // Answering No must leave the row wholly untouched, the change stamp included.
  EXPECT_EQ(linha(a).inteiro("EXCLUIDO"), 0);
  EXPECT_TRUE(linha(a).nulo("DATA_ULT_ALT"));

  prompts.responder(Resposta::Sim);
  pressionar(tela, "cmd_fechar_excluir");
  // Deleting only marks the row: linha(a) still finds it, now with EXCLUIDO = 1 and the change
  // stamps filled, while the list drops it.
  EXPECT_EQ(linha(a).inteiro("EXCLUIDO"), 1);
  EXPECT_EQ(linha(a).data("DATA_ULT_ALT"), QDate(2024, 3, 5));
  EXPECT_FALSE(linha(a).nulo("HORA_ULT_ALT"));
  EXPECT_EQ(linha(a).texto("USUARIO_ULT_ALT"), "ana");
  EXPECT_EQ(ids(lista), QList<qint64>{b});

  // The refilled list has no selection: a second delete asks nothing.
  prompts.limpar();
  pressionar(tela, "cmd_fechar_excluir");
  EXPECT_TRUE(prompts.exibidos().empty());
  EXPECT_EQ(linha(b).inteiro("EXCLUIDO"), 0);

  // After a save the row last clicked is not deleted either.
  selecionar(lista, b);
  duploClique(lista);
  // The save refills the list and so clears the selection; the delete that follows has no row to
  // act on, although b was the last one clicked.
  pressionar(tela, "cmd_SalvarCentrodeCusto");
  pressionar(tela, "cmd_fechar_excluir");
  EXPECT_TRUE(prompts.exibidos().empty());

  // The open frame covers the delete button.
  selecionar(lista, b);
  duploClique(lista);
  pressionar(tela, "cmd_fechar_excluir");
  EXPECT_TRUE(prompts.exibidos().empty());
  EXPECT_EQ(linha(b).inteiro("EXCLUIDO"), 0);
}

TEST_P(CentroCusto, ListaVaziaNaoFazNadaNoCliqueNemNoDuploClique) {
  abrir();
  clicarForaDasLinhas(lista);
  clicarForaDasLinhas(lista, true);
  EXPECT_TRUE(quadro->isHidden());
  EXPECT_TRUE(prompts.exibidos().empty());
}

TEST_P(CentroCusto, FalhaAoGravarEMostradaEOQuadroFicaAberto) {
  const qint64 a = centro("Almoxarifado");
  abrir();
  selecionar(lista, a);
  duploClique(lista);
  // Another workstation removes the row meanwhile.
  bancoTeste().outraConexao()->executar("DELETE FROM CCUSTO WHERE ID_CCusto = ?", {a});
  caixa->setText("Outro");
  pressionar(tela, "cmd_SalvarCentrodeCusto");
  ASSERT_EQ(prompts.exibidos().size(), 1u);
  EXPECT_EQ(prompts.exibidos()[0].titulo, "ERRO");
  EXPECT_EQ(prompts.exibidos()[0].icone, Icone::Critico);
  EXPECT_FALSE(quadro->isHidden());
  EXPECT_EQ(caixa->text(), "Outro");
  // Still no row: the failed update must not turn into an insert.
  EXPECT_EQ(quantas(), 0);
}

TEST_P(CentroCusto, TecladoEnterAvancaApostrofoSomeEscFecha) {
  const qint64 a = centro("Almoxarifado");
  abrir();
  tela->show();
  // The clicks below use real coordinates, so the window must be on screen and laid out before
  // visualRect is asked for.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(tela.get()));
  // The mouse, as the user works: a click selects, a double-click opens.
  const QRect r = lista->visualRect(lista->model()->index(0, 1));
  // The rectangle comes from column 1 because column 0 is hidden and has no area to click.
  QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, r.center());
  EXPECT_EQ(tela->idSelecionado(), a);
  QTest::mouseDClick(lista->viewport(), Qt::LeftButton, {}, r.center());
  ASSERT_FALSE(quadro->isHidden());
  EXPECT_EQ(caixa->text(), "Almoxarifado");

  caixa->setFocus();
  caixa->clear();
  // Typed key by key, the apostrophe is dropped and "d'O" becomes "dO". In the insert test setText
  // bypasses the keyboard, which is why an apostrophe can reach the table there.
  QTest::keyClicks(caixa, "d'O");
  EXPECT_EQ(caixa->text(), "dO");
  QTest::keyClick(caixa, Qt::Key_Return);
  // Enter only moves the focus to the save button; it does not save.
  EXPECT_EQ(QApplication::focusWidget(), achar<QAbstractButton>(tela.get(), "cmd_SalvarCentrodeCusto"));

  // Esc with the change typed asks first: No keeps the screen and what was typed.
  prompts.responder(ord::Resposta::Nao);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
  EXPECT_TRUE(tela->isVisible());
  EXPECT_EQ(caixa->text(), "dO");
  ASSERT_EQ(prompts.textos(), QStringList{"Descartar as alterações não salvas?"});
  EXPECT_EQ(prompts.exibidos()[0].botoes, ord::Botoes::SimNao);
  EXPECT_EQ(prompts.exibidos()[0].padrao, ord::Resposta::Nao);
  prompts.limpar();
  // The first prompt was cleared, so the single text expected at the end shows that this second
  // Esc asked exactly once.
  prompts.responder(ord::Resposta::Sim);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
  EXPECT_FALSE(tela->isVisible());
  EXPECT_EQ(linha(a).texto("Descricao"), "Almoxarifado");
  EXPECT_EQ(prompts.textos(), QStringList{"Descartar as alterações não salvas?"});
}

// A register added while a screen is open is offered when the user comes back
// to the screen; the entry picked stays picked, and a box whose entries the
// screen made its own is left alone.
TEST_P(CentroCusto, CombosDeCadastrosRecarregamAoVoltarATela) {
  const qint64 a = centro("Almoxarifado");
  QMdiArea area;
  area.resize(1000, 700);
  area.show();
  QWidget janela;
  auto* escolhido = new QComboBox(&janela);
  auto* proprio = new QComboBox(&janela);
  auto* digitado = new QComboBox(&janela);
  digitado->setEditable(true);
  for (QComboBox* c : {escolhido, proprio, digitado}) MDL_LOAD::LOAD_COMBO_CCUSTO(*c);
  proprio->addItem(QStringLiteral("TODOS"), 0);
  escolhido->setCurrentIndex(0);
  // A text that matches no entry, to show that a refill keeps what the user was typing.
  digitado->setEditText(QStringLiteral("Comp"));
  QMdiSubWindow* sub = area.addSubWindow(&janela);
  sub->show();
  area.setActiveSubWindow(sub);
  int ativacoes = 0;
  ord::ligarAtivacao(&janela, [&] { ++ativacoes; });
  // The window was already active when the handler was tied, so it runs once straight away; coming
  // back later makes it 2.
  EXPECT_EQ(ativacoes, 1);

  QMdiSubWindow* outra = area.addSubWindow(new QWidget);
  outra->show();
  area.setActiveSubWindow(outra);
  const qint64 b = centro("Compras");
  EXPECT_EQ(escolhido->count(), 1);  // nothing read while the screen is away
  area.setActiveSubWindow(sub);
  EXPECT_EQ(ativacoes, 2);
  ASSERT_EQ(escolhido->count(), 2);
  EXPECT_EQ(escolhido->itemData(0).toLongLong(), a);
  EXPECT_EQ(escolhido->itemData(1).toLongLong(), b);
  EXPECT_EQ(escolhido->currentIndex(), 0);
  EXPECT_EQ(digitado->count(), 2);
  EXPECT_EQ(digitado->currentText(), "Comp");
  EXPECT_EQ(proprio->count(), 2);  // Almoxarifado and TODOS, as the screen left it
  EXPECT_TRUE(prompts.exibidos().empty());
  // addSubWindow made the subwindow the parent of janela, which is a local variable. It is taken
  // back here so that no parent is left to delete it.
  area.removeSubWindow(&janela);
  janela.setParent(nullptr);
}

TEST_P(CentroCusto, MenuAbreATelaQueEscFechaERecarregaDeNovo) {
  ord::registrarTelasRegisters();
  QMdiArea area;
  area.resize(1000, 700);
  area.show();
  ord::Telas::definirArea(&area);
  centro("Almoxarifado");
  QWidget* w = ord::Telas::abrir("Form_CentroCusto");
  auto* primeira = qobject_cast<Form_CentroCusto*>(w);
  ASSERT_TRUE(primeira);
  EXPECT_EQ(linhasDe(achar<QTreeView>(primeira, "lstv_CentroCusto")), 1);
  primeira->setFocus();
  QTest::keyClick(primeira, Qt::Key_Escape);
  QTest::qWait(20);
  // The closed screen is destroyed by a deferred delete, so that event is delivered before
  // checking that the instance and its subwindow are gone.
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(ord::Telas::instancia("Form_CentroCusto"), nullptr);
  EXPECT_TRUE(area.subWindowList().isEmpty());
  centro("Compras");
  auto* segunda = qobject_cast<Form_CentroCusto*>(ord::Telas::abrir("Form_CentroCusto"));
  ASSERT_TRUE(segunda);
  // The row added while the screen was closed is there: the second opening reads the table again.
  EXPECT_EQ(linhasDe(achar<QTreeView>(segunda, "lstv_CentroCusto")), 2);
  // The registry is static and outlives this test, while area is a local: its pointer and the
  // remembered screens are dropped so that the next test starts without them.
  ord::Telas::definirArea(nullptr);
  ord::Telas::esquecerInstancias();
}

// Any screen opened by name is tied the same way, without a line of its own:
// the box of registers it filled is filled again when it comes back.
TEST_P(CentroCusto, TelaAbertaPeloNomeRecarregaSeusCombosAoVoltar) {
  ord::registrarTodasAsTelas();
  centro("Almoxarifado");
  // Filled by the factory below, which runs when the screen is opened, not when it is registered.
  // A QPointer turns null if the box is destroyed, so the ASSERT_TRUE also shows that it is still
  // alive.
  QPointer<QComboBox> combo;
  ord::Telas::registrar(QStringLiteral("TelaComCombo"), {[&combo] {
                          auto* t = new QWidget;
                          t->resize(300, 200);
                          combo = new QComboBox(t);
                          MDL_LOAD::LOAD_COMBO_CCUSTO(*combo);
                          return t;
                        }});
  ord::Telas::registrar(QStringLiteral("OutraTela"), {[] { return new QWidget; }});
  QMdiArea area;
  area.resize(1000, 700);
  area.show();
  ord::Telas::definirArea(&area);
  ord::Telas::abrir(QStringLiteral("TelaComCombo"));
  ASSERT_TRUE(combo);
  ord::Telas::abrir(QStringLiteral("OutraTela"));
  const qint64 b = centro("Compras");
  // The other screen is in front, so the new row is not read yet; only coming back by name below
  // brings the count to 2.
  EXPECT_EQ(combo->count(), 1);
  ord::Telas::abrir(QStringLiteral("TelaComCombo"));
  ASSERT_EQ(combo->count(), 2);
  EXPECT_EQ(combo->itemData(1).toLongLong(), b);
  EXPECT_TRUE(prompts.exibidos().empty());
  ord::Telas::definirArea(nullptr);
  ord::Telas::esquecerInstancias();
}

// TEST_P bodies run only for the parameters they are instantiated with; this line supplies them
// for the whole fixture.
ORDANIX_NOS_DOIS_MOTORES(CentroCusto);

}  // namespace

}  // namespace test_centro_custo
