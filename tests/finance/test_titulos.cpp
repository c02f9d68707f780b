// What a title's numbers say: amount due, balance, open, settled, overdue.
#include <QDate>

#include <gtest/gtest.h>

#include "finance/mdl_titulos.h"
#include "foundation/mdl_globais.h"

namespace {

namespace T = MDL_TITULOS;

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
  struct Caso {
    const char* nome;
    double valor, desconto, acrescimo, valorFinal, proposto;
  };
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

struct CasoEstado {
  const char* nome;
  double saldo;
  QDate vencimento;
  bool aberto, baixado, atrasado;
};

TEST(Titulos, AbertoBaixadoAtrasado) {
  const QDate hoje(2026, 3, 10);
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
  MDL_GLOBAIS::LIMPA_ESTADO();
}

}  // namespace
