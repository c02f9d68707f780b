// The bank screen: banks searched by name or trade name, each bank's
// accounts and each account's agreements, what each frame writes, and the
// chosen rows of the lower levels cleared whenever a higher one changes.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTreeView>

#include "finance/form_bancos.h"
#include "support/tela_teste.h"

namespace test_bancos {

namespace {

using ord::Resposta;

// Two banks with a live account each, and one agreement under the first, are enough to show that a
// change at one level empties the levels below. Tests drive the real form by its widget names and
// then read the database directly, so they check both what the screen shows and what it stores.
class TelaBancos : public teste::TelaComBanco {
 protected:
  void SetUp() override {
    TelaComBanco::SetUp();
    // Leaves the form null when the base has skipped the test; TearDown copes, as resetting an
    // empty pointer does nothing.
    if (IsSkipped()) return;
    agil = banco("901", "Banco Ágil do Sul S.A.", "Ágil");
    // Has no trade name, for the search that must not match a null, and an apostrophe in its name,
    // for the search that drops it.
    oeste = banco("902", "Cooperativa Quíron d'Oeste", QVariant());
    contaAgil = conta(agil, "0001", "5", "12345", "6", "Movimento");
    // Belongs to the same bank as contaAgil but is already deleted, so a list that forgot the
    // filter would show two accounts.
    db().inserir("BANCOS_CONTAS", "ID_BANCO_CONTA", {{"ID_BANCO", agil}, {"Conta", "999"}, {"EXCLUIDO", 1}});
    contaOeste = conta(oeste, "0200", "1", "777", "0", "Cobrança");
    convenioAgil = db().inserir("BANCOS_CONTAS_CONVENIOS", "ID_BANCO_CONTA_CONVENIO",
                                {{"ID_BANCO", agil}, {"ID_BANCO_CONTA", contaAgil}, {"ConvenioNumero", "C-1"}});
    // Created after the inserts because the bank list is filled on loading, and the tests click
    // these rows without searching first.
    tela = std::make_unique<Form_Bancos>();
    tela->Form_Load();
    bancos = achar<QTreeView>(tela.get(), "lstv_Bancos");
    contas = achar<QTreeView>(tela.get(), "lstv_CCorrente");
    convenios = achar<QTreeView>(tela.get(), "LstV_Convenios");
    pesquisa = achar(tela.get(), "txt_Pesquisa");
  }
  void TearDown() override {
    // As a member, the form would otherwise outlive the base TearDown and be destroyed after the
    // database support was taken down.
    tela.reset();
    TelaComBanco::TearDown();
  }

  qint64 banco(const QString& cod, const QString& nome, const QVariant& fantasia) {
    return db().inserir("BANCOS", "ID_BANCO", {{"COD", cod}, {"BANCO", nome}, {"FANTASIA", fantasia}});
  }
  qint64 conta(qint64 b, const QString& ag, const QString& agDig, const QString& c, const QString& cDig,
               const QString& apelido) {
    return db().inserir("BANCOS_CONTAS", "ID_BANCO_CONTA",
                        {{"ID_BANCO", b}, {"Agencia", ag}, {"Agencia_Digito", agDig}, {"Conta", c},
                         {"Conta_Digito", cDig}, {"Apelido_Conta", apelido}});
  }
  // A click on the row of that key, as the list's own click runs it.
  void clicarEm(QTreeView* lista, qint64 id) {
    selecionar(lista, id);
    componenteDe(lista).listaClick();
  }
  // A list other than the first two is taken as the agreements, so a new list on the screen needs
  // its own line here.
  ord::ControleCadastro& componenteDe(QTreeView* lista) {
    if (lista == bancos) return tela->bancos();
    if (lista == contas) return tela->contas();
    return tela->convenios();
  }
  void buscar(const QString& texto) {
    // Setting the text is the whole search: the list follows the box, with no button to press.
    pesquisa->setText(texto);
  }
  ord::Linha linha(const char* tabela, const char* chave, qint64 id) {
    // Table and key names are placed into the SQL text, so they must be literals from the tests;
    // the id is bound. There is no filter on EXCLUIDO, which lets a test read a row after its
    // deletion. The row must exist.
    return *db().primeira(QStringLiteral("SELECT * FROM %1 WHERE %2 = ?").arg(tabela, chave), {id});
  }
  qint64 maior(const char* tabela, const char* chave) {
    // Finds the row a save has just inserted, relying on new keys being higher than the old ones.
    // An empty table gives 0.
    return db().escalar(QStringLiteral("SELECT MAX(%1) FROM %2").arg(chave, tabela)).toLongLong();
  }

  std::unique_ptr<Form_Bancos> tela;
  QTreeView* bancos = nullptr;
  QTreeView* contas = nullptr;
  QTreeView* convenios = nullptr;
  QLineEdit* pesquisa = nullptr;
  qint64 agil = 0, oeste = 0, contaAgil = 0, contaOeste = 0, convenioAgil = 0;
};

TEST_P(TelaBancos, PesquisaPorRazaoOuFantasiaSemCaixaNemAcento) {
  // The reference banks come with the database, ordered by number.
  EXPECT_GE(linhasDe(bancos), 240);
  EXPECT_EQ(textoCelula(bancos, 0, 1), "001");

  // naCaixa is what the box must hold after the search, which differs from texto when a character
  // is dropped.
  struct Caso {
    const char* nome;
    bool fantasia;
    QString texto;
    QList<qint64> esperados;
    QString naCaixa;
  };
  // In the second case "quir'on d'" loses both apostrophes and becomes "quiron d", which matches
  // "Quíron d" just before the apostrophe in the stored name. In the last, "quiron" is in the
  // bank's name, but its trade name is null, so the search by trade name finds nothing.
  const Caso casos[] = {
      {"meio da razão social, sem acento nem caixa", false, "AGIL DO SUL", {agil}, "AGIL DO SUL"},
      {"apóstrofo digitado sai da caixa", false, "quir'on d'", {oeste}, "quiron d"},
      {"por fantasia", true, "ágil", {agil}, "ágil"},
      {"fantasia vazia nunca casa", true, "quiron", {}, "quiron"},
  };
  for (const Caso& c : casos) {
    // The column is chosen before the text is typed, so the search that follows already uses it.
    achar<QRadioButton>(tela.get(), c.fantasia ? "opt_Fantasia" : "opt_RazaoSocial")->click();
    buscar(c.texto);
    EXPECT_EQ(ids(bancos), c.esperados) << c.nome;
    EXPECT_EQ(pesquisa->text(), c.naCaixa) << c.nome;
  }
}

TEST_P(TelaBancos, CadaNivelMostraOsFilhosDoEscolhidoEEsqueceOsDeBaixo) {
  // Before a bank is chosen the accounts list is not just empty but disabled.
  EXPECT_EQ(linhasDe(contas), 0);
  EXPECT_FALSE(contas->isEnabled());
  clicarEm(bancos, agil);
  EXPECT_EQ(ids(contas), QList<qint64>({contaAgil}));  // the deleted account is not listed
  EXPECT_EQ(textoCelula(contas, 0, 4), "12345");
  clicarEm(contas, contaAgil);
  EXPECT_EQ(ids(convenios), QList<qint64>({convenioAgil}));
  EXPECT_EQ(tela->contaEscolhida(), contaAgil);

  // Another bank: its accounts, and no agreement list nor account chosen.
  clicarEm(bancos, oeste);
  EXPECT_EQ(ids(contas), QList<qint64>({contaOeste}));
  EXPECT_EQ(linhasDe(convenios), 0);
  // Zero stands for nothing chosen. Keeping the old account here would let an agreement be added
  // to an account of another bank.
  EXPECT_EQ(tela->contaEscolhida(), 0);
  prompts.limpar();
  clicar(tela.get(), "cmd_Add_Convenio");
  // Stops the test when there is no prompt, because the next lines read the first one.
  ASSERT_EQ(prompts.exibidos().size(), 1u);
  EXPECT_EQ(prompts.exibidos()[0].texto, "Selecione uma Conta para Adicionar o Convênio.");
  EXPECT_EQ(prompts.exibidos()[0].titulo, "ERRO.");
  // isHidden() tells the state of the frame itself; isVisible() would also be false whenever the
  // window around it is not on screen.
  EXPECT_TRUE(achar<QWidget>(tela.get(), "Frame_Convenio")->isHidden());

  // The bank level's "ADICIONAR" chooses no bank: no account can be added
  // under the one clicked before.
  clicar(tela.get(), "cmd_Add_Banco");
  EXPECT_FALSE(achar<QWidget>(tela.get(), "Frame_Banco")->isHidden());
  // While the frame is open the lists and the add and delete buttons are locked, so the choice
  // cannot change under a record being edited.
  for (const char* travado : {"lstv_Bancos", "lstv_CCorrente", "LstV_Convenios", "cmd_Add_Banco",
                              "cmd_Excluir_Banco", "cmd_Add_CCorrente", "cmd_Excluir_CCorrente",
                              "cmd_Add_Convenio", "cmd_Excluir_Convenio"}) {
    EXPECT_FALSE(achar<QWidget>(tela.get(), travado)->isEnabled()) << travado;
  }
  clicar(tela.get(), "cmd_Fechar_Banco");
  EXPECT_TRUE(bancos->isEnabled());
  // Closing without saving does not bring back the bank clicked before, so its accounts are gone
  // as well.
  EXPECT_EQ(tela->bancoEscolhido(), 0);
  EXPECT_EQ(linhasDe(contas), 0);
  prompts.limpar();
  clicar(tela.get(), "cmd_Add_CCorrente");
  EXPECT_EQ(prompts.textos(), QStringList({"Selecione um Banco para Adicionar a Conta."}));

  // A click that selects nothing says so and chooses nothing.
  clicarEm(bancos, agil);
  // Calls the click handler directly with no row selected, since clicarEm would select one. The
  // bank chosen just before must be dropped, not kept.
  bancos->clearSelection();
  prompts.limpar();
  tela->bancos().listaClick();
  EXPECT_EQ(prompts.textos(), QStringList({"Nada para selecionar."}));
  EXPECT_EQ(tela->bancoEscolhido(), 0);
}

TEST_P(TelaBancos, BancoSemNumeroGravaZeroENomeEObrigatorio) {
  clicar(tela.get(), "cmd_Add_Banco");
  achar(tela.get(), "txt_Fantasia")->setText("Sem nome");
  prompts.limpar();
  clicar(tela.get(), "cmd_Salvar_Banco");
  // The refusal leaves the frame open with what was typed: the trade name is not entered again,
  // yet it is stored by the second save.
  EXPECT_EQ(prompts.textos(), QStringList({"Adicione um nome para o Banco."}));
  EXPECT_FALSE(achar<QWidget>(tela.get(), "Frame_Banco")->isHidden());
  // Read before the valid save, so that a higher key afterwards proves a new row was inserted and
  // not an old one changed.
  const qint64 antes = maior("BANCOS", "ID_BANCO");

  achar(tela.get(), "txt_Razao_Social")->setText("Banco Novo de Teste");
  clicar(tela.get(), "cmd_Salvar_Banco");
  const qint64 novo = maior("BANCOS", "ID_BANCO");
  ASSERT_GT(novo, antes);
  const ord::Linha l = linha("BANCOS", "ID_BANCO", novo);
  // The number was left blank and is stored as 0, not as null. The date and the user below were
  // not typed either; the save stamps them.
  EXPECT_EQ(l.texto("COD"), "0");
  EXPECT_EQ(l.texto("FANTASIA"), "Sem nome");
  EXPECT_EQ(l.data("DATA_CADASTRO"), QDate(2024, 3, 5));
  EXPECT_EQ(l.texto("USUARIO_ULT_ALT"), "ana");
  EXPECT_TRUE(achar<QWidget>(tela.get(), "Frame_Banco")->isHidden());

  // Listed first by its number 0, and reopened with it.
  EXPECT_EQ(textoCelula(bancos, 0, 1), "0");
  clicarEm(bancos, novo);
  duploClique(bancos);
  EXPECT_EQ(achar(tela.get(), "txt_Numero_Banco")->text(), "0");
  EXPECT_EQ(achar(tela.get(), "txt_Razao_Social")->text(), "Banco Novo de Teste");
}

TEST_P(TelaBancos, ContaEConvenioVaziosGravamNulosEOConvenioTomaOBancoDaConta) {
  clicarEm(bancos, agil);
  clicar(tela.get(), "cmd_Add_CCorrente");
  // Saved with nothing filled in: unlike the bank, which needs a name, an account has no required
  // field.
  clicar(tela.get(), "cmd_Salvar_CCorrente");
  const qint64 novaConta = maior("BANCOS_CONTAS", "ID_BANCO_CONTA");
  const ord::Linha c = linha("BANCOS_CONTAS", "ID_BANCO_CONTA", novaConta);
  EXPECT_EQ(c.inteiro("ID_BANCO"), agil);
  // Blank text boxes are stored as null and not as empty strings, while the unticked box below is
  // stored as 0.
  for (const char* col : {"Agencia", "Agencia_Digito", "Conta", "Conta_Digito", "Apelido_Conta", "ContaTipo",
                          "ContaCodigoBeneficiario", "ContaCodigoEmpresa"}) {
    EXPECT_TRUE(c.nulo(col)) << col;
  }
  EXPECT_EQ(c.inteiro("ContaValidacaoAtiva"), 0);
  EXPECT_EQ(ids(contas), QList<qint64>({contaAgil, novaConta}));

  clicarEm(contas, contaAgil);
  clicar(tela.get(), "cmd_Add_Convenio");
  achar(tela.get(), "txt_ConvenioNumero")->setText("C-2");
  // Typed into the combo's edit field rather than picked, so the value need not be one of its
  // items.
  achar<QComboBox>(tela.get(), "cbo_ConvenioPadraoCNAB")->setEditText("444");
  // The apostrophe must survive here, unlike in the search box, and come back unchanged when the
  // record is reopened.
  achar(tela.get(), "txt_ConvenioAPI_Secret")->setText("s3cr3t'x");
  achar<QCheckBox>(tela.get(), "chk_ConvenioUtilizaVan")->setChecked(true);
  clicar(tela.get(), "cmd_Salvar_Convenio");
  const qint64 novo = maior("BANCOS_CONTAS_CONVENIOS", "ID_BANCO_CONTA_CONVENIO");
  const ord::Linha v = linha("BANCOS_CONTAS_CONVENIOS", "ID_BANCO_CONTA_CONVENIO", novo);
  EXPECT_EQ(v.inteiro("ID_BANCO_CONTA"), contaAgil);
  // The bank is not entered in the agreement's frame; it follows from the chosen account, so the
  // two links cannot disagree.
  EXPECT_EQ(v.inteiro("ID_BANCO"), agil);
  EXPECT_EQ(v.texto("ConvenioPadraoCNAB"), "444");
  EXPECT_EQ(v.inteiro("ConvenioUtilizaVan"), 1);
  EXPECT_EQ(v.inteiro("ConvenioNossoNumeroBanco"), 0);
  EXPECT_TRUE(v.nulo("ConvenioDescricao"));

  // Reopened as stored, the credentials in plain text; an edit keeps the
  // agreement under its account and bank.
  clicarEm(convenios, novo);
  duploClique(convenios);
  EXPECT_EQ(achar(tela.get(), "txt_ConvenioAPI_Secret")->text(), "s3cr3t'x");
  EXPECT_TRUE(achar<QCheckBox>(tela.get(), "chk_ConvenioUtilizaVan")->isChecked());
  achar(tela.get(), "txt_ConvenioDescricao")->setText("Cobrança simples");
  clicar(tela.get(), "cmd_Salvar_Convenio");
  // Read again by the same key, which shows that the second save updated this row. Both links are
  // checked because an update could have blanked them.
  const ord::Linha e = linha("BANCOS_CONTAS_CONVENIOS", "ID_BANCO_CONTA_CONVENIO", novo);
  EXPECT_EQ(e.texto("ConvenioDescricao"), "Cobrança simples");
  EXPECT_EQ(e.inteiro("ID_BANCO_CONTA"), contaAgil);
  EXPECT_EQ(e.inteiro("ID_BANCO"), agil);
}

TEST_P(TelaBancos, ExcluirMarcaALinhaDaListaEEsvaziaOsNiveisDeBaixo) {
  clicarEm(bancos, agil);
  clicarEm(contas, contaAgil);

  // No agreement selected: nothing asked, nothing written.
  prompts.limpar();
  clicar(tela.get(), "cmd_Excluir_Convenio");
  EXPECT_TRUE(prompts.exibidos().empty());

  // Deleting the account: asked, marked with its stamps, agreements emptied.
  prompts.responder(Resposta::Sim);
  clicar(tela.get(), "cmd_Excluir_CCorrente");
  ASSERT_EQ(prompts.exibidos().size(), 1u);
  EXPECT_EQ(prompts.exibidos()[0].texto, "Deseja realmente Excluir essa Conta?");
  EXPECT_EQ(prompts.exibidos()[0].titulo, "EXCLUINDO");
  // "No" is the default button, so pressing Enter by habit deletes nothing.
  EXPECT_EQ(prompts.exibidos()[0].padrao, Resposta::Nao);
  EXPECT_EQ(linha("BANCOS_CONTAS", "ID_BANCO_CONTA", contaAgil).inteiro("EXCLUIDO"), 1);
  // The bank's other account was deleted from the start, so the list is now empty. Deletion only
  // marks the row, which is why it can still be read above.
  EXPECT_EQ(linhasDe(contas), 0);
  EXPECT_EQ(linhasDe(convenios), 0);
  EXPECT_EQ(tela->contaEscolhida(), 0);
  // Its agreement is left as it was.
  EXPECT_EQ(linha("BANCOS_CONTAS_CONVENIOS", "ID_BANCO_CONTA_CONVENIO", convenioAgil).inteiro("EXCLUIDO"), 0);

  // Deleting the bank: "No" keeps it; "Yes" marks it and empties the levels below.
  selecionar(bancos, agil);
  prompts.responder(Resposta::Nao);
  clicar(tela.get(), "cmd_Excluir_Banco");
  // The bank also survived the deletion of its account: a deletion marks its own row and goes
  // neither up nor down the levels.
  EXPECT_EQ(linha("BANCOS", "ID_BANCO", agil).inteiro("EXCLUIDO"), 0);
  clicarEm(bancos, oeste);
  prompts.responder(Resposta::Sim);
  clicar(tela.get(), "cmd_Excluir_Banco");
  const ord::Linha b = linha("BANCOS", "ID_BANCO", oeste);
  EXPECT_EQ(b.inteiro("EXCLUIDO"), 1);
  EXPECT_EQ(b.texto("USUARIO_ULT_ALT"), "ana");
  // The row is still in the table with its mark and the user's stamp, but the list leaves it out.
  EXPECT_FALSE(ids(bancos).contains(oeste));
  EXPECT_EQ(linhasDe(contas), 0);
  EXPECT_EQ(tela->bancoEscolhido(), 0);
}

// Needed for the TEST_P bodies above to run; a new fixture in this file would need its own line.
ORDANIX_NOS_DOIS_MOTORES(TelaBancos);

}  // namespace

}  // namespace test_bancos
