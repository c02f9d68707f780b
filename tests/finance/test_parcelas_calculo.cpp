// The arithmetic of the instalment rule: values, leftover cents, due dates.
#include <QDate>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <vector>

#include "finance/mdl_parcelas.h"

namespace test_parcelas_calculo {

namespace {

namespace P = MDL_PARCELAS;

// Checks the instalment arithmetic by itself, without a database: a table of worked plans, a sweep
// over many combinations, and inputs that must throw. A condition in braces reads as count,
// percentage, days to the first due date and days between due dates. The percentage is added to
// the amount once, the total is rounded to cents, each share is cut to whole cents, and the last
// instalment takes what is left.
struct CasoParcelas {
  const char* nome;
  double valor;
  P::CondicaoPagamento condicao;
  // The amount with the percentage added, rounded to cents, which is what the instalments must add
  // up to.
  double total;
  std::vector<double> valores;
  // Needs one date for each entry of valores, since both are read with the same index.
  std::vector<QDate> vencimentos;
};

TEST(Parcelas, ValoresComCentavosNaUltimaEVencimentos) {
  const QDate base(2022, 3, 10);
  const QDate d0904(2022, 4, 9), d0905(2022, 5, 9), d0806(2022, 6, 8);
  // Traced for the first case: 200 plus 10 % is 220, or 22000 cents; a third is 7333, and the last
  // takes 7334. The dates run 30 days at a time from 10 March. Cutting goes toward zero, so -100
  // in three gives -33.33 twice and then -33.34.
  const CasoParcelas casos[] = {
      {"200,00 a 10 % em 3, fator e incremental 30", 200, {3, 10, 30, 30}, 220,
       {73.33, 73.33, 73.34}, {d0904, d0905, d0806}},
      {"100,00 sem taxa em 3", 100, {3, 0, 30, 30}, 100, {33.33, 33.33, 33.34}, {d0904, d0905, d0806}},
      {"1.000,00 em 4, sem sobra", 1000, {4, 0, 30, 30}, 1000, {250, 250, 250, 250},
       {d0904, d0905, d0806, QDate(2022, 7, 8)}},
      {"fator vazio: a primeira vence na data base", 90, {3, 0, 0, 30}, 90, {30, 30, 30},
       {base, d0904, d0905}},
      {"incremental vazio: todas no mesmo dia", 90, {3, 0, 30, 0}, 90, {30, 30, 30}, {d0904, d0904, d0904}},
      // 99,99 + 2,49975 = 102,48975: the total is rounded to cents before it is split.
      {"taxa fracionada", 99.99, {2, 2.5, 10, 10}, 102.49, {51.24, 51.25},
       {QDate(2022, 3, 20), QDate(2022, 3, 30)}},
      {"sobra de dois centavos", 0.05, {3, 0, 0, 0}, 0.05, {0.01, 0.01, 0.03}, {base, base, base}},
      {"uma parcela só", 1234.56, {1, 0, 28, 30}, 1234.56, {1234.56}, {QDate(2022, 4, 7)}},
      {"valor zero", 0, {2, 10, 0, 0}, 0, {0, 0}, {base, base}},
      {"menos de um centavo por parcela", 0.02, {3, 0, 0, 0}, 0.02, {0, 0, 0.02}, {base, base, base}},
      {"valor negativo", -100, {3, 0, 0, 0}, -100, {-33.33, -33.33, -33.34}, {base, base, base}},
      {"vencimentos para trás", 60, {2, 0, -10, -5}, 60, {30, 30}, {QDate(2022, 2, 28), QDate(2022, 2, 23)}},
  };
  for (const CasoParcelas& c : casos) {
    SCOPED_TRACE(c.nome);
    const P::PlanoParcelas plano = P::CALCULA_PARCELAS(c.valor, c.condicao, base);
    EXPECT_DOUBLE_EQ(plano.total, c.total);
    // Stops here on a wrong count, because the loop below indexes both lists.
    ASSERT_EQ(plano.parcelas.size(), c.valores.size());
    for (std::size_t i = 0; i < c.valores.size(); ++i) {
      EXPECT_EQ(plano.parcelas[i].numero, static_cast<int>(i) + 1);
      EXPECT_DOUBLE_EQ(plano.parcelas[i].valor, c.valores[i]) << "parcela " << i + 1;
      EXPECT_EQ(plano.parcelas[i].vencimento, c.vencimentos[i]) << "parcela " << i + 1;
    }
  }
}

// Over many amounts and counts: the instalments add up to the total to the
// cent, all but the last are equal, and the last carries less than one cent
// per instalment more.
TEST(Parcelas, SomamOTotalExatoEmQualquerDivisao) {
  const QDate base(2024, 1, 31);
  for (int n = 1; n <= 13; ++n) {
    for (const double valor : {0.01, 0.99, 10.0, 33.33, 999.99, 1000.01, 123456.78, 9999999.99}) {
      for (const double taxa : {0.0, 1.5, 33.3333}) {
        const P::PlanoParcelas plano = P::CALCULA_PARCELAS(valor, {n, taxa, 0, 30}, base);
        qint64 soma = 0;
        // Adds whole cents, since a sum of doubles could drift away from the exact total.
        for (const P::Parcela& p : plano.parcelas) soma += std::llround(p.valor * 100);
        ASSERT_EQ(soma, std::llround(plano.total * 100)) << valor << " em " << n << " a " << taxa;
        const qint64 parte = std::llround(plano.parcelas.front().valor * 100);
        for (int i = 0; i + 1 < n; ++i) ASSERT_EQ(std::llround(plano.parcelas[i].valor * 100), parte);
        const qint64 ultima = std::llround(plano.parcelas.back().valor * 100);
        ASSERT_GE(ultima - parte, 0);
        // Dividing cents by n leaves at most n - 1 over: 5 cents in 3 give 1, 1 and 3, a
        // difference of 2.
        ASSERT_LT(ultima - parte, n);
      }
    }
  }
}

TEST(Parcelas, RecusaEntradasSemSentido) {
  const QDate base(2022, 3, 10);
  EXPECT_THROW(P::CALCULA_PARCELAS(100, {0, 0, 30, 30}, base), std::invalid_argument);
  EXPECT_THROW(P::CALCULA_PARCELAS(100, {-2, 0, 30, 30}, base), std::invalid_argument);
  EXPECT_THROW(P::CALCULA_PARCELAS(100, {3, 0, 30, 30}, QDate()), std::invalid_argument);
  // NaN compares false with every number, so a plain range check would let it through.
  EXPECT_THROW(P::CALCULA_PARCELAS(std::numeric_limits<double>::quiet_NaN(), {3, 0, 0, 0}, base),
               std::invalid_argument);
  EXPECT_THROW(P::CALCULA_PARCELAS(100, {3, std::numeric_limits<double>::infinity(), 0, 0}, base),
               std::invalid_argument);
  // A finite number, but its cents are far beyond what a 64-bit integer can hold.
  EXPECT_THROW(P::CALCULA_PARCELAS(1e300, {3, 0, 0, 0}, base), std::invalid_argument);
}

}  // namespace

}  // namespace test_parcelas_calculo
