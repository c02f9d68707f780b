/*
 * Drives the login form through its own widgets and checks what comes of it: the messages recorded
 * by the scripted prompt, the logged company and user in MDL_GLOBAIS, and the main window's title.
 * TelaLogin runs over a prepared test database; its tests add rows, call Form_Activate so the form
 * reads them, then pick a company and a user and press cmd_Entrar. InicioPrograma and InicioLogin
 * prepare no database: they point CAMINHO_SISTEMA at a temporary folder, may write a configuration
 * file there, and let Form_Load open the connection. The globals, the connection and the installed
 * callbacks outlive a test, so the order of setup and teardown matters in both.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QSqlDatabase>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <thread>

#include "finance/mdl_api_boleto.h"
#include "shell/form_login.h"
#include "foundation/mdl_abre_banco.h"
#include "foundation/mdl_globais.h"
#include "foundation/mdl_login.h"
#include "lookups/form_entidade_pesquisa.h"
#include "lookups/form_planocontas_pesquisa.h"
#include "lookups/pesquisa.h"
#include "platform/programa.h"
#include "platform/prompt.h"
#include "shell/mdi.h"
#include "shell/registro_telas.h"
#include "support/banco_teste.h"
#include "support/fabrica.h"
#include "support/prompt_roteiro.h"

namespace test_form_login {

namespace {

namespace G = MDL_GLOBAIS;
using teste::Exibido;

// Fixed head of the main window's title. Tests append the company and user part and compare the
// whole string, so a change in spacing alone fails them.
const QString kCaptionInicio = QStringLiteral(" | Ordanix | ...::: O R D A N I X   E R P :::...  | ");

class TelaLogin : public teste::ComBanco {
 protected:
  void SetUp() override {
    ComBanco::SetUp();
    // A skip in the base SetUp returns from that function only, so without this check the lines
    // below would run with no database behind them.
    if (IsSkipped()) return;
    teste::semEmpresas(db());
    // Counts the requests to end the program instead of ending the test process. The lambda
    // captures this fixture, so TearDown must take it out again.
    ord::definirEncerramento([this] { ++encerramentos; });
    ord::Telas::definirJanelaPrincipal([] { return new MDI; });
    MDL_Login::USA_CONTA_INTERNA();
    tela = std::make_unique<Form_LOGIN>();
    empresa = tela->findChild<QComboBox*>("cbo_Empresa");
    usuario = tela->findChild<QComboBox*>("txt_Usuario");
    senha = tela->findChild<QLineEdit*>("txt_senha");
    // A fatal failure in SetUp keeps the test body from running, so a renamed widget is reported
    // here rather than dereferenced as null in each test.
    ASSERT_TRUE(empresa && usuario && senha && tela->findChild<QPushButton*>("cmd_Entrar"));
  }
  void TearDown() override {
    // The form goes first, while the callbacks and the database it may use still stand. The widget
    // pointers below belong to it and dangle from here on.
    tela.reset();
    ord::Telas::definirJanelaPrincipal(nullptr);
    ord::definirEncerramento(nullptr);
    ComBanco::TearDown();
  }
  // Picks an entry as a user would. Qt emits activated only for a user's choice, not for
  // setCurrentIndex, so the signal is sent by hand. A missing text fails the assertion but returns
  // from this helper only; the caller goes on.
  void escolher(QComboBox* cbo, const QString& texto) {
    const int i = cbo->findText(texto);
    ASSERT_GE(i, 0) << texto.toStdString();
    cbo->setCurrentIndex(i);
    Q_EMIT cbo->activated(i);
  }
  // Companies ACME (SP) and Beta (no main address); ana enabled at ACME.
  void cenario() {
    // The rows must be in before Form_Activate, which fills the company box from them. Beta's
    // empty state is what later brings the "UF NÃO encontrada." warning, and ana is enabled at
    // Acme alone, so Beta lists no user.
    acme = teste::criarEmpresa("Acme Indústria Ltda", "ACME", "SP");
    beta = teste::criarEmpresa("Beta Comércio", "BETA", "");
    ana = teste::criarUsuario({"ana", "s3nha", "Ana Souza", {}});
    teste::habilitar(ana, acme);
    tela->Form_Activate();
  }
  // Needs at least one recorded message: back() on an empty record is undefined. Where an earlier
  // message could be mistaken for the new one, tests check or clear the record first.
  Exibido ultimo() const { return prompts.exibidos().back(); }
  // "ENTRAR" pressed with the mouse on the login screen in sight.
  void entrar() {
    // Showing the form first also gives meaning to a later check that a successful login hides it.
    tela->show();
    QTest::mouseClick(tela->findChild<QPushButton*>("cmd_Entrar"), Qt::LeftButton);
  }

  teste::PromptRoteiro prompts;
  std::unique_ptr<Form_LOGIN> tela;
  QComboBox* empresa = nullptr;
  QComboBox* usuario = nullptr;
  QLineEdit* senha = nullptr;
  int encerramentos = 0;
  qint64 acme = 0, beta = 0, ana = 0;
};

// With no company registered the activation warns, yet the first-access name and password still go
// in. Both ids stay 0 and the title has nothing between "EMPRESA LOGADA:" and the bar, hence the
// two spaces in the expected text.
TEST_P(TelaLogin, SemEmpresaAvisaEPrimeiroAcessoEntra) {
  tela->Form_Activate();
  ASSERT_EQ(prompts.exibidos().size(), 1u);
  EXPECT_EQ(ultimo().texto, QStringLiteral("Não existe Empresa cadastrada. Verifique."));
  EXPECT_EQ(ultimo().titulo, QStringLiteral("ATENÇÃO"));
  EXPECT_EQ(ultimo().icone, ord::Icone::Exclamacao);

  usuario->setEditText("Acesso");
  senha->setText(MDL_Login::SENHA_PRIMEIRO_ACESSO);
  entrar();
  ASSERT_NE(tela->mdi(), nullptr);
  EXPECT_EQ(tela->mdi()->windowTitle(), kCaptionInicio + QStringLiteral(" EMPRESA LOGADA:  | USUÁRIO: Acesso |"));
  EXPECT_TRUE(tela->mdi()->isVisible());
  EXPECT_FALSE(tela->isVisible());
  EXPECT_EQ(G::ID_EMPRESA_LOGADA, 0);
  EXPECT_EQ(G::ID_USUARIO_LOGADO, 0);
  // The form outlives the login and comes back through the main window's "Login" action, so it
  // must keep neither the name nor the password.
  EXPECT_TRUE(usuario->currentText().isEmpty());
  EXPECT_TRUE(senha->text().isEmpty());

  // The main window offers to register the first user.
  prompts.limpar();
  qobject_cast<MDI*>(tela->mdi())->MDIForm_Activate();
  ASSERT_FALSE(prompts.exibidos().empty());
  EXPECT_EQ(prompts.exibidos().front().texto,
            QStringLiteral("Por ser o primeiro Acesso, não existe nenhum usuário cadastrado. Você gostaria de "
                           "adicionar um Novo Usuário agora?"));
  EXPECT_EQ(prompts.exibidos().front().titulo, QStringLiteral("ATENÇÃO."));
  EXPECT_EQ(prompts.exibidos().front().botoes, ord::Botoes::SimNao);
  EXPECT_EQ(prompts.exibidos().front().padrao, ord::Resposta::Nao);
}

// With no user registered, the name "Ordanix" is refused even with the internal password just
// defined, and with the same message as a wrong password.
TEST_P(TelaLogin, SemUsuarioVivoOrdanixNaoEntra) {
  MDL_Login::DEFINE_SENHA_INTERNA("Interna#2026");
  tela->Form_Activate();
  usuario->setEditText("Ordanix");
  senha->setText("Interna#2026");
  entrar();
  EXPECT_EQ(ultimo().texto, QStringLiteral("Usuário e/ou Senha Invalida(s)"));
  EXPECT_EQ(tela->mdi(), nullptr);
}

// While no company exists a registered user goes in by typed name, with no entry picked from a
// list, and the company id stays 0. "ANA" is tried only with the wrong password, so this test says
// nothing about letter case in names.
TEST_P(TelaLogin, SemEmpresaOUsuarioCadastradoEntraPeloNome) {
  ana = teste::criarUsuario({"ana", "s3nha", "Ana Souza", {"Master"}});
  tela->Form_Activate();
  usuario->setEditText("ANA");
  senha->setText("errada");
  entrar();
  EXPECT_EQ(ultimo().texto, QStringLiteral("Usuário e/ou Senha Invalida(s)"));
  usuario->setEditText("ana");
  senha->setText("s3nha");
  entrar();
  ASSERT_NE(tela->mdi(), nullptr);
  EXPECT_EQ(G::ID_USUARIO_LOGADO, ana);
  EXPECT_EQ(G::ID_EMPRESA_LOGADA, 0);
}

TEST_P(TelaLogin, EmpresaNaoEscolhida) {
  cenario();
  // With companies registered the activation is silent, so the message read after entrar() can
  // only come from the button.
  EXPECT_TRUE(prompts.exibidos().empty());
  ASSERT_EQ(empresa->count(), 2);
  entrar();
  EXPECT_EQ(ultimo().texto, "Selecione uma Empresa.");
  EXPECT_EQ(ultimo().titulo, "ERRO.");
  EXPECT_EQ(ultimo().icone, ord::Icone::Critico);
}

TEST_P(TelaLogin, EscolherEmpresaDefineEstadoEListaUsuariosHabilitados) {
  cenario();
  escolher(empresa, QStringLiteral("Acme Indústria Ltda"));
  EXPECT_EQ(G::ID_EMPRESA_LOGADA, acme);
  EXPECT_EQ(G::UF_EMPRESA_LOGADA, "SP");
  ASSERT_EQ(usuario->count(), 1);
  EXPECT_EQ(usuario->itemText(0), "ana / Ana Souza");
  // Checked before Beta is picked, so the warning read below is known to be Beta's. Going from
  // Acme to Beta also shows that the state is replaced, not kept: "SP" becomes empty and the list
  // goes from one user to none.
  EXPECT_TRUE(prompts.exibidos().empty());

  escolher(empresa, QStringLiteral("Beta Comércio"));
  EXPECT_EQ(G::ID_EMPRESA_LOGADA, beta);
  EXPECT_EQ(G::UF_EMPRESA_LOGADA, "");
  EXPECT_EQ(ultimo().texto, QStringLiteral("UF NÃO encontrada."));
  EXPECT_EQ(ultimo().titulo, QStringLiteral("ATENÇÃO"));
  EXPECT_EQ(usuario->count(), 0);

  // Emptying the company box forgets the company.
  empresa->setEditText("");
  // setEditText changes the text but leaves Qt's current index on Beta and emits no activated. The
  // form must therefore react to the text itself, or ENTRAR below would go on with Beta.
  EXPECT_EQ(G::ID_EMPRESA_LOGADA, 0);
  EXPECT_EQ(G::ID_ENTIDADE_LOGADA, 0);
  entrar();
  EXPECT_EQ(ultimo().texto, "Selecione uma Empresa.");
}

// The users of the company that cannot be read are told once; the box is empty.
TEST_P(TelaLogin, UsuariosQueNaoSeLeemSaoAvisados) {
  cenario();
  // Dropped after the companies were read, so only the reading of users fails. The picked company
  // stays logged all the same.
  db().executar("DROP VIEW CON_USUARIO_EMPRESA");
  escolher(empresa, QStringLiteral("Acme Indústria Ltda"));
  EXPECT_EQ(G::ID_EMPRESA_LOGADA, acme);
  EXPECT_EQ(usuario->count(), 0);
  ASSERT_EQ(prompts.exibidos().size(), 1u);
  EXPECT_FALSE(ultimo().texto.isEmpty());
  EXPECT_EQ(ultimo().icone, ord::Icone::Critico);
}

TEST_P(TelaLogin, UsuarioDigitadoSemEscolherNaLista) {
  cenario();
  escolher(empresa, QStringLiteral("Acme Indústria Ltda"));
  // The name and password are right and ana is in the list, but no entry was picked. Once a
  // company is chosen, typing alone is not enough, unlike the login with no company registered.
  usuario->setEditText("ana");
  senha->setText("s3nha");
  entrar();
  EXPECT_EQ(ultimo().texto, QStringLiteral("Selecione um(a) Usuário(a) Válido(a)!."));
  EXPECT_EQ(ultimo().titulo, "ERRO.");
  EXPECT_EQ(tela->mdi(), nullptr);
}

// The server ends the session (a restart) while the login is open, and the
// company is picked: the lost connection is told, the program holds no
// company and lists no user of an earlier pick. The box keeps the pick, read
// again over the connection opened anew at the user's next step (going to the
// user box, or ENTRAR), so the login goes through; when that read fails too,
// the box goes back to no company.
TEST_P(TelaLogin, EmpresaEscolhidaComAConexaoPerdidaEhLidaNoPassoSeguinte) {
  if (GetParam() != ord::Motor::PostgreSQL) GTEST_SKIP() << "a session ended by the server is PostgreSQL's";
  cenario();
  tela->show();
  tela->activateWindow();
  // Qt gives keyboard focus only inside an active window, and the steps below move from box to box
  // by clicks and keys.
  ASSERT_TRUE(QTest::qWaitForWindowActive(tela.get()));
  // The session is ended from a second connection, so the call that ends it can return its result
  // normally.
  auto outra = bancoTeste().outraConexao();
  const auto derrubar = [&] {
    // Read at every call, since a session opened anew has another pid than the one ended before.
    const qint64 pid = db().escalar("SELECT pg_backend_pid()").toLongLong();
    // The 5000 makes the server wait up to five seconds for the session to be gone. With the
    // signal alone, the next key press could still find it alive. The cast turns the 64-bit value
    // into the integer the function takes.
    outra->escalar("SELECT pg_terminate_backend(CAST(? AS INTEGER), 5000)", {pid});
  };
  const QString kPerdida = QStringLiteral("A conexão com o banco de dados foi perdida");
  const auto mostrados = [&] { return prompts.textos().join(" | ").toStdString(); };
  const QString acmeNome = QStringLiteral("Acme Indústria Ltda");
  const QString betaNome = QStringLiteral("Beta Comércio");

  // Beta is picked with the keys, then Acme with the session gone.
  enum class Passo { CaixaDoUsuario, Entrar, CaixaDoUsuarioComOServidorForaDeNovo };
  // The pass that logs in comes last, because it opens the main window and hides the login that
  // the other passes need in sight.
  for (const Passo passo : {Passo::CaixaDoUsuarioComOServidorForaDeNovo, Passo::Entrar, Passo::CaixaDoUsuario}) {
    // The trace prints the enum's number, not the order of the passes: the first pass shows 2,
    // then come 1 and 0.
    SCOPED_TRACE(static_cast<int>(passo));
    tela->Form_Activate();
    QTest::mouseClick(empresa, Qt::LeftButton);
    // From no company the first Down reaches Acme and the second Beta. A company is then logged
    // before the session goes, so the id expected as 0 below has a value to lose.
    QTest::keyClick(empresa, Qt::Key_Down);
    QTest::keyClick(empresa, Qt::Key_Down);
    ASSERT_EQ(empresa->currentText(), betaNome);
    ASSERT_EQ(G::ID_EMPRESA_LOGADA, beta);
    derrubar();
    // Picking Beta recorded its missing-state warning; without clearing it, the count of one
    // message below would be wrong.
    prompts.limpar();
    QTest::keyClick(empresa, Qt::Key_Up);
    ASSERT_EQ(prompts.exibidos().size(), 1u) << mostrados();
    EXPECT_TRUE(ultimo().texto.startsWith(kPerdida)) << mostrados();
    // The box and the state part here on purpose: the text keeps Acme as a pick still to be read,
    // while the id is 0 and no user is listed.
    EXPECT_EQ(empresa->currentText(), acmeNome);
    EXPECT_EQ(G::ID_EMPRESA_LOGADA, 0);
    EXPECT_EQ(usuario->count(), 0);

    prompts.limpar();
    switch (passo) {
      case Passo::CaixaDoUsuarioComOServidorForaDeNovo:
        // Ends the session again, so that the new reading set off by the click on the user box
        // fails as well. The pick is then given up, and ENTRAR asks for a company.
        derrubar();
        QTest::mouseClick(usuario, Qt::LeftButton);
        ASSERT_EQ(prompts.exibidos().size(), 1u) << mostrados();
        EXPECT_TRUE(ultimo().texto.startsWith(kPerdida)) << mostrados();
        EXPECT_EQ(empresa->currentText(), QString());
        EXPECT_EQ(G::ID_EMPRESA_LOGADA, 0);
        EXPECT_EQ(usuario->count(), 0);
        entrar();
        EXPECT_EQ(ultimo().texto, QStringLiteral("Selecione uma Empresa."));
        break;
      case Passo::Entrar:
        usuario->setEditText("ana");
        senha->setText("s3nha");
        // ENTRAR reads Acme again first, which sets the id and lists ana, and only then judges the
        // user. The name was typed while the list was empty, so it is no pick, and the single
        // message asks for a user rather than telling of the lost connection.
        entrar();
        EXPECT_EQ(G::ID_EMPRESA_LOGADA, acme);
        EXPECT_EQ(prompts.textos(), QStringList{QStringLiteral("Selecione um(a) Usuário(a) Válido(a)!.")});
        ASSERT_EQ(usuario->count(), 1);
        EXPECT_EQ(usuario->itemText(0), "ana / Ana Souza");
        break;
      case Passo::CaixaDoUsuario:
        QTest::mouseClick(usuario, Qt::LeftButton);
        EXPECT_TRUE(prompts.exibidos().empty()) << mostrados();
        EXPECT_EQ(G::ID_EMPRESA_LOGADA, acme);
        // The click has already filled the list again without any message, so Down picks its only
        // entry, ana, and the login can go through.
        QTest::keyClick(usuario, Qt::Key_Down);
        QTest::keyClicks(senha, "s3nha");
        entrar();
        ASSERT_NE(tela->mdi(), nullptr) << mostrados();
        EXPECT_EQ(G::ID_USUARIO_LOGADO, ana);
        EXPECT_EQ(tela->mdi()->windowTitle(),
                  kCaptionInicio + QStringLiteral(" EMPRESA LOGADA: ACME | USUÁRIO: ana |"));
        break;
    }
    // Leaves no name or password behind for the next pass.
    usuario->setEditText(QString());
    senha->clear();
  }
}

TEST_P(TelaLogin, SenhaErradaLimpaOsCamposEMantemAEmpresa) {
  cenario();
  escolher(empresa, QStringLiteral("Acme Indústria Ltda"));
  escolher(usuario, "ana / Ana Souza");
  senha->setText("errada");
  entrar();
  EXPECT_EQ(ultimo().texto, QStringLiteral("Usuário e/ou Senha Invalida(s)"));
  EXPECT_EQ(ultimo().titulo, "ERRO.");
  EXPECT_EQ(ultimo().icone, ord::Icone::Critico);
  EXPECT_TRUE(usuario->currentText().isEmpty());
  EXPECT_TRUE(senha->text().isEmpty());
  EXPECT_EQ(G::ID_EMPRESA_LOGADA, acme);
  // The picked id must go along with the text. Since the picked entry outweighs the typed name, an
  // id left behind would make the next attempt ana's whatever name was typed.
  EXPECT_EQ(tela->ID_USUARIO_SELECIONADO(), 0);
}

TEST_P(TelaLogin, EntradaEscolhidaDecideOUsuarioEOTituloMostraAEmpresa) {
  cenario();
  const qint64 rui = teste::criarUsuario({"rui", "outra", "Rui", {}});
  // Enabled before the company is picked, because that pick is what reads the list of users.
  teste::habilitar(rui, acme);
  escolher(empresa, QStringLiteral("Acme Indústria Ltda"));
  escolher(usuario, "ana / Ana Souza");
  usuario->setEditText("rui");  // typed over the picked entry
  // This is ana's password; rui's is "outra". The login succeeds as ana, so the picked entry
  // decides and the text typed over it does not.
  senha->setText("s3nha");
  entrar();
  ASSERT_NE(tela->mdi(), nullptr) << prompts.textos().join(" | ").toStdString();
  EXPECT_EQ(G::USUARIO_LOGADO, "ana");
  EXPECT_EQ(G::ID_USUARIO_LOGADO, ana);
  // The title shows the short name ACME, while the company box lists "Acme Indústria Ltda".
  EXPECT_EQ(tela->mdi()->windowTitle(), kCaptionInicio + QStringLiteral(" EMPRESA LOGADA: ACME | USUÁRIO: ana |"));
}

// "LOGIN" hides the main window with the search dialogs that float above it,
// and the login screen comes back in the middle of the screen, as at start.
TEST_P(TelaLogin, LoginEscondeAsPesquisasEVoltaCentralizado) {
  ord::registrarTodasAsTelas();
  // Compares the centre of the window, frame included, with that of the usable screen area.
  // Integer centres round down, so one pixel of difference in all, over both axes, is let through.
  const auto centralizado = [this] {
    return (tela->frameGeometry().center() - tela->screen()->availableGeometry().center()).manhattanLength() <= 1;
  };
  tela->show();
  EXPECT_TRUE(centralizado());
  usuario->setEditText("Acesso");
  senha->setText(MDL_Login::SENHA_PRIMEIRO_ACESSO);
  entrar();
  ASSERT_NE(tela->mdi(), nullptr);
  // Moved off centre while hidden, so the check after "Login" cannot pass merely because the
  // window still stands where it was first shown.
  tela->move(5, 7);
  QWidget* contas = ord::Pesquisa::abrirPlanoContas("Form_Financeiro");
  QWidget* participantes = ord::Pesquisa::abrirEntidade("Form_FATURAMENTO");
  ASSERT_TRUE(contas->isVisible() && participantes->isVisible());

  tela->mdi()->findChild<QAction*>("Login")->trigger();
  EXPECT_FALSE(tela->mdi()->isVisible());
  EXPECT_FALSE(contas->isVisible());
  EXPECT_FALSE(participantes->isVisible());
  EXPECT_TRUE(tela->isVisible());
  EXPECT_TRUE(centralizado());
  // The dialogs come from static calls and not from the form the fixture destroys, so the test
  // drops them itself.
  ord::Pesquisa::descartarDialogos();
}

TEST_P(TelaLogin, FecharATelaEncerraOPrograma) {
  tela->show();
  tela->close();
  // Counted by the callback installed in SetUp; exactly one, so closing must not ask twice for the
  // program to end.
  EXPECT_EQ(encerramentos, 1);
}

// From the first start on, on either engine, the program folder holds the
// folders of its files for outside programs (NF-e, Bloco C, boleto) and of
// the updates, so each save dialog opens on its own folder; the next start
// leaves them, and what they hold, as they are.
TEST_P(TelaLogin, InicioFazAsPastasDoProgramaOndeOsDialogosAbrem) {
  QTemporaryDir programa;
  // Set before the configuration file's path is asked for, as that file is looked for in the
  // program folder.
  G::CAMINHO_SISTEMA = programa.path();
  const ord::ConfigBanco& c = bancoTeste().config();
  QString ini = QStringLiteral("[Servidor_SQL_Server]\r\n");
  if (c.motor == ord::Motor::SQLite) {
    ini += QStringLiteral("Provedor=SQLite\r\nNome_Banco=%1\r\n").arg(c.arquivo);
  } else {
    // Name, user and password go in through a single arg() call. Chained calls would replace a
    // "%5" inside the database name with the password.
    ini += QStringLiteral("Provedor=PostgreSQL\r\nSERVIDOR_SQL=%1:%2\r\nNome_Banco=%3\r\n"
                          "[Usuario_SQL]\r\nUsuario=%4\r\nSenha=%5\r\n")
               .arg(c.host)
               .arg(c.porta)
               .arg(c.nome, c.usuario, c.senha);
  }
  QFile arquivo(MDL_ABRE_BANCO::ARQUIVO_CONFIGURACAO());
  ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
  arquivo.write(ini.toUtf8());
  // Closed before Form_Load, so that what was written is on disk when the file is read.
  arquivo.close();
  const QDir dir(programa.path());
  // Gives the path a save dialog would open on for a proposed one. It comes back unchanged when
  // its folder can be used; the check before Form_Load shows that it differs until the folders
  // exist, so the equalities after it are owed to the load.
  const auto abreEm = [](const QString& proposto) { return ord::caminhoProposto({{}, {}, {}, proposto}); };
  const QString boleto = MDL_API_BOLETO::NOME_PROPOSTO(programa.path(), QDate(2026, 3, 2), 15);
  ASSERT_NE(abreEm(boleto), boleto);  // before the first start: the user's documents

  ASSERT_TRUE(tela->Form_Load()) << prompts.textos().join(" | ").toStdString();
  for (const char* pasta : {"TXT", "BLOCO_C", "BOLETOS/INCLUSAO", "Temp"}) {
    const QString proposto = dir.filePath(QString::fromLatin1(pasta) + QStringLiteral("/arquivo.txt"));
    EXPECT_EQ(abreEm(proposto), proposto) << pasta;
  }
  EXPECT_EQ(abreEm(boleto), boleto);

  QFile guardado(dir.filePath(QStringLiteral("TXT/nota.txt")));
  ASSERT_TRUE(guardado.open(QIODevice::WriteOnly));
  guardado.write("guardada");
  guardado.close();
  // A second form over the same folder plays the next start: its load must also succeed when the
  // folders are already there.
  Form_LOGIN outra;
  ASSERT_TRUE(outra.Form_Load());
  QFile lido(guardado.fileName());
  ASSERT_TRUE(lido.open(QIODevice::ReadOnly));
  EXPECT_EQ(lido.readAll(), "guardada");
}

// Supplies the engine as the parameter; without an instantiation the TEST_P bodies above would
// have nothing to run with.
ORDANIX_NOS_DOIS_MOTORES(TelaLogin);

// Starting the program from its configuration file.
class InicioPrograma : public ::testing::Test {
 protected:
  void SetUp() override {
    MDL_GLOBAIS::LIMPA_ESTADO();
    MDL_GLOBAIS::CAMINHO_SISTEMA = dir.path();
  }
  void TearDown() override {
    // The folder is a member and is removed only after TearDown. The connection to a database file
    // inside it is let go first, since some systems refuse to delete an open file.
    ord::definirConexao(nullptr);
    MDL_GLOBAIS::LIMPA_ESTADO();
  }
  void ini(const QByteArray& conteudo) {
    // The file is closed when f goes out of scope, so its contents are complete once this method
    // returns.
    QFile f(QDir(dir.path()).filePath("Ordanix_Config.INI"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(conteudo);
  }
  QTemporaryDir dir;
  teste::PromptRoteiro prompts;
};

// The same, with the database opened by the login's load or begun by the
// program's start before the login is built.
class InicioLogin : public InicioPrograma, public ::testing::WithParamInterface<bool> {
 protected:
  // Call it after ini() and before building the form, as the program's start would. With the
  // parameter false it does nothing and Form_Load opens the database; with true the returned work
  // runs on its own thread. An empty function means there is nothing to run, and no thread is
  // started.
  void antecipar() {
    if (!GetParam()) return;
    if (std::function<void()> abrir = MDL_ABRE_BANCO::ANTECIPA_ABERTURA_DO_BANCO()) abertura = std::jthread(abrir);
  }
  // Joins on destruction. As a member of the derived class it is destroyed before the base's
  // folder, so the thread has ended by the time the folder is removed.
  std::jthread abertura;
};

TEST_P(InicioLogin, SemArquivoDeConfiguracaoAvisaENaoInicia) {
  antecipar();
  Form_LOGIN tela;
  EXPECT_FALSE(tela.Form_Load());
  // One message in both modes: an opening begun early must not tell the same error a second time.
  ASSERT_EQ(prompts.exibidos().size(), 1u);
  EXPECT_TRUE(prompts.exibidos()[0].texto.startsWith("Arquivo de configuração não encontrado:"));
  EXPECT_EQ(prompts.exibidos()[0].titulo, "ERRO.");
}

TEST_P(InicioLogin, ComConfiguracaoAbreOBancoEPoeAVersaoNoTitulo) {
  // The database name is relative, and the file is expected in the program folder, not in the
  // working directory of the test.
  ini("[Servidor_SQL_Server]\r\nProvedor=SQLite\r\nNome_Banco=ordanix.db\r\n");
  antecipar();
  Form_LOGIN tela;
  ASSERT_TRUE(tela.Form_Load()) << prompts.textos().join(" | ").toStdString();
  EXPECT_EQ(tela.windowTitle(), QStringLiteral("LOGIN -  Ordanix - Versão: %1.%2.%3")
                                    .arg(ORDANIX_VERSAO_MAIOR)
                                    .arg(ORDANIX_VERSAO_MENOR)
                                    .arg(ORDANIX_VERSAO_REVISAO));
  EXPECT_EQ(MDL_GLOBAIS::USUARIO_PADRAO, "Ordanix");
  EXPECT_TRUE(MDL_GLOBAIS::DATA_SISTEMA.isValid());
  EXPECT_TRUE(QFile::exists(QDir(dir.path()).filePath("ordanix.db")));
  // Qt's handle of the connection belongs to this thread, wherever it was made.
  EXPECT_TRUE(QSqlDatabase::database(ord::CONEXAO_BANCO().qt().connectionName(), false).isValid());
  // The logo is a picture of the program's resources.
  const auto* logo = tela.findChild<QLabel*>(QStringLiteral("Image1"));
  ASSERT_NE(logo, nullptr);
  // A picture that failed to load would be a null pixmap of size 0x0, so the size also proves that
  // the resource was found.
  EXPECT_EQ(logo->pixmap().size(), QSize(150, 56));
}

TEST_P(InicioLogin, ProvedorInvalidoMostraOErroENaoInicia) {
  ini("[Servidor_SQL_Server]\r\nProvedor=SQLOLEDB\r\n");
  antecipar();
  Form_LOGIN tela;
  EXPECT_FALSE(tela.Form_Load());
  ASSERT_EQ(prompts.exibidos().size(), 1u);
  // The message must name the refused provider, so the user can find the wrong entry in the
  // configuration.
  EXPECT_TRUE(prompts.exibidos()[0].texto.contains("SQLOLEDB"));
}

// Bool() runs each InicioLogin test twice, with false (opened by the load) and with true (begun
// beforehand).
INSTANTIATE_TEST_SUITE_P(AberturaNoLoadOuAntecipada, InicioLogin, ::testing::Bool());

// An opening begun but never run (its thread gone first): the load opens the
// database itself instead of failing or waiting for ever.
TEST_F(InicioPrograma, AberturaAntecipadaNaoExecutadaOLoadAbreOBancoEleMesmo) {
  ini("[Servidor_SQL_Server]\r\nProvedor=SQLite\r\nNome_Banco=ordanix.db\r\n");
  // The cast proves that an opening was really pending. The returned function is a temporary and
  // dies at the end of this statement, so Form_Load meets an opening that nobody will ever finish.
  ASSERT_TRUE(static_cast<bool>(MDL_ABRE_BANCO::ANTECIPA_ABERTURA_DO_BANCO()));  // dropped unrun
  Form_LOGIN tela;
  EXPECT_TRUE(tela.Form_Load()) << prompts.textos().join(" | ").toStdString();
  EXPECT_TRUE(prompts.exibidos().empty());
  EXPECT_TRUE(QFile::exists(QDir(dir.path()).filePath("ordanix.db")));
}

}  // namespace

}  // namespace test_form_login
