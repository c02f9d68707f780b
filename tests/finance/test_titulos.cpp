// What a title's numbers say: amount due, balance, open, settled, overdue;
// and the copies of a title typed by hand as a series.
#include <QDate>
#include <QTime>

#include <gtest/gtest.h>

#include "finance/mdl_titulos.h"
#include "foundation/mdl_globais.h"
#include "support/banco_teste.h"

namespace test_titulos {

namespace {

namespace T = MDL_TITULOS;

// The arguments are value, discount and addition, so the first case is 1000 - 50 + 10 = 960. The
// last case is the strict one: 0.1 + 0.2 lies slightly above 0.3 in binary, and a bare subtraction
// would leave about -5.5e-17, which EXPECT_DOUBLE_EQ does not accept as 0. The balance has to be
// rounded to cents to pass.
TEST(Titulos, ValorFinalESaldoEmCentavos) {
  EXPECT_DOUBLE_EQ(T::CALCULA_VALOR_FINAL(1000, 50, 10), 960);
  EXPECT_DOUBLE_EQ(T::CALCULA_VALOR_FINAL(0.1, 0, 0.2), 0.3);  // not 0.30000000000000004
  EXPECT_DOUBLE_EQ(T::CALCULA_VALOR_FINAL(100, 0.005, 0), 100);  // half a cent of discount rounds away
  EXPECT_DOUBLE_EQ(T::CALCULA_SALDO(960, 0), 960);
  EXPECT_DOUBLE_EQ(T::CALCULA_SALDO(250, 300), -50);  // overpaid: kept negative for the screen to refuse
  EXPECT_DOUBLE_EQ(T::CALCULA_SALDO(0.3, 0.1 + 0.2), 0);
}

// A discount settlement counts toward the paid total: it proposes only the
// discount the final value does not take off yet.
TEST(Titulos, DescontoABaixarSoOQueOValorFinalNaoTirou) {
  // valorFinal is the final value as stored, which need not agree with valor - desconto +
  // acrescimo; proposto is the discount the function should still propose.
  struct Caso {
    const char* nome;
    double valor, desconto, acrescimo, valorFinal, proposto;
  };
  // The proposal is the final value minus the net amount due, held between 0 and the discount.
  // With 200 less 10 the net is 190, so a final value of 194.5 leaves 4.5. A final value of 250
  // with no discount proposes 0 although it is 50 above, and 150 proposes 0 rather than a negative
  // amount.
  const Caso casos[] = {
      {"200 com 10 de desconto, final 190: nada a propor", 200, 10, 0, 190, 0},
      {"com acréscimo também, final 195", 200, 10, 5, 195, 0},
      {"final reescrito sem o desconto", 200, 10, 0, 200, 10},
      {"final sem desconto nem acréscimo: a diferença líquida", 200, 10, 5, 200, 5},
      {"final com parte do desconto", 200, 10, 0, 194.5, 4.5},
      {"sem desconto", 200, 0, 0, 250, 0},
      {"final abaixo do devido: nada", 200, 10, 0, 150, 0},
      {"centavos sem resto binário", 0.3, 0.1, 0, 0.3, 0.1},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    EXPECT_DOUBLE_EQ(T::DESCONTO_A_BAIXAR(c.valor, c.desconto, c.acrescimo, c.valorFinal), c.proposto);
  }
}

// In these cases aberto and baixado are always opposites, and atrasado comes only together with
// aberto.
struct CasoEstado {
  const char* nome;
  double saldo;
  QDate vencimento;
  bool aberto, baixado, atrasado;
};

TEST(Titulos, AbertoBaixadoAtrasado) {
  // A fixed date keeps the cases independent of the day the test runs.
  const QDate hoje(2026, 3, 10);
  // The edges: one cent still counts as open, while 1e-12 rounds to zero and counts as settled.
  // The due date itself is not late, only the day after it, and a null QDate is not late at all.
  const CasoEstado casos[] = {
      {"saldo, vence amanhã", 100, QDate(2026, 3, 11), true, false, false},
      {"saldo, vence hoje: ainda não atrasado", 100, hoje, true, false, false},
      {"saldo, venceu ontem", 0.01, QDate(2026, 3, 9), true, false, true},
      {"saldo zero vencido: baixado, não atrasado", 0, QDate(2020, 1, 1), false, true, false},
      {"resto binário de uma soma de baixas", 1e-12, QDate(2020, 1, 1), false, true, false},
      {"pago a mais", -50, QDate(2020, 1, 1), false, true, false},
      {"sem vencimento", 100, QDate(), true, false, false},
  };
  for (const CasoEstado& c : casos) {
    SCOPED_TRACE(c.nome);
    EXPECT_EQ(T::VERIFICA_ABERTO(c.saldo), c.aberto);
    EXPECT_EQ(T::VERIFICA_BAIXADO(c.saldo), c.baixado);
    EXPECT_EQ(T::VERIFICA_ATRASADO(c.saldo, c.vencimento, hoje), c.atrasado);
  }
  // Without a date of its own, "today" is the session's server date.
  MDL_GLOBAIS::DATA_SISTEMA = hoje;
  EXPECT_TRUE(T::VERIFICA_ATRASADO(100, QDate(2026, 3, 9)));
  EXPECT_FALSE(T::VERIFICA_ATRASADO(100, hoje));
  // DATA_SISTEMA is global and outlives the test, hence the cleanup once the two-argument calls
  // have used it.
  MDL_GLOBAIS::LIMPA_ESTADO();
}

// A series typed by hand: the caller writes the first title, the module the
// copies, in the caller's transaction.
class SerieDeTitulos : public teste::ComBanco {
 protected:
  // The rows' DATA_CADASTRO and USUARIO_ULT_ALT are compared with this date and user, for the
  // copies as well as for the first title.
  const ord::Carimbo carimbo{QDate(2025, 1, 20), QTime(9, 30), QStringLiteral("ANA")};
  // Ordering by key puts the first title first and its copies after it in the order written, so
  // that row i can be compared with expected entry i.
  std::vector<ord::Linha> titulos() {
    return db().consultar("SELECT * FROM C_PAGAR_RECEBER ORDER BY ID_C_PAGAR_RECEBER");
  }
};

TEST_P(SerieDeTitulos, CopiasUmMesDepoisDaAnteriorComAParcelaContando) {
  // Each due date is counted from the copy before it, not from the first title: January 31 gives
  // February 28, then March 28 and not March 31. With numerada the instalment grows by one from
  // whatever was typed, 0 included; without it every copy keeps 0.
  struct Caso {
    const char* nome;
    int titulos;
    bool numerada;
    qint64 parcela;  // the first title's
    QDate vencimento;
    std::vector<qint64> parcelas;
    std::vector<QDate> vencimentos;
  };
  const Caso casos[] = {
      {"um título só: nenhuma cópia", 1, true, 1, QDate(2025, 1, 31), {1}, {QDate(2025, 1, 31)}},
      {"fim de mês encurta e fica", 4, true, 1, QDate(2025, 1, 31), {1, 2, 3, 4},
       {QDate(2025, 1, 31), QDate(2025, 2, 28), QDate(2025, 3, 28), QDate(2025, 4, 28)}},
      {"parcela digitada 0 conta também", 3, true, 0, QDate(2024, 12, 15), {0, 1, 2},
       {QDate(2024, 12, 15), QDate(2025, 1, 15), QDate(2025, 2, 15)}},
      {"parcela vazia: 0 em todas", 3, false, 0, QDate(2024, 1, 30), {0, 0, 0},
       {QDate(2024, 1, 30), QDate(2024, 2, 29), QDate(2024, 3, 29)}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    // titulos() reads the whole table, so rows left by the previous case would spoil the count and
    // the order.
    db().executar("DELETE FROM C_PAGAR_RECEBER");
    const T::Serie serie{.titulo = {{"C_RECEBER", 1},
                                    {"Titulo", "5870-1"},
                                    {"Valor", 100.0},
                                    {"Parcela_Atual", c.parcela},
                                    {"Data_Vencimento", c.vencimento},
                                    {"Data_Vencimento_Inicial", c.vencimento}},
                         .titulos = c.titulos,
                         .numerada = c.numerada,
                         .empresa = 3};
    qint64 primeiro = 0;
    qint64 ultimo = 0;
    {
      ord::Transacao t(db());
      ord::Valores v = serie.titulo;
      // The company is not among the title's own values. It is added by hand for the first row,
      // while GRAVAR_COPIAS has it from serie.empresa; the ID_EMPRESA check below covers both
      // ways.
      v.emplace_back("ID_EMPRESA", serie.empresa);
      primeiro = ord::inserirLinha(db(), T::TABELA(), v, carimbo);
      // The returned key is that of the last title in the series, which for a series of one is the
      // first title itself.
      ultimo = T::GRAVAR_COPIAS(db(), serie, primeiro, carimbo);
      t.confirmar();
    }
    const auto rows = titulos();
    // Fatal on purpose: the loop indexes the expected vectors by row number.
    ASSERT_EQ(rows.size(), c.parcelas.size());
    EXPECT_EQ(rows.front().inteiro("ID_C_PAGAR_RECEBER"), primeiro);
    EXPECT_EQ(rows.back().inteiro("ID_C_PAGAR_RECEBER"), ultimo);
    for (size_t i = 0; i < rows.size(); ++i) {
      SCOPED_TRACE(i + 1);
      EXPECT_EQ(rows[i].inteiro("Parcela_Atual"), c.parcelas[i]);
      EXPECT_EQ(rows[i].data("Data_Vencimento"), c.vencimentos[i]);
      EXPECT_EQ(rows[i].data("Data_Vencimento_Inicial"), c.vencimentos[i]);
      EXPECT_EQ(rows[i].inteiro("ID_EMPRESA"), 3);
      EXPECT_EQ(rows[i].texto("Titulo"), "5870-1");
      EXPECT_DOUBLE_EQ(rows[i].numero("Valor"), 100);
      EXPECT_EQ(rows[i].data("DATA_CADASTRO"), QDate(2025, 1, 20));
      EXPECT_EQ(rows[i].texto("USUARIO_ULT_ALT"), "ANA");
    }
  }
  // In the caller's transaction: the save that fails afterwards takes its copies back.
  db().executar("DELETE FROM C_PAGAR_RECEBER");
  {
    ord::Transacao t(db());
    const T::Serie serie{
        .titulo = {{"Data_Vencimento", QDate(2025, 1, 31)}, {"Data_Vencimento_Inicial", QDate(2025, 1, 31)}},
        .titulos = 3,
        .empresa = 1};
    // confirmar() is not called here, so the transaction is undone when t leaves its scope, taking
    // the first title and both copies with it.
    T::GRAVAR_COPIAS(db(), serie, ord::inserirLinha(db(), T::TABELA(), serie.titulo, carimbo), carimbo);
  }
  EXPECT_TRUE(titulos().empty());
}

ORDANIX_NOS_DOIS_MOTORES(SerieDeTitulos);

}  // namespace

}  // namespace test_titulos
