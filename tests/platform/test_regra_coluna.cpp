// What a number box writes from what is typed: the decimals a column keeps,
// judged on the typed text and exactly (a typed 0,000001 is no binary
// noise), the rounding a box shows back, and the largest value a refusal
// names, itself one the box takes.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/dominio_numero.h"
#include "platform/formato.h"
#include "platform/regra_coluna.h"

namespace test_regra_coluna {

namespace {

using ord::Escrita;

ord::RegraColuna regraDe(const ord::DominioNumero& d) {
  return ord::regraDoDominio(ord::regraNumero(d.coluna, d.rotulo, QString()), d);
}

const ord::DominioNumero kVolumes{.coluna = QStringLiteral("QUANT_VOLUME"), .rotulo = QStringLiteral("Quant. Volumes"),
                                  .inteiros = ord::kInteirosQuantidade, .casas = 0, .arredonda = false};
const ord::DominioNumero kQuantidade = ord::dominioQuantidade(QStringLiteral("Q"), QStringLiteral("Quantidade"));
const ord::DominioNumero kValor = ord::dominioValor(QStringLiteral("V"), QStringLiteral("Vl.IPI Devolvido"));
const ord::DominioNumero kPreco = ord::dominioPreco(QStringLiteral("P"), QStringLiteral("Vl.Unitário"));

TEST(RegraColuna, CasasDeMaisSaoRecusadasPeloTextoEPeloNumeroExato) {
  const ord::RegraColuna inteiro{.coluna = QStringLiteral("N"), .rotulo = QStringLiteral("Volumes"),
                                 .fonte = ord::Fonte::Inteiro};
  struct Caso {
    const ord::RegraColuna regra;
    const char* digitado;
    const char* recusa;  // nullptr: written
    double escrito;
  } casos[] = {
      {regraDe(kVolumes), "0,000001", "O valor digitado em \"Quant. Volumes\" deve ser um número inteiro.", 0},
      {regraDe(kVolumes), "3,5", "O valor digitado em \"Quant. Volumes\" deve ser um número inteiro.", 0},
      {regraDe(kVolumes), "1.000,000", nullptr, 1000},
      {regraDe(kQuantidade), "1,23456", "O valor digitado em \"Quantidade\" tem mais de 4 casas decimais.", 0},
      {regraDe(kQuantidade), "0,00001", "O valor digitado em \"Quantidade\" tem mais de 4 casas decimais.", 0},
      // Digits a double cannot tell apart from 1,2345 are still typed decimals.
      {regraDe(kQuantidade), "1,23450000000000001", "O valor digitado em \"Quantidade\" tem mais de 4 casas decimais.",
       0},
      {regraDe(kQuantidade), "1,23450000", nullptr, 1.2345},
      {regraDe(kQuantidade), "99.999.999.999,9999", nullptr, 99999999999.9999},
      {inteiro, "0,000001", "O valor digitado em \"Volumes\" deve ser um número inteiro.", 0},
      {inteiro, "7,0", nullptr, 7},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.digitado);
    const Escrita e = ord::escritaDaCaixa(c.regra, QString::fromUtf8(c.digitado));
    if (c.recusa) {
      EXPECT_EQ(e.tipo, Escrita::Tipo::ForaDoSinal);
      EXPECT_EQ(e.recusa, QString::fromUtf8(c.recusa));
    } else {
      ASSERT_EQ(e.tipo, Escrita::Tipo::Valor) << e.recusa.toStdString();
      EXPECT_EQ(e.valor.toDouble(), c.escrito);
      EXPECT_FALSE(e.arredondado);
    }
  }
  // The writer's check, on numbers: a sum's last-place noise is no decimal, a millionth is.
  EXPECT_FALSE(ord::casasDemais(0.1 + 0.2, 4));
  EXPECT_FALSE(ord::casasDemais(3 * 1.1, 1));
  EXPECT_TRUE(ord::casasDemais(0.000001, 0));
  EXPECT_TRUE(ord::casasDemais(1000000.000001, 0));
  EXPECT_TRUE(ord::foraDoDominio(kVolumes, 0.000001, kVolumes.rotulo).has_value());
  EXPECT_FALSE(ord::foraDoDominio(kVolumes, 12, kVolumes.rotulo).has_value());
}

// A box that rounds what was typed says so, and the text it is given back
// is the number written: 0,000001 in an amount shows 0 (what is stored), and
// 966.172.365,22 in a unit price of 10 decimals is written as typed.
TEST(RegraColuna, OQueACaixaArredondaEOQueElaMostra) {
  struct Caso {
    const ord::DominioNumero& dominio;
    QString formato;
    const char* digitado;
    double escrito;
    bool arredondado;
    const char* mostrado;
  } casos[] = {
      {kValor, QString(), "0,000001", 0, true, "0"},
      {kValor, QStringLiteral("###,##0.00"), "0,000001", 0, true, "0,00"},
      {kValor, QStringLiteral("###,##0.00"), "10,005", 10.01, true, "10,01"},
      {kValor, QStringLiteral("###,##0.00"), "10,5", 10.5, false, "10,50"},
      {kPreco, QStringLiteral("###,##0.00#######"), "966.172.365,22", 966172365.22, false, "966.172.365,22"},
      {kPreco, QStringLiteral("###,##0.00#######"), "999999999999", 999999999999.0, false, "999.999.999.999,00"},
      // No decimal past what its pattern shows: 9 of the 10 the column keeps.
      {kPreco, QStringLiteral("###,##0.00#######"), "1,0000000004", 1, true, "1,00"},
      {kPreco, QStringLiteral("###,##0.00#######"), "1,0000000005", 1.000000001, true, "1,000000001"},
      {kPreco, QString(), "1,00000000005", 1.0000000001, true, "1,0000000001"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.digitado);
    ord::RegraColuna r = regraDe(c.dominio);
    r.formato = c.formato;
    const Escrita e = ord::escritaDaCaixa(r, QString::fromUtf8(c.digitado));
    ASSERT_EQ(e.tipo, Escrita::Tipo::Valor) << e.recusa.toStdString();
    EXPECT_EQ(e.valor.toDouble(), c.escrito);
    EXPECT_EQ(e.arredondado, c.arredondado);
    EXPECT_EQ(ord::textoDoNumero(r, e.valor.toDouble()), QString::fromUtf8(c.mostrado));
  }
}

// The largest value a refusal names is the largest the box takes, pt-BR at
// the decimals the column keeps as far as a double holds them: the box
// takes it, and refuses what rounds past it.
TEST(RegraColuna, OMaiorValorDaRecusaEOMaiorQueACaixaToma) {
  struct Caso {
    const ord::DominioNumero& dominio;
    const char* maior;
    const char* acima;
  } casos[] = {
      {kValor, "9.999.999.999.999,99", "9.999.999.999.999,995"},
      {kPreco, "9.999.999.999.999,99", "9.999.999.999.999,995"},
      {kQuantidade, "99.999.999.999,9999", "100.000.000.000"},
      {kVolumes, "99.999.999.999", "100.000.000.000"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.maior);
    const ord::RegraColuna r = regraDe(c.dominio);
    const QString mensagem =
        QStringLiteral("O valor digitado em \"%1\" é maior que o permitido (%2).").arg(r.rotulo, QString::fromUtf8(c.maior));
    EXPECT_EQ(ord::mensagemAcimaDoMaximo(r.rotulo, c.dominio.maximo(), c.dominio.casas), mensagem);
    const Escrita maior = ord::escritaDaCaixa(r, QString::fromUtf8(c.maior));
    ASSERT_EQ(maior.tipo, Escrita::Tipo::Valor) << maior.recusa.toStdString();
    EXPECT_EQ(maior.valor.toDouble(), *ord::lerNumeroBr(QString::fromUtf8(c.maior)));
    EXPECT_FALSE(ord::foraDoDominio(c.dominio, maior.valor.toDouble(), r.rotulo));
    const Escrita acima = ord::escritaDaCaixa(r, QString::fromUtf8(c.acima));
    EXPECT_EQ(acima.recusa, mensagem);
    EXPECT_EQ(ord::recusaDaCaixa(r, QStringLiteral("12345678901234567890")), mensagem);
    EXPECT_EQ(ord::foraDoDominio(c.dominio, 1e20, r.rotulo), mensagem);
  }
}

}  // namespace

}  // namespace test_regra_coluna
