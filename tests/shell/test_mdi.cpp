#include <gtest/gtest.h>

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSignalSpy>

#include "foundation/mdl_globais.h"
#include "foundation/mdl_login.h"
#include "platform/programa.h"
#include "shell/mdi.h"
#include "shell/telas.h"
#include "support/prompt_roteiro.h"

namespace {

namespace G = MDL_GLOBAIS;

class TelaFalsa : public QWidget {
  Q_OBJECT
 public:
  int adicoes = 0;
 public Q_SLOTS:
  void cmd_Add_Click() { ++adicoes; }
};

class JanelaPrincipal : public ::testing::Test {
 protected:
  void SetUp() override {
    G::LIMPA_ESTADO();
    ord::definirEncerramento([this] { ++encerramentos; });
  }
  void TearDown() override {
    ord::Telas::esquecerInstancias();
    ord::definirEncerramento(nullptr);
    G::LIMPA_ESTADO();
  }
  void entrarComoPrimeiroAcesso() {
    MDL_Login::USA_CONTA_PRIMEIRO_ACESSO();
    G::USUARIO_LOGADO = "Acesso";
    G::CONTA_INTERNA_LOGADA = true;
  }
  teste::PromptRoteiro prompts;
  int encerramentos = 0;
};

TEST_F(JanelaPrincipal, PrimeiroAcessoSimAbreOCadastroDeUsuarioNumNovoUsuario) {
  MDI mdi;
  entrarComoPrimeiroAcesso();
  TelaFalsa* criada = nullptr;
  ord::Telas::registrar("form_Usuarios_teste", {[&] { return criada = new TelaFalsa; }, true});
  // Not built yet: a short message, no crash.
  prompts.responder(ord::Resposta::Sim);
  mdi.Form_Activate();
  ASSERT_EQ(prompts.exibidos().size(), 2u);
  EXPECT_EQ(prompts.exibidos()[1].texto, QStringLiteral("Esta tela ainda não está disponível nesta versão do Ordanix."));

  // Built: opened inside the main window, on a new user.
  ord::Telas::abrir("form_Usuarios_teste", "cmd_Add_Click");
  ASSERT_NE(criada, nullptr);
  EXPECT_EQ(criada->adicoes, 1);
  EXPECT_EQ(mdi.area()->subWindowList().size(), 1);
  EXPECT_EQ(ord::Telas::abrir("form_Usuarios_teste"), criada);  // one instance
}

TEST_F(JanelaPrincipal, UsuarioComumNaoRecebeAOferta) {
  MDI mdi;
  G::USUARIO_LOGADO = "ana";
  G::ID_USUARIO_LOGADO = 7;
  mdi.Form_Activate();
  EXPECT_TRUE(prompts.exibidos().empty());
}

TEST_F(JanelaPrincipal, LoginEscondeEVoltaAContaOrdanix) {
  MDI mdi;
  mdi.show();
  entrarComoPrimeiroAcesso();
  G::ID_EMPRESA_LOGADA = 3;
  QSignalSpy pedido(&mdi, &MDI::pedidoLogin);
  mdi.Login_Click();
  EXPECT_FALSE(mdi.isVisible());
  EXPECT_EQ(pedido.count(), 1);
  EXPECT_EQ(G::USUARIO_PADRAO, "Ordanix");
  EXPECT_FALSE(G::PRIMEIRO_ACESSO);
  EXPECT_EQ(G::ID_EMPRESA_LOGADA, 3);  // the next pick replaces it
}

TEST_F(JanelaPrincipal, SairZeraAEmpresaEEncerra) {
  MDI mdi;
  G::ID_EMPRESA_LOGADA = 3;
  G::ID_ENTIDADE_LOGADA = 4;
  mdi.EndsGame_Click();
  EXPECT_EQ(G::ID_EMPRESA_LOGADA, 0);
  EXPECT_EQ(G::ID_ENTIDADE_LOGADA, 0);
  EXPECT_EQ(encerramentos, 1);
}

TEST_F(JanelaPrincipal, CarregaListasChamaAsCargasRegistradas) {
  MDI mdi;
  static int chamadas = 0;
  MDI::registrarCargaListas([] { ++chamadas; });
  mdi.carrega_listas();
  mdi.carrega_listas();
  EXPECT_EQ(chamadas, 2);
}

}  // namespace

#include "test_mdi.moc"
