// The follow-up agenda driven as the user drives it: the list with its three
// filters, the frame filled from a quote, the search or by hand, the dates it
// takes or refuses, edits that keep what was not chosen, a failed save, and
// the jump to the quote screen.
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QTextCursor>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeView>

#include "lookups/pesquisa.h"
#include "platform/telas.h"
#include "sales/apoio_vendas.h"
#include "sales/form_followup.h"
#include "sales/form_followup_agenda.h"
#include "sales/mdl_orcamento_operacoes.h"

namespace test_form_followup {

namespace {

using ord::Icone;

// Each test starts from the same six follow-ups, four of them listable, written straight to the
// database before the screen is built, so the list already shows them when it first loads. Tests
// then act through widgets found by name: a pick, a typed text or a button press goes to the
// screen, and the outcome is read back from the list, the recorded prompts and the stored row. The
// screen is shared through tela, and lista points into it, so neither may be used once TearDown
// has destroyed the screen.
class FormFollowUp : public teste::ComVendas {
 protected:
  // The rows must exist before Form_FollowUp is constructed, because the tests read the list
  // without reloading it. Reloading is needed only for rows a test inserts later.
  void SetUp() override {
    ComVendas::SetUp();
    // A skip or return in the base SetUp ends that function alone, so without this check the
    // inserts below would run on a test already marked as skipped.
    if (IsSkipped()) return;
    alfa = entidade("Alfa Ltda", 1, 0);
    beta = entidade("Beta SA", 1, 0);
    rita = entidade("Rita", 0, 1);
    rui = entidade("Rui", 0, 1);
    // Carlos has every contact field filled and is the contact of q1. Dora has just a name and no
    // quote, and q2 has no contact, so what a quote brings can be told from what the client has.
    carlos = db().inserir("ENTIDADE_CONTATO", "ID_ENTIDADE_CONTATO",
                          {{"ID_ENTIDADE", alfa}, {"Nome", "Carlos"}, {"Cargo", "Comprador"},
                           {"Departamento", "Suprimentos"}, {"Telefone", "1111"}, {"Celular", "2222"},
                           {"Radio", "33"}, {"Email", "carlos@alfa"}});
    dora = db().inserir("ENTIDADE_CONTATO", "ID_ENTIDADE_CONTATO", {{"ID_ENTIDADE", alfa}, {"Nome", "Dora"}});
    q1 = db().inserir("ORCAMENTO", "ID_ORCAMENTO",
                      {{"ID_EMPRESA", 7}, {"ID_ENTIDADE", alfa}, {"ID_ENTIDADE_CONTATO", carlos}});
    q2 = db().inserir("ORCAMENTO", "ID_ORCAMENTO", {{"ID_EMPRESA", 7}, {"ID_ENTIDADE", beta}});
    // The dates are inserted out of order on purpose for the sort check: 20 March (f2), 10 March
    // (f1), 5 March (f4) and none (f3) is the expected listing.
    f1 = followup(q1, alfa, rita, QDate(2026, 3, 10));
    f2 = followup(q2, beta, rui, QDate(2026, 3, 20));
    f3 = followup(q1, alfa, rui, QVariant());
    f4 = followup(q1, alfa, rita, QDate(2026, 3, 5));
    // These two have the latest dates of all. If the company or the deleted flag were not
    // filtered, they would come at the top of the list and break the order checks.
    followup(q1, alfa, rita, QDate(2026, 12, 1), 8);     // another company's
    followup(q1, alfa, rita, QDate(2026, 12, 2), 7, 1);  // deleted
    tela = std::make_unique<Form_FollowUp>();
    tela->show();
    lista = achar<QTreeView>(tela.get(), "ListV_AdicionarFollowUp");
  }
  void TearDown() override {
    // The screen goes first, while the database the base class set up is still there for it.
    tela.reset();
    TelaComBanco::TearDown();
  }

  qint64 entidade(const QString& razao, int cliente, int funcionario) {
    return db().inserir("ENTIDADE", "ID_ENTIDADE",
                        {{"RazaoSocial", razao}, {"Tipo_Cliente", cliente}, {"Tipo_Funcionario", funcionario}});
  }
  qint64 followup(qint64 orc, qint64 cliente, qint64 resp, const QVariant& proximo, qint64 empresa = 7,
                  int excluido = 0) {
    return db().inserir("ORCAMENTO_FOLLOWUP", "ID_ORCAMENTO_FOLLOWUP",
                        {{"ID_EMPRESA", empresa}, {"ID_ORCAMENTO", orc}, {"ID_ENTIDADE", cliente},
                         {"ID_ENTIDADE_RESP_IMEDIATO", resp}, {"DATA_PROX_CONTATO", proximo},
                         {"OBS", "ligar"}, {"EXCLUIDO", excluido}});
  }
  QLineEdit* caixa(const char* nome) { return achar<QLineEdit>(tela.get(), nome); }
  QComboBox* combo(const char* nome) { return achar<QComboBox>(tela.get(), nome); }
  // The id must belong to an existing row, since the result is dereferenced at once.
  ord::Linha linha(qint64 id) {
    return *db().primeira("SELECT * FROM ORCAMENTO_FOLLOWUP WHERE ID_ORCAMENTO_FOLLOWUP = ?", {id});
  }
  // The highest id stands for the last row inserted, whatever its company or deleted flag.
  // Compared before and after a save, it shows whether a row was added.
  qint64 ultimo() { return db().escalar("SELECT MAX(ID_ORCAMENTO_FOLLOWUP) FROM ORCAMENTO_FOLLOWUP").toLongLong(); }
  // The double-click acts on the row selected by the click, so the follow-up must be in the list
  // as currently filtered.
  void abrir(qint64 id) {
    clicarLinha(lista, id);
    duploClique(lista);
  }

  std::unique_ptr<Form_FollowUp> tela;
  QTreeView* lista = nullptr;
  qint64 alfa = 0, beta = 0, rita = 0, rui = 0, carlos = 0, dora = 0, q1 = 0, q2 = 0;
  qint64 f1 = 0, f2 = 0, f3 = 0, f4 = 0;
};

TEST_P(FormFollowUp, ListaPelaProximaDataComFiltrosSozinhosECombinados) {
  EXPECT_EQ(ids(lista), (QList<qint64>{f2, f1, f4, f3})) << "latest next contact first, undated last";
  EXPECT_EQ(textoCelula(lista, 0, 2), "Beta SA");
  EXPECT_EQ(textoCelula(lista, 0, 4), "20/03/2026");
  EXPECT_EQ(textoCelula(lista, 0, 6), "Rui");

  struct Caso {
    QString cliente, resp;
    qint64 orcamento;
    QList<qint64> esperados;
  };
  // An empty text or a zero quote means that the filter is left alone. For example, Alfa has f1,
  // f3 and f4, and Rita has f1 and f4, so Alfa with Rui leaves f3, and Alfa with Rita and q1
  // leaves f1 and f4.
  const Caso casos[] = {
      {"Alfa Ltda", "", 0, {f1, f4, f3}},
      {"", "", q2, {f2}},
      {"", "Rita", 0, {f1, f4}},
      {"Alfa Ltda", "Rui", 0, {f3}},
      {"Alfa Ltda", "Rita", q1, {f1, f4}},
  };
  QComboBox* cliente = combo("cbo_entidade_pesquisa");
  QComboBox* orcamento = combo("cbo_orcamento_pesquisa");
  QComboBox* resp = combo("cbo_resp_imediato_pesquisa");
  for (const Caso& c : casos) {
    if (!c.cliente.isEmpty()) escolher(cliente, c.cliente);
    if (!c.resp.isEmpty()) escolher(resp, c.resp);
    if (c.orcamento) escolherChave(orcamento, c.orcamento);
    EXPECT_EQ(ids(lista), c.esperados) << c.cliente.toStdString() << " / " << c.resp.toStdString() << " / "
                                       << c.orcamento;
    // The boxes are emptied after each case so that no filter carries over into the next one. The
    // four rows are f1 to f4; the other company's row and the deleted one must stay out even with
    // no filter.
    for (QComboBox* cbo : {cliente, orcamento, resp}) cbo->setEditText(QString());
    EXPECT_EQ(ids(lista).size(), 4) << "emptied boxes widen the list again";
  }

  // Emptying one of two filters keeps the other.
  escolher(cliente, "Alfa Ltda");
  escolher(resp, "Rui");
  cliente->setEditText(QString());
  // With the client emptied, Rui alone remains, and he has one follow-up with Beta (f2) and one
  // with Alfa (f3).
  EXPECT_EQ(ids(lista), (QList<qint64>{f2, f3}));
  // Text typed without a pick filters nothing.
  cliente->setEditText("Beta SA");
  // Had the typed name been taken as a filter, Beta with Rui would leave f2 alone.
  EXPECT_EQ(ids(lista), (QList<qint64>{f2, f3}));
}

TEST_P(FormFollowUp, SalvarVazioGravaZerosEADataDoSistema) {
  pressionar(tela, "cmd_add_Followup");
  // The contact date comes filled in, which is why the otherwise untouched save below stores 5
  // March 2024 and not NULL.
  EXPECT_EQ(caixa("txt_DataFollowUp")->text(), "05/03/2024");
  EXPECT_FALSE(achar<QPushButton>(tela.get(), "cmd_goto_orcameto")->isVisibleTo(tela.get()));
  pressionar(tela, "cmd_SalvarFollowUp");

  EXPECT_TRUE(prompts.exibidos().empty());
  const auto f = linha(ultimo());
  EXPECT_EQ(f.inteiro("ID_EMPRESA"), 7);
  EXPECT_EQ(f.inteiro("ID_ENTIDADE"), 0);
  EXPECT_EQ(f.inteiro("ID_ENTIDADE_RESP_IMEDIATO"), 0);
  // Checked apart from the zero above: an unpicked key is stored as 0, while the empty text,
  // status and next date below are stored as NULL.
  EXPECT_FALSE(f.nulo("ID_ENTIDADE_RESP_IMEDIATO"));
  EXPECT_EQ(f.inteiro("ID_ORCAMENTO"), 0);
  EXPECT_EQ(f.inteiro("ID_ENTIDADE_CONTATO"), 0);
  EXPECT_EQ(f.data("DATA_ULT_ALT"), QDate(2024, 3, 5));
  EXPECT_TRUE(f.nulo("OBS"));
  EXPECT_TRUE(f.nulo("STATUS_FOLLOWUP"));
  EXPECT_TRUE(f.nulo("DATA_PROX_CONTATO"));
  EXPECT_EQ(f.texto("USUARIO_CADASTRO"), "ana");
  EXPECT_EQ(f.texto("USUARIO_ULT_ALT"), "ana");
  EXPECT_FALSE(f.nulo("HORA_ULT_ALT"));
  EXPECT_EQ(f.inteiro("EXCLUIDO"), 0);
  EXPECT_FALSE(tela->followups().quadroAberto());
  // The new row has no next contact date, yet it must be listed as f3 is.
  EXPECT_TRUE(ids(lista).contains(ultimo()));
}

TEST_P(FormFollowUp, CtrlEnterQuebraALinhaDoTexto) {
  pressionar(tela, "cmd_add_Followup");
  auto* texto = achar<QPlainTextEdit>(tela.get(), "txt_FollowUp");
  texto->setFocus();
  texto->setPlainText("linha 1");
  // setPlainText leaves the cursor at the start, so without this move the line break would go in
  // front of the text.
  texto->moveCursor(QTextCursor::End);
  QKeyEvent ctrlEnter(QEvent::KeyPress, Qt::Key_Return, Qt::ControlModifier);
  QApplication::sendEvent(texto, &ctrlEnter);
  EXPECT_EQ(texto->toPlainText(), "linha 1\n");
}

TEST_P(FormFollowUp, DatasDoContatoRecusadasOuGuardadasVazias) {
  struct Caso {
    const char* contato;
    const char* proximo;
    bool grava;
    QVariant gravadoContato;
    QVariant gravadoProximo;
  };
  // The two dates follow different rules. An impossible contact date (31 February) stops the save,
  // whereas an empty contact date or an unreadable next date ("amanhã") is saved as NULL. The
  // expected values of the refused case are not read.
  const Caso casos[] = {
      {"31/02/2026", "15/03/2026", false, {}, {}},
      {"", "amanhã", true, QVariant(), QVariant()},
      {"01/03/2026", "15/03/2026", true, QDate(2026, 3, 1), QDate(2026, 3, 15)},
  };
  for (const Caso& c : casos) {
    prompts.limpar();
    const qint64 antes = ultimo();
    pressionar(tela, "cmd_add_Followup");
    caixa("txt_DataFollowUp")->setText(c.contato);
    caixa("txt_data_prox_contato")->setText(c.proximo);
    pressionar(tela, "cmd_SalvarFollowUp");
    if (!c.grava) {
      EXPECT_EQ(ultimo(), antes) << "nothing written for " << c.contato;
      ASSERT_EQ(prompts.exibidos().size(), 1u);
      EXPECT_EQ(prompts.exibidos()[0].titulo, "ERRO.");
      EXPECT_TRUE(tela->followups().quadroAberto()) << "the frame stays as typed";
      EXPECT_EQ(caixa("txt_DataFollowUp")->text(), c.contato);
      // The refused entry is still in the open frame, so it is closed before the next case presses
      // the add button.
      pressionar(tela, "cmd_FecharFollowup");
      continue;
    }
    EXPECT_TRUE(prompts.exibidos().empty());
    const auto f = linha(ultimo());
    EXPECT_EQ(f.valor("DATA_ULT_ALT").toDate(), c.gravadoContato.toDate()) << c.contato;
    // An unreadable value and NULL both turn into an invalid QDate, so comparing dates alone could
    // not tell them apart.
    EXPECT_EQ(f.nulo("DATA_ULT_ALT"), c.gravadoContato.isNull());
    EXPECT_EQ(f.valor("DATA_PROX_CONTATO").toDate(), c.gravadoProximo.toDate()) << c.proximo;
    EXPECT_EQ(f.nulo("DATA_PROX_CONTATO"), c.gravadoProximo.isNull());
  }
}

TEST_P(FormFollowUp, OrcamentoTrazClienteEContatoEEdicaoMantemOQueNaoFoiEscolhido) {
  pressionar(tela, "cmd_add_Followup");
  // One pick fills the client, the contact and the contact's details. The telephone box joins
  // telephone, mobile and radio, here "1111 / 2222 / 33".
  escolherChave(combo("cbo_orcamento"), q1);
  EXPECT_EQ(caixa("cbo_entidade")->text(), "Alfa Ltda");
  EXPECT_EQ(combo("cbo_contato")->currentText(), "Carlos");
  EXPECT_EQ(caixa("txt_telefone")->text(), "1111 / 2222 / 33");
  EXPECT_EQ(caixa("txt_CargoContato")->text(), "Comprador");
  EXPECT_EQ(caixa("txt_DepartamentoContato")->text(), "Suprimentos");
  EXPECT_EQ(caixa("txt_email")->text(), "carlos@alfa");
  achar<QPlainTextEdit>(tela.get(), "txt_FollowUp")->setPlainText("Cliente pediu prazo");
  combo("cbo_status_followup")->setEditText("Aguardando");  // typed, not picked
  escolher(combo("cbo_resp_imediato"), "Rita");
  pressionar(tela, "cmd_SalvarFollowUp");
  const qint64 novo = ultimo();
  auto f = linha(novo);
  EXPECT_EQ(f.inteiro("ID_ORCAMENTO"), q1);
  EXPECT_EQ(f.inteiro("ID_ENTIDADE"), alfa);
  EXPECT_EQ(f.inteiro("ID_ENTIDADE_CONTATO"), carlos);
  EXPECT_EQ(f.inteiro("ID_ENTIDADE_RESP_IMEDIATO"), rita);
  EXPECT_EQ(f.texto("STATUS_FOLLOWUP"), "Aguardando");
  EXPECT_EQ(f.texto("OBS"), "Cliente pediu prazo");

  // Opened again: the quote box is locked and the jump offered; emptying the
  // contact does not take it from the row.
  abrir(novo);
  ASSERT_TRUE(tela->followups().alterando());
  EXPECT_FALSE(combo("cbo_orcamento")->isEnabled());
  EXPECT_TRUE(achar<QPushButton>(tela.get(), "cmd_goto_orcameto")->isVisibleTo(tela.get()));
  EXPECT_EQ(combo("cbo_orcamento")->currentText(), QString::number(q1));
  EXPECT_EQ(combo("cbo_contato")->currentText(), "Carlos");
  EXPECT_EQ(combo("cbo_resp_imediato")->currentText(), "Rita");
  // Only the beginning is compared, the user and the date; what follows the last slash is left
  // unchecked.
  EXPECT_TRUE(caixa("txt_UsuarioAcesso")->text().startsWith("ana / 05/03/2024 / "));
  combo("cbo_contato")->setEditText(QString());
  EXPECT_TRUE(caixa("txt_telefone")->text().isEmpty());
  pressionar(tela, "cmd_SalvarFollowUp");
  // The emptied box clears the details on the screen, but the stored contact survives the save.
  EXPECT_EQ(linha(novo).inteiro("ID_ENTIDADE_CONTATO"), carlos);

  // Closed after an edit, "ADICIONAR" inserts: the row that was open stays as it was.
  abrir(novo);
  pressionar(tela, "cmd_FecharFollowup");
  EXPECT_TRUE(combo("cbo_orcamento")->isEnabled());
  pressionar(tela, "cmd_add_Followup");
  achar<QPlainTextEdit>(tela.get(), "txt_FollowUp")->setPlainText("outro contato");
  pressionar(tela, "cmd_SalvarFollowUp");
  // A higher id proves an insert. The check below proves that the earlier row was not overwritten
  // by the text typed now.
  EXPECT_GT(ultimo(), novo);
  EXPECT_EQ(linha(novo).texto("OBS"), "Cliente pediu prazo");
}

TEST_P(FormFollowUp, PesquisaTrocaOClienteEManteOOrcamento) {
  pressionar(tela, "cmd_add_Followup");
  escolherChave(combo("cbo_orcamento"), q1);
  // Hands the form a participant as if picked in the search dialog. The assertion fails if no open
  // form takes it.
  ASSERT_TRUE(ord::Pesquisa::entregar(ord::Pesquisa::Dialogo::Entidade, "Form_FollowUp", beta));
  EXPECT_EQ(caixa("cbo_entidade")->text(), "Beta SA");
  EXPECT_TRUE(combo("cbo_contato")->currentText().isEmpty());
  EXPECT_TRUE(caixa("txt_CargoContato")->text().isEmpty());
  pressionar(tela, "cmd_SalvarFollowUp");
  const auto f = linha(ultimo());
  EXPECT_EQ(f.inteiro("ID_ORCAMENTO"), q1);
  EXPECT_EQ(f.inteiro("ID_ENTIDADE"), beta);
  // Carlos belongs to Alfa, so changing the client to Beta must drop him, while the quote q1 stays
  // even though its own client is Alfa.
  EXPECT_EQ(f.inteiro("ID_ENTIDADE_CONTATO"), 0);

  // A follow-up stored without a quote opens with "0" and is saved without one.
  const qint64 semOrcamento = followup(0, alfa, 0, QDate(2026, 3, 12));
  // The row was inserted behind the screen's back, so the list must be reloaded before abrir can
  // click on it.
  tela->agenda().CARREGA_LISTVIEW_ORCAMENTOS_FOLLOWUP();
  abrir(semOrcamento);
  EXPECT_EQ(combo("cbo_orcamento")->currentText(), "0");
  pressionar(tela, "cmd_SalvarFollowUp");
  EXPECT_EQ(linha(semOrcamento).inteiro("ID_ORCAMENTO"), 0);
}

// The only follow-up of q2 is Rui's, so adding Rita to the filter leaves the list empty.
TEST_P(FormFollowUp, CliqueSemLinhaAvisaEDuploCliqueNaoAbre) {
  escolherChave(combo("cbo_orcamento_pesquisa"), q2);
  escolher(combo("cbo_resp_imediato_pesquisa"), "Rita");
  ASSERT_EQ(linhasDe(lista), 0);
  duploCliqueSemLinha(lista);
  ASSERT_EQ(prompts.exibidos().size(), 1u);
  EXPECT_EQ(prompts.exibidos()[0].texto, "Nada para selecionar.");
  EXPECT_EQ(prompts.exibidos()[0].titulo, "ERRO.");
  EXPECT_EQ(prompts.exibidos()[0].icone, Icone::Critico);
  EXPECT_FALSE(tela->followups().quadroAberto());
}

TEST_P(FormFollowUp, GravacaoRecusadaEMostradaEOQuadroFica) {
  // The trigger is created after SetUp has inserted its own follow-ups, which it would otherwise
  // refuse as well.
  recusar("ORCAMENTO_FOLLOWUP", "INSERT");
  const qint64 antes = ultimo();
  pressionar(tela, "cmd_add_Followup");
  achar<QPlainTextEdit>(tela.get(), "txt_FollowUp")->setPlainText("não se perde");
  pressionar(tela, "cmd_SalvarFollowUp");
  EXPECT_EQ(ultimo(), antes);
  ASSERT_FALSE(prompts.exibidos().empty());
  // The text raised by the trigger must reach the user. Joining the messages finds it whichever
  // prompt carries it.
  EXPECT_TRUE(prompts.textos().join("|").contains("gravação recusada no teste"));
  EXPECT_TRUE(tela->followups().quadroAberto());
  EXPECT_EQ(achar<QPlainTextEdit>(tela.get(), "txt_FollowUp")->toPlainText(), "não se perde");
}

TEST_P(FormFollowUp, IrParaOOrcamentoEntregaOOrcamentoDoFollowUp) {
  // Starts at -1 so that a screen never opened differs from one opened with a zero id.
  qint64 recebido = -1;
  // A plain widget stands in for the quote screen, so the test sees what the agenda hands over
  // without loading that screen. The value is read at the moment of opening, which proves that it
  // was set beforehand.
  ord::Telas::registrar("Form_Orcamento", {[] { return new QWidget; }, false, false});
  ord::Telas::aoAbrir("Form_Orcamento", [&](QWidget*) { recebido = MDL_ORCAMENTO::ID_ORCAMENTO_FOLLOWUP; });
  abrir(f2);
  pressionar(tela, "cmd_goto_orcameto");
  EXPECT_EQ(recebido, q2);
  EXPECT_TRUE(tela->followups().quadroAberto()) << "the agenda keeps its frame";
  // The callback refers to a local variable of this test, so it must not stay registered after the
  // test returns. The shared id is zeroed for the same reason: it outlives the test.
  ord::Telas::aoAbrir("Form_Orcamento", {});
  MDL_ORCAMENTO::ID_ORCAMENTO_FOLLOWUP = 0;
}

// A TEST_P case runs only once its suite has been instantiated, so this line must stay for the
// cases above to run at all.
ORDANIX_NOS_DOIS_MOTORES(FormFollowUp);

}  // namespace

}  // namespace test_form_followup
