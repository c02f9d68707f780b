/*
 * Drives the user register through the mouse, typed text and list clicks, and compares what it
 * shows with the rows of USUARIOS and with what the login check accepts. Painel wraps one open
 * screen and finds its widgets by name, while the fixture supplies the database, the scripted
 * prompts and the fixed date and user that end up in the stamps. Two notions of the current user
 * matter throughout: the one loaded in the frame, which saving writes to, and the one last clicked
 * in the list, which deleting acts on. The first-access tests run the same register inside the
 * main window and through the screen registry.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QTest>
#include <QTreeWidget>

#include "foundation/form_usuarios.h"
#include "foundation/form_uusarios_empresas.h"
#include "foundation/mdl_globais.h"
#include "foundation/mdl_login.h"
#include "platform/regra_coluna.h"
#include "platform/senha.h"
#include "shell/mdi.h"
#include "shell/registro_telas.h"
#include "platform/telas.h"
#include "support/banco_teste.h"
#include "support/fabrica.h"
#include "support/prompt_roteiro.h"
#include "support/tela_teste.h"

namespace test_form_usuarios {

namespace {

namespace G = MDL_GLOBAIS;
using teste::Exibido;

// A fixed system date, so that stamped dates can be compared exactly whatever day the tests run.
const QDate kHoje(2025, 3, 5);

// Drives one screen the way a user does: boxes, ticks and list clicks.
class Painel {
 public:
  explicit Painel(QWidget* t) : tela(t) {}
  template <typename T = QWidget>
  T* w(const char* nome) const {
    // EXPECT is used because ASSERT cannot appear in a function that returns a value. A wrong name
    // is reported here, and null still goes back to the caller.
    T* c = tela->findChild<T*>(QString::fromLatin1(nome));
    EXPECT_NE(c, nullptr) << nome;
    return c;
  }
  QLineEdit* txt(const char* nome) const { return w<QLineEdit>(nome); }
  QCheckBox* chk(const char* nome) const { return w<QCheckBox>(nome); }
  // Compares the key with the text of column 0. Null means not listed, which the tests also use to
  // prove that a user has left the list.
  QTreeWidgetItem* linha(const char* lista, qint64 id) const {
    auto* l = w<QTreeWidget>(lista);
    for (int i = 0; i < l->topLevelItemCount(); ++i) {
      if (l->topLevelItem(i)->text(0) == QString::number(id)) return l->topLevelItem(i);
    }
    return nullptr;
  }
  // Sends real mouse events to the viewport, the widget whose coordinates visualItemRect uses. A
  // double-click is preceded by a click, as it is with a real mouse. The assertion leaves only
  // this method, so a missing row does not stop the test.
  void clicar(const char* lista, qint64 id, bool duplo = false) const {
    auto* l = w<QTreeWidget>(lista);
    QTreeWidgetItem* it = linha(lista, id);
    ASSERT_NE(it, nullptr) << id;
    const QPoint p = l->visualItemRect(it).center();
    QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, p);
    if (duplo) QTest::mouseDClick(l->viewport(), Qt::LeftButton, {}, p);
  }
  // isVisible is true only when the parents are shown as well, so this is meaningful only after
  // the screen itself was shown.
  bool aberto(const char* nome) const { return w(nome)->isVisible(); }
  void pressionar(const char* nome) const { teste::pressionar(tela, nome); }
  QWidget* tela;
};

class TelaUsuarios : public teste::ComBanco {
 protected:
  void SetUp() override {
    ComBanco::SetUp();
    if (IsSkipped()) return;
    G::DATA_SISTEMA = kHoje;
    G::USUARIO_LOGADO = "admin";
  }
  void TearDown() override {
    // From here on the Painel in p still holds the address of the destroyed screen; abrir replaces
    // both together.
    tela.reset();
    ComBanco::TearDown();
  }
  void abrir() {
    tela = std::make_unique<form_Usuarios>();
    tela->show();
    p = std::make_unique<Painel>(tela.get());
  }
  // The row must exist, as the result is dereferenced without a check. Deleted users are still
  // found, since they are only marked.
  ord::Linha usuario(qint64 id) { return *db().primeira("SELECT * FROM USUARIOS WHERE ID_USUARIO = ?", {id}); }
  // Counts deleted users too, so it changes when a row is added or physically removed, not when
  // one is marked.
  qint64 contarUsuarios() { return db().escalar("SELECT COUNT(*) FROM USUARIOS").toLongLong(); }

  teste::PromptRoteiro prompts;
  std::unique_ptr<form_Usuarios> tela;
  std::unique_ptr<Painel> p;
};

TEST_P(TelaUsuarios, NovoUsuarioGravaHashDireitosECarimbosEGanhaOsAcessos) {
  const qint64 acme = teste::criarEmpresa("Acme Indústria Ltda", "ACME", "SP");
  abrir();
  EXPECT_FALSE(p->aberto("Frame_Usuarios"));
  QTest::mouseClick(p->w("cmd_Add"), Qt::LeftButton);
  ASSERT_TRUE(p->aberto("Frame_Usuarios"));
  EXPECT_FALSE(tela->Alterando());

  p->txt("txt_Usuario")->setText("maria");
  // The apostrophes here and in the full name would end a text literal early if the values were
  // pasted into the SQL.
  p->txt("txt_senha")->setText("s3nha'forte");
  p->txt("txt_NomeCompleto")->setText("Maria d'Ávila");
  p->txt("txt_email")->setText("maria@acme.com.br");
  p->chk("chk_Gestao_Vendas")->setChecked(true);
  p->chk("chk_Gestao_RecebimentoNFe")->setChecked(true);
  p->chk("chk_Master")->setChecked(true);
  QTest::mouseClick(p->w("cmd_Salvar"), Qt::LeftButton);

  EXPECT_TRUE(prompts.exibidos().empty());
  EXPECT_FALSE(p->aberto("Frame_Usuarios"));
  // Keys grow, so the highest one belongs to the user just saved.
  const qint64 id = db().escalar("SELECT MAX(ID_USUARIO) FROM USUARIOS").toLongLong();
  const auto u = usuario(id);
  EXPECT_EQ(u.texto("Usuario"), "maria");
  // The column holds a hash, not the typed text; comparing a password goes through confere.
  EXPECT_NE(u.texto("Senha"), "s3nha'forte");
  EXPECT_TRUE(ord::senha::confere(u.texto("Senha"), "s3nha'forte"));
  EXPECT_EQ(u.texto("Nome_Completo"), QStringLiteral("Maria d'Ávila"));
  // The box for the post was left empty, which is stored as NULL and not as empty text.
  EXPECT_TRUE(u.nulo("Depto_Cargo"));
  EXPECT_TRUE(u.logico("Gestao_Vendas") && u.logico("Gestao_Recebimento_Nota") && u.logico("Master"));
  EXPECT_FALSE(u.logico("Gestao_Cadastros") || u.logico("Aprovar_Cotacao") || u.logico("EXCLUIDO"));
  EXPECT_EQ(u.numero("Valor_Aprovado"), 0.0);
  EXPECT_EQ(u.data("DATA_CADASTRO"), kHoje);
  EXPECT_EQ(u.texto("USUARIO_CADASTRO"), "admin");
  EXPECT_EQ(u.data("DATA_ULT_ALT"), kHoje);
  EXPECT_EQ(u.texto("USUARIO_ULT_ALT"), "admin");
  // The hour comes from the running clock, so the test can only check that it was filled in.
  EXPECT_FALSE(u.nulo("HORA_ULT_ALT"));

  QTreeWidgetItem* linha = p->linha("lstv_Usuarios", id);
  ASSERT_NE(linha, nullptr);
  EXPECT_EQ(linha->text(1), "maria");
  EXPECT_EQ(linha->text(2), QStringLiteral("Maria d'Ávila"));
  EXPECT_EQ(linha->text(4), "maria@acme.com.br");
  // The database made her access row to the company, not enabled yet.
  EXPECT_EQ(db().escalar("SELECT Habilitada FROM USUARIOS_EMPRESAS WHERE ID_Usuario = ? AND ID_EMPRESA = ?",
                         {id, acme})
                .toInt(),
            0);
  // The full path once more from the login side: the password as typed must match the hash the
  // screen stored.
  EXPECT_TRUE(MDL_Login::VALIDA_LOGIN_ID(id, "s3nha'forte"));
}

TEST_P(TelaUsuarios, AlteracaoMantemSenhaVaziaEAgeSobreOUsuarioAberto) {
  const qint64 ana = teste::criarUsuario({"ana", "antiga", "Ana Souza", {"Gestao_Compras"}});
  const qint64 bia = teste::criarUsuario({"bia", "dela", "Bia Lima", {}});
  // Kept so that a save with the password box empty can be shown to leave the hash untouched.
  const QString hashAntigo = usuario(ana).texto("Senha");
  abrir();
  p->clicar("lstv_Usuarios", ana, true);
  ASSERT_TRUE(p->aberto("Frame_Usuarios"));
  EXPECT_TRUE(tela->Alterando());
  EXPECT_EQ(p->txt("txt_Usuario")->text(), "ana");
  EXPECT_EQ(p->txt("txt_NomeCompleto")->text(), "Ana Souza");
  EXPECT_TRUE(p->txt("txt_senha")->text().isEmpty());  // the stored password is never shown
  EXPECT_TRUE(p->chk("chk_Gestao_Compras")->isChecked());
  EXPECT_FALSE(p->chk("chk_Master")->isChecked());

  // A click on another row while the frame is open selects it for "EXCLUIR" only.
  p->clicar("lstv_Usuarios", bia);
  // The list now points to Bia while the frame still holds Ana. The save must write to Ana; were
  // it to use the current row, Ana's name and rights would land on Bia.
  EXPECT_EQ(tela->ID_USUARIO_ATUAL(), bia);
  p->txt("txt_NomeCompleto")->setText("Ana Souza Reis");
  p->chk("chk_Gestao_Compras")->setChecked(false);
  p->chk("chk_Gestao_Estoque")->setChecked(true);
  p->pressionar("cmd_Salvar");

  auto u = usuario(ana);
  EXPECT_EQ(u.texto("Nome_Completo"), "Ana Souza Reis");
  // An empty password box means no change. Hashing the empty text instead would lock Ana out.
  EXPECT_EQ(u.texto("Senha"), hashAntigo);
  EXPECT_FALSE(u.logico("Gestao_Compras"));
  EXPECT_TRUE(u.logico("Gestao_Estoque"));
  EXPECT_TRUE(u.nulo("USUARIO_CADASTRO"));  // set only when the user was added
  EXPECT_EQ(u.texto("USUARIO_ULT_ALT"), "admin");
  EXPECT_EQ(usuario(bia).texto("Nome_Completo"), "Bia Lima");
  EXPECT_EQ(p->linha("lstv_Usuarios", ana)->text(2), "Ana Souza Reis");

  // A typed password replaces the stored one.
  p->clicar("lstv_Usuarios", ana, true);
  p->txt("txt_senha")->setText("nova#1");
  p->pressionar("cmd_Salvar");
  EXPECT_TRUE(MDL_Login::VALIDA_LOGIN_ID(ana, "nova#1"));
  EXPECT_FALSE(MDL_Login::VALIDA_LOGIN_ID(ana, "antiga"));
  EXPECT_TRUE(prompts.exibidos().empty());
}

TEST_P(TelaUsuarios, CamposObrigatorios) {
  const qint64 ana = teste::criarUsuario({"ana", "antiga", "Ana Souza", {}});
  abrir();
  struct Caso {
    // True starts from the add button, false from a double-click on the existing user.
    bool novo;
    QString usuario, senha, mensagem;
  };
  const Caso casos[] = {
      {true, "", "s3nha", QStringLiteral("Informe o Nome de Acesso do usuário.")},
      {true, "   ", "s3nha", QStringLiteral("Informe o Nome de Acesso do usuário.")},
      {true, "maria", "", QStringLiteral("Informe a Senha do novo usuário.")},
      {false, "", "", QStringLiteral("Informe o Nome de Acesso do usuário.")},
  };
  // For a new user both name and password are required, and a name of blanks counts as missing.
  // For an existing user the password may be empty, so the last case is refused for its name
  // alone.
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.mensagem.toStdString() + " / '" + c.usuario.toStdString() + "'");
    prompts.limpar();
    if (c.novo) {
      p->pressionar("cmd_Add");
    } else {
      p->clicar("lstv_Usuarios", ana, true);
    }
    p->txt("txt_Usuario")->setText(c.usuario);
    p->txt("txt_senha")->setText(c.senha);
    p->pressionar("cmd_Salvar");
    ASSERT_EQ(prompts.exibidos().size(), 1u);
    EXPECT_EQ(prompts.exibidos()[0].texto, c.mensagem);
    EXPECT_EQ(prompts.exibidos()[0].titulo, QStringLiteral("ATENÇÃO."));
    EXPECT_TRUE(p->aberto("Frame_Usuarios"));  // nothing typed is lost
    EXPECT_EQ(p->txt("txt_Usuario")->text(), c.usuario);
    // Only Ana exists: none of the refused saves added a row.
    EXPECT_EQ(contarUsuarios(), 1);
    EXPECT_EQ(usuario(ana).texto("Usuario"), "ana");
    // Closes the frame so that the next case starts from an opened or emptied one and not from
    // this case's text.
    p->pressionar("cmd_FECHAR");
  }
}

TEST_P(TelaUsuarios, ExclusaoPerguntaEMarcaExcluido) {
  const qint64 ana = teste::criarUsuario({"ana", "s1", "Ana Souza", {"Master"}});
  const qint64 bia = teste::criarUsuario({"bia", "s2", "Bia Lima", {}});
  abrir();
  // Nothing selected: nothing asked, nothing written.
  p->pressionar("cmd_EXCLUIR");
  EXPECT_TRUE(prompts.exibidos().empty());

  // The user opened and closed again is still the one "EXCLUIR" acts on; No keeps him.
  p->clicar("lstv_Usuarios", bia, true);
  p->pressionar("cmd_FECHAR");
  // Queued before the press, because the question is answered while the button is handled.
  prompts.responder(ord::Resposta::Nao);
  p->pressionar("cmd_EXCLUIR");
  ASSERT_EQ(prompts.exibidos().size(), 1u);
  const Exibido q = prompts.exibidos()[0];
  EXPECT_EQ(q.texto, QStringLiteral("Deseja realmente Excluir esse Usuário?"));
  EXPECT_EQ(q.titulo, "EXCLUINDO");
  EXPECT_EQ(q.icone, ord::Icone::Pergunta);
  EXPECT_EQ(q.botoes, ord::Botoes::SimNao);
  EXPECT_EQ(q.padrao, ord::Resposta::Nao);
  EXPECT_FALSE(usuario(bia).logico("EXCLUIDO"));

  // Yes: the row stays, marked and stamped; the user is no longer listed nor let in.
  p->clicar("lstv_Usuarios", bia, true);
  prompts.responder(ord::Resposta::Sim);
  p->pressionar("cmd_EXCLUIR");
  // The row can still be read after the deletion, as it is marked and not removed.
  const auto u = usuario(bia);
  EXPECT_TRUE(u.logico("EXCLUIDO"));
  EXPECT_EQ(u.texto("USUARIO_ULT_ALT"), "admin");
  EXPECT_EQ(u.data("DATA_ULT_ALT"), kHoje);
  EXPECT_EQ(p->linha("lstv_Usuarios", bia), nullptr);
  EXPECT_NE(p->linha("lstv_Usuarios", ana), nullptr);
  EXPECT_FALSE(p->aberto("Frame_Usuarios"));  // the frame held the deleted user
  // Zero means no current user; otherwise the next press would act on someone who is no longer
  // listed.
  EXPECT_EQ(tela->ID_USUARIO_ATUAL(), 0);
  EXPECT_FALSE(MDL_Login::VALIDA_LOGIN_ID(bia, "s2"));

  // After "ADICIONAR" nothing is selected: "EXCLUIR" does nothing.
  p->clicar("lstv_Usuarios", ana);
  // Ana was current a moment ago, and adding a user drops that. Without it, the delete button
  // would remove her while a new user is being typed.
  p->pressionar("cmd_Add");
  prompts.limpar();
  p->pressionar("cmd_EXCLUIR");
  EXPECT_TRUE(prompts.exibidos().empty());
  EXPECT_FALSE(usuario(ana).logico("EXCLUIDO"));
}

TEST_P(TelaUsuarios, LimiteDeAprovacaoDigitado) {
  abrir();
  struct Caso {
    // No value stands for a cancelled input box, which leaves the limit at 0 but keeps the right
    // ticked.
    std::optional<QString> resposta;
    double gravado;
    QString rotulo;
    QString recusa{};  // the save refused with it, no user written
  };
  const Caso casos[] = {
      {std::nullopt, 0.0, QStringLiteral("Vl. Aprovado de: R$ ")},
      // A limit that is no amount is no limit of 0: the save is refused naming it.
      {QStringLiteral("abc"), 0.0, QStringLiteral("Vl. Aprovado de: R$ abc"),
       ord::mensagemNumeroInvalido(QStringLiteral("Vl. Aprovado"))},
      {QStringLiteral("2500,75"), 2500.75, QStringLiteral("Vl. Aprovado de: R$ 2.500,75")},
      {QStringLiteral("1.500,50"), 1500.5, QStringLiteral("Vl. Aprovado de: R$ 1.500,50")},
  };
  int n = 0;
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.rotulo.toStdString());
    prompts.limpar();
    // After the refused "abc" the frame is still open, so this press must also clear away what
    // that case left in it.
    p->pressionar("cmd_Add");
    // Each case gets its own name, aprovador1 to aprovador4, so the query after the save can find
    // exactly that user.
    p->txt("txt_Usuario")->setText(QStringLiteral("aprovador%1").arg(++n));
    p->txt("txt_senha")->setText("x");
    prompts.responderTexto(c.resposta);
    // A real click, since ticking the box is what opens the input box; the answer has to be queued
    // by then.
    QTest::mouseClick(p->chk("chk_Aprovacao_Cotacao"), Qt::LeftButton);
    EXPECT_TRUE(p->chk("chk_Aprovacao_Cotacao")->isChecked());
    ASSERT_EQ(prompts.exibidos().size(), 1u);
    EXPECT_EQ(prompts.exibidos()[0].tipo, Exibido::Tipo::Entrada);
    EXPECT_EQ(prompts.exibidos()[0].texto, QStringLiteral("Adicione o valor máximo para aprovações por Cotação."));
    EXPECT_EQ(prompts.exibidos()[0].titulo, QStringLiteral("VALOR DE APROVAÇÃO.."));
    // The label repeats the amount in Brazilian form, so "2500,75" gains its dot as 2.500,75,
    // while text that is no amount is shown as typed.
    EXPECT_EQ(p->w<QLabel>("lbl_Valor_Aprovado")->text(), c.rotulo);
    // Drops the input box from the record, so that a refusal on saving is the only text left to
    // compare.
    prompts.limpar();
    p->pressionar("cmd_Salvar");
    const auto l = db().primeira("SELECT Aprovar_Cotacao, Valor_Aprovado FROM USUARIOS WHERE Usuario = ?",
                                 {QStringLiteral("aprovador%1").arg(n)});
    if (!c.recusa.isEmpty()) {
      EXPECT_EQ(prompts.textos(), QStringList{c.recusa});
      EXPECT_FALSE(l);
      continue;
    }
    ASSERT_TRUE(l);
    const ord::Linha& u = *l;
    EXPECT_TRUE(u.logico("Aprovar_Cotacao"));
    EXPECT_DOUBLE_EQ(u.numero("Valor_Aprovado"), c.gravado);
  }
}

TEST_P(TelaUsuarios, LimiteGuardadoVoltaIntactoEDesmarcarZera) {
  const qint64 ana = teste::criarUsuario({"ana", "s1", "Ana Souza", {"Aprovar_Cotacao"}});
  // Written to the table directly: the stored limit must survive an edit in which it is neither
  // asked for nor typed.
  db().executar("UPDATE USUARIOS SET Valor_Aprovado = 1500.5 WHERE ID_USUARIO = ?", {ana});
  abrir();
  p->clicar("lstv_Usuarios", ana, true);
  EXPECT_TRUE(p->chk("chk_Aprovacao_Cotacao")->isChecked());
  EXPECT_TRUE(p->w<QLabel>("lbl_Valor_Aprovado")->isVisible());
  EXPECT_EQ(p->w<QLabel>("lbl_Valor_Aprovado")->text(), QStringLiteral("Vl. Aprovado de: R$ 1.500,50"));
  // Nothing was changed, yet the limit goes from 1500.5 to "1.500,50" on the label and must be
  // stored as 1500.5 again.
  p->pressionar("cmd_Salvar");
  EXPECT_DOUBLE_EQ(usuario(ana).numero("Valor_Aprovado"), 1500.5);

  // Unticking asks nothing and stores no right and no limit.
  p->clicar("lstv_Usuarios", ana, true);
  QTest::mouseClick(p->chk("chk_Aprovacao_Cotacao"), Qt::LeftButton);
  EXPECT_FALSE(p->chk("chk_Aprovacao_Cotacao")->isChecked());
  p->pressionar("cmd_Salvar");
  // Nothing was cleared since the start, so this covers both saves as well as the unticking.
  EXPECT_TRUE(prompts.exibidos().empty());
  EXPECT_FALSE(usuario(ana).logico("Aprovar_Cotacao"));
  EXPECT_EQ(usuario(ana).numero("Valor_Aprovado"), 0.0);
}

TEST_P(TelaUsuarios, SenhaLegivelSoParaNovoUsuarioOuComOBotaoPressionado) {
  const qint64 ana = teste::criarUsuario({"ana", "s1", "Ana Souza", {}});
  abrir();
  auto* senha = p->txt("txt_senha");
  EXPECT_EQ(senha->echoMode(), QLineEdit::Password);
  p->pressionar("cmd_Add");
  // The event is sent by hand, so the result does not depend on whether the window system gives
  // this window the focus.
  QFocusEvent foco(QEvent::FocusIn, Qt::MouseFocusReason);
  QApplication::sendEvent(senha, &foco);
  EXPECT_EQ(senha->echoMode(), QLineEdit::Normal);
  p->pressionar("cmd_FECHAR");
  // Closing the frame hides the text again, so the readable mode does not carry over to the next
  // user opened.
  EXPECT_EQ(senha->echoMode(), QLineEdit::Password);

  p->clicar("lstv_Usuarios", ana, true);
  // For an existing user the text is readable only while the button is held down.
  QTest::mousePress(senha, Qt::LeftButton);
  EXPECT_EQ(senha->echoMode(), QLineEdit::Normal);
  QTest::mouseRelease(senha, Qt::LeftButton);
  EXPECT_EQ(senha->echoMode(), QLineEdit::Password);
}

TEST_P(TelaUsuarios, FalhaAoGravarMostraEMantemOFrame) {
  const qint64 ana = teste::criarUsuario({"ana", "s1", "Ana Souza", {}});
  abrir();
  p->clicar("lstv_Usuarios", ana, true);
  // Gone at another workstation meanwhile.
  db().executar("DELETE FROM USUARIOS WHERE ID_USUARIO = ?", {ana});
  // The row is gone, so the update has nothing to change. The screen must report that instead of
  // closing as if it had saved.
  p->txt("txt_NomeCompleto")->setText("Ana Souza Reis");
  p->pressionar("cmd_Salvar");
  ASSERT_EQ(prompts.exibidos().size(), 1u);
  EXPECT_EQ(prompts.exibidos()[0].icone, ord::Icone::Critico);
  EXPECT_TRUE(prompts.exibidos()[0].texto.startsWith(QStringLiteral("Não foi possível gravar o usuário.")));
  EXPECT_TRUE(p->aberto("Frame_Usuarios"));
  EXPECT_EQ(p->txt("txt_NomeCompleto")->text(), "Ana Souza Reis");
  // The failed save must not bring the removed user back as a new row.
  EXPECT_EQ(contarUsuarios(), 0);
}

// The main window's first-access offer opens the register on a new user;
// "LOGIN" closes the register but not the access map.
class PrimeiroAcesso : public TelaUsuarios {
 protected:
  void TearDown() override {
    // Makes the registry drop its pointers before the next test: the main window is a local of the
    // test and is already destroyed by now.
    ord::Telas::esquecerInstancias();
    TelaUsuarios::TearDown();
  }
};

TEST_P(PrimeiroAcesso, OfertaAbreOCadastroNumNovoUsuario) {
  // Screens are opened by name, so they have to be registered before the main window offers one.
  ord::registrarTodasAsTelas();
  MDI mdi;
  mdi.show();
  // Lets the events of showing the window run first; whatever they prompted is then cleared,
  // before the first-access account is set up.
  QCoreApplication::processEvents();
  prompts.limpar();
  MDL_Login::USA_CONTA_PRIMEIRO_ACESSO();
  G::USUARIO_LOGADO = "Acesso";
  G::CONTA_INTERNA_LOGADA = true;

  prompts.responder(ord::Resposta::Sim);
  // Called directly, so the offer does not depend on the window really becoming active. Sim is
  // already queued for it.
  mdi.MDIForm_Activate();
  auto* cadastro = qobject_cast<form_Usuarios*>(ord::Telas::instancia("form_Usuarios"));
  ASSERT_NE(cadastro, nullptr);
  EXPECT_EQ(mdi.area()->subWindowList().size(), 1);
  Painel painel(cadastro);
  ASSERT_TRUE(painel.aberto("Frame_Usuarios"));
  EXPECT_FALSE(cadastro->Alterando());
  painel.txt("txt_Usuario")->setText("gerente");
  painel.txt("txt_senha")->setText("Primeira#1");
  painel.chk("chk_Master")->setChecked(true);
  painel.pressionar("cmd_Salvar");
  ASSERT_EQ(prompts.exibidos().size(), 1u);  // only the offer
  const auto u = *db().primeira("SELECT * FROM USUARIOS WHERE Usuario = ?", {"gerente"});
  EXPECT_TRUE(u.logico("Master"));
  // The new user is stamped with the account that was logged in, here the first-access one.
  EXPECT_EQ(u.texto("USUARIO_CADASTRO"), "Acesso");
  EXPECT_TRUE(MDL_Login::VALIDA_LOGIN_ID(u.inteiro("ID_USUARIO"), "Primeira#1"));

  ASSERT_NE(ord::Telas::abrir("Form_Uusarios_Empresas"), nullptr);
  mdi.findChild<QAction*>("Login")->trigger();
  // Windows closed with deleteLater go away only when their deferred delete event is delivered,
  // and no event loop is running here. Without this, the register could still be found in the
  // registry.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(ord::Telas::instancia("form_Usuarios"), nullptr);
  EXPECT_NE(ord::Telas::instancia("Form_Uusarios_Empresas"), nullptr);
}

// A frame the screen shows and hides by hand keeps typed work as the
// register frames do: closing the screen asks first; No keeps it as typed.
// A frame closed by its own button, or one reloaded with another user, holds
// no change.
TEST_P(TelaUsuarios, TrabalhoDigitadoNoQuadroPerguntaAntesDeFecharATela) {
  const QString pergunta = QStringLiteral("Descartar as alterações não salvas?");
  abrir();
  QTest::mouseClick(p->w("cmd_Add"), Qt::LeftButton);
  // Typed key by key, because QLineEdit treats setText as a change made by the program: it emits
  // no textEdited and clears the modified flag.
  QTest::keyClicks(p->txt("txt_Usuario"), "maria");
  prompts.responder(ord::Resposta::Nao);
  // close returns false when the screen refuses the close event, which is how the answer Não shows
  // here.
  EXPECT_FALSE(tela->close());
  EXPECT_EQ(prompts.textos(), QStringList{pergunta});
  EXPECT_EQ(p->txt("txt_Usuario")->text(), "maria");
  EXPECT_TRUE(p->aberto("Frame_Usuarios"));

  // Its close button drops the typing: the screen then closes without a word.
  prompts.limpar();
  QTest::mouseClick(p->w("cmd_FECHAR"), Qt::LeftButton);
  QTest::mouseClick(p->w("cmd_Add"), Qt::LeftButton);
  // The frame was opened again but nothing was typed, so an open frame alone does not count as
  // unsaved work.
  EXPECT_TRUE(tela->close());
  EXPECT_TRUE(prompts.exibidos().empty());

  // Yes lets the screen go with what was typed.
  tela->show();
  // The fixture still owns the closed screen, so the same object can be shown and used again.
  QTest::mouseClick(p->w("cmd_Add"), Qt::LeftButton);
  QTest::keyClicks(p->txt("txt_NomeCompleto"), "Maria");
  prompts.responder(ord::Resposta::Sim);
  EXPECT_TRUE(tela->close());
  EXPECT_EQ(prompts.textos(), QStringList{pergunta});
}

ORDANIX_NOS_DOIS_MOTORES(TelaUsuarios);
// Instantiated separately: a derived fixture does not inherit the instantiation of TelaUsuarios,
// and without this its test would not run.
ORDANIX_NOS_DOIS_MOTORES(PrimeiroAcesso);

}  // namespace

}  // namespace test_form_usuarios
