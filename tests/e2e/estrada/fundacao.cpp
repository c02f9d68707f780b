// The road's step of the foundation: the login through the login screen.
#include "e2e/estrada/estrada.h"
#include "shell/mdi.h"

namespace teste {

namespace estrada {

namespace G = MDL_GLOBAIS;

// 1. Login through the login screen; the sales order of two lines comes next.
ORDANIX_PASSO_DA_ESTRADA(entrada) {
  const teste::Mundo& m = e.mundo;
  ord::Telas::definirJanelaPrincipal([] { return new MDI; });
  G::LIMPA_ESTADO();
  G::CAMINHO_SISTEMA = e.ambiente->programa();  // the installation stays where it is
  e.login = std::make_unique<Form_LOGIN>();
  e.login->show();
  e.login->Form_Activate();
  e.escolher(e.achar<QComboBox>(e.login.get(), "cbo_Empresa"), QStringLiteral("Ordanix Indústria Ltda"));
  e.escolher(e.achar<QComboBox>(e.login.get(), "txt_Usuario"), QStringLiteral("ana / Ana Souza"));
  e.achar(e.login.get(), "txt_senha")->setText(m.senhaAna);
  e.prompts.limpar();
  pressionar(e.login, "cmd_Entrar");
  ASSERT_NE(e.login->mdi(), nullptr) << e.mostrados().toStdString();
  EXPECT_EQ(G::ID_EMPRESA_LOGADA, m.empresa);
  EXPECT_EQ(G::ID_USUARIO_LOGADO, m.ana);
  EXPECT_EQ(G::USUARIO_LOGADO, "ana");
  G::DATA_SISTEMA = QDate(2024, 3, 5);
}

}  // namespace estrada

}  // namespace teste
