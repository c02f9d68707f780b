// The finance screen: the title list with its filters and totals, the title
// frame (series of monthly copies, final value and balance, an edit beside a
// settlement made elsewhere) and the settlements, on both engines.
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QRadioButton>
#include <QStyle>
#include <QThread>

#include <atomic>
#include <thread>
#include <tuple>

#include "finance/apoio_financeiro.h"
#include "finance/form_financeiro.h"
#include "finance/form_financeiro_baixas.h"
#include "finance/form_financeiro_titulo.h"
#include "finance/mdl_baixas.h"
#include "finance/mdl_funcoes_financeiro.h"
#include "lookups/mdl_load.h"
#include "lookups/pesquisa.h"
#include "platform/formato.h"
#include "platform/regra_coluna.h"
#include "support/banco_teste.h"
#include "support/tela_teste.h"

namespace test_financeiro {

namespace {

namespace G = MDL_GLOBAIS;
using ord::Icone;
using ord::Resposta;

// Describes a title for Financeiro::titulo(). The defaults give an open receivable of 100,00 in
// company 7, so a test names just what matters to it. Designated initializers must follow the
// order of the fields, which makes reordering them a change to the callers.
struct NovoTitulo {
  // 0 stands for the fixture's own client.
  qint64 entidade = 0;
  bool pagar = false;
  bool receber = true;
  QDate vencimento = QDate(2026, 3, 20);
  QString titulo = QStringLiteral("100-1");
  double valor = 100;
  double desconto = 0;
  double acrescimo = 0;
  double pago = 0;
  bool cancelada = false;
  bool excluido = false;
  qint64 empresa = 7;
};

// Fixture of the finance screen. The tests insert their titles first and then call abrir(),
// because the list is read when the screen loads. What the screen shows is compared with rows read
// straight from the database.
class Financeiro : public teste::TelaComBanco {
 protected:
  void SetUp() override {
    TelaComBanco::SetUp();
    if (IsSkipped()) return;
    // Deliberately five days before the "today" that abrir() gives the screen, so a test can tell
    // which of the two dates a rule uses.
    G::DATA_SISTEMA = QDate(2026, 3, 10);
    cliente = teste::participante("Cliente Alfa Ltda");
    fornecedor = teste::participante("Fornecedor Beta SA");
  }
  // The screen is destroyed first, then the search dialogs, which are kept outside it, and last
  // the database both may use.
  void TearDown() override {
    tela.reset();
    ord::Pesquisa::descartarDialogos();
    TelaComBanco::TearDown();
  }

  // The screen opened on 15/03/2026.
  void abrir() {
    tela = std::make_unique<Form_Financeiro>();
    // Has to be set before Form_Load, which proposes the period of the list from this date.
    tela->definirHoje([] { return QDate(2026, 3, 15); });
    tela->Form_Load();
    // Really shown, since the tests of column widths and of keyboard focus depend on a laid out
    // window.
    tela->show();
    // These four belong to the screen and have to be fetched again whenever it is created anew.
    lista = achar<QTreeView>(tela.get(), "lstv_Financeiro");
    quadro = achar<QGroupBox>(tela.get(), "Frame_DetalheTitulo");
    quadroBaixa = achar<QGroupBox>(tela.get(), "frame_Movimentos");
    baixas = achar<QTreeView>(tela.get(), "LstV_Movimentacao");
  }
  // Derives the final value and the balance as a saved title would have them: 200 with a discount
  // of 10 and 50 paid gives 190 final and 140 open. A paid amount given here creates no settlement
  // row; a test whose title is recalculated must add it with movimento().
  qint64 titulo(const NovoTitulo& t) {
    const double final = t.valor - t.desconto + t.acrescimo;
    return db().inserir("C_PAGAR_RECEBER", "ID_C_PAGAR_RECEBER",
                        {{"ID_EMPRESA", t.empresa},
                         {"ID_ENTIDADE", t.entidade ? t.entidade : cliente},
                         {"C_PAGAR", t.pagar ? 1 : 0},
                         {"C_RECEBER", t.receber ? 1 : 0},
                         {"Titulo", t.titulo},
                         {"Valor_Inicial", t.valor},
                         {"Valor", t.valor},
                         {"Valor_Desconto", t.desconto},
                         {"Valor_Acrescimo", t.acrescimo},
                         {"Valor_Final", final},
                         {"Valor_Pago", t.pago},
                         {"Valor_Saldo", final - t.pago},
                         {"Data_Lancamento", QDate(2026, 3, 1)},
                         {"Data_Vencimento_Inicial", t.vencimento},
                         {"Data_Vencimento", t.vencimento},
                         {"CANCELADA", t.cancelada ? 1 : 0},
                         {"EXCLUIDO", t.excluido ? 1 : 0}});
  }
  // Inserts the settlement alone and leaves the paid total and balance of the title as they are,
  // so the amount has to match the "pago" the title was given.
  qint64 movimento(qint64 idTitulo, double valor) {
    return db().inserir("C_PAGAR_RECEBER_MOV", "ID_C_PAGAR_RECEBER_MOV",
                        {{"ID_C_PAGAR_RECEBER", idTitulo}, {"Valor_Baixa", valor}, {"Data_Baixa", QDate(2026, 3, 2)}});
  }
  // The screen shows such an account as "description / code", for example "Caixa / 1.1.01".
  qint64 conta(const QString& codigo, const QString& descricao) {
    return db().inserir("PLANO_DE_CONTAS", "ID_PLANO_DE_CONTA",
                        {{"ID_EMPRESA", 7}, {"Conta_Contabil", codigo}, {"DESCRICAO", descricao}});
  }
  // The title must exist, as the result is dereferenced unchecked. A fresh read each time shows
  // what is stored, not what the frame displays.
  ord::Linha linha(qint64 id) {
    return *db().primeira("SELECT * FROM C_PAGAR_RECEBER WHERE ID_C_PAGAR_RECEBER = ?", {id});
  }
  // Ordered by key, so index 0 is the settlement entered first.
  std::vector<ord::Linha> movimentos(qint64 idTitulo) {
    return db().consultar("SELECT * FROM C_PAGAR_RECEBER_MOV WHERE ID_C_PAGAR_RECEBER = ? ORDER BY "
                          "ID_C_PAGAR_RECEBER_MOV",
                          {idTitulo});
  }
  QLineEdit* caixa(const char* nome) { return achar(tela.get(), nome); }
  QString texto(const char* nome) { return caixa(nome)->text(); }
  QRadioButton* opcao(const char* nome) { return achar<QRadioButton>(tela.get(), nome); }
  QComboBox* combo(const char* nome) { return achar<QComboBox>(tela.get(), nome); }
  // In the order receivable, payable and receivable minus payable, which is not what the names of
  // the boxes suggest. A negative difference is shown as 0,00.
  QStringList totais() { return {texto("txt_Pago"), texto("txt_Atrasado"), texto("txt_APagar")}; }
  // The title must be in the list as it is filtered now; a settled one needs "opt_todos" first.
  // The ASSERT leaves only this helper, and the calling test goes on.
  void abrirTitulo(qint64 id) {
    clicarLinha(lista, id);
    duploClique(lista);
    ASSERT_FALSE(quadro->isHidden());
  }
  // A new title of the participant, typed into the frame.
  void novoTitulo(const QString& vencimento, const QString& valor, const QString& replicar) {
    // Stands for a choice made in the search window. It must come before the button, which refuses
    // to add a title without a participant.
    tela->titulo().RECEBE_ID_PESQUISA(cliente);
    pressionar(tela, "cmd_AdicionaManual");
    ASSERT_FALSE(quadro->isHidden());
    opcao("opt_AReceber")->click();
    // The installment and the invoice number make up the title's own number, here "5870-1".
    caixa("txt_Parcela_Atual")->setText("1");
    caixa("txt_NFe")->setText("5870");
    caixa("txt_Vencimento")->setText(vencimento);
    caixa("txt_ValorTitulo")->setText(valor);
    caixa("txt_Replicar")->setText(replicar);
  }
  // Counts deleted titles too, so it tells how many rows were ever written.
  int titulosDe(qint64 entidade) {
    return db().escalar("SELECT COUNT(*) FROM C_PAGAR_RECEBER WHERE ID_ENTIDADE = ?", {entidade}).toInt();
  }

  qint64 cliente = 0, fornecedor = 0;
  std::unique_ptr<Form_Financeiro> tela;
  QTreeView* lista = nullptr;
  QGroupBox* quadro = nullptr;
  QGroupBox* quadroBaixa = nullptr;
  QTreeView* baixas = nullptr;
};

TEST_P(Financeiro, ListaFiltrosETotais) {
  // The titles 45, 45/2, 450 and 145 serve the search by the beginning of the number. The due
  // dates are spread so that each situation picks a different set.
  const qint64 atrasado = titulo({.vencimento = QDate(2026, 3, 5), .titulo = "45", .valor = 100});
  const qint64 aberto = titulo({.vencimento = QDate(2026, 3, 20), .titulo = "45/2", .valor = 50.50});
  const qint64 pagarHoje = titulo({.entidade = fornecedor,
                                   .pagar = true,
                                   .receber = false,
                                   .vencimento = QDate(2026, 3, 10),
                                   .titulo = "450",
                                   .valor = 30});
  const qint64 baixado = titulo({.vencimento = QDate(2026, 3, 12), .titulo = "145", .valor = 80, .pago = 80});
  const qint64 cancelado = titulo({.vencimento = QDate(2026, 3, 15), .titulo = "99", .valor = 70, .cancelada = true});
  const qint64 ambos = titulo({.pagar = true, .vencimento = QDate(2026, 4, 10), .titulo = "77", .valor = 5});
  // This title and the next fall due within the month, so only the deleted mark and the other
  // company keep them out of the list.
  titulo({.vencimento = QDate(2026, 3, 11), .titulo = "X", .excluido = true});
  titulo({.vencimento = QDate(2026, 3, 11), .titulo = "Y", .empresa = 8});
  abrir();

  // This month's open titles of the company, by due date; cancelled ones
  // listed but not summed.
  EXPECT_EQ(texto("txt_DataIinicial"), "01/3/2026");
  EXPECT_EQ(texto("txt_DataFinal"), "31/03/2026");
  EXPECT_TRUE(achar<QCheckBox>(tela.get(), "Check_CPagar")->isChecked());
  EXPECT_TRUE(achar<QCheckBox>(tela.get(), "Check_CReceber")->isChecked());
  EXPECT_TRUE(opcao("Opt_ABaixar")->isChecked());
  // Sorted by the due dates 5, 10, 15 and 20 March and not by key. The settled title of the 12th
  // is missing because the screen starts with the open ones.
  EXPECT_EQ(ids(lista), (QList<qint64>{atrasado, pagarHoje, cancelado, aberto}));
  EXPECT_EQ(coluna(lista, 1), (QStringList{"(+)", "(-)", "(+)", "(+)"}));
  EXPECT_EQ(coluna(lista, 10), (QStringList{"100,00", "30,00", "70,00", "50,50"}));
  // 100,00 + 50,50 = 150,50 to receive and 30,00 to pay, which leaves 120,50. The cancelled 70,00
  // is in none of the three.
  EXPECT_EQ(totais(), (QStringList{"150,50", "30,00", "120,50"}));

  achar<QCheckBox>(tela.get(), "Check_CReceber")->setChecked(false);
  pressionar(tela, "cmd_PESQUISAR");
  EXPECT_EQ(ids(lista), QList<qint64>{pagarHoje});
  // 0,00 minus 30,00 would be negative, and the third box shows 0,00 instead.
  EXPECT_EQ(totais(), (QStringList{"0,00", "30,00", "0,00"}));

  // No kind: said so, nothing listed, the totals of the last list kept.
  achar<QCheckBox>(tela.get(), "Check_CPagar")->setChecked(false);
  pressionar(tela, "cmd_PESQUISAR");
  ASSERT_EQ(prompts.exibidos().size(), 1u);
  EXPECT_EQ(prompts.exibidos()[0].texto, "Selecione uma opção de Movimento:\n- A Pagar \n- A Receber ");
  EXPECT_EQ(prompts.exibidos()[0].titulo, "ERRO.");
  EXPECT_EQ(linhasDe(lista), 0);
  EXPECT_EQ(totais(), (QStringList{"0,00", "30,00", "0,00"}));
  achar<QCheckBox>(tela.get(), "Check_CPagar")->setChecked(true);
  achar<QCheckBox>(tela.get(), "Check_CReceber")->setChecked(true);

  // Overdue: before the server's date of the start-up, not on it.
  opcao("Opt_Atrasados")->click();
  pressionar(tela, "cmd_PESQUISAR");
  // The payable falls due on the 10th, the system date, and is not overdue yet. Measured against
  // the screen's own 15/03 it would be listed here too.
  EXPECT_EQ(ids(lista), QList<qint64>{atrasado});
  opcao("Opt_Baixados")->click();
  pressionar(tela, "cmd_PESQUISAR");
  EXPECT_EQ(ids(lista), QList<qint64>{baixado});

  // The beginning of the title: 45, 45/2 and 450, not 145.
  opcao("opt_todos")->click();
  caixa("txt_titulo_pesquisa")->setText("45");
  pressionar(tela, "cmd_PESQUISAR");
  // Again by due date, which puts 450, due on the 10th, ahead of 45/2, due on the 20th.
  EXPECT_EQ(ids(lista), (QList<qint64>{atrasado, pagarHoje, aberto}));

  // An end that is no date drops the period; a title flagged both ways is a receivable.
  caixa("txt_titulo_pesquisa")->clear();
  // 31 February cannot be read as a date. The whole period is then ignored, not only its end, and
  // the title due in April appears.
  caixa("txt_DataFinal")->setText("31/02/2026");
  pressionar(tela, "cmd_PESQUISAR");
  EXPECT_EQ(ids(lista), (QList<qint64>{atrasado, pagarHoje, baixado, cancelado, aberto, ambos}));
  EXPECT_EQ(textoCelula(lista, 5, 1), "(+)");
  // The title flagged both ways adds its 5,00 to the receivables alone: 150,50 + 5,00 = 155,50.
  // The settled title, now listed, adds nothing.
  EXPECT_EQ(totais(), (QStringList{"155,50", "30,00", "125,50"}));

  // The participant chosen in the search; emptying its box drops it at once.
  tela->titulo().RECEBE_ID_PESQUISA(fornecedor);
  EXPECT_EQ(texto("txt_Entidade"), "Fornecedor Beta SA");
  // The list is already filtered without the search button being pressed, and emptying the box
  // below refreshes it in the same way.
  EXPECT_EQ(ids(lista), QList<qint64>{pagarHoje});
  caixa("txt_Entidade")->clear();
  EXPECT_EQ(tela->estado().ID_ENTIDADE_FINANCEIRO, 0);
  EXPECT_EQ(ids(lista).size(), 6);
}

// The participant's column leaves room for the amounts: the first of them are
// in view at the list's width, without scrolling it.
TEST_P(Financeiro, OsValoresAparecemSemRolarALista) {
  abrir();
  const QHeaderView* h = lista->header();
  // Space inside the list that the columns cannot use: the frame on both sides and the width of a
  // vertical scroll bar, counted whether or not one is showing.
  const int folga = 2 * lista->frameWidth() + lista->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
  for (const char* cabecalho : {"Vl.Original", "Vl.Atual"}) {
    // Stays at -1 if no column has this heading, and the ASSERT below then stops before the index
    // is used.
    int coluna = -1;
    for (int i = 0; i < lista->model()->columnCount(); ++i) {
      if (lista->model()->headerData(i, Qt::Horizontal).toString() == QString::fromUtf8(cabecalho)) coluna = i;
    }
    ASSERT_GE(coluna, 0) << cabecalho;
    // Start plus width is the right edge of the column, which has to fit into the usable width.
    // sectionPosition() does not depend on how far the list is scrolled.
    EXPECT_LE(h->sectionPosition(coluna) + h->sectionSize(coluna), lista->width() - folga) << cabecalho;
  }
}

// Compares the current due date with the original one: equal is regular, later is postponed and
// earlier is brought forward, each with its own colour.
TEST_P(Financeiro, StatusDoVencimento) {
  abrir();
  struct Caso {
    const char* vencimento;
    const char* status;
    QColor cor;
  };
  const Caso casos[] = {{"10/03/2026", "REGULAR", QColor(0, 64, 64)},
                        {"15/03/2026", "PRORROGADO", QColor(192, 64, 0)},
                        {"05/03/2026", "ANTECIPADO", QColor(0, 128, 128)}};
  auto* rotulo = achar<QLabel>(tela.get(), "lbl_status_titulo");
  for (const Caso& c : casos) {
    caixa("txt_vencimento_Original")->setText("10/03/2026");
    caixa("txt_Vencimento")->setText(c.vencimento);
    // Called directly, because setText changes the boxes without the user leaving them.
    tela->titulo().STATUS_TITULO();
    EXPECT_EQ(rotulo->text(), c.status);
    EXPECT_EQ(rotulo->palette().color(QPalette::WindowText), c.cor) << c.status;
  }
}

// One save with a repeat count of 3 writes three titles a month apart. The test then checks that
// the frame has gone over to editing the last of them.
TEST_P(Financeiro, NovoTituloRepetidoMesAMes) {
  const qint64 receber = conta("1.1.02", "Clientes");
  const qint64 vendas = conta("3.1.01", "Vendas");
  // The credit row of the map fills the first account box and the debit row the second. Swapping
  // the two would show up in the boxes and in the saved columns.
  teste::linhaMapa(7, cliente, receber, "Cliente Provisao Credito");
  teste::linhaMapa(7, cliente, vendas, "Cliente Provisao Debito");
  abrir();

  // Adding needs the participant.
  pressionar(tela, "cmd_AdicionaManual");
  EXPECT_EQ(prompts.textos(), QStringList{"Selecione um Participante."});
  prompts.limpar();

  // The date is typed without separators, and the count of 3 includes the title itself.
  novoTitulo("31012025", "100,00", "3");
  EXPECT_EQ(texto("txt_Entidade"), "Cliente Alfa Ltda");
  // The entry date is the system date, the 10th, not the 15th the screen takes as today.
  EXPECT_EQ(texto("txt_DataLancamento"), "10/03/2026");
  EXPECT_EQ(texto("txt_Desconto"), "0,00");
  EXPECT_EQ(texto("txt_Titulo"), "5870-1");
  // The receivable's accounts come from the participant's map.
  EXPECT_EQ(texto("cbo_Conta_Contabil"), "Clientes / 1.1.02");
  EXPECT_EQ(texto("cbo_Conta_Contabil_Debito"), "Vendas / 3.1.01");
  // The list is locked while the frame is open, so no other title can be chosen under the one
  // being typed.
  EXPECT_FALSE(lista->isEnabled());
  clicar(tela.get(), "cmd_Salvar_Financeiro");
  EXPECT_EQ(prompts.textos(), QStringList{"Salvo com Sucesso."});
  EXPECT_EQ(prompts.exibidos()[0].titulo, "SALVANDO");

  const auto rows = db().consultar(
      "SELECT * FROM C_PAGAR_RECEBER WHERE ID_ENTIDADE = ? ORDER BY ID_C_PAGAR_RECEBER", {cliente});
  ASSERT_EQ(rows.size(), 3u);
  // Each due date comes from the one before: 31 January plus a month is cut to 28 February, and a
  // month more gives 28 March. Counting from the first date would give 31 March.
  const QDate vencimentos[] = {QDate(2025, 1, 31), QDate(2025, 2, 28), QDate(2025, 3, 28)};
  for (int k = 0; k < 3; ++k) {
    SCOPED_TRACE(k);
    const ord::Linha& l = rows[static_cast<size_t>(k)];
    EXPECT_EQ(l.data("Data_Vencimento"), vencimentos[k]);
    // Every copy takes its own due date as the original one too; otherwise the second and third
    // would be shown as postponed.
    EXPECT_EQ(l.data("Data_Vencimento_Inicial"), vencimentos[k]);
    EXPECT_EQ(l.inteiro("Parcela_Atual"), k + 1);
    // The number typed is copied unchanged, and only the current installment goes up, from 1 to 3.
    EXPECT_EQ(l.texto("Titulo"), "5870-1");
    EXPECT_EQ(l.inteiro("NotaFiscal"), 5870);
    EXPECT_DOUBLE_EQ(l.numero("Valor_Inicial"), 100);
    EXPECT_DOUBLE_EQ(l.numero("Valor_Saldo"), 100);
    EXPECT_EQ(l.inteiro("ID_EMPRESA"), 7);
    EXPECT_EQ(l.inteiro("ID_Conta_Contabil"), receber);
    EXPECT_EQ(l.inteiro("ID_Conta_Contabil_Debito"), vendas);
    EXPECT_TRUE(l.logico("C_RECEBER"));
    EXPECT_EQ(l.data("DATA_CADASTRO"), QDate(2026, 3, 10));
  }
  // The frame shows the last copy; a repeat count typed while editing writes no copy.
  EXPECT_EQ(texto("txt_Vencimento"), "28/03/2025");
  EXPECT_EQ(texto("txt_Parcela_Atual"), "3");
  // The next save works on this key, so the edit below has to reach the third title and leave the
  // first two alone.
  EXPECT_EQ(tela->ID_C_PAGAR_RECEBER_ATUAL(), rows[2].inteiro("ID_C_PAGAR_RECEBER"));
  EXPECT_FALSE(caixa("txt_Replicar")->isEnabled());
  EXPECT_EQ(achar<QLabel>(tela.get(), "lbl_status_titulo")->text(), "REGULAR");
  // The title written is open for change: marking another kind keeps its accounts.
  opcao("opt_APagar")->click();
  EXPECT_EQ(texto("cbo_Conta_Contabil"), "Clientes / 1.1.02");
  EXPECT_EQ(texto("cbo_Conta_Contabil_Debito"), "Vendas / 3.1.01");
  opcao("opt_AReceber")->click();
  // The box is disabled for the user but still accepts setText, which proves that the save itself
  // ignores the count on an existing title.
  caixa("txt_Replicar")->setText("5");
  caixa("txt_Observacoes")->setText("terceira");
  prompts.limpar();
  clicar(tela.get(), "cmd_Salvar_Financeiro");
  EXPECT_EQ(prompts.textos(), QStringList{"Salvo com Sucesso."});
  EXPECT_EQ(titulosDe(cliente), 3);
  EXPECT_EQ(linha(rows[2].inteiro("ID_C_PAGAR_RECEBER")).texto("OBS"), "terceira");
  pressionar(tela, "cmd_FecharFrame");
  EXPECT_TRUE(quadro->isHidden());
  EXPECT_TRUE(lista->isEnabled());
}

// Saves one new title per case and checks how the typed count, date and amounts are read, or that
// the save is refused without writing anything.
TEST_P(Financeiro, ReplicarValoresEDatasDigitados) {
  abrir();
  struct Caso {
    const char* replicar;
    const char* vencimento;
    const char* valor;
    const char* desconto;
    const char* acrescimo;
    int titulos;  // 0: refused
    QDate gravado;
    double final;
  };
  // An empty count or "x" means one title, while 0 and -2 are numbers and are refused. In the
  // second case 1.000,00 - 50,00 + 10,00 gives 960,00. Empty discount and surcharge count as zero.
  const Caso casos[] = {
      {"", "05032025", "100,00", "0,00", "0,00", 1, QDate(2025, 3, 5), 100},
      {"x", "05/03/2025", "1.000,00", "50,00", "10,00", 1, QDate(2025, 3, 5), 960},
      {"1", "5/3/2025", "100", "", "", 1, QDate(2025, 3, 5), 100},
      {"0", "05/03/2025", "100,00", "0,00", "0,00", 0, {}, 0},
      {"-2", "05/03/2025", "100,00", "0,00", "0,00", 0, {}, 0},
      {"1", "31/02/2025", "100,00", "0,00", "0,00", 0, {}, 0},
      {"1", "05/03/2025", "cem", "0,00", "0,00", 0, {}, 0},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.replicar) + " " + c.vencimento + " " + c.valor);
    // Empties the table so that the count and the single row read below belong to this case.
    db().executar("DELETE FROM C_PAGAR_RECEBER");
    prompts.limpar();
    novoTitulo(c.vencimento, c.valor, c.replicar);
    caixa("txt_Desconto")->setText(c.desconto);
    caixa("txt_Acrescimo")->setText(c.acrescimo);
    clicar(tela.get(), "cmd_Salvar_Financeiro");
    EXPECT_EQ(titulosDe(cliente), c.titulos);
    if (c.titulos == 0) {
      ASSERT_EQ(prompts.exibidos().size(), 1u);
      // Which message comes depends on the case and is not fixed here; it just must not be the one
      // of success.
      EXPECT_NE(prompts.textos()[0], "Salvo com Sucesso.");
      EXPECT_FALSE(quadro->isHidden());
      // After a refusal the frame must still be adding. Had it gone over to changing, the next
      // save would look for a title that was never written.
      EXPECT_FALSE(tela->titulo().titulos().alterando());
    } else {
      const ord::Linha l = *db().primeira("SELECT * FROM C_PAGAR_RECEBER");
      EXPECT_EQ(l.data("Data_Vencimento"), c.gravado);
      EXPECT_DOUBLE_EQ(l.numero("Valor_Final"), c.final);
      EXPECT_DOUBLE_EQ(l.numero("Valor_Saldo"), c.final);
      EXPECT_EQ(texto("txt_valor_final"), ord::formatarMoeda(c.final));
    }
    // Closes the frame in both outcomes, so that the next round can add a title again.
    pressionar(tela, "cmd_FecharFrame");
  }
}

// An amount the title does not take is refused naming its box, and the final
// value the frame shows stays the one of the amounts it takes.
TEST_P(Financeiro, ValorNegativoNaoEntraNoValorFinalERecusaAGravacao) {
  abrir();
  // Starts with empty amounts, as the loop types them in one by one.
  novoTitulo("05/03/2025", "", "");
  // Accepting the negatives would move the final value to 101,00 with the discount and to 99,00
  // with the surcharge. It has to stay at 100,00 both times.
  for (const auto& [nome, digitado, final] : {std::tuple{"txt_ValorTitulo", "100,00", "100,00"},
                                              std::tuple{"txt_Desconto", "-1", "100,00"},
                                              std::tuple{"txt_Acrescimo", "-1", "100,00"}}) {
    SCOPED_TRACE(nome);
    // Selects what the box already shows, so that the typed text replaces it and is not added to
    // it.
    caixa(nome)->selectAll();
    QTest::keyClicks(caixa(nome), QString::fromLatin1(digitado));
    // The final value is worked out when the box is left, hence the Tab.
    sairComTab(caixa(nome));
    EXPECT_EQ(texto("txt_valor_final"), final);
  }
  prompts.limpar();
  clicar(tela.get(), "cmd_Salvar_Financeiro");
  // Both boxes now hold -1, but one message comes: the save stops at the first amount it refuses.
  EXPECT_EQ(prompts.textos(), QStringList{ord::mensagemNegativo("Desconto (-)")});
  EXPECT_EQ(titulosDe(cliente), 0);
}

// A title opened with the mouse, a double-click on its row, inside the main
// window: the first Esc closes the screen, as it does after a click into one
// of the frame's boxes.
TEST_P(Financeiro, EscFechaATelaLogoAposODuploCliqueQueAbreOTitulo) {
  // Two rounds, each with its own title, screen and main window. The second clicks into a box
  // first, which puts the focus somewhere else before Esc is pressed.
  for (const bool clicaNumaCaixa : {false, true}) {
    const qint64 t = titulo({.titulo = clicaNumaCaixa ? "200-1" : "100-1"});
    abrir();
    QMdiArea area;
    // The subwindow becomes the parent of the screen, although the unique_ptr still owns it.
    QMdiSubWindow* sub = area.addSubWindow(tela.get());
    // Otherwise Esc would have the subwindow deleted on closing, and the check of sub->isVisible()
    // would read a destroyed object.
    sub->setAttribute(Qt::WA_DeleteOnClose, false);
    area.resize(1100, 750);
    area.show();
    tela->show();
    // Only an active window has a focus widget, and the key press below is sent there.
    QApplication::setActiveWindow(&area);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&area));
    clicarLinha(lista, t);
    // Column 0 holds the key. This makes sure that the double-click lands on the title of this
    // round.
    ASSERT_EQ(lista->currentIndex().siblingAtColumn(0).data().toLongLong(), t);
    // Sent to the viewport, which is the widget that receives the mouse in an item view. The
    // helper duploClique is passed over because the focus after a real double-click is what
    // matters here.
    QTest::mouseDClick(lista->viewport(), Qt::LeftButton, {}, lista->visualRect(lista->currentIndex()).center());
    ASSERT_FALSE(quadro->isHidden());
    if (clicaNumaCaixa) QTest::mouseClick(caixa("txt_ValorTitulo"), Qt::LeftButton);
    // The key goes where the keyboard is: the focus widget, or the window itself.
    QWidget* teclado = QApplication::focusWidget() ? QApplication::focusWidget() : &area;
    QTest::keyClick(teclado, Qt::Key_Escape);
    EXPECT_FALSE(sub->isVisible()) << (clicaNumaCaixa ? "after a click into a box" : "right after the double-click");
    // Must come before the end of the round: the main window would otherwise delete the screen as
    // its child, and the unique_ptr would then delete it again.
    tela.reset();
  }
}

// The paid total of a saved title comes from its settlements in the database, not from what the
// frame showed when it was opened. The balance is checked in the frame and again in the save.
TEST_P(Financeiro, EdicaoRecalculaOPagoDasBaixas) {
  const qint64 pago = titulo({.valor = 300, .pago = 300});
  // Needed besides the paid 300 of the title, since saving adds up the settlement rows.
  movimento(pago, 300);
  const qint64 outro = titulo({.titulo = "200-1", .valor = 200});
  abrir();

  // Lowered below what was paid: a negative balance is refused.
  opcao("opt_todos")->click();
  // The first title is fully paid, and the list opens showing only titles still to be settled.
  pressionar(tela, "cmd_PESQUISAR");
  abrirTitulo(pago);
  caixa("txt_ValorTitulo")->setText("250,00");
  clicar(tela.get(), "cmd_Salvar_Financeiro");
  // 250,00 less the 300,00 already paid.
  EXPECT_EQ(texto("txt_SaldoaBaixar"), "-50,00");
  ASSERT_EQ(prompts.exibidos().size(), 1u);
  EXPECT_EQ(prompts.exibidos()[0].texto, "Valor incorreto:\nSaldo a Baixar negativo. Corriga os Valores do Título.");
  EXPECT_EQ(prompts.exibidos()[0].titulo, "ERRO.");
  EXPECT_DOUBLE_EQ(linha(pago).numero("Valor"), 300);
  pressionar(tela, "cmd_FecharFrame");
  prompts.limpar();

  // Another workstation settles 150,00 while the title is open here with
  // nothing paid: saving an unrelated change keeps that settlement...
  abrirTitulo(outro);
  // A connection of its own stands for the other workstation, so its commits reach the database
  // without passing through the open screen.
  auto estacao = bancoTeste().outraConexao();
  // Inserts the settlement and has the title's totals updated within one transaction, so the
  // screen sees both or neither.
  const auto baixarNaOutra = [&](double valor) {
    ord::Transacao t(*estacao);
    estacao->inserir("C_PAGAR_RECEBER_MOV", "ID_C_PAGAR_RECEBER_MOV",
                     {{"ID_C_PAGAR_RECEBER", outro}, {"Valor_Baixa", valor}});
    MDL_BAIXAS::REGISTRA_BAIXA(*estacao, outro);
    t.confirmar();
  };
  baixarNaOutra(150);
  caixa("txt_Observacoes")->setText("ajuste");
  clicar(tela.get(), "cmd_Salvar_Financeiro");
  EXPECT_EQ(prompts.textos(), QStringList{"Salvo com Sucesso."});
  // Writing back the frame's old zero would have wiped out the settlement. 200,00 - 150,00 leaves
  // the 50,00 checked next.
  EXPECT_DOUBLE_EQ(linha(outro).numero("Valor_Pago"), 150);
  EXPECT_DOUBLE_EQ(linha(outro).numero("Valor_Saldo"), 50);
  // The frame takes over the paid amount found during the save and no longer shows the one it was
  // opened with.
  EXPECT_EQ(texto("txt_valor_Pago"), "150,00");
  prompts.limpar();

  // ...and an amount below what the other workstation meanwhile settled is
  // refused in the save, although the frame did not know of it.
  baixarNaOutra(40);
  caixa("txt_ValorTitulo")->setText("180,00");
  // 150,00 + 40,00 = 190,00 is now settled, so 180,00 leaves -10,00. By the 150,00 the frame knows
  // of there would still be 30,00 open, which is why the refusal has to come from the save.
  clicar(tela.get(), "cmd_Salvar_Financeiro");
  EXPECT_EQ(prompts.textos(),
            QStringList{"Valor incorreto:\nSaldo a Baixar negativo. Corriga os Valores do Título."});
  EXPECT_DOUBLE_EQ(linha(outro).numero("Valor"), 200);
  EXPECT_DOUBLE_EQ(linha(outro).numero("Valor_Pago"), 190);
  // The frame stays open so that the amount can be corrected.
  EXPECT_TRUE(tela->titulo().titulos().quadroAberto());
}

// Follows one title from its first settlement to the last cent: the accounts and the balance
// proposed, the amounts refused, a partial settlement, and that settlement reopened and raised
// until nothing is left.
TEST_P(Financeiro, BaixasPeloQuadro) {
  const qint64 contaBaixa = conta("1.1.01", "Caixa");
  const qint64 contaDesconto = conta("3.2.01", "Descontos");
  // Only the credit side of the settlement and the debit side of the discount are mapped, so the
  // other account box must stay empty in each kind.
  teste::linhaMapa(7, cliente, contaBaixa, "Cliente Baixa Credito");
  teste::linhaMapa(7, cliente, contaDesconto, "Desconto Debito");
  // 200,00 less the discount of 10,00 leaves 190,00 to settle, the limit used throughout this
  // test.
  const qint64 t = titulo({.valor = 200, .desconto = 10});
  abrir();

  // Not saved yet: nothing to settle.
  tela->titulo().RECEBE_ID_PESQUISA(cliente);
  pressionar(tela, "cmd_AdicionaManual");
  pressionar(tela, "cmd_BaixarTitulo");
  EXPECT_EQ(prompts.textos(), QStringList{"Primeiramente, Salve o Título."});
  EXPECT_EQ(prompts.exibidos()[0].titulo, "Atenção!");
  EXPECT_TRUE(quadroBaixa->isHidden());
  pressionar(tela, "cmd_FecharFrame");
  prompts.limpar();

  abrirTitulo(t);
  pressionar(tela, "cmd_BaixarTitulo");
  ASSERT_FALSE(quadroBaixa->isHidden());
  EXPECT_EQ(texto("txt_Valor"), "190,00");
  EXPECT_EQ(texto("txt_DtBaixa"), "10/03/2026");
  EXPECT_EQ(texto("cbo_Conta_Contabil_lancamento"), "Caixa / 1.1.01");
  // No row of the map has the flags "Cliente Baixa Debito", and a missing account leaves the box
  // empty without a message.
  EXPECT_EQ(texto("cbo_Conta_Contabil_Debito_Lancamento"), "");
  // The bank by its code: its name and its accounts follow.
  const qint64 itau = db().escalar("SELECT ID_BANCO FROM BANCOS WHERE COD = '341'").toLongLong();
  const qint64 contaCorrente = db().inserir("BANCOS_CONTAS", "ID_BANCO_CONTA",
                                            {{"ID_BANCO", itau}, {"Conta", "12345"}, {"Conta_Digito", "6"}});
  // Choosing by code must fill in the bank's name and list its accounts before the account can be
  // chosen below.
  escolherChave(combo("cbo_NumBanco"), itau);
  EXPECT_EQ(combo("cbo_Banco_Mov")->currentText(), QStringLiteral("ITAÚ UNIBANCO S.A."));
  EXPECT_EQ(textos(combo("cbo_ContaCorrente_Mov")), QStringList{"12345-6"});
  escolherChave(combo("cbo_ContaCorrente_Mov"), contaCorrente);

  // A cent above the balance is refused and nothing is written.
  caixa("txt_Valor")->setText("190,01");
  pressionar(tela, "cmd_SalvarMovimento");
  ASSERT_EQ(prompts.exibidos().size(), 1u);
  EXPECT_EQ(prompts.exibidos()[0].texto, "Valor Acima do Saldo a Baixar. Corrija os valores do Título.");
  EXPECT_EQ(prompts.exibidos()[0].titulo, "ERRO.");
  EXPECT_EQ(prompts.exibidos()[0].icone, Icone::Critico);
  // Checked in the database too, as a message alone would not prove that the settlement was held
  // back.
  EXPECT_TRUE(movimentos(t).empty());
  EXPECT_FALSE(quadroBaixa->isHidden());
  prompts.limpar();

  // A negative amount, or one past what a title holds, is refused naming the
  // box: no settlement, the title's paid total and balance as they were.
  const double pagoAntes = linha(t).numero("Valor_Pago"), saldoAntes = linha(t).numero("Valor_Saldo");
  for (const auto& [digitado, mensagem] :
       {std::pair{"-1", ord::mensagemNegativo("Valor")},
        std::pair{"12345678901234567890", ord::mensagemAcimaDoMaximo("Valor", MDL_BAIXAS::DOMINIO_VALOR().maximo(), MDL_BAIXAS::DOMINIO_VALOR().casas)}}) {
    SCOPED_TRACE(digitado);
    caixa("txt_Valor")->setText(digitado);
    pressionar(tela, "cmd_SalvarMovimento");
    EXPECT_EQ(prompts.textos(), QStringList{mensagem});
    EXPECT_TRUE(movimentos(t).empty());
    EXPECT_DOUBLE_EQ(linha(t).numero("Valor_Pago"), pagoAntes);
    EXPECT_DOUBLE_EQ(linha(t).numero("Valor_Saldo"), saldoAntes);
    EXPECT_FALSE(quadroBaixa->isHidden());
    prompts.limpar();
  }

  // 180,00 in cash on the 190,00 due leaves 10,00 open.
  caixa("txt_Valor")->setText("180,00");
  pressionar(tela, "cmd_SalvarMovimento");
  EXPECT_TRUE(prompts.exibidos().empty());
  EXPECT_TRUE(quadroBaixa->isHidden());
  // The settlement carries what was picked in the frame: the bank, the account, the ledger account
  // from the map and the proposed date.
  ASSERT_EQ(movimentos(t).size(), 1u);
  const ord::Linha m = movimentos(t)[0];
  EXPECT_EQ(m.inteiro("ID_BANCO"), itau);
  EXPECT_EQ(m.inteiro("ID_BANCO_CONTA"), contaCorrente);
  EXPECT_EQ(m.inteiro("ID_Conta_Contabil"), contaBaixa);
  EXPECT_EQ(m.data("Data_Baixa"), QDate(2026, 3, 10));
  EXPECT_EQ(coluna(baixas, 2), QStringList{"180,00"});
  EXPECT_EQ(coluna(baixas, 5), QStringList{QStringLiteral("ITAÚ UNIBANCO S.A.")});
  EXPECT_EQ(texto("txt_valor_Pago"), "180,00");
  // 190,00 - 180,00. The title's frame is refreshed together with the list of settlements.
  EXPECT_EQ(texto("txt_SaldoaBaixar"), "10,00");
  EXPECT_DOUBLE_EQ(linha(t).numero("Valor_Saldo"), 10);

  // A discount settlement proposes the discount accounts, but not the
  // title's discount: the 190,00 due already took it off, and a movement of
  // 10,00 would count it a second time and settle the title.
  pressionar(tela, "cmd_BaixarTitulo");
  EXPECT_EQ(texto("txt_Valor"), "10,00");
  opcao("Opt_Lan_Mov_Desconto")->click();
  EXPECT_EQ(texto("txt_Valor"), "0,00");
  EXPECT_EQ(texto("cbo_Conta_Contabil_lancamento"), "");
  EXPECT_EQ(texto("cbo_Conta_Contabil_Debito_Lancamento"), "Descontos / 3.2.01");
  opcao("Opt_Lan_Mov_Titulo")->click();
  EXPECT_EQ(texto("txt_Valor"), "10,00");
  // Closes without saving, which is why the number of settlements and the balance stay the same
  // below.
  achar<QAbstractButton>(tela.get(), "cmd_FECHAR")->click();
  EXPECT_TRUE(quadroBaixa->isHidden());
  EXPECT_EQ(movimentos(t).size(), 1u);
  EXPECT_EQ(texto("txt_SaldoaBaixar"), "10,00");

  // Reopened, a settlement may take the balance plus what it held, not a cent more.
  const qint64 idMov = m.inteiro("ID_C_PAGAR_RECEBER_MOV");
  clicarLinha(baixas, idMov);
  duploClique(baixas);
  ASSERT_FALSE(quadroBaixa->isHidden());
  EXPECT_EQ(texto("txt_Valor"), "180,00");
  EXPECT_EQ(combo("cbo_ContaCorrente_Mov")->currentText(), "12345-6");
  caixa("txt_Valor")->setText("190,01");
  pressionar(tela, "cmd_SalvarMovimento");
  EXPECT_EQ(prompts.textos(), QStringList{"Valor Acima do Saldo a Baixar. Corrija os valores do Título."});
  EXPECT_DOUBLE_EQ(movimentos(t)[0].numero("Valor_Baixa"), 180);
  prompts.limpar();
  caixa("txt_Valor")->setText("190,00");
  pressionar(tela, "cmd_SalvarMovimento");
  EXPECT_TRUE(prompts.exibidos().empty());
  // Still one row: saving a reopened settlement changes it and does not add a second one.
  ASSERT_EQ(movimentos(t).size(), 1u);
  EXPECT_DOUBLE_EQ(movimentos(t)[0].numero("Valor_Baixa"), 190);
  EXPECT_DOUBLE_EQ(linha(t).numero("Valor_Pago"), 190);
  EXPECT_DOUBLE_EQ(linha(t).numero("Valor_Saldo"), 0);
  EXPECT_EQ(texto("txt_SaldoaBaixar"), "0,00");

  // Settled: "LANÇAR BAIXA" only says so.
  pressionar(tela, "cmd_BaixarTitulo");
  EXPECT_EQ(prompts.textos(), QStringList{"Título Baixado Integralmente"});
  EXPECT_TRUE(quadroBaixa->isHidden());
}

// Settles what is left of a title from the list in one step, then deletes it. Between the two come
// a title already paid and a cancelled one, which must get no settlement.
TEST_P(Financeiro, BaixarOSaldoInteiro) {
  // 200 with 50 paid, backed by a settlement row, so a full settlement has to write exactly 150.
  const qint64 parcial = titulo({.valor = 200, .pago = 50});
  movimento(parcial, 50);
  const qint64 cancelado = titulo({.titulo = "C", .valor = 80, .cancelada = true});
  const qint64 quitado = titulo({.titulo = "Q", .valor = 60, .pago = 60});
  movimento(quitado, 60);
  abrir();
  // The title already paid would not be in the list under the initial filter.
  opcao("opt_todos")->click();
  pressionar(tela, "cmd_PESQUISAR");

  // Nothing picked: nothing asked.
  pressionar(tela, "cmd_BAIXAR");
  EXPECT_TRUE(prompts.exibidos().empty());

  selecionar(lista, parcial);
  // The answer has to be queued before the button is pressed, because the question is asked inside
  // that call.
  prompts.responder(Resposta::Nao);
  pressionar(tela, "cmd_BAIXAR");
  EXPECT_EQ(prompts.textos(), QStringList{"Deseja realmente Baixar por completo esse Título?"});
  EXPECT_EQ(prompts.exibidos()[0].titulo, "BAIXANDO");
  EXPECT_EQ(movimentos(parcial).size(), 1u);
  prompts.limpar();

  selecionar(lista, parcial);
  prompts.responder(Resposta::Sim);
  pressionar(tela, "cmd_BAIXAR");
  ASSERT_EQ(movimentos(parcial).size(), 2u);
  const ord::Linha m = movimentos(parcial)[1];
  // The remaining 150 and not the whole 200: the 50 settled earlier stays as a row of its own.
  EXPECT_DOUBLE_EQ(m.numero("Valor_Baixa"), 150);
  EXPECT_EQ(m.data("Data_Baixa"), QDate(2026, 3, 10));
  // Settling from the list asks for no bank, so none is recorded.
  EXPECT_EQ(m.inteiro("ID_BANCO"), 0);
  EXPECT_EQ(m.texto("USUARIO_CADASTRO"), "ana");
  EXPECT_DOUBLE_EQ(linha(parcial).numero("Valor_Pago"), 200);
  EXPECT_DOUBLE_EQ(linha(parcial).numero("Valor_Saldo"), 0);
  // The row is looked up by key rather than assumed, since its position depends on the order of
  // the list.
  EXPECT_EQ(textoCelula(lista, static_cast<int>(ids(lista).indexOf(parcial)), 10), "0,00");
  prompts.limpar();

  // A settled title says so without asking; a cancelled one is refused.
  selecionar(lista, quitado);
  // No answer is queued because no question is expected: a title without a balance stops before
  // it.
  pressionar(tela, "cmd_BAIXAR");
  EXPECT_EQ(prompts.textos(), QStringList{"Título Baixado Integralmente"});
  prompts.limpar();
  selecionar(lista, cancelado);
  prompts.responder(Resposta::Sim);
  pressionar(tela, "cmd_BAIXAR");
  // The cancelled title is noticed only after the answer, so both texts appear, in this order.
  EXPECT_EQ(prompts.textos(), (QStringList{"Deseja realmente Baixar por completo esse Título?",
                                           MDL_BAIXAS::MSG_TITULO_CANCELADO}));
  EXPECT_TRUE(movimentos(cancelado).empty());
  prompts.limpar();

  // Deleted, a title leaves the list; its settlements stay.
  selecionar(lista, parcial);
  prompts.responder(Resposta::Sim);
  pressionar(tela, "cmd_EXCLUIR");
  EXPECT_EQ(prompts.textos(), QStringList{"ATENÇÃO:\nEssa ação não poderá ser desfeita.\n\n"
                                          "Deseja realmente Excluir esse Título ?"});
  // The preselected button is No, so pressing Enter by habit does not delete the title.
  EXPECT_EQ(prompts.exibidos()[0].padrao, Resposta::Nao);
  // The row stays in the table with its deleted mark and the user who set it, which is what allows
  // its settlements to stay as well.
  EXPECT_TRUE(linha(parcial).logico("EXCLUIDO"));
  EXPECT_EQ(linha(parcial).texto("USUARIO_ULT_ALT"), "ana");
  EXPECT_FALSE(ids(lista).contains(parcial));
  EXPECT_EQ(movimentos(parcial).size(), 2u);
}

// The two bank boxes do not weigh the same: the code may be emptied without effect, while emptying
// the name drops the bank and clears the code.
TEST_P(Financeiro, BancoDoTituloPeloNomeOuPeloCodigo) {
  abrir();
  tela->titulo().RECEBE_ID_PESQUISA(cliente);
  pressionar(tela, "cmd_AdicionaManual");
  const qint64 itau = db().escalar("SELECT ID_BANCO FROM BANCOS WHERE COD = '341'").toLongLong();
  escolherChave(combo("cbo_cod_banco"), itau);
  EXPECT_EQ(tela->estado().ID_BANCO_FINANCEIRO.id(), itau);
  EXPECT_EQ(combo("cbo_Banco")->currentText(), QStringLiteral("ITAÚ UNIBANCO S.A."));
  // Emptying only the code keeps the bank; emptying the name drops it.
  combo("cbo_cod_banco")->setEditText("");
  EXPECT_EQ(tela->estado().ID_BANCO_FINANCEIRO.id(), itau);
  combo("cbo_Banco")->setEditText("");
  EXPECT_EQ(tela->estado().ID_BANCO_FINANCEIRO.id(), 0);
  EXPECT_EQ(combo("cbo_cod_banco")->currentText(), "");
  // Typing a name without picking it chooses nothing.
  combo("cbo_Banco")->setEditText(QStringLiteral("ITAÚ UNIBANCO S.A."));
  // The text equals a bank's name exactly, yet only picking from the list sets the key.
  EXPECT_EQ(tela->estado().ID_BANCO_FINANCEIRO.id(), 0);
}

// A bank picked whose code cannot be read is told as the failure it is, not as
// a bank without a code; one whose code is simply not there keeps the warning.
TEST_P(Financeiro, CodigoDoBancoQueNaoSeLeEMostradoComoFalha) {
  // A bank with NULL as its code, for the ordinary case of a code that is missing.
  const qint64 semCodigo = db().inserir("BANCOS", "ID_BANCO", {{"COD", QVariant()}, {"BANCO", "SEM CODIGO"}});
  abrir();
  tela->titulo().RECEBE_ID_PESQUISA(cliente);
  pressionar(tela, "cmd_AdicionaManual");
  // Read before the table is renamed, after which the query would fail.
  const qint64 itau = db().escalar("SELECT ID_BANCO FROM BANCOS WHERE COD = '341'").toLongLong();
  prompts.limpar();
  escolherChave(combo("cbo_Banco"), semCodigo);
  EXPECT_EQ(prompts.textos(), QStringList{MDL_LOAD::MSG_NENHUM_CODIGO});
  prompts.limpar();

  // From here reading the code fails. The box was filled before, so the bank can still be picked
  // from it.
  db().executar("ALTER TABLE BANCOS RENAME TO BANCOS_FORA");
  escolherChave(combo("cbo_Banco"), itau);
  ASSERT_EQ(prompts.exibidos().size(), 1u);
  EXPECT_EQ(prompts.exibidos()[0].titulo, "ERRO.");
  EXPECT_NE(prompts.exibidos()[0].texto, MDL_LOAD::MSG_NENHUM_CODIGO);
  // The failure concerns the code alone, and the bank picked remains chosen.
  EXPECT_EQ(tela->estado().ID_BANCO_FINANCEIRO.id(), itau);
  // Gives the table its name back before the screen and the database are taken down.
  db().executar("ALTER TABLE BANCOS_FORA RENAME TO BANCOS");
}

ORDANIX_NOS_DOIS_MOTORES(Financeiro);

// Two workstations settling one title at the same time: the second waits for
// the first and counts its settlement, so the paid total is their sum.
TEST(FinanceiroConcorrencia, DuasEstacoesBaixamOMesmoTitulo) {
  // This test is not run per engine and brings its own database, so it skips itself where
  // PostgreSQL is not available.
  if (!teste::postgresDisponivel()) GTEST_SKIP() << "PostgreSQL";
  teste::BancoTeste bt(ord::Motor::PostgreSQL);
  // Without the fixture nobody has set the session's date and user, which the full settlement at
  // the end stamps on its row.
  G::DATA_SISTEMA = QDate(2026, 3, 10);
  G::USUARIO_LOGADO = QStringLiteral("ana");
  auto& b = bt.banco();
  const qint64 t = b.inserir("C_PAGAR_RECEBER", "ID_C_PAGAR_RECEBER",
                             {{"ID_EMPRESA", 7}, {"C_RECEBER", 1}, {"Valor", 200.0}, {"Valor_Final", 200.0},
                              {"Valor_Saldo", 200.0}, {"Data_Vencimento", QDate(2026, 3, 20)},
                              {"Data_Vencimento_Inicial", QDate(2026, 3, 20)}});
  // Inserts a settlement and returns the totals as recalculated from the rows its connection can
  // see. It must run inside a transaction, which keeps the title held until the commit. The key is
  // captured by value because two threads use this.
  const auto lancar = [t](ord::Banco& c, double valor) {
    c.inserir("C_PAGAR_RECEBER_MOV", "ID_C_PAGAR_RECEBER_MOV", {{"ID_C_PAGAR_RECEBER", t}, {"Valor_Baixa", valor}});
    return MDL_BAIXAS::REGISTRA_BAIXA(c, t);
  };
  // Stays open across the start of the thread, so that the second settlement meets a title that is
  // still held.
  b.iniciarTransacao();
  lancar(b, 70);
  // The other workstation's settlement waits on the title until this one commits.
  std::atomic<bool> pronta = false;
  // Filled in by the thread and read only after join().
  MDL_BAIXAS::TotaisTitulo segunda;
  std::thread estacao([&] {
    auto outra = bt.outraConexao();
    ord::Transacao tr(*outra);
    segunda = lancar(*outra, 30);
    tr.confirmar();
    pronta = true;
  });
  // Gives the other connection time to reach the title and wait there. If it did not wait, it
  // would normally have finished by now and pronta would be true.
  QThread::msleep(300);
  EXPECT_FALSE(pronta);
  // Releases the title. Joining before this commit would hang, as the thread waits for it.
  b.confirmarTransacao();
  estacao.join();
  ASSERT_TRUE(pronta);
  // 70 + 30: the second settlement counted the first. Without the wait it would have seen its own
  // 30 alone and overwritten the paid total.
  EXPECT_DOUBLE_EQ(segunda.valorPago, 100);
  const ord::Linha l = *b.primeira("SELECT Valor_Pago, Valor_Saldo FROM C_PAGAR_RECEBER WHERE ID_C_PAGAR_RECEBER = ?",
                                   {t});
  EXPECT_DOUBLE_EQ(l.numero("Valor_Pago"), 100);
  EXPECT_DOUBLE_EQ(l.numero("Valor_Saldo"), 100);
  // The full settlement that follows takes exactly what is left.
  const auto r = MDL_BAIXAS::BAIXAR_TITULO_TOTAL(b, t, G::CARIMBO());
  EXPECT_EQ(r.estado, MDL_BAIXAS::Baixa::Baixado);
  // The 100 already paid plus the 100 left of the 200.
  EXPECT_DOUBLE_EQ(r.totais.valorPago, 200);
  // The rows have to add up to the same total the title shows: 70 + 30 + 100.
  EXPECT_DOUBLE_EQ(b.escalar("SELECT SUM(Valor_Baixa) FROM C_PAGAR_RECEBER_MOV WHERE ID_C_PAGAR_RECEBER = ?", {t})
                       .toDouble(),
                   200);
}

}  // namespace

}  // namespace test_financeiro
