// The account map screen: participants searched, each participant's rows of
// every company, the edit frame with its option pairs and the account search
// limited to the chosen company, the delete of the row in view.
#include <QComboBox>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTreeView>

#include "finance/apoio_financeiro.h"
#include "finance/form_mapa_ccontabil.h"
#include "finance/mdl_funcoes_financeiro.h"
#include "lookups/form_planocontas_pesquisa.h"
#include "lookups/pesquisa.h"
#include "foundation/mdl_globais.h"
#include "support/pdf_relatorio.h"
#include "support/fabrica.h"
#include "support/tela_teste.h"

namespace test_mapa_ccontabil {

namespace {

namespace F = MDL_FUNCOES_FINANCEIRO;
namespace P = ord::Pesquisa;
using ord::Icone;
using ord::Resposta;

// Drives the account map form through its widgets against a real database and checks both what the
// screen shows and what PLANO_DE_CONTAS_MAPA stores. SetUp writes companies, participants and
// accounts, then opens the form and keeps pointers to its widgets. A test usually goes from the
// search box to a participant, then to a map row or a button, and ends by reading the captured
// prompts and the table. Prompts pile up in one shared list, so a test clears it before counting
// the next message.
class MapaContas : public teste::TelaComBanco {
 protected:
  void SetUp() override {
    TelaComBanco::SetUp();
    // A skip raised in the base SetUp only leaves that function. Without this return the fixture
    // would go on to insert rows and open the form in a test already marked as skipped.
    if (IsSkipped()) return;
    matriz = teste::criarEmpresa("Matriz Industrial SA", "Matriz", "SP");
    filial = teste::criarEmpresa("Filial Comercial Ltda", "Filial", "MG");
    // The names are picked for the search. Ágil and Aguiar share the beginning "ag" once accents
    // are ignored, and Beta d'Oeste holds the apostrophe that the search box refuses.
    agil = participante("Ágil Comércio de Peças", "AGIL", "11222333000181");
    beta = participante("Beta d'Oeste Ltda", "Beta", "22333444000155");
    participante("Aguiar & Filhos", "Aguiar", "33444555000190");
    const qint64 morto = participante("Alfa Encerrada", "Alfa", "44555666000100");
    // The row stays in the table and only carries the mark, so the search has to filter it out by
    // itself.
    db().executar("UPDATE ENTIDADE SET EXCLUIDO = 1 WHERE ID_ENTIDADE = ?", {morto});
    // Two accounts belong to the first company and one to the second, so an account listed under
    // the wrong company would show at once.
    caixa = conta(matriz, "1.1.01", "Caixa Geral");
    clientes = conta(matriz, "1.1.02", "Clientes a Receber");
    contaFilial = conta(filial, "2.1.01", "Fornecedores");
    tela = std::make_unique<Form_Mapa_CContabil>();
    tela->Form_Load();
    tela->show();
    // These pointers are borrowed: the widgets belong to the form and are gone once TearDown
    // resets tela.
    entidades = achar<QTreeView>(tela.get(), "lstv_Entidades");
    mapa = achar<QTreeView>(tela.get(), "LstV_Mapa");
    quadro = achar<QGroupBox>(tela.get(), "Frm_Add_Item_Mapa");
    pesquisa = achar(tela.get(), "txt_Entidade_Pesquisa");
    cboEmpresa = achar<QComboBox>(tela.get(), "cbo_Empresa");
    caixaConta = achar(tela.get(), "cbo_Conta_Contabil");
  }
  void TearDown() override {
    // The form goes first, while the database of the base fixture is still there. The search
    // dialogs are not owned by tela and have to be discarded separately, before the base closes
    // down.
    tela.reset();
    P::descartarDialogos();
    TelaComBanco::TearDown();
  }

  // The CNPJ is stored as its 14 bare digits; the punctuation that the tests expect is added by
  // the screen. Returns the new key.
  qint64 participante(const QString& razao, const QString& fantasia, const QString& cnpj) {
    return db().inserir("ENTIDADE", "ID_ENTIDADE", {{"RazaoSocial", razao}, {"Fantasia", fantasia}, {"CNPJ", cnpj}});
  }
  // An account belongs to one company, and the edit frame shows it as description, slash, code.
  qint64 conta(qint64 empresa, const QString& codigo, const QString& descricao) {
    return db().inserir("PLANO_DE_CONTAS", "ID_PLANO_DE_CONTA",
                        {{"ID_EMPRESA", empresa}, {"Conta_Contabil", codigo}, {"DESCRICAO", descricao}});
  }
  QRadioButton* opcao(const char* nome) { return achar<QRadioButton>(tela.get(), nome); }
  // The options selected, in the order of the flag columns.
  QStringList marcadas() {
    QStringList r;
    for (const char* o : {"Opt_Cliente", "Opt_Fornecedor", "Opt_Provisao", "Opt_Baixa", "Opt_Credito", "Opt_Debito",
                          "Opt_Desconto", "Opt_Acrescimo"}) {
      // Dropping the four characters of "Opt_" turns Opt_Baixa into Baixa. The list follows the
      // fixed order of the loop, so comparisons do not depend on which option was clicked first.
      if (opcao(o)->isChecked()) r << QString::fromLatin1(o).mid(4);
    }
    return r;
  }
  QStringList razoesListadas() {
    QStringList r;
    // Column 1 holds the legal name; the rows are read in the order in which the list shows them.
    for (int i = 0; i < entidades->model()->rowCount(); ++i) r << entidades->model()->index(i, 1).data().toString();
    return r;
  }
  void escolherParticipante(qint64 id) { clicarLinha(entidades, id); }
  void listarTodos() {
    // Clearing a box that is already empty changes no text and would start no search. Typing a
    // letter first makes sure that the clear is a real change.
    pesquisa->setText("x");
    pesquisa->clear();
  }
  void abrirLinha(qint64 id) {
    // The double click helper is given only the view, so this click is what decides which row gets
    // opened.
    clicarLinha(mapa, id);
    duploClique(mapa);
  }
  ord::Linha linha(qint64 id) {
    // Reads by key without looking at EXCLUIDO, so a deleted row can still be inspected. The
    // result is dereferenced unchecked, so the key must exist.
    return *db().primeira("SELECT * FROM PLANO_DE_CONTAS_MAPA WHERE ID_MAPA_CONTAS = ?", {id});
  }
  int vivas(qint64 entidade) {
    // Counts the live rows of the participant in all companies together, straight from the table
    // and independent of what the screen lists.
    return db()
        .escalar("SELECT COUNT(*) FROM PLANO_DE_CONTAS_MAPA WHERE ID_ENTIDADE = ? AND EXCLUIDO = 0", {entidade})
        .toInt();
  }

  qint64 matriz = 0, filial = 0, agil = 0, beta = 0, caixa = 0, clientes = 0, contaFilial = 0;
  // The only owner of the form; the raw pointers below are valid no longer than this object.
  std::unique_ptr<Form_Mapa_CContabil> tela;
  QTreeView* entidades = nullptr;
  QTreeView* mapa = nullptr;
  QGroupBox* quadro = nullptr;
  QLineEdit* pesquisa = nullptr;
  QComboBox* cboEmpresa = nullptr;
  // A line edit in spite of the cbo_ prefix of its widget. It only displays the account; the tests
  // fill it by delivering an account key, not by typing.
  QLineEdit* caixaConta = nullptr;
};

// Each change of the text runs a new search under the option then selected, and the test takes the
// box through legal name, CNPJ and trade name in turn.
TEST_P(MapaContas, PesquisaDeParticipantesPeloComecoSemCaixaNemAcento) {
  // The screen opens with nothing listed and nothing chosen.
  EXPECT_EQ(entidades->model()->rowCount(), 0);
  EXPECT_EQ(linhasDe(mapa), 0);
  EXPECT_FALSE(mapa->isEnabled());
  EXPECT_TRUE(quadro->isHidden());

  // Case and accents aside, the beginning of the legal name; deleted
  // participants and names that only contain the text are not listed.
  pesquisa->setText("ag");
  EXPECT_EQ(razoesListadas().size(), 2);
  EXPECT_TRUE(razoesListadas().contains(QStringLiteral("Ágil Comércio de Peças")));
  EXPECT_TRUE(razoesListadas().contains(QStringLiteral("Aguiar & Filhos")));
  // "al" begins only the deleted Alfa Encerrada, and it also sits inside Filial and Industrial. An
  // empty list therefore proves both rules at once.
  pesquisa->setText("al");
  EXPECT_EQ(razoesListadas(), QStringList());

  // A pasted apostrophe leaves the box; the search goes on without it.
  pesquisa->setText("'BETA D'O");
  EXPECT_EQ(pesquisa->text(), "BETA DO");
  // With the apostrophe in the middle the cleaned text "bet" must also be what is searched, so
  // Beta d'Oeste is found.
  pesquisa->setText("b'et");
  EXPECT_EQ(pesquisa->text(), "bet");
  EXPECT_EQ(razoesListadas(), QStringList{"Beta d'Oeste Ltda"});

  // Another option takes effect at the next change of the text.
  opcao("opt_cnpj")->click();
  EXPECT_EQ(razoesListadas(), QStringList{"Beta d'Oeste Ltda"});
  // The digits are compared with the stored CNPJ from its beginning: 1122 fits 11222333000181. The
  // list then shows the same number with its punctuation.
  pesquisa->setText("1122");
  ASSERT_EQ(razoesListadas(), QStringList{QStringLiteral("Ágil Comércio de Peças")});
  EXPECT_EQ(entidades->model()->index(0, 3).data().toString(), "11.222.333/0001-81");
  // The row as listed, column by column under its caption; the city stays empty.
  db().executar("UPDATE ENTIDADE SET Telefone = '(11) 3333-4444', Email_NFe = 'nfe@agil.com.br', Fantasia = NULL "
                "WHERE ID_ENTIDADE = ?",
                {agil});
  // One digit more than before is a changed text, which makes the list read the participant again
  // with the values just written. The NULL trade name must come out as an empty cell.
  pesquisa->setText("11222");
  {
    QStringList titulos, celulas;
    for (int c = 0; c < entidades->model()->columnCount(); ++c) {
      titulos << entidades->model()->headerData(c, Qt::Horizontal).toString();
      celulas << entidades->model()->index(0, c).data().toString();
    }
    EXPECT_EQ(titulos, QStringList({"Id", QStringLiteral("Razão Social"), "Fantasia", "CNPJ", "Cidade", "Telefone",
                                    "Email NFe"}));
    EXPECT_EQ(celulas, QStringList({QString::number(agil), QStringLiteral("Ágil Comércio de Peças"), "",
                                    "11.222.333/0001-81", "", "(11) 3333-4444", "nfe@agil.com.br"}));
  }
  opcao("opt_fantasia")->click();
  // The trade name Aguiar fits, while Ágil has lost its trade name above and no other one begins
  // this way.
  pesquisa->setText("agu");
  EXPECT_EQ(razoesListadas(), QStringList{"Aguiar & Filhos"});

  // An empty box lists every live participant, the companies' own included.
  listarTodos();
  // Ágil, Beta and Aguiar plus the two companies make 5.
  EXPECT_EQ(razoesListadas().size(), 5);
  EXPECT_FALSE(razoesListadas().contains("Alfa Encerrada"));
}

// Takes one new row through the refusals, the option rules and the save, then asks the account
// lookup whether the stored row is really found.
TEST_P(MapaContas, NovaLinhaComDescontoDepoisCliente) {
  listarTodos();
  // No participant chosen: nothing to add to.
  pressionar(tela, "cmd_NOVO");
  EXPECT_EQ(prompts.textos(), QStringList{"Selecione um Participante."});
  EXPECT_TRUE(quadro->isHidden());
  prompts.limpar();

  escolherParticipante(agil);
  pressionar(tela, "cmd_NOVO");
  ASSERT_FALSE(quadro->isHidden());
  EXPECT_FALSE(entidades->isEnabled());
  // A new row starts with the first option of each pair: Cliente, Provisao and Credito, with
  // neither Desconto nor Acrescimo.
  EXPECT_EQ(marcadas(), (QStringList{"Cliente", "Provisao", "Credito"}));
  EXPECT_EQ(caixaConta->text(), "");

  opcao("Opt_Desconto")->click();
  ASSERT_EQ(prompts.exibidos().size(), 1u);
  EXPECT_EQ(prompts.exibidos()[0].texto,
            QStringLiteral("As Contas Contábeis de Desconto e Acréscimo independem de Cliente e Fornecedor e serão "
                           "usadas para ambos "));
  EXPECT_EQ(prompts.exibidos()[0].titulo, " ");
  EXPECT_EQ(prompts.exibidos()[0].icone, Icone::Informacao);
  // Choosing Desconto clears Cliente and moves Provisao to Baixa, but leaves the Credito side
  // alone.
  EXPECT_EQ(marcadas(), (QStringList{"Baixa", "Credito", "Desconto"}));
  opcao("Opt_Cliente")->click();
  // Cliente can be selected again without losing Desconto, so one row can serve both purposes.
  EXPECT_EQ(marcadas(), (QStringList{"Cliente", "Baixa", "Credito", "Desconto"}));
  prompts.limpar();

  // The account search needs the company whose accounts it lists.
  pressionar(tela, "cmd_Carregar_List_PlanoContas");
  ASSERT_EQ(prompts.exibidos().size(), 1u);
  EXPECT_EQ(prompts.exibidos()[0].texto, "Selecione uma empresa!");
  EXPECT_EQ(prompts.exibidos()[0].titulo, "ERRO.");
  EXPECT_EQ(prompts.exibidos()[0].icone, Icone::Critico);
  EXPECT_FALSE(P::dialogoPlanoContas()->isVisible());
  prompts.limpar();
  // Nor is a row saved without them: no title would ever find it.
  pressionar(tela, "cmd_CONFIRMAR");
  EXPECT_EQ(prompts.textos(), QStringList{"Selecione uma empresa!"});
  // The company is checked before the account. With a company chosen, the same button now
  // complains about the missing account instead.
  escolher(cboEmpresa, "Matriz Industrial SA");
  prompts.limpar();
  pressionar(tela, "cmd_CONFIRMAR");
  EXPECT_EQ(prompts.textos(), QStringList{"Selecione uma Conta Contábil!"});
  // Both refused confirms must have left the table untouched.
  EXPECT_EQ(vivas(agil), 0);
  prompts.limpar();

  pressionar(tela, "cmd_Carregar_List_PlanoContas");
  EXPECT_TRUE(P::dialogoPlanoContas()->isVisible());
  EXPECT_EQ(P::dialogoPlanoContas()->empresaEmVigor(), matriz);
  // Stands in for picking an account in the dialog: the key goes to the caller of the search, and
  // true means that it was taken.
  EXPECT_TRUE(P::entregar(P::Dialogo::PlanoContas, MDL_GLOBAIS::FORM_CHAMADOR_PESQUISA_PLANO_CONTA, clientes));
  EXPECT_EQ(caixaConta->text(), "Clientes a Receber / 1.1.02");

  pressionar(tela, "cmd_CONFIRMAR");
  ASSERT_EQ(prompts.exibidos().size(), 1u);
  EXPECT_EQ(prompts.exibidos()[0].texto, "Salvo com Exito");
  EXPECT_EQ(prompts.exibidos()[0].titulo, "");
  const QList<qint64> listadas = ids(mapa);
  // Has to stop the test on failure, because the first key is read right below.
  ASSERT_EQ(listadas.size(), 1);
  const ord::Linha l = linha(listadas[0]);
  EXPECT_EQ(l.inteiro("ID_EMPRESA"), matriz);
  EXPECT_EQ(l.inteiro("ID_ENTIDADE"), agil);
  EXPECT_EQ(l.inteiro("ID_PLANO_DE_CONTA"), clientes);
  // Lists all eight flags, the false ones too, so a flag set by mistake is caught. The option
  // Acrescimo is stored in the column Acrescimento.
  const std::pair<const char*, bool> esperadas[] = {{"Cliente", true},  {"Fornecedor", false}, {"Provisao", false},
                                                    {"Baixa", true},    {"Credito", true},     {"Debito", false},
                                                    {"Desconto", true}, {"Acrescimento", false}};
  for (const auto& [coluna, valor] : esperadas) EXPECT_EQ(l.logico(coluna), valor) << coluna;
  // A fixed date, so the stamp cannot come from the clock of the machine.
  EXPECT_EQ(l.data("DATA_CADASTRO"), QDate(2024, 3, 5));
  EXPECT_EQ(l.texto("USUARIO_CADASTRO"), "ana");
  // The row serves the customer's settlement and every discount.
  EXPECT_EQ(F::RETORNA_CONTA_CONTABIL(matriz, agil, F::CONTA_CLIENTE_BAIXA_CREDITO), clientes);
  EXPECT_EQ(F::RETORNA_CONTA_CONTABIL(matriz, agil, F::CONTA_DESCONTO_CREDITO), clientes);

  // The frame stays open for the next row: defaults again, the company kept.
  EXPECT_FALSE(quadro->isHidden());
  EXPECT_FALSE(entidades->isEnabled());
  EXPECT_EQ(marcadas(), (QStringList{"Cliente", "Provisao", "Credito"}));
  EXPECT_EQ(caixaConta->text(), "");
  EXPECT_EQ(cboEmpresa->currentText(), "Matriz Industrial SA");
  // Closing the frame is what unlocks the participant list again; saving alone leaves it locked.
  pressionar(tela, "cmd_FECHAR");
  EXPECT_TRUE(quadro->isHidden());
  EXPECT_TRUE(entidades->isEnabled());
}

TEST_P(MapaContas, EdicaoEDuasConfirmacoesDaoDuasLinhas) {
  // Two rows of the same participant in different companies, with opposite options, so each column
  // of the list has two values to tell apart. The row given to Beta must not appear.
  const qint64 deb = teste::linhaMapa(matriz, agil, caixa, "Fornecedor Provisao Debito");
  const qint64 outra = teste::linhaMapa(filial, agil, contaFilial, "Cliente Baixa Credito");
  teste::linhaMapa(matriz, beta, caixa, "Cliente Provisao Credito");
  listarTodos();
  escolherParticipante(agil);

  // Every company's rows of the participant, in the order they were added.
  EXPECT_EQ(ids(mapa), (QList<qint64>{deb, outra}));
  EXPECT_EQ(coluna(mapa, 2), (QStringList{"Matriz Industrial SA", "Filial Comercial Ltda"}));
  EXPECT_EQ(coluna(mapa, 6), (QStringList{"Caixa Geral", "Fornecedores"}));
  EXPECT_EQ(coluna(mapa, 7), (QStringList{"Fornecedor", "Cliente"}));
  EXPECT_EQ(coluna(mapa, 8), (QStringList{"Provisão", "Baixa"}));
  EXPECT_EQ(coluna(mapa, 9), (QStringList{"Dédito", "Crédito"}));

  abrirLinha(deb);
  ASSERT_FALSE(quadro->isHidden());
  EXPECT_EQ(cboEmpresa->currentText(), "Matriz Industrial SA");
  EXPECT_EQ(caixaConta->text(), "Caixa Geral / 1.1.01");
  // Opening a row has to replace the defaults of a new row by the stored flags; here all three
  // pairs differ from them.
  EXPECT_EQ(marcadas(), (QStringList{"Fornecedor", "Provisao", "Debito"}));

  // The two options of a pair exclude each other, so this click must also clear Debito, which the
  // stored row confirms below.
  opcao("Opt_Credito")->click();
  pressionar(tela, "cmd_CONFIRMAR");
  EXPECT_EQ(prompts.textos(), QStringList{"Salvo com Exito"});
  EXPECT_EQ(linha(deb).inteiro("ID_EMPRESA"), matriz);
  EXPECT_TRUE(linha(deb).logico("Credito"));
  EXPECT_FALSE(linha(deb).logico("Debito"));
  EXPECT_EQ(linha(deb).texto("USUARIO_ULT_ALT"), "ana");

  // The edit is over: the next confirm adds a row (the frame kept its company).
  tela->RECEBE_ID_PESQUISA_PLANO_CONTAS_LANCAMENTO(caixa);
  // The account was handed straight to the form just before, without the dialog. Saving empties
  // the account box, and a confirm without an account is refused.
  pressionar(tela, "cmd_CONFIRMAR");
  // The two rows from the start plus the new one make 3; had the second confirm updated the edited
  // row again, there would still be 2.
  EXPECT_EQ(vivas(agil), 3);
  EXPECT_EQ(ids(mapa).size(), 3);
  // The key of the new row is not known here, so only the two old ones are compared; the new row
  // must come after them.
  EXPECT_EQ(ids(mapa).mid(0, 2), (QList<qint64>{deb, outra}));
}

// The delete acts on the row selected in the list now in view, asks first, and only marks the row.
TEST_P(MapaContas, ExcluiALinhaSelecionadaNaListaVisivel) {
  const qint64 a1 = teste::linhaMapa(matriz, agil, caixa, "Cliente Provisao Credito");
  teste::linhaMapa(matriz, beta, clientes, "Cliente Provisao Credito");
  listarTodos();
  escolherParticipante(agil);
  clicarLinha(mapa, a1);
  // Another participant clicked: its list has no row selected, so the row
  // clicked before is not deleted.
  escolherParticipante(beta);
  pressionar(tela, "cmd_EXCLUIR");
  EXPECT_TRUE(prompts.exibidos().empty());
  EXPECT_EQ(vivas(agil), 1);

  escolherParticipante(agil);
  selecionar(mapa, a1);
  // The answer is set before the button is pressed, because the question is asked during the
  // press.
  prompts.responder(Resposta::Nao);
  pressionar(tela, "cmd_EXCLUIR");
  ASSERT_EQ(prompts.exibidos().size(), 1u);
  EXPECT_EQ(prompts.exibidos()[0].texto, "Deseja realmente Excluir esse Item?");
  EXPECT_EQ(prompts.exibidos()[0].titulo, "EXCLUINDO");
  // No is the preselected answer, so confirming the box without reading it deletes nothing.
  EXPECT_EQ(prompts.exibidos()[0].padrao, Resposta::Nao);
  EXPECT_EQ(vivas(agil), 1);

  selecionar(mapa, a1);
  prompts.responder(Resposta::Sim);
  pressionar(tela, "cmd_EXCLUIR");
  EXPECT_EQ(linhasDe(mapa), 0);
  // The row is still there to be read: deleting sets the mark and stamps the user.
  EXPECT_TRUE(linha(a1).logico("EXCLUIDO"));
  EXPECT_EQ(linha(a1).texto("USUARIO_ULT_ALT"), "ana");
  // A deleted row no longer supplies an account; the lookup answers 0 when no live row fits.
  EXPECT_EQ(F::RETORNA_CONTA_CONTABIL(matriz, agil, F::CONTA_CLIENTE_PROVISAO_CREDITO), 0);
  EXPECT_EQ(vivas(beta), 1);
}

// The print runs the map's report for real: every company's rows, live ones only.
TEST_P(MapaContas, ImprimeOMapaInteiro) {
  QTemporaryDir pasta;
  // Writes to the table directly, since the form offers no way to create a row already marked as
  // deleted.
  const auto linhaMapa = [&](qint64 empresa, qint64 quem, qint64 conta, bool excluida) {
    db().inserir("PLANO_DE_CONTAS_MAPA", "ID_MAPA_CONTAS",
                 {{"ID_EMPRESA", empresa}, {"ID_ENTIDADE", quem}, {"ID_PLANO_DE_CONTA", conta}, {"Cliente", 1},
                  {"Provisao", 1}, {"EXCLUIDO", excluida ? 1 : 0}});
  };
  linhaMapa(matriz, agil, caixa, false);
  linhaMapa(filial, beta, contaFilial, false);
  // The only row that uses the account Clientes a Receber, so that name missing from the report
  // proves that deleted rows are left out.
  linhaMapa(matriz, beta, clientes, true);
  MDL_GLOBAIS::CAMINHO_RELATORIOS = QStringLiteral(ORDANIX_RELATORIOS_FONTE);
  pressionar(tela, "cmd_IMPRIMIR");
  // Any prompt here means that the report did not open; its text is added to the failure message.
  EXPECT_TRUE(prompts.exibidos().empty()) << prompts.textos().join('\n').toStdString();
  const QString t = teste::textoDaPreviaAberta(prompts, pasta.filePath(QStringLiteral("mapa.pdf")));
  SCOPED_TRACE(t.toStdString());
  EXPECT_TRUE(t.contains(QStringLiteral("Mapa de Contas Contábeis - Participantes")));
  // [\s\S]* also crosses line breaks, so company, participant and account need only follow each
  // other in this order. The code and its description must stand next to each other.
  EXPECT_TRUE(t.contains(QRegularExpression(QStringLiteral(R"(Matriz Industrial SA[\s\S]*Ágil Comércio de Peças[\s\S]*1\.1\.01\s+Caixa Geral)"))));
  EXPECT_TRUE(t.contains(QRegularExpression(QStringLiteral(R"(Filial Comercial Ltda[\s\S]*Beta d'Oeste Ltda[\s\S]*2\.1\.01\s+Fornecedores)"))));
  EXPECT_FALSE(t.contains(QStringLiteral("Clientes a Receber")));
}

// A TEST_P body runs only once its suite is instantiated; this does it for both database engines.
ORDANIX_NOS_DOIS_MOTORES(MapaContas);

}  // namespace

}  // namespace test_mapa_ccontabil
