/*
 * Drives the participant, item and chart-account search dialogs through mouse and key events, then
 * checks which rows they list and which ID goes back to the screen that opened them. The base
 * fixture carries the helpers and the scripted prompts; each dialog's fixture seeds rows first and
 * then loads the shared dialog obtained from P. A typical test registers receivers by tag, opens
 * the dialog with a tag, picks a row and compares the recorded calls with the G::ID_PESQUISA_
 * value. The last two fixtures exercise the row model without a dialog and the main window's
 * loading of the three lists.
 */
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTreeView>

#include "foundation/mdl_globais.h"
#include "lookups/form_entidade_pesquisa.h"
#include "lookups/form_itens_pesquisa.h"
#include "lookups/form_planocontas_pesquisa.h"
#include "lookups/pesquisa.h"
#include "shell/mdi.h"
#include "shell/registro_telas.h"
#include "support/banco_teste.h"
#include "support/fabrica.h"
#include "support/prompt_roteiro.h"
#include "support/tabela_presa.h"
#include "support/tela_teste.h"

namespace test_pesquisas {

namespace {

namespace G = MDL_GLOBAIS;
namespace P = ord::Pesquisa;
using P::Dialogo;

// What the test receivers got, per caller tag.
struct Recebidos {
  // One entry per call, in order of arrival, with the tag of the registration that was hit. A test
  // can so tell a call to the wrong receiver from no call.
  std::vector<std::pair<QString, qint64>> chamadas;
  std::vector<std::pair<Dialogo, QString>> tags;
  // The receiver keeps this pointer, so the object must stay where it is while a tag is
  // registered. The tag is captured by value because the caller's string may be a temporary.
  void registrar(Dialogo d, const QString& tag) {
    P::registrarRecebedor(d, tag, [this, tag](qint64 id) { chamadas.emplace_back(tag, id); });
    tags.emplace_back(d, tag);
  }
  // The registrations live in P, not here. Left behind, they would call into a destroyed object
  // when a later test opens a dialog with the same tag.
  ~Recebidos() {
    for (const auto& [d, tag] : tags) P::removerRecebedor(d, tag);
  }
};

class Pesquisas : public teste::ComBanco {
 protected:
  // The dialogs are shared through P and are not fixture members, so they are dropped by hand,
  // before the base class tears down. Otherwise the text, the option and the rows of one test
  // would show up in the next. GoogleTest also runs this after a skipped SetUp, when no dialog may
  // have been made.
  void TearDown() override {
    P::descartarDialogos();
    ComBanco::TearDown();
  }

  // Reads the text the model gives for a cell, so masks such as the CNPJ's are included, and a
  // hidden column can be read too.
  static QStringList coluna(const ord::DialogoPesquisa* d, int c) {
    QStringList r;
    for (int i = 0; i < d->modelo()->rowCount(); ++i) r << d->modelo()->texto(i, c);
    return r;
  }
  // Gives -1 when the ID is not listed, which tests also use to prove that a row has left the
  // list.
  static int linhaDe(const ord::DialogoPesquisa* d, qint64 id) {
    for (int i = 0; i < d->modelo()->rowCount(); ++i) {
      if (d->modelo()->id(i) == id) return i;
    }
    return -1;
  }
  // A click on the row, then a double-click on it, with the mouse.
  static void escolher(ord::DialogoPesquisa* d, qint64 id) {
    const int linha = linhaDe(d, id);
    // A fatal assertion ends only this helper: the calling test goes on and its own checks on the
    // calls then fail as well.
    ASSERT_GE(linha, 0) << "id " << id << " fora da lista";
    QTreeView* v = d->lista();
    // Column 1 is clicked because the participants' list hides column 0, and a hidden cell has no
    // rectangle to aim at.
    const QModelIndex i = d->modelo()->index(linha, 1);
    // visualRect is in viewport coordinates, so the row is brought into view before its centre is
    // taken; a row scrolled away would give a point outside the viewport.
    v->scrollTo(i);
    const QPoint p = v->visualRect(i).center();
    QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, p);
    QTest::mouseDClick(v->viewport(), Qt::LeftButton, {}, p);
  }
  static void digitar(QWidget* d, const QString& texto) {
    // The three dialogs use this same object name for their search box, which lets one helper
    // serve them. An empty text just erases what is there.
    auto* caixa = d->findChild<QLineEdit*>("txt_pesquisaentidade");
    // The user erases what was there, then types.
    if (!caixa->text().isEmpty()) {
      caixa->selectAll();
      QTest::keyClick(caixa, Qt::Key_Backspace);
    }
    // QTest types ASCII only; accented letters go as key events carrying their text.
    for (const QChar c : texto) {
      if (c.unicode() < 128) QTest::keyClick(caixa, c.toLatin1());
      else QTest::sendKeyEvent(QTest::Click, caixa, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
  }
  template <class T>
  static T* filho(QWidget* d, const char* nome) {
    // A missing widget is reported by its name here, before the caller uses the pointer.
    T* w = d->findChild<T*>(nome);
    EXPECT_NE(w, nullptr) << nome;
    return w;
  }

  // Returns the new row's key. The trade name and the document are variants so that a test can
  // store NULL; the document goes in as bare digits, and the list adds the mask.
  qint64 entidade(const QString& razao, const QVariant& fantasia, const QVariant& cnpj, bool bloqueado = false,
                  bool excluido = false) {
    return db().inserir("ENTIDADE", "ID_ENTIDADE",
                        {{"RazaoSocial", razao}, {"Fantasia", fantasia}, {"CNPJ", cnpj},
                         {"Bloqueado", bloqueado ? 1 : 0}, {"EXCLUIDO", excluido ? 1 : 0}});
  }

  teste::PromptRoteiro prompts;
  Recebidos recebidos;
};

// ---------------------------------------------------------------- participants

class PesquisaEntidade : public Pesquisas {
 protected:
  void SetUp() override {
    Pesquisas::SetUp();
    // A skip in the base class returns from that function alone. Without this check the seeding
    // below would go on in a test that has been skipped.
    if (IsSkipped()) return;
    // Two names hold "São João" with and without accents, and two documents begin with 11222. The
    // deleted row matches both searches, so it would turn up in the expected lists if deleted rows
    // were let through.
    padaria = entidade("Padaria São João Ltda", "PÃO QUENTE", "11222333000181");
    ferragens = entidade("Sao Joao Ferragens", "FERRAGENS SJ", "22333444000155");
    mercado = entidade("Mercado Central", "MERCADÃO", "11222999000100");
    olaria = entidade("Olaria D'Oeste", QVariant(), QVariant());
    entidade("São João Excluída", "SJ", "11222000000100", false, true);
    dlg = P::dialogoEntidade();
    dlg->CARREGA_LISTVIEW_ENTIDADES_PESQUISA();
  }
  qint64 padaria = 0, ferragens = 0, mercado = 0, olaria = 0;
  Form_ENTIDADE_PESQUISA* dlg = nullptr;
};

TEST_P(PesquisaEntidade, FiltraAoDigitarSemCaixaNemAcentoPelaOpcaoEscolhida) {
  EXPECT_EQ(coluna(dlg, 1), QStringList({"Mercado Central", "Olaria D'Oeste", QStringLiteral("Padaria São João Ltda"),
                                         "Sao Joao Ferragens"}));
  EXPECT_TRUE(dlg->lista()->isColumnHidden(0));
  EXPECT_EQ(coluna(dlg, 3), QStringList({"11.222.999/0001-00", "", "11.222.333/0001-81", "22.333.444/0001-55"}));
  // A person's CPF keeps the CPF mask.
  db().executar("UPDATE ENTIDADE SET CNPJ = '52998224725' WHERE ID_ENTIDADE = ?", {olaria});
  dlg->CARREGA_LISTVIEW_ENTIDADES_PESQUISA();
  // Index 1 is Olaria D'Oeste, second by name. Its eleven digits 52998224725 take the CPF mask,
  // while the fourteen of 11222999000100 became 11.222.999/0001-00. The list keeps the rows it
  // read, so each UPDATE is followed by a reload.
  EXPECT_EQ(coluna(dlg, 3)[1], "529.982.247-25");
  db().executar("UPDATE ENTIDADE SET CNPJ = NULL WHERE ID_ENTIDADE = ?", {olaria});
  dlg->CARREGA_LISTVIEW_ENTIDADES_PESQUISA();

  struct Caso {
    const char* opcao;
    QString texto;
    std::vector<qint64> esperados;
  };
  // The expected IDs are in the order of the searched column: for "11222" Padaria (11222333...)
  // comes before Mercado (11222999...), the reverse of their names. Names match anywhere, as "são
  // joão" inside "Padaria São João Ltda" shows. Documents match from the start, so "333" finds
  // nothing although two of them contain it.
  const std::vector<Caso> casos = {
      {"opt_razaosocial", QStringLiteral("são joão"), {padaria, ferragens}},
      {"opt_razaosocial", QStringLiteral("SAO JOAO"), {padaria, ferragens}},
      {"opt_razaosocial", QStringLiteral("d'oeste"), {olaria}},
      {"opt_fantasia", QStringLiteral("mercadao"), {mercado}},
      {"opt_fantasia", QStringLiteral("pao quente"), {padaria}},
      {"opt_cnpj", QStringLiteral("11222"), {padaria, mercado}},
      {"opt_cnpj", QStringLiteral("333"), {}},
  };
  for (const Caso& c : casos) {
    filho<QRadioButton>(dlg, c.opcao)->click();
    digitar(dlg, c.texto);
    std::vector<qint64> ids;
    for (int i = 0; i < dlg->modelo()->rowCount(); ++i) ids.push_back(dlg->modelo()->id(i));
    EXPECT_EQ(ids, c.esperados) << c.opcao << " " << c.texto.toStdString();
  }
  // An option click searches again with the text in the box.
  digitar(dlg, "quente");
  // The last case left opt_cnpj chosen, and no document begins with "quente". The click below
  // finds it in the trade name "PÃO QUENTE" without another key press.
  EXPECT_EQ(dlg->modelo()->rowCount(), 0);
  filho<QRadioButton>(dlg, "opt_fantasia")->click();
  EXPECT_EQ(coluna(dlg, 1), QStringList({QStringLiteral("Padaria São João Ltda")}));
  digitar(dlg, "");
  EXPECT_EQ(dlg->modelo()->rowCount(), 4);
}

TEST_P(PesquisaEntidade, DuploCliqueDevolveAoChamadorRegistradoEEsconde) {
  recebidos.registrar(Dialogo::Entidade, "Form_FATURAMENTO");
  recebidos.registrar(Dialogo::Entidade, "Form_PedidoVendas");
  P::abrirEntidade("Form_FATURAMENTO");
  ASSERT_TRUE(dlg->isVisible());

  // Before any row was clicked a double-click hands nothing back.
  teste::clicarForaDasLinhas(dlg->lista(), true);
  EXPECT_TRUE(recebidos.chamadas.empty());
  EXPECT_TRUE(dlg->isVisible());

  escolher(dlg, ferragens);
  ASSERT_EQ(recebidos.chamadas.size(), 1u);
  EXPECT_EQ(recebidos.chamadas[0], std::make_pair(QString("Form_FATURAMENTO"), ferragens));
  EXPECT_EQ(G::ID_PESQUISA_ENTIDADE, ferragens);
  EXPECT_FALSE(dlg->isVisible());
  EXPECT_TRUE(prompts.exibidos().empty());

  // A tag nobody registered (the match is case-sensitive) calls nothing and still hides.
  P::abrirEntidade("form_faturamento");
  escolher(dlg, mercado);
  EXPECT_EQ(recebidos.chamadas.size(), 1u);
  // The global takes the chosen ID even when no receiver is called; the count of calls stays at
  // the one from the first opening.
  EXPECT_EQ(G::ID_PESQUISA_ENTIDADE, mercado);
  EXPECT_FALSE(dlg->isVisible());

  // Esc only hides: the search and the rows stay for the next opening.
  P::abrirEntidade("Form_PedidoVendas");
  digitar(dlg, "joao");
  filho<QLineEdit>(dlg, "txt_pesquisaentidade")->setFocus();
  QTest::keyClick(filho<QLineEdit>(dlg, "txt_pesquisaentidade"), Qt::Key_Escape);
  EXPECT_FALSE(dlg->isVisible());
  EXPECT_EQ(P::abrirEntidade("Form_PedidoVendas"), dlg);
  // Four live participants are seeded, so two rows mean that the search for "joao" outlived the
  // hiding. The same pointer coming back shows that the dialog is reused, not rebuilt.
  EXPECT_EQ(dlg->modelo()->rowCount(), 2);
}

TEST_P(PesquisaEntidade, ClienteBloqueadoPerguntaENaoNaoDevolveNada) {
  db().executar("UPDATE ENTIDADE SET Bloqueado = 1 WHERE ID_ENTIDADE = ?", {padaria});
  recebidos.registrar(Dialogo::Entidade, "Form_Cotacao");
  P::abrirEntidade("Form_Cotacao");

  // The answer is set before the click because the question is asked and answered while the
  // double-click is still being handled.
  prompts.responder(ord::Resposta::Nao);
  escolher(dlg, padaria);
  ASSERT_EQ(prompts.exibidos().size(), 1u);
  const teste::Exibido& q = prompts.exibidos()[0];
  EXPECT_EQ(q.texto, QStringLiteral("Cliente marcado como Bloqueado. Deseja continuar mesmo assim?"));
  EXPECT_EQ(q.titulo, QStringLiteral("ATENÇÃO."));
  EXPECT_EQ(q.icone, ord::Icone::Pergunta);
  EXPECT_EQ(q.botoes, ord::Botoes::SimNao);
  // With No as the default, a key pressed by habit does not hand back a blocked client.
  EXPECT_EQ(q.padrao, ord::Resposta::Nao);
  EXPECT_TRUE(recebidos.chamadas.empty());
  EXPECT_TRUE(dlg->isVisible());

  prompts.responder(ord::Resposta::Sim);
  escolher(dlg, padaria);
  ASSERT_EQ(recebidos.chamadas.size(), 1u);
  EXPECT_EQ(recebidos.chamadas[0].second, padaria);
  EXPECT_FALSE(dlg->isVisible());

  // Deleted after the list was read: nothing handed back, and it leaves the list.
  P::abrirEntidade("Form_Cotacao");
  db().executar("UPDATE ENTIDADE SET EXCLUIDO = 1 WHERE ID_ENTIDADE = ?", {mercado});
  // The row is still in the model when it is clicked, or escolher would fail. The dialog looks at
  // the database again on the choice, so the deleted row is dropped there and the window stays
  // open.
  escolher(dlg, mercado);
  EXPECT_EQ(recebidos.chamadas.size(), 1u);
  EXPECT_TRUE(dlg->isVisible());
  EXPECT_EQ(linhaDe(dlg, mercado), -1);
}

// On a busy server the participants a user types the start of are listed
// after the wait, not cut by the session's time-out for a hung command.
TEST_P(PesquisaEntidade, DigitadoEsperaOServidorOcupado) {
  if (GetParam() != ord::Motor::PostgreSQL) GTEST_SKIP() << "o tempo limite é da sessão do PostgreSQL";
  filho<QRadioButton>(dlg, "opt_razaosocial")->click();
  teste::TabelaPresa presa(bancoTeste(), QStringLiteral("ENTIDADE"));
  digitar(dlg, "m");
  const auto fim = presa.terminar(db());
  EXPECT_TRUE(fim.esperou);
  EXPECT_EQ(fim.falha, "");
  // The session must be back at the short limit after the search, so that the longer wait does not
  // carry over to later commands.
  EXPECT_EQ(fim.tempoDepois, teste::TabelaPresa::kTempoCurto);
  EXPECT_EQ(coluna(dlg, 1), QStringList{"Mercado Central"});
}

// A read that failed is told, never shown as "nothing found": the list is
// left empty and the user reads why.
TEST_P(PesquisaEntidade, LeituraQueFalhaEhDitaAoUsuario) {
  filho<QRadioButton>(dlg, "opt_razaosocial")->click();
  db().executar(QStringLiteral("ALTER TABLE ENTIDADE RENAME TO ENTIDADE_FORA"));
  // A single letter means one key press and one search, hence exactly one message below; a longer
  // text would search, and fail, once per letter.
  digitar(dlg, "m");
  EXPECT_EQ(dlg->modelo()->rowCount(), 0);
  ASSERT_EQ(prompts.exibidos().size(), 1u);
  EXPECT_EQ(prompts.exibidos()[0].titulo, QStringLiteral("ERRO."));
  db().executar(QStringLiteral("ALTER TABLE ENTIDADE_FORA RENAME TO ENTIDADE"));
}

// Parameterized tests need an instantiation for their own fixture class, so each concrete fixture
// in turn is passed to this macro.
ORDANIX_NOS_DOIS_MOTORES(PesquisaEntidade);

// ---------------------------------------------------------------- items

class PesquisaItens : public Pesquisas {
 protected:
  void SetUp() override {
    Pesquisas::SetUp();
    if (IsSkipped()) return;
    item(101, "Parafuso Sextavado", "PS-10", 1);
    item(102, "Porca Sextavada", "PC-10", 2);
    item(115, "Arruela Lisa", "AR-01", 0);
    item(230, QStringLiteral("Válvula Esférica"), "VE-3", 3);
    // Key 103 and code PS-11 fit the searches for "10" and "p" further down, so this deleted row
    // would appear there if it were not filtered out.
    item(103, "Parafuso Excluido", "PS-11", 1, true);
    dlg = P::dialogoItem();
    dlg->CARREGA_LISTVIEW_ITENS();
  }
  // The key is given, not generated, because the tests search by digits of the key itself.
  void item(qint64 id, const QString& descricao, const QString& cod, qint64 finalidade, bool excluido = false) {
    db().executar(
        "INSERT INTO ITEM (ID_ITEM, DESCRI_EXT_ITEM, COD_EXT_ITEM, ID_FINALIDADE_PROD, EXCLUIDO) VALUES (?, ?, ?, ?, ?)",
        {id, descricao, cod, finalidade, excluido ? 1 : 0});
  }
  std::vector<qint64> ids() const {
    std::vector<qint64> r;
    for (int i = 0; i < dlg->modelo()->rowCount(); ++i) r.push_back(dlg->modelo()->id(i));
    return r;
  }
  void atualizar() { filho<QPushButton>(dlg, "cmd_atualizar_list")->click(); }
  Form_ITENS_PESQUISA* dlg = nullptr;
};

TEST_P(PesquisaItens, CaixaDeQuantidadeLimitaSoComNumeroInteiroPositivo) {
  auto* qtde = filho<QLineEdit>(dlg, "txt_QtdeListV");
  EXPECT_EQ(qtde->text(), "50");
  EXPECT_EQ(ids(), (std::vector<qint64>{115, 101, 102, 230}));
  EXPECT_EQ(coluna(dlg, 0), QStringList({"115", "101", "102", "230"}));
  // In list order the rows hold purposes 0, 1, 2 and 3: 0 shows as blank, 1 as Venda, 2 as Compra
  // and 3 as both.
  EXPECT_EQ(coluna(dlg, 3), QStringList({"", "Venda", "Compra", "Compra e Venda"}));

  // None of these may cut the list of four. Read as 1, "1,5" would leave a single row; 99999 is a
  // valid limit that is merely larger than the list.
  for (const char* texto : {"", "0", "-1", "abc", "1,5", "99999"}) {
    qtde->setText(texto);
    atualizar();
    EXPECT_EQ(dlg->modelo()->rowCount(), 4) << texto;
  }
  qtde->setText(" 2 ");
  atualizar();
  // Blanks around the number are ignored. The limit keeps the first two by description, Arruela
  // Lisa and Parafuso Sextavado.
  EXPECT_EQ(ids(), (std::vector<qint64>{115, 101}));

  // The total counts every live item, whatever the list shows.
  dlg->Form_Activate();
  // The list is still cut to two rows here, so 4 can only come from a separate count.
  EXPECT_EQ(filho<QLineEdit>(dlg, "txt_tt_Registros")->text(), "4");
}

TEST_P(PesquisaItens, CodigoAoDigitarOutrosCamposSoAoAtualizar) {
  digitar(dlg, "10");
  EXPECT_EQ(ids(), (std::vector<qint64>{101, 102}));

  filho<QRadioButton>(dlg, "opt_Descricao")->click();
  EXPECT_EQ(ids(), (std::vector<qint64>{101, 102}));  // an option click does not search
  digitar(dlg, "valvula esferica");
  EXPECT_EQ(ids(), (std::vector<qint64>{101, 102}));  // nor does typing here
  atualizar();
  EXPECT_EQ(ids(), (std::vector<qint64>{230}));
  digitar(dlg, "SEXTAVAD");
  atualizar();
  EXPECT_EQ(ids(), (std::vector<qint64>{101, 102}));

  filho<QRadioButton>(dlg, "opt_cod_externo")->click();
  digitar(dlg, "p");
  atualizar();
  EXPECT_EQ(ids(), (std::vector<qint64>{102, 101}));  // by external code: PC-10, PS-10
}

TEST_P(PesquisaItens, DuploCliqueDevolveSoDepoisDeUmClique) {
  recebidos.registrar(Dialogo::Item, "Form_RecebimentoMaterial");
  recebidos.registrar(Dialogo::Item, "Form_FATURAMENTO");
  P::abrirItem("Form_FATURAMENTO");
  teste::clicarForaDasLinhas(dlg->lista(), true);
  EXPECT_TRUE(recebidos.chamadas.empty());
  EXPECT_TRUE(dlg->isVisible());

  escolher(dlg, 230);
  ASSERT_EQ(recebidos.chamadas.size(), 1u);
  EXPECT_EQ(recebidos.chamadas[0], std::make_pair(QString("Form_FATURAMENTO"), qint64{230}));
  EXPECT_EQ(G::ID_PESQUISA_ITEM, 230);
  EXPECT_FALSE(dlg->isVisible());

  P::abrirItem("Form_Desconhecida");
  escolher(dlg, 101);
  EXPECT_EQ(recebidos.chamadas.size(), 1u);
  EXPECT_EQ(G::ID_PESQUISA_ITEM, 101);
  EXPECT_FALSE(dlg->isVisible());
}

ORDANIX_NOS_DOIS_MOTORES(PesquisaItens);

// ---------------------------------------------------------------- chart accounts

class PesquisaPlanoContas : public Pesquisas {
 protected:
  void SetUp() override {
    Pesquisas::SetUp();
    if (IsSkipped()) return;
    acme = teste::criarEmpresa("Acme Indústria Ltda", "ACME", "SP");
    beta = teste::criarEmpresa("Beta Comércio", "BETA", "");
    caixa = conta(acme, "1.1.01", "Caixa Geral", "101");
    bancos = conta(acme, "1.1.02", "Bancos Conta Movimento", "102");
    receita = conta(acme, "3.1.01", QStringLiteral("Receita de Serviços"), "301");
    conta(acme, "1.1.03", "Conta Excluida", "103", true);
    fornecedores = conta(beta, "2.1.01", "Fornecedores", "201");
    // Beta has two live accounts and Acme three, so the row count alone tells which company is
    // listed.
    conta(beta, "2.1.02", "Impostos a Recolher", "202");
    // Set before the load, since an opening without a company lists the accounts of the logged-in
    // one.
    G::ID_EMPRESA_LOGADA = acme;
    dlg = P::dialogoPlanoContas();
    dlg->CARREGA_LISTVIEW_PLANO_CONTAS_PESQUISA();
  }
  qint64 conta(qint64 empresa, const QString& codigo, const QString& descricao, const QString& reduzida,
               bool excluida = false) {
    return db().inserir("PLANO_DE_CONTAS", "ID_PLANO_DE_CONTA",
                        {{"ID_EMPRESA", empresa}, {"Conta_Contabil", codigo}, {"DESCRICAO", descricao},
                         {"CONTA_REDUZIDA", reduzida}, {"EXCLUIDO", excluida ? 1 : 0}});
  }
  QString total() const { return dlg->findChild<QLineEdit*>("txt_tt_Registros")->text(); }
  void atualizar() { filho<QPushButton>(dlg, "cmd_atualizar_list")->click(); }
  qint64 acme = 0, beta = 0, caixa = 0, bancos = 0, receita = 0, fornecedores = 0;
  Form_PlanoContas_PESQUISA* dlg = nullptr;
};

TEST_P(PesquisaPlanoContas, ContasDaEmpresaLogadaBuscadasAoAtualizar) {
  EXPECT_EQ(filho<QLineEdit>(dlg, "txt_QtdeListV")->text(), "30");
  EXPECT_EQ(coluna(dlg, 2),
            QStringList({"Bancos Conta Movimento", "Caixa Geral", QStringLiteral("Receita de Serviços")}));
  EXPECT_EQ(total(), "3");

  digitar(dlg, "1.1");
  EXPECT_EQ(dlg->modelo()->rowCount(), 3);  // typing does not search
  atualizar();
  // The option chosen at the start searches the account code and sorts by it: Caixa Geral (1.1.01)
  // comes before Bancos (1.1.02), the reverse of the first list.
  EXPECT_EQ(coluna(dlg, 1), QStringList({"1.1.01", "1.1.02"}));

  filho<QRadioButton>(dlg, "opt_Conta_Contabil")->click();
  // With this option the text is matched against the description, letter case and cedilla aside.
  digitar(dlg, "SERVICOS");
  atualizar();
  EXPECT_EQ(coluna(dlg, 2), QStringList({QStringLiteral("Receita de Serviços")}));

  filho<QRadioButton>(dlg, "opt_Conta_Reduzida")->click();
  digitar(dlg, "10");
  atualizar();
  EXPECT_EQ(coluna(dlg, 3), QStringList({"101", "102"}));
  digitar(dlg, "01");
  atualizar();
  // Accounts 101 and 301 contain "01", so a match anywhere would list two rows.
  EXPECT_EQ(dlg->modelo()->rowCount(), 0);  // the reduced account begins with the text

  digitar(dlg, "");
  filho<QLineEdit>(dlg, "txt_QtdeListV")->setText("1");
  atualizar();
  // With nothing typed the order is by description again, even under the reduced-account option;
  // by reduced account the single row would be Caixa Geral (101).
  EXPECT_EQ(coluna(dlg, 2), QStringList({"Bancos Conta Movimento"}));
  EXPECT_EQ(total(), "3");
}

TEST_P(PesquisaPlanoContas, EmpresaDaAberturaValeAteDevolverOuEsconder) {
  recebidos.registrar(Dialogo::PlanoContas, "Form_Mapa_CContabil");
  recebidos.registrar(Dialogo::PlanoContas, "Form_Financeiro_Lancamento_Credito");

  P::abrirPlanoContas("Form_Mapa_CContabil", beta);
  dlg->Form_Activate();
  EXPECT_EQ(coluna(dlg, 2), QStringList({"Fornecedores", "Impostos a Recolher"}));
  EXPECT_EQ(total(), "2");
  teste::clicarForaDasLinhas(dlg->lista(), true);  // no row clicked yet
  EXPECT_TRUE(recebidos.chamadas.empty());
  EXPECT_TRUE(dlg->isVisible());

  escolher(dlg, fornecedores);
  ASSERT_EQ(recebidos.chamadas.size(), 1u);
  EXPECT_EQ(recebidos.chamadas[0], std::make_pair(QString("Form_Mapa_CContabil"), fornecedores));
  EXPECT_EQ(G::ID_PESQUISA_PLANO_CONTA, fornecedores);
  EXPECT_FALSE(dlg->isVisible());
  // Back to the logged-in company for the next caller.
  EXPECT_EQ(dlg->modelo()->rowCount(), 3);
  EXPECT_EQ(total(), "3");

  P::abrirPlanoContas("Form_Financeiro_Lancamento_Credito");
  escolher(dlg, receita);
  ASSERT_EQ(recebidos.chamadas.size(), 2u);
  EXPECT_EQ(recebidos.chamadas[1], std::make_pair(QString("Form_Financeiro_Lancamento_Credito"), receita));

  // Closed without a choice: the company given for that opening ends too.
  P::abrirPlanoContas("Form_Mapa_CContabil", beta);
  EXPECT_EQ(dlg->modelo()->rowCount(), 2);
  dlg->close();
  EXPECT_FALSE(dlg->isVisible());
  // The return to Acme hangs on the hiding as well as on a choice, so a cancelled opening cannot
  // leave Beta's accounts for the next caller.
  EXPECT_EQ(dlg->modelo()->rowCount(), 3);

  P::abrirPlanoContas("Form_ENTIDADE_Plus");  // nobody registered it
  escolher(dlg, caixa);
  EXPECT_EQ(recebidos.chamadas.size(), 2u);
  EXPECT_EQ(G::ID_PESQUISA_PLANO_CONTA, caixa);
  EXPECT_FALSE(dlg->isVisible());
}

ORDANIX_NOS_DOIS_MOTORES(PesquisaPlanoContas);

// ---------------------------------------------------------------- the list's rows

class ModeloDaPesquisa : public Pesquisas {
 protected:
  // Every cell as the model shows it, row by row.
  static std::vector<QStringList> celulas(const ord::ModeloPesquisa& m) {
    std::vector<QStringList> r;
    for (int l = 0; l < m.rowCount(); ++l) {
      QStringList linha;
      for (int c = 0; c < 4; ++c) linha << m.texto(l, c);
      r.push_back(linha);
    }
    return r;
  }
};

TEST_P(ModeloDaPesquisa, MostraCadaCelulaComoOTextoDoCursorEFormataSoAoPintar) {
  // Kinds of cells a search lists: multi-byte texts, NULL, numbers listed as
  // text, an empty text; a refill shorter, then longer, than the last.
  entidade(QStringLiteral("Açaí & Pão Ltda"), QStringLiteral("CAFÉ"), "11222333000181");
  entidade("Zeta", QVariant(), "52998224725");
  entidade("", "VAZIA", QVariant());
  const QStringList consultas = {
      "SELECT ID_ENTIDADE, RazaoSocial, Fantasia, CNPJ FROM ENTIDADE ORDER BY ID_ENTIDADE",
      "SELECT ID_ENTIDADE, RazaoSocial, ID_ENTIDADE * 10, 2.5 FROM ENTIDADE WHERE RazaoSocial = 'Zeta'",
      "SELECT ID_ENTIDADE, CNPJ, NULL, RazaoSocial FROM ENTIDADE ORDER BY RazaoSocial DESC",
  };
  // One model takes the three result sets in turn, with 3, 1 and 3 rows, so cells left from an
  // earlier fill would show up in the comparison.
  ord::ModeloPesquisa m({"Id", "A", "B", "C"}, 3, nullptr);
  for (const QString& sql : consultas) {
    ord::Cursor c = db().cursor(sql);
    m.ler(c);
    std::vector<QStringList> esperadas;
    // A second cursor on the same statement, read value by value, gives the expected texts,
    // including how the engine writes NULL and computed numbers.
    ord::Cursor oraculo = db().cursor(sql);
    while (oraculo.proxima()) {
      esperadas.push_back({QString::number(oraculo.inteiro(0)), oraculo.texto(1), oraculo.texto(2), oraculo.texto(3)});
    }
    EXPECT_EQ(celulas(m), esperadas) << sql.toStdString();
    ASSERT_EQ(m.rowCount(), static_cast<int>(esperadas.size()));
    for (int l = 0; l < m.rowCount(); ++l) EXPECT_EQ(m.id(l), esperadas[static_cast<size_t>(l)][0].toLongLong());
  }
  // A format is applied to the text kept, each time a cell is shown.
  ord::Cursor c = db().cursor(consultas[0]);
  m.ler(c);
  int vezes = 0;
  m.definirFormato(3, [&](const QString& t) {
    ++vezes;
    return QLatin1Char('<') + t + QLatin1Char('>');
  });
  // Setting the format runs it on no cell. The two reads that follow, one through data and one
  // through texto, account for the two calls counted.
  EXPECT_EQ(vezes, 0);
  EXPECT_EQ(m.data(m.index(0, 3), Qt::DisplayRole).toString(), "<11222333000181>");
  // The third row has a NULL document: the format gets an empty text and is still applied.
  EXPECT_EQ(m.texto(2, 3), "<>");
  EXPECT_EQ(vezes, 2);
  EXPECT_EQ(m.texto(0, 1), QStringLiteral("Açaí & Pão Ltda"));
  // The columns are 0 to 3 and the rows 0 to 2. Asking one past the end gives an empty text and ID
  // 0, not an error.
  EXPECT_EQ(m.texto(0, 4), QString());
  EXPECT_EQ(m.id(3), 0);
}

TEST_P(ModeloDaPesquisa, LeituraQueFalhaNoMeioDeixaAListaVazia) {
  for (int i = 0; i < 5; ++i) entidade(QStringLiteral("Participante %1").arg(i), QVariant(), QVariant());
  ord::ModeloPesquisa m({"Id", "A", "B", "C"}, 3, nullptr);
  ord::Cursor c = db().cursor("SELECT ID_ENTIDADE, RazaoSocial, Fantasia, CNPJ FROM ENTIDADE");
  m.ler(c);
  // The model starts with five rows, so finding none after the failure proves that the old rows
  // were dropped too.
  ASSERT_EQ(m.rowCount(), 5);
  // The third row fails while it is read (an integer overflow on SQLite, a
  // division by zero on PostgreSQL, which fails the whole statement).
  const QString falha = db().motor() == ord::Motor::SQLite
                            ? "SELECT ID_ENTIDADE, RazaoSocial, CASE WHEN ID_ENTIDADE >= ? THEN "
                              "abs(-9223372036854775807 - 1) END, CNPJ FROM ENTIDADE ORDER BY ID_ENTIDADE"
                            : "SELECT ID_ENTIDADE, RazaoSocial, 1 / (ID_ENTIDADE - ?), CNPJ FROM ENTIDADE "
                              "ORDER BY ID_ENTIDADE";
  // The five inserts take consecutive keys, so the lowest plus two is the third row: with keys 1
  // to 5 it is 3, and 1 / (3 - 3) fails.
  const qint64 terceiro = db().escalar("SELECT MIN(ID_ENTIDADE) FROM ENTIDADE").toLongLong() + 2;
  // Opening the cursor is inside the check because PostgreSQL can fail there, before ler touches
  // the model. That is why the row count below is checked on SQLite alone.
  EXPECT_THROW(
      {
        ord::Cursor f = db().cursor(falha, {terceiro});
        m.ler(f);
      },
      ord::ErroBanco);
  if (db().motor() == ord::Motor::SQLite) {
    EXPECT_EQ(m.rowCount(), 0);
  }
}

ORDANIX_NOS_DOIS_MOTORES(ModeloDaPesquisa);

// ---------------------------------------------------------------- after login

class CargaListas : public Pesquisas {};

TEST_P(CargaListas, JanelaPrincipalEncheAsTresListasSemMostrar) {
  const qint64 acme = teste::criarEmpresa("Acme Indústria Ltda", "ACME", "SP");
  db().inserir("PLANO_DE_CONTAS", "ID_PLANO_DE_CONTA", {{"ID_EMPRESA", acme}, {"DESCRICAO", "Caixa"}});
  db().inserir("ITEM", "ID_ITEM", {{"DESCRI_EXT_ITEM", "Parafuso"}});
  G::ID_EMPRESA_LOGADA = acme;

  ord::registrarTodasAsTelas();
  MDI mdi;
  mdi.carrega_listas();
  // The test calls no list loader itself, so these rows come from carrega_listas. It inserts no
  // participant either: the one listed comes with criarEmpresa.
  EXPECT_EQ(P::dialogoPlanoContas()->modelo()->rowCount(), 1);
  EXPECT_EQ(P::dialogoEntidade()->modelo()->rowCount(), 1);
  EXPECT_EQ(P::dialogoItem()->modelo()->rowCount(), 1);
  EXPECT_FALSE(P::dialogoPlanoContas()->isVisible());
  EXPECT_FALSE(P::dialogoEntidade()->isVisible());
  EXPECT_FALSE(P::dialogoItem()->isVisible());
}

ORDANIX_NOS_DOIS_MOTORES(CargaListas);

}  // namespace

}  // namespace test_pesquisas
