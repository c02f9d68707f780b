/*
 * Checks the lookups that list companies and their users and that translate between a company, its
 * participant and the participant's names and state. Tests write rows through the support helpers,
 * call MDL_LOAD and compare both the visible text and the key held by an entry. A company takes
 * its name and CNPJ from its ENTIDADE row, so the tests delete either row separately and see
 * different answers. The user list also reads the global logged-in company, which has to be set
 * before the box is loaded.
 */
#include <gtest/gtest.h>

#include <QComboBox>

#include "foundation/mdl_globais.h"
#include "lookups/mdl_load.h"
#include "support/banco_teste.h"
#include "support/fabrica.h"

namespace test_mdl_load_empresas {

namespace {

namespace G = MDL_GLOBAIS;

// The counts and positions below are exact, so companies already in the database are cleared
// before a test starts. A skipped test must not reach that step, because skipping in the base
// SetUp does not leave this one.
class LoadEmpresas : public teste::ComBanco {
 protected:
  void SetUp() override {
    ComBanco::SetUp();
    if (!IsSkipped()) teste::semEmpresas(db());
  }
};

TEST_P(LoadEmpresas, EmpresasPelaOrdemDoParticipanteComIdNoItem) {
  QComboBox cbo;
  // With no company the box stays empty and the function returns 0, which lets a caller notice it
  // without asking the box.
  EXPECT_EQ(MDL_LOAD::LOAD_COMBO_EMPRESAS(cbo), 0);
  EXPECT_EQ(cbo.count(), 0);

  qint64 entZeta = 0, entAlfa = 0, entApagada = 0;
  // The last argument receives the key of the participant created with the company. Zeta is
  // created before Alfa so that key order and name order differ.
  const qint64 zeta = teste::criarEmpresa("Zeta SA", "ZETA", "SP", &entZeta);
  const qint64 alfa = teste::criarEmpresa("Alfa Ltda", "ALFA", "RJ", &entAlfa);
  teste::criarEmpresa("Participante Apagado", "X", "", &entApagada);
  const qint64 excluida = teste::criarEmpresa("Excluída", "EX", "");
  // One deletion hits a participant whose company stays alive, the other a company whose
  // participant stays alive; only the second removes an entry.
  db().executar("UPDATE ENTIDADE SET EXCLUIDO = 1 WHERE ID_ENTIDADE = ?", {entApagada});
  db().executar("UPDATE EMPRESAS SET EXCLUIDO = 1 WHERE ID_EMPRESA = ?", {excluida});

  // The result is the number of entries: four companies were created and one was deleted.
  EXPECT_EQ(MDL_LOAD::LOAD_COMBO_EMPRESAS(cbo), 3);
  ASSERT_EQ(cbo.count(), 3);
  EXPECT_EQ(cbo.itemText(0), "Zeta SA");  // lower participant key first
  EXPECT_EQ(cbo.itemText(1), "Alfa Ltda");
  EXPECT_EQ(cbo.itemText(2), "");         // deleted participant: empty entry
  EXPECT_EQ(MDL_LOAD::ID_DO_ITEM(cbo, 0), zeta);
  EXPECT_EQ(MDL_LOAD::ID_DO_ITEM(cbo, 1), alfa);
  // Loading leaves nothing selected, so the first company is not chosen on the user's behalf.
  EXPECT_EQ(cbo.currentIndex(), -1);

  // The two lookups go in opposite directions, participant to company and company to participant;
  // an unknown participant gives 0.
  EXPECT_EQ(MDL_LOAD::RETORNA_ID_EMPRESA(entAlfa), alfa);
  EXPECT_EQ(MDL_LOAD::RETORNA_ID_ENTIDADE_EMPRESA(zeta), entZeta);
  EXPECT_EQ(MDL_LOAD::RETORNA_ID_EMPRESA(999999), 0);
}

TEST_P(LoadEmpresas, UmaEmpresaVivaPorParticipante) {
  qint64 ent = 0;
  const qint64 primeira = teste::criarEmpresa("Única Ltda", "U", "", &ent);
  // The database itself refuses a second live company for a participant.
  EXPECT_THROW(db().inserir("EMPRESAS", "ID_EMPRESA", {{"ID_ENTIDADE", ent}}), ord::ErroBanco);
  // Deleting the first company frees the participant for a new one, and the lookup must then
  // return the live row, not the older deleted one.
  db().executar("UPDATE EMPRESAS SET EXCLUIDO = 1 WHERE ID_EMPRESA = ?", {primeira});
  const qint64 nova = db().inserir("EMPRESAS", "ID_EMPRESA", {{"ID_ENTIDADE", ent}});
  EXPECT_NE(nova, primeira);
  EXPECT_EQ(MDL_LOAD::RETORNA_ID_EMPRESA(ent), nova);
}

TEST_P(LoadEmpresas, NomesEEstadoDoParticipante) {
  qint64 ent = 0;
  teste::criarEmpresa("Acme Indústria Ltda", "ACME", "MG", &ent);
  db().executar("UPDATE ENTIDADE SET CNPJ = ? WHERE ID_ENTIDADE = ?", {"01234567000189", ent});
  // Selector 0 is the legal name, 1 the trade name and 2 the CNPJ as stored, without punctuation.
  EXPECT_EQ(MDL_LOAD::RETORNA_NOME_ENTIDADE(ent, 0), QStringLiteral("Acme Indústria Ltda"));
  EXPECT_EQ(MDL_LOAD::RETORNA_NOME_ENTIDADE(ent, 1), "ACME");
  EXPECT_EQ(MDL_LOAD::RETORNA_NOME_ENTIDADE(ent, 2), "01234567000189");
  EXPECT_EQ(MDL_LOAD::RETORNA_NOME_ENTIDADE(0, 0), "");
  // The fallback "?" makes a missing state show up as a plain mismatch.
  EXPECT_EQ(MDL_LOAD::RETORNA_UF_ENTIDADE(ent).value_or("?"), "MG");
  // The search ignores case and accents, and its second argument chooses legal name (0) or trade
  // name (1).
  EXPECT_EQ(MDL_LOAD::RETORNA_ID_ENTIDADE("ACME INDUSTRIA LTDA", 0), ent);
  EXPECT_EQ(MDL_LOAD::RETORNA_ID_ENTIDADE("acme", 1), ent);
  EXPECT_EQ(MDL_LOAD::RETORNA_ID_ENTIDADE("Outra", 0), 0);

  // The state comes from the address, so deleting the address leaves no value even though the
  // participant is still live.
  db().executar("UPDATE ENTIDADE_ENDERECO SET EXCLUIDO = 1 WHERE ID_ENTIDADE = ?", {ent});
  EXPECT_FALSE(MDL_LOAD::RETORNA_UF_ENTIDADE(ent).has_value());
  // A deleted participant can be found neither by key nor by name.
  db().executar("UPDATE ENTIDADE SET EXCLUIDO = 1 WHERE ID_ENTIDADE = ?", {ent});
  EXPECT_EQ(MDL_LOAD::RETORNA_NOME_ENTIDADE(ent, 0), "");
  EXPECT_EQ(MDL_LOAD::RETORNA_ID_ENTIDADE("Acme Indústria Ltda", 0), 0);
}

TEST_P(LoadEmpresas, UsuariosHabilitadosDaEmpresaLogada) {
  const qint64 emp = teste::criarEmpresa("Acme", "ACME", "SP");
  const qint64 outra = teste::criarEmpresa("Outra", "OUTRA", "SP");
  const qint64 zeca = teste::criarUsuario({"zeca", "1", QStringLiteral("José"), {}});
  const qint64 ana = teste::criarUsuario({"ana", "1", QString(), {}});
  const qint64 bia = teste::criarUsuario({"bia", "1", "Bia", {}});
  // Deleted but enabled for the company below, so deletion alone has to keep this user out of the
  // list.
  const qint64 apagado = teste::criarUsuario({"apagado", "1", "X", {}, true});
  // The database made one access row per user and company, none enabled.
  EXPECT_EQ(db().escalar("SELECT COUNT(*) FROM USUARIOS_EMPRESAS WHERE Habilitada = 0").toInt(), 8);
  // Four users and two companies gave the 8 access rows. Bia is enabled only for the other
  // company, so she must not appear.
  for (qint64 u : {zeca, ana, apagado}) teste::habilitar(u, emp);
  teste::habilitar(bia, outra);

  QComboBox cbo;
  // A leftover entry shows that the box is cleared even when no company is logged in.
  cbo.addItem("velho");
  G::ID_EMPRESA_LOGADA = 0;
  MDL_LOAD::LOAD_COMBO_USUARIOS_EMPRESA(cbo);
  EXPECT_EQ(cbo.count(), 0);

  G::ID_EMPRESA_LOGADA = emp;
  MDL_LOAD::LOAD_COMBO_USUARIOS_EMPRESA(cbo);
  ASSERT_EQ(cbo.count(), 2);
  // Sorted by login, though zeca was created first. A user without a name keeps the separator.
  EXPECT_EQ(cbo.itemText(0), "ana / ");
  EXPECT_EQ(cbo.itemText(1), QStringLiteral("zeca / José"));
  EXPECT_EQ(MDL_LOAD::ID_DO_ITEM(cbo, 0), ana);
  EXPECT_EQ(MDL_LOAD::ID_DO_ITEM(cbo, 1), zeca);
}

TEST_P(LoadEmpresas, NomeDaEmpresaECaixaComCnpj) {
  qint64 entAcme = 0, entBeta = 0;
  const qint64 acme = teste::criarEmpresa("Acme Ltda", "ACME", "", &entAcme);
  const qint64 beta = teste::criarEmpresa("Beta SA", "BETA", "", &entBeta);
  const qint64 zulu = teste::criarEmpresa("Zulu ME", "ZULU", "");
  const qint64 apagada = teste::criarEmpresa("Apagada", "AP", "");
  db().executar("UPDATE ENTIDADE SET CNPJ = ? WHERE ID_ENTIDADE = ?", {"01234567000189", entAcme});
  // This CNPJ has 13 digits, its leading zero lost. It is padded to 14 before formatting, so both
  // companies show 01.234.567/0001-89.
  db().executar("UPDATE ENTIDADE SET CNPJ = ? WHERE ID_ENTIDADE = ?", {"1234567000189", entBeta});
  db().executar("UPDATE EMPRESAS SET EXCLUIDO = 1 WHERE ID_EMPRESA = ?", {apagada});

  EXPECT_EQ(MDL_LOAD::RETORNA_NOME_EMPRESA(beta), "Beta SA");
  // A deleted company is an error, key 0 gives an empty name, and a live company whose participant
  // is deleted also gives an empty name.
  EXPECT_THROW(MDL_LOAD::RETORNA_NOME_EMPRESA(apagada), ord::ErroBanco);
  EXPECT_EQ(MDL_LOAD::RETORNA_NOME_EMPRESA(0), "");
  db().executar("UPDATE ENTIDADE SET EXCLUIDO = 1 WHERE ID_ENTIDADE = ?", {entBeta});
  EXPECT_EQ(MDL_LOAD::RETORNA_NOME_EMPRESA(beta), "");
  // Restored because Beta's name is expected in the box below.
  db().executar("UPDATE ENTIDADE SET EXCLUIDO = 0 WHERE ID_ENTIDADE = ?", {entBeta});

  // By legal name; the CNPJ with its punctuation and leading zeros; the key as item data.
  QComboBox cbo;
  MDL_LOAD::LOAD_COMBO_EMPRESAS_CNPJ(cbo);
  ASSERT_EQ(cbo.count(), 3);
  EXPECT_EQ(cbo.itemText(0), "Acme Ltda / 01.234.567/0001-89");
  EXPECT_EQ(cbo.itemText(1), "Beta SA / 01.234.567/0001-89");
  // Without a CNPJ the separator stays and nothing follows it.
  EXPECT_EQ(cbo.itemText(2), "Zulu ME / ");
  EXPECT_EQ(MDL_LOAD::ID_DO_ITEM(cbo, 0), acme);
  EXPECT_EQ(MDL_LOAD::ID_DO_ITEM(cbo, 1), beta);
  EXPECT_EQ(MDL_LOAD::ID_DO_ITEM(cbo, 2), zulu);
}

ORDANIX_NOS_DOIS_MOTORES(LoadEmpresas);

}  // namespace

}  // namespace test_mdl_load_empresas
