// The cash-flow rules without the screen: the week of a day, the balances a
// refresh stores (carried across days never refreshed, a manual day kept,
// one row per company and day even with two workstations), the grid's
// figures against the day panel's, manual saves and the titles of a day.
#include <gtest/gtest.h>

#include <map>
#include <thread>

#include "finance/apoio_fluxo_caixa.h"
#include "finance/mdl_fluxo_caixa.h"
#include "platform/recusa.h"
#include "support/banco_teste.h"

namespace test_fluxo_caixa {

namespace {

namespace FC = MDL_FLUXO_CAIXA;
using teste::fev;

const ord::Carimbo kCarimbo{QDate(2022, 2, 28), QTime(10, 0), QStringLiteral("ana")};

class FluxoCaixa : public teste::ComBanco {
 protected:
  void SetUp() override {
    ComBanco::SetUp();
    if (IsSkipped()) return;
    f = teste::tresSemanas();
  }
  FC::Movimentacao refrescar(const QDate& de, const QDate& ate, qint64 empresa = 7) {
    return FC::CARREGA_MOVIMENTACAO(db(), empresa, de, ate, kCarimbo);
  }
  // The stored balances of the company, by day.
  std::map<QDate, double> guardados(qint64 empresa = 7) {
    std::map<QDate, double> r;
    for (const ord::Linha& l : db().consultar(
             "SELECT DATA_SALDO, VALOR_SALDO FROM C_PAGAR_RECEBER_MOV_SALDOS WHERE ID_EMPRESA = ?", {empresa})) {
      r[l.data("DATA_SALDO")] = l.numero("VALOR_SALDO");
    }
    return r;
  }
  qint64 linhasGuardadas() {
    return db().escalar("SELECT COUNT(*) FROM C_PAGAR_RECEBER_MOV_SALDOS").toLongLong();
  }
  teste::TresSemanas f;
};

TEST(SemanaDoFluxo, CadaDiaDaSemanaDaSegundaAoSabadoEODomingoNaSemanaAnterior) {
  const struct {
    QDate dia;
    QDate inicio;
  } casos[] = {
      {fev(7), fev(7)},  {fev(8), fev(7)},  {fev(9), fev(7)},  {fev(10), fev(7)},
      {fev(11), fev(7)}, {fev(12), fev(7)}, {fev(13), fev(7)},  // Sunday: the week before
      {fev(14), fev(14)}, {QDate(2022, 1, 2), QDate(2021, 12, 27)},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.dia.toString(Qt::ISODate).toStdString());
    const auto [inicio, fim] = FC::SEMANA_DE(c.dia);
    EXPECT_EQ(inicio, c.inicio);
    EXPECT_EQ(fim, c.inicio.addDays(5));
  }
}

TEST_P(FluxoCaixa, CadaDiaGuardaOSaldoDoDiaAnteriorMaisAsSuasBaixasEODiaManualFicaComoEsta) {
  const FC::Movimentacao mv = refrescar(fev(7), fev(27));
  const std::map<QDate, double> esperado = {
      {fev(7), 0},     {fev(8), 600},   {fev(9), 200},   {fev(10), 200},  {fev(11), 200},  {fev(12), 200},
      {fev(13), 200},  {fev(14), 200},  {fev(15), 400},  {fev(16), 400},  {fev(17), 400},  {fev(18), 400},
      {fev(19), 400},  {fev(20), 400},  {fev(21), 400},  {fev(22), 700},  {fev(23), 5000}, {fev(24), 4900},
      {fev(25), 4900}, {fev(26), 4900}, {fev(27), 4900}};
  EXPECT_EQ(guardados(), esperado);
  EXPECT_FALSE(mv.abertura);  // nothing precedes the first settlement
  ASSERT_EQ(mv.dias.size(), 21u);
  EXPECT_TRUE(mv.dias[16].manual);
  // The manual row keeps its flag and gets no other row for its day.
  const ord::Linha manual =
      *db().primeira("SELECT * FROM C_PAGAR_RECEBER_MOV_SALDOS WHERE DATA_SALDO = ? AND ID_EMPRESA = 7", {fev(23)});
  EXPECT_EQ(manual.inteiro("ID_MOV_SALDOS"), f.manual);
  EXPECT_TRUE(manual.logico("LANCAMENTO_MANUAL"));
  // Computed rows: the insert stamp, never the manual flag.
  const ord::Linha dia =
      *db().primeira("SELECT * FROM C_PAGAR_RECEBER_MOV_SALDOS WHERE DATA_SALDO = ? AND ID_EMPRESA = 7", {fev(9)});
  EXPECT_FALSE(dia.logico("LANCAMENTO_MANUAL"));
  EXPECT_EQ(dia.data("DATA_CADASTRO"), kCarimbo.data);
  EXPECT_EQ(dia.texto("USUARIO_CADASTRO"), QStringLiteral("ana"));

  // Day 9: the payment only; the left-out settlements move nothing.
  EXPECT_EQ(mv.dias[2].movimentos.size(), 1u);
  // Day 10: the settlement of a title flagged neither way is listed, counted nowhere.
  ASSERT_EQ(mv.dias[3].movimentos.size(), 1u);
  EXPECT_EQ(mv.dias[3].movimentos[0].sentido, FC::Sentido::Nenhum);
  EXPECT_DOUBLE_EQ(mv.totalRecebido, 1100);
  EXPECT_DOUBLE_EQ(mv.totalPago, 500);
}

// A computed balance is checked as a typed one: the day after a manual
// balance at the most a balance holds below zero, paying 100, would be past
// it; the refresh is refused naming the balance, and nothing is stored.
TEST_P(FluxoCaixa, UmSaldoCalculadoForaDoDominioERecusadoENadaEGuardado) {
  db().executar("UPDATE C_PAGAR_RECEBER_MOV_SALDOS SET VALOR_SALDO = ? WHERE ID_MOV_SALDOS = ?",
                {-9999999999999.99, f.manual});
  const qint64 antes = linhasGuardadas();
  try {
    refrescar(fev(7), fev(27));
    ADD_FAILURE() << "guardado";
  } catch (const ord::Recusa& r) {
    EXPECT_TRUE(r.texto().contains(QStringLiteral("Valor Saldo"))) << r.texto().toStdString();
  }
  EXPECT_EQ(linhasGuardadas(), antes);
}

TEST_P(FluxoCaixa, RefrescarSoASemanaTresGuardaOMesmoQueAsTresSemanasJuntas) {
  refrescar(fev(21), fev(26));
  const std::map<QDate, double> soSemanaTres = guardados();
  ASSERT_EQ(soSemanaTres.size(), 6u);

  refrescar(fev(7), fev(27));
  const std::map<QDate, double> todas = guardados();
  for (const auto& [dia, valor] : soSemanaTres) EXPECT_DOUBLE_EQ(todas.at(dia), valor) << dia.day();

  // The opening of week 3: the balance carried into 21/02, dated the day before.
  const FC::Movimentacao mv = refrescar(fev(21), fev(26));
  ASSERT_TRUE(mv.abertura);
  EXPECT_EQ(mv.abertura->data, fev(20));
  EXPECT_DOUBLE_EQ(mv.abertura->valor, 400);
  EXPECT_FALSE(mv.abertura->manual);
}

TEST_P(FluxoCaixa, UmaBaixaLancadaDepoisNumaSemanaAntigaMoveASemanaTresAteODiaManual) {
  refrescar(fev(7), fev(12));
  refrescar(fev(14), fev(19));
  refrescar(fev(21), fev(26));
  // A receipt for 10/02 entered later; weeks 1 and 2 are not refreshed again.
  teste::baixaFluxo(f.r1, fev(10), 50);
  refrescar(fev(21), fev(26));
  const std::map<QDate, double> g = guardados();
  EXPECT_DOUBLE_EQ(g.at(fev(21)), 450);
  EXPECT_DOUBLE_EQ(g.at(fev(22)), 750);
  EXPECT_DOUBLE_EQ(g.at(fev(23)), 5000);  // the manual day keeps its value
  EXPECT_DOUBLE_EQ(g.at(fev(24)), 4900);  // and the next day continues from it
  EXPECT_DOUBLE_EQ(g.at(fev(19)), 400);   // a stale row outside the range is left as it was
  EXPECT_EQ(db().escalar("SELECT COUNT(*) FROM C_PAGAR_RECEBER_MOV_SALDOS WHERE DATA_SALDO = ?", {fev(23)}).toInt(), 1);

  // A stale computed row is never read as an input either.
  db().executar("UPDATE C_PAGAR_RECEBER_MOV_SALDOS SET VALOR_SALDO = 99999 WHERE DATA_SALDO = ? AND ID_EMPRESA = 7",
                {fev(20)});
  refrescar(fev(21), fev(21));
  EXPECT_DOUBLE_EQ(guardados().at(fev(21)), 450);
}

TEST_P(FluxoCaixa, AberturaManualNaVesperaESemHistoricoZero) {
  const FC::Movimentacao depoisDoManual = refrescar(fev(24), fev(26));
  ASSERT_TRUE(depoisDoManual.abertura);
  EXPECT_EQ(depoisDoManual.abertura->data, fev(23));
  EXPECT_DOUBLE_EQ(depoisDoManual.abertura->valor, 5000);
  EXPECT_TRUE(depoisDoManual.abertura->manual);

  // A company with no settlement and no balance: zero every day, no opening.
  const FC::Movimentacao vazia = refrescar(fev(21), fev(23), 9);
  EXPECT_FALSE(vazia.abertura);
  const std::map<QDate, double> g = guardados(9);
  EXPECT_EQ(g, (std::map<QDate, double>{{fev(21), 0}, {fev(22), 0}, {fev(23), 0}}));

  // An end before the start is refused, and nothing is stored.
  const auto antes = linhasGuardadas();
  EXPECT_THROW(refrescar(fev(26), fev(21)), ord::Erro);
  EXPECT_THROW(FC::ATUALIZA(db(), 7, fev(26), fev(21), kCarimbo), ord::Erro);
  EXPECT_EQ(linhasGuardadas(), antes);
}

TEST_P(FluxoCaixa, UmSegundoRefrescoNaoInsereNada) {
  refrescar(fev(7), fev(27));
  const auto ids = db().consultar("SELECT ID_MOV_SALDOS FROM C_PAGAR_RECEBER_MOV_SALDOS ORDER BY ID_MOV_SALDOS");
  refrescar(fev(7), fev(27));
  const auto depois = db().consultar("SELECT ID_MOV_SALDOS FROM C_PAGAR_RECEBER_MOV_SALDOS ORDER BY ID_MOV_SALDOS");
  ASSERT_EQ(ids.size(), depois.size());
  for (std::size_t i = 0; i < ids.size(); ++i) EXPECT_EQ(ids[i].inteiro("ID_MOV_SALDOS"), depois[i].inteiro("ID_MOV_SALDOS"));
}

// A whole year in one refresh, as the screen's year view stores it: every
// computed day exactly the balance walked (cents, negatives, large sums),
// inserted in day order, a stale computed row rewritten in place keeping its
// insert stamp, and the manual rows, live or deleted, left as they are.
TEST_P(FluxoCaixa, OAnoInteiroGuardaCadaDiaExatoNaOrdemDosDiasSemTocarOsManuais) {
  teste::baixaFluxo(f.r1, QDate(2022, 6, 15), 1234.56);
  teste::baixaFluxo(f.p1, QDate(2022, 8, 1), 98765.43);
  teste::baixaFluxo(f.r2, QDate(2022, 8, 1), 0.07);
  teste::baixaFluxo(f.r3, QDate(2022, 12, 31), 1000000.01);
  const qint64 velho = db().inserir("C_PAGAR_RECEBER_MOV_SALDOS", "ID_MOV_SALDOS",
                                    {{"ID_EMPRESA", 7}, {"DATA_SALDO", QDate(2022, 3, 1)}, {"VALOR_SALDO", 1.5},
                                     {"DATA_CADASTRO", QDate(2021, 1, 1)}, {"USUARIO_CADASTRO", "rui"}});
  const qint64 apagado = teste::saldoManual(7, QDate(2022, 9, 9), 123);
  db().executar("UPDATE C_PAGAR_RECEBER_MOV_SALDOS SET EXCLUIDO = 1 WHERE ID_MOV_SALDOS = ?", {apagado});

  const FC::Movimentacao mv = refrescar(QDate(2022, 1, 1), QDate(2022, 12, 31));
  ASSERT_EQ(mv.dias.size(), 365u);
  const auto linhas = db().consultar(
      "SELECT ID_MOV_SALDOS, DATA_SALDO, VALOR_SALDO, LANCAMENTO_MANUAL, EXCLUIDO, DATA_CADASTRO, USUARIO_CADASTRO "
      "FROM C_PAGAR_RECEBER_MOV_SALDOS WHERE ID_EMPRESA = 7 ORDER BY DATA_SALDO");
  ASSERT_EQ(linhas.size(), 365u);
  qint64 chaveAnterior = 0;
  for (std::size_t i = 0; i < linhas.size(); ++i) {
    const ord::Linha& l = linhas[i];
    const FC::DiaMovimento& d = mv.dias[i];
    SCOPED_TRACE(d.dia.toString(Qt::ISODate).toStdString());
    ASSERT_EQ(l.data("DATA_SALDO"), d.dia);
    const qint64 id = l.inteiro("ID_MOV_SALDOS");
    if (id == f.manual || id == apagado) {
      EXPECT_TRUE(l.logico("LANCAMENTO_MANUAL"));
      EXPECT_EQ(l.numero("VALOR_SALDO"), id == f.manual ? 5000 : 123);
      continue;
    }
    EXPECT_EQ(l.numero("VALOR_SALDO"), d.saldoFinal);  // the very double, not one near it
    EXPECT_FALSE(l.logico("LANCAMENTO_MANUAL"));
    if (id == velho) {
      EXPECT_EQ(l.data("DATA_CADASTRO"), QDate(2021, 1, 1));
      EXPECT_EQ(l.texto("USUARIO_CADASTRO"), QStringLiteral("rui"));
      continue;
    }
    EXPECT_EQ(l.data("DATA_CADASTRO"), kCarimbo.data);
    EXPECT_EQ(l.texto("USUARIO_CADASTRO"), QStringLiteral("ana"));
    EXPECT_GT(id, chaveAnterior);
    chaveAnterior = id;
  }
  const auto valor = [&](int mes, int dia) {
    return mv.dias[static_cast<std::size_t>(QDate(2022, 1, 1).daysTo(QDate(2022, mes, dia)))].saldoFinal;
  };
  EXPECT_EQ(valor(6, 15), 6134.56);
  EXPECT_EQ(valor(8, 1), -92630.8);
  EXPECT_EQ(valor(12, 31), 907369.21);
}

TEST_P(FluxoCaixa, DuasEstacoesRefrescandoOMesmoPeriodoDeixamUmaLinhaPorDia) {
  if (GetParam() != ord::Motor::PostgreSQL) GTEST_SKIP() << "two workstations share PostgreSQL";
  auto outra = bancoTeste().outraConexao();
  {
    ord::Transacao t(db());
    refrescar(fev(14), fev(19));
    std::thread segunda([&] { FC::CARREGA_MOVIMENTACAO(*outra, 7, fev(14), fev(19), kCarimbo); });
    EXPECT_TRUE(teste::esperarSessaoBloqueada(db()));
    t.confirmar();
    segunda.join();
  }
  EXPECT_EQ(db().escalar("SELECT COUNT(*) FROM C_PAGAR_RECEBER_MOV_SALDOS WHERE ID_EMPRESA = 7").toInt(), 6 + 1);
  EXPECT_EQ(db().escalar("SELECT MAX(n) FROM (SELECT COUNT(*) AS n FROM C_PAGAR_RECEBER_MOV_SALDOS "
                         "GROUP BY ID_EMPRESA, DATA_SALDO) q")
                .toInt(),
            1);
  EXPECT_DOUBLE_EQ(guardados().at(fev(19)), 400);
}

TEST_P(FluxoCaixa, AGradeSomaComoOPainelDoDiaEMostraOsSaldosGuardados) {
  const FC::Atualizacao a = FC::ATUALIZA(db(), 7, fev(7), fev(27), kCarimbo);
  ASSERT_EQ(a.fluxo.dias.size(), 21u);
  for (const FC::DiaFluxo& d : a.fluxo.dias) {
    SCOPED_TRACE(d.dia.day());
    const FC::Movimentacao painel = FC::MOVIMENTACAO_DO_DIA(db(), 7, d.dia);
    EXPECT_DOUBLE_EQ(d.recebido, painel.totalRecebido);
    EXPECT_DOUBLE_EQ(d.pago, painel.totalPago);
    EXPECT_DOUBLE_EQ(d.acumulado, guardados().at(d.dia));
  }
  // Provisions: the open balance of live, uncancelled titles by due day.
  const auto dia = [&](int n) { return a.fluxo.dias[static_cast<std::size_t>(n - 7)]; };
  EXPECT_DOUBLE_EQ(dia(8).provisaoReceber, 400);
  EXPECT_DOUBLE_EQ(dia(9).provisaoReceber, 0);
  EXPECT_DOUBLE_EQ(dia(9).provisaoPagar, 0);
  EXPECT_DOUBLE_EQ(dia(16).provisaoReceber, 300);
  EXPECT_DOUBLE_EQ(dia(23).provisaoPagar, 250.5);
  EXPECT_DOUBLE_EQ(dia(23).saldoProvisao(), -250.5);
  EXPECT_DOUBLE_EQ(dia(9).saldoDiario(), -400);
}

TEST(DiferencasDoFluxo, SaoExatasAoCentavo) {
  const struct {
    double a, b, esperado;
  } casos[] = {{200000.01, 0, 200000.01}, {0.1, 0.3, -0.2}, {1000000.05, 0.01, 1000000.04}, {0, 0, 0}};
  for (const auto& c : casos) {
    FC::DiaFluxo d;
    d.provisaoReceber = d.recebido = c.a;
    d.provisaoPagar = d.pago = c.b;
    EXPECT_EQ(d.saldoProvisao(), c.esperado);
    EXPECT_EQ(d.saldoDiario(), c.esperado);
  }
}

TEST_P(FluxoCaixa, SaldoManualGravaNaLinhaQueATabelaDiz) {
  const qint64 computado =
      db().inserir("C_PAGAR_RECEBER_MOV_SALDOS", "ID_MOV_SALDOS",
                   {{"ID_EMPRESA", 7}, {"DATA_SALDO", fev(10)}, {"VALOR_SALDO", 200}});
  const qint64 x = teste::saldoManual(7, fev(11), 10);
  const qint64 excluido = teste::saldoManual(7, fev(3), 10);
  db().executar("UPDATE C_PAGAR_RECEBER_MOV_SALDOS SET EXCLUIDO = 1 WHERE ID_MOV_SALDOS = ?", {excluido});
  const struct {
    const char* caso;
    qint64 editando;
    QDate dia;
    qint64 esperado;  // 0: a new row
  } casos[] = {
      {"new, day without a row", 0, fev(1), 0},
      {"new, day with a computed row", 0, fev(10), computado},
      {"edit of x, its own day", x, fev(11), x},
      {"edit of x, another row's day", x, fev(23), f.manual},
      {"edit of x, a day without a row", x, fev(2), x},
      {"new, day with a deleted row: it comes back", 0, fev(3), excluido},
  };
  double valor = 1500;
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    const auto antes = linhasGuardadas();
    const qint64 id = FC::SALVAR_SALDO(db(), 7, c.editando, c.dia, valor, kCarimbo);
    if (c.esperado) {
      EXPECT_EQ(id, c.esperado);
    }
    EXPECT_EQ(linhasGuardadas(), antes + (c.esperado ? 0 : 1));
    const ord::Linha l = *db().primeira("SELECT * FROM C_PAGAR_RECEBER_MOV_SALDOS WHERE ID_MOV_SALDOS = ?", {id});
    EXPECT_EQ(l.data("DATA_SALDO"), c.dia);
    EXPECT_DOUBLE_EQ(l.numero("VALOR_SALDO"), valor);
    EXPECT_TRUE(l.logico("LANCAMENTO_MANUAL"));
    EXPECT_FALSE(l.logico("EXCLUIDO"));
    EXPECT_EQ(l.inteiro("ID_EMPRESA"), 7);
    EXPECT_EQ(l.texto("USUARIO_ULT_ALT"), QStringLiteral("ana"));
    EXPECT_FALSE(l.nulo("HORA_ULT_ALT"));
    valor += 1;
  }
  // x moved to 02/02; the edit of another row's day left x alone before that.
  EXPECT_EQ(db().escalar("SELECT COUNT(*) FROM C_PAGAR_RECEBER_MOV_SALDOS WHERE DATA_SALDO = ?", {fev(11)}).toInt(), 0);
}

TEST_P(FluxoCaixa, TitulosDoDiaDeixamDeForaCanceladosExcluidosEOutraEmpresa) {
  const auto titulos = FC::TITULOS_DO_DIA(db(), 7, fev(9));
  ASSERT_EQ(titulos.size(), 1u);
  EXPECT_EQ(titulos[0].idTitulo, f.p1);
  EXPECT_EQ(titulos[0].sentido, FC::Sentido::Pagamento);
  EXPECT_DOUBLE_EQ(titulos[0].saldo, 0);

  const auto dia23 = FC::TITULOS_DO_DIA(db(), 7, fev(23));
  ASSERT_EQ(dia23.size(), 1u);
  EXPECT_DOUBLE_EQ(dia23[0].valorFinal, 350.5);
  EXPECT_DOUBLE_EQ(dia23[0].saldo, -250.5);
  const auto dia8 = FC::TITULOS_DO_DIA(db(), 7, fev(8));
  ASSERT_EQ(dia8.size(), 1u);
  EXPECT_DOUBLE_EQ(dia8[0].saldo, 400);
  EXPECT_EQ(dia8[0].razaoSocial, QStringLiteral("Cliente d'Oeste Ltda"));
}

ORDANIX_NOS_DOIS_MOTORES(FluxoCaixa);

}  // namespace

}  // namespace test_fluxo_caixa
