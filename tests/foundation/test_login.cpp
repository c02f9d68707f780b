/*
 * Checks who may log in and with which rights: by name, by ID, through the Ordanix account and
 * through the first-access account. The fixture writes the users, each test drives MDL_Login, and
 * the outcome is read back from the session globals in MDL_GLOBAIS. VERIFICA_ACESSO takes only the
 * name of a right and answers for whoever is logged in, so a test has to log in before asking. The
 * globals outlive a call, which makes the order of logins inside a test matter.
 */
#include <gtest/gtest.h>

#include "foundation/mdl_globais.h"
#include "foundation/mdl_login.h"
#include "support/banco_teste.h"
#include "support/fabrica.h"

namespace test_login {

namespace {

namespace G = MDL_GLOBAIS;
using teste::criarUsuario;

// Gives each test three users: ana with a single right and an apostrophe in her password, bob with
// Master, and del with Master but deleted.
class Login : public teste::ComBanco {
 protected:
  void SetUp() override {
    ComBanco::SetUp();
    // A skip in the base SetUp only returns from that function, so it is checked here before users
    // are written.
    if (IsSkipped()) return;
    ana = criarUsuario({"ana", "s3nh@'x", "Ana Souza", {"Gestao_Vendas"}});
    bob = criarUsuario({"bob", "bob123", "", {"Master"}});
    // The password is valid and the right is Master, so a refusal of del can only come from the
    // deletion.
    del = criarUsuario({"del", "del1", "", {"Master"}, true});
    // PrimeiroAcessoSoEnquantoNaoHaUsuarioVivo switches to the other account, so the mode is
    // chosen again before each test.
    MDL_Login::USA_CONTA_INTERNA();
  }
  qint64 ana = 0, bob = 0, del = 0;
};

struct CasoLogin {
  const char* nome;
  const char* usuario;
  const char* senha;
  bool aceito;
  const char* usuarioLogado;
};

TEST_P(Login, ValidaPorNomeESenha) {
  const CasoLogin casos[] = {
      {"senha certa, com apóstrofo", "ana", "s3nh@'x", true, "ana"},
      {"nome em outra caixa guarda o nome cadastrado", "ANA", "s3nh@'x", true, "ana"},
      {"senha errada", "ana", "errada", false, ""},
      {"apóstrofo é só um caractere", "ana", "s3nh@x", false, ""},
      {"usuário excluído", "del", "del1", false, ""},
      {"injeção de SQL", "' OR '1'='1", "' OR '1'='1", false, ""},
      {"conta Ordanix sem senha instalada fica fechada", "Ordanix", "", false, ""},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    // An accepted row leaves its name behind; without clearing it, the refused row that follows
    // would be compared with the name of the row before.
    G::USUARIO_LOGADO.clear();
    EXPECT_EQ(MDL_Login::VALIDA_LOGIN(c.usuario, c.senha), c.aceito);
    EXPECT_EQ(G::USUARIO_LOGADO, QString(c.usuarioLogado));
  }
  // The table ends in refusals, so a fresh login is needed before the ID and the account flag can
  // be checked.
  ASSERT_TRUE(MDL_Login::VALIDA_LOGIN("ana", "s3nh@'x"));
  EXPECT_EQ(G::ID_USUARIO_LOGADO, ana);
  EXPECT_FALSE(G::CONTA_INTERNA_LOGADA);
}

TEST_P(Login, SenhaFicaGuardadaSoComoHash) {
  const QString guardada = db().escalar("SELECT Senha FROM USUARIOS WHERE ID_USUARIO = ?", {bob}).toString();
  EXPECT_FALSE(guardada.contains("bob123"));
  // This is the prefix of the encoded Argon2id form, which names the algorithm in the stored text.
  EXPECT_TRUE(guardada.startsWith("$argon2id$"));
}

TEST_P(Login, ValidaPorIdRecusaExcluido) {
  EXPECT_TRUE(MDL_Login::VALIDA_LOGIN_ID(ana, "s3nh@'x"));
  EXPECT_EQ(G::USUARIO_LOGADO, "ana");
  EXPECT_EQ(G::ID_USUARIO_LOGADO, ana);
  EXPECT_FALSE(MDL_Login::VALIDA_LOGIN_ID(ana, "errada"));
  EXPECT_FALSE(MDL_Login::VALIDA_LOGIN_ID(del, "del1"));
  EXPECT_FALSE(MDL_Login::VALIDA_LOGIN_ID(987654, "x"));
}

TEST_P(Login, ContaOrdanixAbreSoComASenhaDaInstalacao) {
  MDL_Login::DEFINE_SENHA_INTERNA("Interna#2026");
  EXPECT_TRUE(MDL_Login::SENHA_INTERNA_DEFINIDA());
  EXPECT_FALSE(MDL_Login::VALIDA_LOGIN("ordanix", "Interna#2026"));  // the name is exact
  EXPECT_FALSE(MDL_Login::VALIDA_LOGIN("Ordanix", "outra"));
  ASSERT_TRUE(MDL_Login::VALIDA_LOGIN("Ordanix", "Interna#2026"));
  EXPECT_EQ(G::USUARIO_LOGADO, "Ordanix");
  // ID 0 belongs to none of the users created here; the flag is what tells this session apart.
  EXPECT_EQ(G::ID_USUARIO_LOGADO, 0);
  EXPECT_TRUE(G::CONTA_INTERNA_LOGADA);
  // A registered user of the same name goes first.
  const qint64 homonimo = criarUsuario({"Ordanix", "dele", "", {}});
  // The login before this one left CONTA_INTERNA_LOGADA true, so an ordinary login has to turn it
  // off as well as set the ID.
  ASSERT_TRUE(MDL_Login::VALIDA_LOGIN("Ordanix", "dele"));
  EXPECT_EQ(G::ID_USUARIO_LOGADO, homonimo);
  EXPECT_FALSE(G::CONTA_INTERNA_LOGADA);
  MDL_Login::DEFINE_SENHA_INTERNA("");
  // The pair accepted earlier is now refused, so a change of the internal password takes effect at
  // once.
  EXPECT_FALSE(MDL_Login::VALIDA_LOGIN("Ordanix", "Interna#2026"));
}

TEST_P(Login, PrimeiroAcessoSoEnquantoNaoHaUsuarioVivo) {
  db().executar("UPDATE USUARIOS SET EXCLUIDO = 1");
  EXPECT_FALSE(MDL_FUNCOES::EXISTE_USUARIO());  // deleted users do not count
  MDL_Login::DEFINE_SENHA_INTERNA("Interna#2026");
  MDL_Login::USA_CONTA_PRIMEIRO_ACESSO();
  // The internal password was installed just above, yet choosing the first-access account closes
  // Ordanix.
  EXPECT_FALSE(MDL_Login::VALIDA_LOGIN("Ordanix", "Interna#2026"));
  EXPECT_FALSE(MDL_Login::VALIDA_LOGIN("Acesso", "124"));
  ASSERT_TRUE(MDL_Login::VALIDA_LOGIN("Acesso", MDL_Login::SENHA_PRIMEIRO_ACESSO));
  EXPECT_EQ(G::USUARIO_LOGADO, "Acesso");
  EXPECT_TRUE(MDL_Login::VERIFICA_ACESSO("Master"));
  // Once a live user exists the first-access password no longer opens
  // anything, and the session it opened holds no right any more.
  criarUsuario({"novo", "n", "", {}});
  EXPECT_TRUE(MDL_FUNCOES::EXISTE_USUARIO());
  // Nobody logs in between the Master check and this loop. The same session loses its rights, so
  // VERIFICA_ACESSO has to look at the users again on each call and not keep an earlier answer.
  for (const QString& d : MDL_Login::DIREITOS) EXPECT_FALSE(MDL_Login::VERIFICA_ACESSO(d)) << d.toStdString();
  EXPECT_FALSE(MDL_Login::VALIDA_LOGIN("Acesso", MDL_Login::SENHA_PRIMEIRO_ACESSO));
}

TEST_P(Login, FalhaDoBancoNaoDeixaNinguemEntrar) {
  MDL_Login::DEFINE_SENHA_INTERNA("Interna#2026");
  db().executar("DROP VIEW CON_USUARIO_EMPRESA");
  db().executar("ALTER TABLE USUARIOS RENAME TO USUARIOS_FORA");
  // The password is the right one for the internal account. If the database error were taken for
  // "no such user", the login would go on to that account and succeed.
  EXPECT_THROW(MDL_Login::VALIDA_LOGIN("Ordanix", "Interna#2026"), ord::ErroBanco);
  EXPECT_THROW(MDL_Login::VALIDA_LOGIN_ID(ana, "s3nh@'x"), ord::ErroBanco);
  EXPECT_TRUE(G::USUARIO_LOGADO.isEmpty());
}

struct CasoDireito {
  const char* usuario;
  const char* direito;
  bool esperado;
};

TEST_P(Login, DireitosPeloIdDoUsuarioLogado) {
  const CasoDireito casos[] = {
      {"ana", "Gestao_Vendas", true},   {"ana", "Gestao_Compras", false}, {"ana", "Master", false},
      {"ana", "gestao_vendas", false},  // right names are exact
      {"ana", "Nao_E_Direito", false},  {"bob", "Gestao_Vendas", true},   // Master holds every right
      {"bob", "Nao_E_Direito", true},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(std::string(c.usuario) + " / " + c.direito);
    // The table may name only ana and bob, since any other name gets bob's password. The
    // std::string makes == compare the text and not two pointers.
    ASSERT_TRUE(MDL_Login::VALIDA_LOGIN(c.usuario, c.usuario == std::string("ana") ? "s3nh@'x" : "bob123"));
    EXPECT_EQ(MDL_Login::VERIFICA_ACESSO(c.direito), c.esperado);
  }
  // Renamed or deleted after the login: the ID decides, and a deleted user has no rights.
  ASSERT_TRUE(MDL_Login::VALIDA_LOGIN("bob", "bob123"));
  db().executar("UPDATE USUARIOS SET Usuario = 'roberto' WHERE ID_USUARIO = ?", {bob});
  // No row is called bob at this point, so a search by name would find no right; only the ID still
  // reaches the row with Master.
  EXPECT_TRUE(MDL_Login::VERIFICA_ACESSO("Gestao_BI"));
  criarUsuario({"bob", "bob123", "", {}});  // a new "bob" borrows nothing
  db().executar("UPDATE USUARIOS SET EXCLUIDO = 1 WHERE ID_USUARIO = ?", {bob});
  EXPECT_FALSE(MDL_Login::VERIFICA_ACESSO("Gestao_BI"));
  EXPECT_FALSE(MDL_Login::VERIFICA_ACESSO("Master"));
}

TEST_P(Login, ContaInternaTemTodosOsDireitos) {
  MDL_Login::DEFINE_SENHA_INTERNA("Interna#2026");
  ASSERT_TRUE(MDL_Login::VALIDA_LOGIN("Ordanix", "Interna#2026"));
  for (const QString& d : MDL_Login::DIREITOS) EXPECT_TRUE(MDL_Login::VERIFICA_ACESSO(d)) << d.toStdString();
}

ORDANIX_NOS_DOIS_MOTORES(Login);

}  // namespace

}  // namespace test_login
