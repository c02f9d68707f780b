// The cash-flow screen over three weeks of fixture rows, on both engines: the
// week it opens on, the grid's texts and colours, the manual balances, the
// day panel, unreadable date boxes and the report through the real runner.
#include <QColor>
#include <QFrame>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>

#include "finance/apoio_fluxo_caixa.h"
#include "finance/form_financeiro_fluxo.h"
#include "foundation/mdl_globais.h"
#include "platform/formato.h"
#include "support/pdf_relatorio.h"
#include "support/tabela_presa.h"
#include "support/tela_teste.h"

namespace test_form_fluxo_caixa {

namespace {

namespace G = MDL_GLOBAIS;
using teste::fev;

const QColor kVermelho(255, 0, 0);
const QColor kVerde(15, 96, 6);
const QColor kAzul(0, 0, 255);

class TelaFluxoCaixa : public teste::TelaComBanco {
 protected:
  void SetUp() override {
    TelaComBanco::SetUp();
    if (IsSkipped()) return;
    f = teste::tresSemanas();
  }
  void TearDown() override {
    tela.reset();
    TelaComBanco::TearDown();
  }
  void abrir(const QDate& hoje) {
    G::DATA_SISTEMA = hoje;
    tela = std::make_unique<Form_Financeiro_Fluxo>();
    tela->Form_Load();
    tela->show();
    grade = achar<QTreeView>(tela.get(), "lstv_Fluxo_Caixa");
    manuais = achar<QTreeView>(tela.get(), "LstV_Saldos");
    movimentos = achar<QTreeView>(tela.get(), "LstV_Movimentacao");
    titulos = achar<QTreeView>(tela.get(), "LstV_CPagarReceber_Titulos");
  }
  void periodo(const QString& de, const QString& ate) {
    achar(tela.get(), "txt_DataIinicial")->setText(de);
    achar(tela.get(), "txt_DataFinal")->setText(ate);
  }
  static QColor cor(const QAbstractItemView* v, int linha, int coluna) {
    return v->model()->index(linha, coluna).data(Qt::ForegroundRole).value<QColor>();
  }
  // The grid row whose text starts with the day.
  int linhaDoDia(const QDate& d) {
    const QStringList datas = coluna(grade, 0);
    for (int i = 0; i < datas.size(); ++i) {
      if (datas[i].startsWith(d.toString(QStringLiteral("dd/MM/yyyy")))) return i;
    }
    return -1;
  }
  void abrirDia(const QDate& d) {
    const int linha = linhaDoDia(d);
    ASSERT_GE(linha, 0);
    grade->setCurrentIndex(grade->model()->index(linha, 0));
    duploClique(grade);
  }
  qint64 linhasGuardadas() { return db().escalar("SELECT COUNT(*) FROM C_PAGAR_RECEBER_MOV_SALDOS").toLongLong(); }

  teste::PromptRoteiro prompts;
  teste::TresSemanas f;
  std::unique_ptr<Form_Financeiro_Fluxo> tela;
  QTreeView* grade = nullptr;
  QTreeView* manuais = nullptr;
  QTreeView* movimentos = nullptr;
  QTreeView* titulos = nullptr;
};

TEST_P(TelaFluxoCaixa, AbreNaSemanaDeTrabalhoComAlinhaDeHojeSelecionada) {
  const struct {
    QDate hoje;
    const char* selecionada;  // nullptr: no row for today, the search warns
  } casos[] = {
      {fev(9), "09/02/2022 - Quarta-Feira"},
      {fev(12), "12/02/2022 - Sábado"},
      {fev(13), nullptr},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.hoje.day());
    G::ID_EMPRESA_LOGADA = 7;
    prompts.limpar();
    abrir(c.hoje);
    EXPECT_EQ(achar(tela.get(), "txt_DataIinicial")->text(), QStringLiteral("07/02/2022"));
    EXPECT_EQ(achar(tela.get(), "txt_DataFinal")->text(), QStringLiteral("12/02/2022"));
    EXPECT_EQ(coluna(grade, 0),
              (QStringList{"07/02/2022 - Segunda-Feira", "08/02/2022 - Terça-Feira", "09/02/2022 - Quarta-Feira",
                           "10/02/2022 - Quinta-Feira", "11/02/2022 - Sexta-Feira", "12/02/2022 - Sábado"}));
    if (c.selecionada) {
      EXPECT_TRUE(prompts.exibidos().empty());
      EXPECT_EQ(textoCelula(grade, linhaAtual(grade), 0), QString::fromUtf8(c.selecionada));
    } else {
      ASSERT_EQ(prompts.exibidos().size(), 1u);
      EXPECT_EQ(prompts.exibidos()[0].texto, QStringLiteral("Nenhum Registro Encontrado"));
      EXPECT_EQ(linhaAtual(grade), 5);  // the last row stays selected
    }
    EXPECT_TRUE(achar<QFrame>(tela.get(), "frame_Movimentos")->isHidden());
    EXPECT_TRUE(achar<QFrame>(tela.get(), "Frame_SaldosManuais")->isHidden());
  }
  // The load stored the week.
  EXPECT_EQ(db().escalar("SELECT COUNT(*) FROM C_PAGAR_RECEBER_MOV_SALDOS WHERE ID_EMPRESA = 7 AND DATA_SALDO <= ?",
                         {fev(12)})
                .toInt(),
            6);
}

TEST_P(TelaFluxoCaixa, ColunasDaGradeECoresPorSinal) {
  abrir(fev(9));
  // 08/02: a receivable due with 400,00 open, 600,00 received; 09/02: 400,00 paid.
  const int d8 = linhaDoDia(fev(8));
  QStringList linha8;
  for (int c = 1; c <= 7; ++c) linha8 << textoCelula(grade, d8, c);
  EXPECT_EQ(linha8, (QStringList{"400,00", "0,00", "400,00", "600,00", "0,00", "600,00", "600,00"}));
  const int d9 = linhaDoDia(fev(9));
  EXPECT_EQ(textoCelula(grade, d9, 6), QStringLiteral("-400,00"));
  EXPECT_EQ(cor(grade, d9, 6), kVermelho);
  EXPECT_EQ(cor(grade, linhaDoDia(fev(7)), 7), kAzul);

  // Another company: cents around zero, and an exact difference of 200.000,01.
  G::ID_EMPRESA_LOGADA = 9;
  const qint64 r = teste::tituloFluxo({.empresa = 9, .vencimento = QDate(2022, 3, 3), .valor = 200000.01,
                                       .saldo = 200000.01, .numero = "G1"});
  const qint64 p = teste::tituloFluxo({.empresa = 9, .receber = false, .pagar = true, .vencimento = QDate(2022, 3, 1),
                                       .valor = 10, .saldo = 0, .numero = "G2"});
  teste::baixaFluxo(r, QDate(2022, 3, 1), 0.01);
  teste::baixaFluxo(p, QDate(2022, 3, 2), 0.01);
  teste::baixaFluxo(p, QDate(2022, 3, 4), 1);
  periodo("01/03/2022", "03/03/2022");
  clicar(tela.get(), "cmd_PESQUISAR");
  ASSERT_EQ(linhasDe(grade), 3);  // nothing before 01/03: no opening row
  const struct {
    int linha;
    const char* diario;
    QColor cor;
  } dias[] = {{0, "0,01", kVerde}, {1, "-0,01", kVermelho}, {2, "0,00", kAzul}};
  for (const auto& d : dias) {
    EXPECT_EQ(textoCelula(grade, d.linha, 6), QString::fromLatin1(d.diario));
    EXPECT_EQ(cor(grade, d.linha, 6), d.cor);
  }
  EXPECT_EQ(textoCelula(grade, 2, 1), QStringLiteral("200.000,01"));
  EXPECT_EQ(textoCelula(grade, 2, 3), QStringLiteral("200.000,01"));

  // The opening row: the balance carried in, dated the day before; zero is green, never blue.
  periodo("03/03/2022", "03/03/2022");
  clicar(tela.get(), "cmd_PESQUISAR");
  ASSERT_EQ(linhasDe(grade), 2);
  EXPECT_EQ(textoCelula(grade, 0, 0), QStringLiteral("02/03/2022 - Quarta-Feira"));
  EXPECT_EQ(textoCelula(grade, 0, 3), QStringLiteral("-"));
  EXPECT_EQ(textoCelula(grade, 0, 7), QStringLiteral("0,00"));
  EXPECT_EQ(cor(grade, 0, 7), kVerde);
  periodo("05/03/2022", "05/03/2022");
  clicar(tela.get(), "cmd_PESQUISAR");
  EXPECT_EQ(textoCelula(grade, 0, 7), QStringLiteral("-1,00"));
  EXPECT_EQ(cor(grade, 0, 7), kVermelho);
}

TEST_P(TelaFluxoCaixa, DatasIlegiveisOuInvertidasNaoGravamNadaNemImprimem) {
  abrir(fev(9));
  const auto antes = linhasGuardadas();
  const QString naoEhData = QStringLiteral("não é uma data");
  const QString invertida = QStringLiteral(
      "A Data Final (07/02/2022) é anterior à Data Inicial (12/02/2022).\n"
      "Digite uma Data Final igual ou posterior à Data Inicial.");
  const struct {
    const char* de;
    const char* ate;
    const char* botao;
    const QString& mensagem;  // the message holds it
  } casos[] = {{"99/99/2022", "12/02/2022", "cmd_PESQUISAR", naoEhData},
               {"07/02/2022", "", "cmd_PESQUISAR", naoEhData},
               {"abc", "12/02/2022", "cmd_IMPRIMIR", naoEhData},
               {"12/02/2022", "07/02/2022", "cmd_PESQUISAR", invertida},
               {"12/02/2022", "07/02/2022", "cmd_IMPRIMIR", invertida}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.de);
    prompts.limpar();
    periodo(QString::fromLatin1(c.de), QString::fromLatin1(c.ate));
    clicar(tela.get(), c.botao);
    ASSERT_EQ(prompts.exibidos().size(), 1u);
    EXPECT_TRUE(prompts.exibidos()[0].texto.contains(c.mensagem)) << prompts.exibidos()[0].texto.toStdString();
    EXPECT_EQ(linhasGuardadas(), antes);
  }
}

// A slip in the year makes a range of a hundred years: the screen asks before
// walking and storing it, and a "Não" leaves everything as it was. A year
// (a leap year too) is walked without a question.
TEST_P(TelaFluxoCaixa, PeriodoDeMaisDeUmAnoPerguntaAntesDeGravar) {
  abrir(fev(9));
  const auto antes = linhasGuardadas();
  const QStringList grade0 = coluna(grade, 0);
  const QString pergunta = QStringLiteral(
      "O período de 07/02/2022 a 14/02/2126 tem 37.993 dias, e o saldo de cada um deles será calculado e "
      "gravado.\nDeseja continuar?");
  for (const char* botao : {"cmd_PESQUISAR", "cmd_IMPRIMIR"}) {
    SCOPED_TRACE(botao);
    prompts.limpar();
    periodo("07/02/2022", "14/02/2126");
    prompts.responder(ord::Resposta::Nao);
    clicar(tela.get(), botao);
    ASSERT_EQ(prompts.exibidos().size(), 1u);  // no report either
    EXPECT_EQ(prompts.exibidos()[0].texto, pergunta);
    EXPECT_EQ(prompts.exibidos()[0].botoes, ord::Botoes::SimNao);
    EXPECT_EQ(prompts.exibidos()[0].padrao, ord::Resposta::Nao);
    EXPECT_EQ(linhasGuardadas(), antes);
    EXPECT_EQ(coluna(grade, 0), grade0);
  }

  prompts.limpar();
  periodo("01/01/2024", "31/12/2024");
  clicar(tela.get(), "cmd_PESQUISAR");
  EXPECT_TRUE(prompts.exibidos().empty()) << prompts.textos().join('\n').toStdString();
  const auto guardadosDe = [&](const QDate& de, const QDate& ate) {
    return db().escalar("SELECT COUNT(*) FROM C_PAGAR_RECEBER_MOV_SALDOS WHERE ID_EMPRESA = 7 AND DATA_SALDO >= ? "
                        "AND DATA_SALDO <= ?",
                        {de, ate})
        .toInt();
  };
  EXPECT_EQ(guardadosDe(QDate(2024, 1, 1), QDate(2024, 12, 31)), 366);
  EXPECT_EQ(textoCelula(grade, linhasDe(grade) - 1, 0), QStringLiteral("31/12/2024 - Terça-Feira"));
  // One day more, and "Sim": walked and stored as any range.
  periodo("01/01/2024", "01/01/2025");
  prompts.responder(ord::Resposta::Sim);
  clicar(tela.get(), "cmd_PESQUISAR");
  ASSERT_EQ(prompts.exibidos().size(), 1u);
  EXPECT_TRUE(prompts.exibidos()[0].texto.contains(QStringLiteral(" tem 367 dias,")));
  EXPECT_EQ(guardadosDe(QDate(2024, 1, 1), QDate(2025, 1, 1)), 367);
}

TEST_P(TelaFluxoCaixa, SaldoManualPelaTela) {
  abrir(fev(9));
  auto* quadro = achar<QFrame>(tela.get(), "Frame_SaldosManuais");
  // The list holds the fixture's manual day; a click on nothing says so.
  ASSERT_EQ(linhasDe(manuais), 1);
  manuais->setCurrentIndex({});
  clicarForaDasLinhas(manuais);
  ASSERT_EQ(prompts.exibidos().size(), 1u);
  EXPECT_EQ(prompts.exibidos()[0].texto, QStringLiteral("Nada para selecionar."));
  EXPECT_EQ(prompts.exibidos()[0].titulo, QStringLiteral("ERRO."));

  clicar(tela.get(), "cmd_AdicionaManual");
  EXPECT_FALSE(quadro->isHidden());
  EXPECT_FALSE(manuais->isEnabled());
  const auto antes = linhasGuardadas();
  const struct {
    const char* data;
    const char* valor;
    const char* mensagem;
  } recusas[] = {
      {"", "1.500,00", "Digite o dia do saldo em \"Data Saldo\"."},
      {"31/02/2022", "1.500,00", "A data digitada em \"Data Saldo\" não é uma data"},
      {"10/02/2022", "", "Digite o valor do saldo em \"Valor Saldo\"."},
      {"10/02/2022", "1.5", "O valor digitado em \"Valor Saldo\" não é um número."},
      // Past the 13 integer digits an amount holds.
      {"10/02/2022", "12345678901234567890", "O valor digitado em \"Valor Saldo\" é maior que o permitido"},
  };
  for (const auto& r : recusas) {
    SCOPED_TRACE(r.mensagem);
    prompts.limpar();
    achar(tela.get(), "txt_DataSaldo")->setText(QString::fromUtf8(r.data));
    achar(tela.get(), "txt_ValorSaldo")->setText(QString::fromUtf8(r.valor));
    clicar(tela.get(), "cmd_SalvarSaldos");
    ASSERT_EQ(prompts.exibidos().size(), 1u);
    EXPECT_TRUE(prompts.exibidos()[0].texto.startsWith(QString::fromUtf8(r.mensagem)));
    EXPECT_FALSE(quadro->isHidden());
    EXPECT_EQ(linhasGuardadas(), antes);
  }

  // On a day with a computed row: that row becomes manual, the grid shows it
  // and the next day continues from it.
  const qint64 computado = db().escalar("SELECT ID_MOV_SALDOS FROM C_PAGAR_RECEBER_MOV_SALDOS WHERE ID_EMPRESA = 7 "
                                        "AND DATA_SALDO = ?",
                                        {fev(10)})
                               .toLongLong();
  prompts.limpar();
  achar(tela.get(), "txt_DataSaldo")->setText(QStringLiteral("10/02/2022"));
  achar(tela.get(), "txt_ValorSaldo")->setText(QStringLiteral("1.500,00"));
  clicar(tela.get(), "cmd_SalvarSaldos");
  EXPECT_TRUE(prompts.exibidos().empty());
  EXPECT_TRUE(quadro->isHidden());
  EXPECT_TRUE(manuais->isEnabled());
  EXPECT_EQ(linhasGuardadas(), antes);
  EXPECT_EQ(coluna(manuais, 1), (QStringList{"10/02/2022", "23/02/2022"}));
  EXPECT_EQ(coluna(manuais, 2), (QStringList{"1.500,00", "5.000,00"}));
  EXPECT_EQ(textoCelula(grade, linhaDoDia(fev(10)), 7), QStringLiteral("1.500,00"));
  EXPECT_EQ(textoCelula(grade, linhaDoDia(fev(11)), 7), QStringLiteral("1.500,00"));
  const ord::Linha l =
      *db().primeira("SELECT * FROM C_PAGAR_RECEBER_MOV_SALDOS WHERE ID_MOV_SALDOS = ?", {computado});
  EXPECT_TRUE(l.logico("LANCAMENTO_MANUAL"));
  EXPECT_DOUBLE_EQ(l.numero("VALOR_SALDO"), 1500);

  // A double-click loads the row into the frame, the amount unformatted.
  clicarLinha(manuais, computado);
  duploClique(manuais);
  EXPECT_EQ(tela->ID_MOV_SALDOS_ATUAL, computado);
  EXPECT_EQ(achar(tela.get(), "txt_DataSaldo")->text(), QStringLiteral("10/02/2022"));
  EXPECT_EQ(achar(tela.get(), "txt_ValorSaldo")->text(), QStringLiteral("1500"));
  // Moved to a day without a row: the same row, now on that day.
  achar(tela.get(), "txt_DataSaldo")->setText(QStringLiteral("01/02/2022"));
  clicar(tela.get(), "cmd_SalvarSaldos");
  EXPECT_TRUE(quadro->isHidden());
  EXPECT_EQ(db().escalar("SELECT DATA_SALDO FROM C_PAGAR_RECEBER_MOV_SALDOS WHERE ID_MOV_SALDOS = ?", {computado})
                .toDate(),
            fev(1));
  EXPECT_EQ(coluna(manuais, 1), (QStringList{"01/02/2022", "23/02/2022"}));

  clicar(tela.get(), "cmd_AdicionaManual");
  clicar(tela.get(), "cmd_fechar_registro");
  EXPECT_TRUE(quadro->isHidden());
  EXPECT_TRUE(manuais->isEnabled());
  EXPECT_TRUE(achar(tela.get(), "txt_DataSaldo")->text().isEmpty());
}

// A click below the last row of the manual list (no row under it) is a click
// on the list with nothing selected.
TEST_P(TelaFluxoCaixa, CliqueNaListaManualSemLinha) {
  db().executar("DELETE FROM C_PAGAR_RECEBER_MOV_SALDOS");
  abrir(fev(9));
  ASSERT_EQ(linhasDe(manuais), 0);
  prompts.limpar();
  QTest::mouseClick(manuais->viewport(), Qt::LeftButton, {}, QPoint(20, 40));
  ASSERT_EQ(prompts.exibidos().size(), 1u);
  EXPECT_EQ(prompts.exibidos()[0].texto, QStringLiteral("Nada para selecionar."));
  EXPECT_EQ(prompts.exibidos()[0].icone, ord::Icone::Critico);
  EXPECT_EQ(tela->ID_MOV_SALDOS_ATUAL, 0);
}

TEST_P(TelaFluxoCaixa, PainelDoDiaComTitulosEBaixasDoDia) {
  teste::baixaFluxo(f.r1, fev(8), 100);  // a second receipt that day
  abrir(fev(9));
  abrirDia(fev(9));
  EXPECT_FALSE(achar<QFrame>(tela.get(), "frame_Movimentos")->isHidden());
  // Titles due on 09/02: the settled payable only (cancelled, deleted and
  // another company's left out), a blue 0.
  ASSERT_EQ(ids(titulos), QList<qint64>{f.p1});
  EXPECT_EQ(textoCelula(titulos, 0, 8), QStringLiteral("400,00"));
  EXPECT_EQ(cor(titulos, 0, 8), kVermelho);
  EXPECT_EQ(textoCelula(titulos, 0, 9), QString());
  EXPECT_EQ(textoCelula(titulos, 0, 10), QStringLiteral("0"));
  EXPECT_EQ(cor(titulos, 0, 10), kAzul);
  // Day mode: from zero, the payment, then the totals.
  ASSERT_EQ(linhasDe(movimentos), 2);
  EXPECT_EQ(textoCelula(movimentos, 0, 0), QStringLiteral("09/02/2022"));
  EXPECT_EQ(textoCelula(movimentos, 0, 5), QStringLiteral("400,00"));
  EXPECT_EQ(cor(movimentos, 0, 5), kVermelho);
  EXPECT_EQ(textoCelula(movimentos, 0, 16), QStringLiteral("-400,00"));
  EXPECT_EQ(cor(movimentos, 0, 16), kVermelho);
  EXPECT_EQ(coluna(movimentos, 0).last(), QStringLiteral("TOTAIS"));
  EXPECT_EQ(textoCelula(movimentos, 1, 4), QStringLiteral("0,00"));
  EXPECT_EQ(textoCelula(movimentos, 1, 5), QStringLiteral("400,00"));
  clicar(tela.get(), "cmd_fechar_lstMov");
  EXPECT_TRUE(achar<QFrame>(tela.get(), "frame_Movimentos")->isHidden());

  // 08/02: an open receivable in green, its receipt with the participant's CNPJ.
  abrirDia(fev(8));
  EXPECT_EQ(textoCelula(titulos, 0, 9), QStringLiteral("1.000,00"));
  EXPECT_EQ(textoCelula(titulos, 0, 10), QStringLiteral("400"));
  EXPECT_EQ(cor(titulos, 0, 10), kVerde);
  EXPECT_EQ(textoCelula(movimentos, 0, 12), QStringLiteral("Cliente d'Oeste Ltda"));
  EXPECT_EQ(textoCelula(movimentos, 0, 13), QStringLiteral("01.234.567/0001-89"));
  EXPECT_EQ(cor(movimentos, 0, 4), kVerde);
  // The day stands on its first row only; each row carries the balance after it, in key order.
  EXPECT_EQ(coluna(movimentos, 0), (QStringList{"08/02/2022", "", "TOTAIS"}));
  EXPECT_EQ(coluna(movimentos, 16), (QStringList{"600,00", "700,00", ""}));
  EXPECT_EQ(textoCelula(movimentos, 2, 4), QStringLiteral("700,00"));

  // Week 4 (21 to 26/02): a payable with 250,5 open reads "-250,5" in red;
  // a day with no settlement gives one row of 0,00 and the totals.
  periodo("21/02/2022", "26/02/2022");
  clicar(tela.get(), "cmd_PESQUISAR");
  abrirDia(fev(23));
  ASSERT_EQ(ids(titulos), QList<qint64>{f.p2});
  EXPECT_EQ(textoCelula(titulos, 0, 10), QStringLiteral("-250,5"));
  EXPECT_EQ(cor(titulos, 0, 10), kVermelho);
  EXPECT_EQ(coluna(movimentos, 0), (QStringList{"23/02/2022", "TOTAIS"}));
  EXPECT_EQ(textoCelula(movimentos, 0, 15), QStringLiteral("0,00"));
  EXPECT_EQ(textoCelula(movimentos, 1, 4), QStringLiteral("0,00"));
}

TEST_P(TelaFluxoCaixa, AberturaManualNaListaDeMovimentos) {
  abrir(fev(9));
  periodo("24/02/2022", "26/02/2022");
  clicar(tela.get(), "cmd_PESQUISAR");
  EXPECT_EQ(textoCelula(movimentos, 0, 0), QStringLiteral("23/02/2022"));
  EXPECT_EQ(textoCelula(movimentos, 0, 12), QStringLiteral("SALDO AJUSTADO MANUALEMNTE"));
  EXPECT_EQ(textoCelula(movimentos, 0, 15), QStringLiteral("5.000,00"));
  EXPECT_EQ(textoCelula(grade, 0, 0), QStringLiteral("23/02/2022 - Quarta-Feira"));
  EXPECT_EQ(textoCelula(grade, 0, 7), QStringLiteral("5.000,00"));
  EXPECT_EQ(textoCelula(grade, 1, 7), QStringLiteral("4.900,00"));
}

TEST_P(TelaFluxoCaixa, ImprimirGuardaOPeriodoAntesDeAbrirORelatorio) {
  G::CAMINHO_RELATORIOS = QStringLiteral(ORDANIX_RELATORIOS_FONTE);
  abrir(fev(9));
  prompts.limpar();
  periodo("14/02/2022", "19/02/2022");
  clicar(tela.get(), "cmd_IMPRIMIR");
  EXPECT_EQ(db().escalar("SELECT COUNT(*) FROM C_PAGAR_RECEBER_MOV_SALDOS WHERE ID_EMPRESA = 7 AND DATA_SALDO >= ? "
                         "AND DATA_SALDO <= ?",
                         {fev(14), fev(19)})
                .toInt(),
            6);
  EXPECT_TRUE(prompts.exibidos().empty()) << prompts.textos().join('\n').toStdString();
  // The printed flow holds the stored balance of every day of the range, in order.
  QTemporaryDir dir;
  const QString t = teste::textoDaPreviaAberta(prompts, dir.filePath(QStringLiteral("fluxo.pdf")));
  std::vector<QByteArray> dias;
  db().percorrer("SELECT DATA_SALDO, VALOR_SALDO, LANCAMENTO_MANUAL FROM C_PAGAR_RECEBER_MOV_SALDOS "
                 "WHERE ID_EMPRESA = 7 AND DATA_SALDO >= ? AND DATA_SALDO <= ? ORDER BY DATA_SALDO",
                 {fev(14), fev(19)}, [&](const ord::Linha& l) {
                   dias.push_back((QRegularExpression::escape(ord::dataBr(l.data("DATA_SALDO"))) + QStringLiteral(R"(\s+.*\s)") +
                                   QRegularExpression::escape(ord::formatarMoeda(l.numero("VALOR_SALDO"))) +
                                   (l.inteiro("LANCAMENTO_MANUAL") ? QStringLiteral(R"(\s+Manual)") : QString()))
                                      .toUtf8());
                   return true;
                 });
  ASSERT_EQ(dias.size(), 6u);
  std::vector<const char*> esperados = {"Fluxo de Caixa", "Saldos de 14/02/2022 a 19/02/2022"};
  for (const QByteArray& d : dias) esperados.push_back(d.constData());
  teste::conferirTexto(t, esperados, {});
}

// A read of the grid that fails after the movement stored its days: the
// failure is shown, the grid shows no day of zeros, and the days stored in
// the same refresh are taken back.
TEST_P(TelaFluxoCaixa, LeituraQueFalhaEhMostradaENaoGuardaNada) {
  abrir(fev(9));
  const auto antes = linhasGuardadas();
  db().executar("DROP VIEW CON_C_PAGAR_PROVISAO_DIARIA");
  prompts.limpar();
  periodo("14/02/2022", "19/02/2022");
  clicar(tela.get(), "cmd_PESQUISAR");
  ASSERT_EQ(prompts.exibidos().size(), 1u);
  EXPECT_EQ(prompts.exibidos()[0].icone, ord::Icone::Critico);
  EXPECT_EQ(linhasDe(grade), 0);
  EXPECT_EQ(linhasGuardadas(), antes);
}

// A period asked for on a busy server runs past the session's time-out for a
// hung command: the refresh waits and shows its days, and the time-out is
// back after it.
TEST_P(TelaFluxoCaixa, PeriodoPesquisadoEsperaOServidorOcupado) {
  if (GetParam() != ord::Motor::PostgreSQL) GTEST_SKIP() << "o tempo limite é da sessão do PostgreSQL";
  G::ID_EMPRESA_LOGADA = 7;
  abrir(fev(9));
  prompts.limpar();
  teste::TabelaPresa presa(bancoTeste(), QStringLiteral("C_PAGAR_RECEBER_MOV_SALDOS"));
  QTest::mouseClick(achar<QAbstractButton>(tela.get(), "cmd_PESQUISAR"), Qt::LeftButton);
  const auto fim = presa.terminar(db());
  EXPECT_TRUE(fim.esperou);
  EXPECT_EQ(fim.falha, "");
  EXPECT_EQ(fim.tempoDepois, teste::TabelaPresa::kTempoCurto);
  EXPECT_TRUE(prompts.exibidos().empty()) << prompts.textos().join(" | ").toStdString();
  EXPECT_EQ(linhasDe(grade), 6);
}

ORDANIX_NOS_DOIS_MOTORES(TelaFluxoCaixa);

}  // namespace

}  // namespace test_form_fluxo_caixa
