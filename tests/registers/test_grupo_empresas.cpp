// The companies of each company group.
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>

#include "support/tela_teste.h"
#include "registers/form_grupo_empresas.h"
#include "support/fabrica.h"

namespace test_grupo_empresas {

namespace {

using ord::Icone;
using ord::Resposta;

// Opens the company group form over two groups and two companies written straight to the database,
// presses its buttons, and checks the link table GRUPOS_EMPRESAS_EMPRESAS beside what the lists
// and messages show. A click on a group fills the member list, the add button opens a frame with
// the company box, and saving there writes the pair. The groups and companies are inserted before
// the form loads, so it finds them at once. The widget pointers are looked up by object name in
// the form and are valid until TearDown destroys it.
class GrupoEmpresas : public teste::TelaComBanco {
 protected:
  void SetUp() override {
    TelaComBanco::SetUp();
    if (IsSkipped()) return;
    // Sul is inserted before Norte, so the list showing Norte first proves an order by name and
    // not by insertion.
    sul = db().inserir("GRUPOS_EMPRESAS", "ID_GRUPO", {{"Descricao_Grupo", "Sul"}});
    norte = db().inserir("GRUPOS_EMPRESAS", "ID_GRUPO", {{"Descricao_Grupo", "Norte"}});
    acme = empresa(QStringLiteral("Acme Ltda"), "11222333000181");
    beta = empresa(QStringLiteral("Beta d'Oeste SA"), "");
    tela = std::make_unique<Form_Grupo_Empresas>();
    tela->Form_Load();
    tela->Form_Activate();
    tela->show();
    grupos = achar<QTreeView>(tela.get(), "lstv_GrupoEmpesarial");
    membros = achar<QTreeView>(tela.get(), "List_EmpresasGrupo");
    cbo = achar<QComboBox>(tela.get(), "cbo_Empresa");
    quadro = achar<QGroupBox>(tela.get(), "frame_AddEmpresas");
  }
  void TearDown() override {
    tela.reset();
    TelaComBanco::TearDown();
  }
  qint64 empresa(const QString& razao, const QString& cnpj) {
    qint64 ent = 0;
    const qint64 id = teste::criarEmpresa(razao, razao.left(4), "SP", &ent);
    // The CNPJ is kept on the entity row, not on the company row, so the update uses the entity
    // key that criarEmpresa writes into ent.
    db().executar("UPDATE ENTIDADE SET CNPJ = ? WHERE ID_ENTIDADE = ?", {cnpj, ent});
    return id;
  }
  void escolherGrupo(qint64 id) {
    clicarLinha(grupos, id);
  }
  void escolherEmpresa(qint64 id) { escolherChave(cbo, id); }
  // Counts in the table itself, so the result does not depend on what the screen shows.
  int quantos(qint64 grupo) {
    return db().escalar("SELECT COUNT(*) FROM GRUPOS_EMPRESAS_EMPRESAS WHERE ID_GRUPO = ?", {grupo}).toInt();
  }

  qint64 sul = 0, norte = 0, acme = 0, beta = 0;
  std::unique_ptr<Form_Grupo_Empresas> tela;
  QTreeView* grupos = nullptr;
  QTreeView* membros = nullptr;
  QComboBox* cbo = nullptr;
  QGroupBox* quadro = nullptr;
};

TEST_P(GrupoEmpresas, AdicionaEmpresaEscolhidaUmaVezPorGrupo) {
  EXPECT_EQ(coluna(grupos, 1), (QStringList{"Norte", "Sul"}));
  EXPECT_EQ(linhasDe(membros), 0);
  // The CNPJ is stored as the bare digits 11222333000181 and gets its punctuation for display. The
  // entry is found by the company key it carries as data.
  EXPECT_EQ(cbo->itemText(cbo->findData(acme)), QStringLiteral("Acme Ltda / 11.222.333/0001-81"));

  // No group chosen: the add button does nothing.
  pressionar(tela, "cmd_AddEmpresaGrupo");
  // isHidden reads the frame's own state, whatever the visibility of the form around it.
  EXPECT_TRUE(quadro->isHidden());

  escolherGrupo(sul);
  pressionar(tela, "cmd_AddEmpresaGrupo");
  ASSERT_FALSE(quadro->isHidden());
  // The group list is locked while the frame is open, so a click cannot change the group being
  // added to.
  EXPECT_FALSE(grupos->isEnabled());
  EXPECT_EQ(achar<QLabel>(tela.get(), "lbl_NomeGrupo")->text(), "Grupo Empresarial : Sul");

  // The text of an entry typed without picking it chooses nothing.
  cbo->setEditText(cbo->itemText(cbo->findData(acme)));
  pressionar(tela, "cmd_SalvarApontamento");
  EXPECT_EQ(prompts.textos(), QStringList{"Selecione uma empresa."});
  EXPECT_EQ(prompts.exibidos()[0].titulo, "ERRO.");
  // Typing over a picked entry drops the pick.
  escolherEmpresa(beta);
  cbo->setEditText("Beta");
  EXPECT_EQ(tela->empresaEscolhida(), 0);

  // The screen activated again while the frame is open: the company still
  // goes to the group the frame shows.
  escolherEmpresa(acme);
  tela->Form_Activate();
  // Activating the form drops the group selection but keeps the company picked, so the save below
  // must rely on the group the frame was opened for.
  EXPECT_EQ(tela->grupoEscolhido(), 0);
  EXPECT_EQ(tela->empresaEscolhida(), acme);
  prompts.limpar();
  pressionar(tela, "cmd_SalvarApontamento");
  EXPECT_TRUE(prompts.exibidos().empty());
  EXPECT_TRUE(quadro->isHidden());
  EXPECT_TRUE(grupos->isEnabled());
  EXPECT_EQ(quantos(sul), 1);
  // This is the first row ever saved in the test, so the query needs no filter.
  const ord::Linha l = *db().primeira("SELECT * FROM GRUPOS_EMPRESAS_EMPRESAS");
  EXPECT_EQ(l.inteiro("ID_EMPRESA"), acme);
  EXPECT_EQ(l.data("DATA_CADASTRO"), QDate(2024, 3, 5));
  EXPECT_EQ(l.texto("USUARIO_CADASTRO"), "ana");
  EXPECT_EQ(coluna(membros, 3), QStringList{"Acme Ltda"});
  EXPECT_EQ(coluna(membros, 4), QStringList{"11.222.333/0001-81"});

  // The same company twice in one group is refused; in another group it is not.
  escolherGrupo(sul);
  pressionar(tela, "cmd_AddEmpresaGrupo");
  escolherEmpresa(acme);
  pressionar(tela, "cmd_SalvarApontamento");
  // The messages were cleared before the first save, which raised none, so the one counted here is
  // the refusal.
  ASSERT_EQ(prompts.exibidos().size(), 1u);
  EXPECT_EQ(prompts.exibidos()[0].texto, QStringLiteral("Essa empresa já está cadastrada."));
  EXPECT_EQ(prompts.exibidos()[0].titulo, QStringLiteral("ANTEÇÃO."));
  EXPECT_EQ(prompts.exibidos()[0].icone, Icone::Exclamacao);
  EXPECT_FALSE(quadro->isHidden());
  EXPECT_EQ(quantos(sul), 1);
  // A refused save leaves the frame open, and it has to be closed before another group can be
  // clicked.
  pressionar(tela, "cmd_FecharFrame");
  escolherGrupo(norte);
  pressionar(tela, "cmd_AddEmpresaGrupo");
  escolherEmpresa(acme);
  pressionar(tela, "cmd_SalvarApontamento");
  EXPECT_EQ(quantos(norte), 1);
}

TEST_P(GrupoEmpresas, ExcluiSoAParticipacaoSelecionadaNaListaVisivel) {
  // Writes the link directly, after the form has loaded, so the member list shows it once its
  // group is clicked.
  const auto membro = [&](qint64 grupo, qint64 emp) {
    return db().inserir("GRUPOS_EMPRESAS_EMPRESAS", "ID_GRUPO_EMPRESA", {{"ID_GRUPO", grupo}, {"ID_EMPRESA", emp}});
  };
  // This is the key of the link row, which is what identifies a line in the member list, not the
  // company key.
  const qint64 sulAcme = membro(sul, acme);
  membro(sul, beta);
  membro(norte, beta);

  // Empty selections say so; the members' list is locked, and deaf to
  // clicks, until a group is chosen.
  clicarForaDasLinhas(grupos);
  clicarForaDasLinhas(membros);
  EXPECT_EQ(prompts.textos(), (QStringList{"Nada para Selecionar."}));
  prompts.limpar();
  escolherGrupo(sul);
  clicarForaDasLinhas(membros);
  // The two lists' messages differ in the case of one letter, which tells here that the members'
  // list answered and not the groups'.
  EXPECT_EQ(prompts.textos(), (QStringList{"Nada para selecionar."}));
  prompts.limpar();

  escolherGrupo(sul);
  EXPECT_EQ(coluna(membros, 3), (QStringList{"Acme Ltda", "Beta d'Oeste SA"}));
  selecionar(membros, sulAcme);
  // Another group clicked: its member list has no selection, so nothing is deleted.
  escolherGrupo(norte);
  pressionar(tela, "cmd_exlcuir_EmpresaGrupo");
  EXPECT_TRUE(prompts.exibidos().empty());

  escolherGrupo(sul);
  selecionar(membros, sulAcme);
  // The answer is set before the press because the question is asked while the press is being
  // handled.
  prompts.responder(Resposta::Nao);
  pressionar(tela, "cmd_exlcuir_EmpresaGrupo");
  EXPECT_EQ(prompts.textos(), QStringList{"Deseja realmente Excluir essa Empresa do Grupo Sul?"});
  EXPECT_EQ(prompts.exibidos()[0].titulo, "EXCLUINDO");
  EXPECT_EQ(quantos(sul), 2);
  prompts.responder(Resposta::Sim);
  // The row is still selected after the refusal, so a second press asks about the same link.
  pressionar(tela, "cmd_exlcuir_EmpresaGrupo");
  EXPECT_EQ(quantos(sul), 1);
  // Beta belongs to both groups and Acme to Sul alone. Sul goes from 2 links to 1, and Norte keeps
  // its own.
  EXPECT_EQ(quantos(norte), 1);
  EXPECT_EQ(coluna(membros, 3), QStringList{"Beta d'Oeste SA"});
}

ORDANIX_NOS_DOIS_MOTORES(GrupoEmpresas);

}  // namespace

}  // namespace test_grupo_empresas
