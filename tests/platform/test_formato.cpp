#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iomanip>

#include "platform/formato.h"
#include "support/impressao.h"

namespace test_formato {

namespace {

TEST(Formato, ArredondaMetadeParaLongeDoZero) {
  EXPECT_DOUBLE_EQ(ord::arredondar(2.675), 2.68);
  EXPECT_DOUBLE_EQ(ord::arredondar(-2.675), -2.68);
  EXPECT_DOUBLE_EQ(ord::arredondar(0.125), 0.13);
  EXPECT_DOUBLE_EQ(ord::arredondar(1.005), 1.01);
  // A half that arithmetic leaves a hair below: 450.134999... is 450,135.
  EXPECT_DOUBLE_EQ(ord::arredondar(18.0 / 100 * 2500.75), 450.14);
  EXPECT_DOUBLE_EQ(ord::arredondar(10.0 / 3.0, 4), 3.3333);
  EXPECT_DOUBLE_EQ(ord::arredondar(1234.5, 0), 1235.0);
  // Whole numbers stay whole however many units of the last digit they make.
  EXPECT_EQ(ord::arredondar(5e6, 9), 5e6);
  EXPECT_EQ(ord::arredondar(1e14), 1e14);
}

// A decimal of no more than 15 significant digits is its own rounding at
// any count of decimals up to where a double holds them no longer: a unit
// price of 10 decimals past R$ 900.000 is not multiplied beyond 2^53 and
// divided back into another number. What has more digits than that keeps
// those it holds.
TEST(Formato, ArredondaSoNosDigitosQueODoubleGuarda) {
  struct Caso {
    double valor;
    int casas;
    double esperado;
  } casos[] = {
      {966172365.22, 10, 966172365.22},          {-966172365.22, 10, -966172365.22},
      {999999999999.0, 10, 999999999999.0},      {9999999999999.99, 10, 9999999999999.99},
      {99999999999.9999, 4, 99999999999.9999},   {999999999999.999, 3, 999999999999.999},
      {123456.123456789012, 10, 123456.123456789}, {0.1 + 0.2, 10, 0.3},
      {966172365.21999991, 10, 966172365.22},    {123456789012345.67, 2, 123456789012345.7},
      {9999999999999.995, 10, 10000000000000.0}, {5e-11, 10, 1e-10},
      {1.2345678901234567e20, 2, 1.2345678901234567e20},
  };
  for (const auto& c : casos) {
    EXPECT_EQ(ord::arredondar(c.valor, c.casas), c.esperado) << std::setprecision(17) << c.valor << " " << c.casas;
  }
  // Every decimal of 15 digits is kept through any count of decimals it fits in, up to 22.
  for (const double v : {966172365.22, 999999999999.0, 1.05, 123456789.123456, 0.000123456,
                         98765432109876.5, 450.135}) {
    for (int casas = 9; casas <= 22; ++casas) {
      EXPECT_EQ(ord::arredondar(v, casas), v) << std::setprecision(17) << v << " " << casas;
      EXPECT_EQ(ord::arredondar(-v, casas), -v) << std::setprecision(17) << v << " " << casas;
    }
  }
  EXPECT_EQ(ord::casasQueCabem(9999999999999.99, 10), 2);
  EXPECT_EQ(ord::casasQueCabem(999999999999.0, 10), 3);
  EXPECT_EQ(ord::casasQueCabem(966172365.22, 10), 6);
  EXPECT_EQ(ord::casasQueCabem(0.5, 10), 10);
  EXPECT_EQ(ord::casasQueCabem(std::nan(""), 10), 0);
}

// The text made from a number shows no digit the double does not hold: a
// box, a list's cell and a file's field show 966.172.365,22 as typed, and a
// number stored with the noise of a rounding past 2^53 reads as its first 15 digits.
TEST(Formato, TextoSoComOsDigitosQueODoubleGuarda) {
  struct Caso {
    double valor;
    const char* padrao;
    const char* esperado;
  } casos[] = {
      {966172365.22, "###,##0.00#######", "966.172.365,22"},
      {966172365.21999991, "###,##0.00#######", "966.172.365,22"},
      {999999999999.0, "###,##0.00#######", "999.999.999.999,00"},
      {999999999999.0001220703125, "###,##0.00#######", "999.999.999.999,00"},
      {9999999999999.99, "###,##0.00#######", "9.999.999.999.999,99"},
      {-966172365.22, "###,##0.0000000000", "-966.172.365,2200000000"},
      {99999999999.9999, "###,##0.0000", "99.999.999.999,9999"},
      {1.2345678901234567e20, "###,##0.00", "123.456.789.012.346.000.000,00"},
      {1e15, "###,##0", "1.000.000.000.000.000"},
  };
  for (const auto& c : casos) {
    EXPECT_EQ(ord::formatarNumero(c.valor, QString::fromUtf8(c.padrao)), QString::fromUtf8(c.esperado))
        << std::setprecision(17) << c.valor << " " << c.padrao;
  }
  EXPECT_EQ(ord::textoSimples(966172365.21999991), "966172365,22");
  EXPECT_EQ(ord::formatarDecimais(966172365.22, 10, QLatin1Char(',')), "966172365,2200000000");
  EXPECT_EQ(ord::formatarDecimais(-999999999999.0001220703125, 9, QLatin1Char('.')), "-999999999999.000000000");
  QString linha = QStringLiteral("I|");
  ord::anexarDecimaisAte(linha, 966172365.21999991, 2, 8, QLatin1Char('.'));
  EXPECT_EQ(linha, "I|966172365.22");
}

TEST(Formato, PadroesNumericosDasTelas) {
  struct Caso {
    double valor;
    const char* padrao;
    const char* esperado;
  } casos[] = {
      {1500.5, "###,##0.00", "1.500,50"},        {0, "###,##0.00", "0,00"},
      {-1234567.891, "###,##0.00", "-1.234.567,89"}, {2.5, "###,##0.0000", "2,5000"},
      {12.5, "###,##0.00#######", "12,50"},      {12.123456789, "###,##0.00#######", "12,123456789"},
      {999.999, "#,##0.00", "1.000,00"},         {-0.001, "###,##0.00", "0,00"},
      {7, "0", "7"},                             {1234.5, "0.00", "1234,50"},
      {5000000, "###,##0.00#######", "5.000.000,00"},
  };
  for (const auto& c : casos) {
    EXPECT_EQ(ord::formatarNumero(c.valor, QString::fromUtf8(c.padrao)), QString::fromUtf8(c.esperado))
        << c.valor << " " << c.padrao;
  }
}

TEST(Formato, TextoSimplesSemPadrao) {
  struct Caso {
    double valor;
    const char* esperado;
  } casos[] = {
      {900, "900"},           {2050.615, "2050,615"}, {7.6, "7,6"},
      {0.1 + 0.2, "0,3"},     {0.3 - 0.1 - 0.2, "0"}, {-0.5, "-0,5"},
      {-1e-12, "0"},          {0.00005, "0,00005"},   {200000.07, "200000,07"},
      {96.8 / 0.8, "121"},    {123456789.123456789, "123456789,123457"},
      // Where 15 digits reach the tenth decimal none gains a digit, nor does
      // a total summed from its parts, whose addition leaves a binary error
      // at the end (87718.49000000002), nor a quotient cut at 15 digits.
      {50000, "50000"},       {27999.99, "27999,99"}, {99999.99, "99999,99"},
      {280000, "280000"},     {99999999.99, "99999999,99"},
      {49999.99 + 0.01, "50000"},
      {99999.999999999, "99999,999999999"},
      {49550.62 + 21192.58 + 16975.29, "87718,49"},
      {71702.38 + 10155.54 + 9805.04, "91662,96"},
      {98104.0 / 7, "14014,8571428571"},
      {99999.99999999999, "100000"},  // rounded up at the tenth decimal, carried
      // Rounded once from the value, not from its shortest decimal, whose
      // last 5 (98682.55000000005) would be rounded up a second time.
      {898100.52 - 799417.97, "98682,55"},
      {546422099.97 - 504824668.77, "41597431,2"},
      {0.99999999999, "1"},   {0.00000000005, "0,0000000001"},
      {123456789012345.5, "123456789012346"},  // an exact half, away from zero
  };
  for (const auto& c : casos) {
    const QString t = ord::textoSimples(c.valor);
    EXPECT_EQ(t, QString::fromUtf8(c.esperado)) << c.valor;
    // What a box shows reads back as the number it stands for.
    EXPECT_NEAR(ord::lerNumeroBr(t).value_or(-1), c.valor, 1e-9 * std::max(1.0, std::fabs(c.valor))) << c.valor;
  }
  EXPECT_EQ(ord::textoSimples(1e15), "1E+15");
}

TEST(Formato, DecimaisFixosDosArquivos) {
  EXPECT_EQ(ord::formatarDecimais(1234567.891, 2, QLatin1Char('.')), "1234567.89");
  EXPECT_EQ(ord::formatarDecimais(-0.125, 2, QLatin1Char(',')), "-0,13");
  EXPECT_EQ(ord::formatarDecimais(-0.001, 2, QLatin1Char('.')), "0.00");
  EXPECT_EQ(ord::formatarDecimais(2.5, 4, QLatin1Char(',')), "2,5000");
  EXPECT_EQ(ord::formatarDecimais(7.5, 0, QLatin1Char(',')), "8");
  EXPECT_EQ(ord::formatarDecimais(3000000, 8, QLatin1Char(',')), "3000000,00000000");
}

// The amounts of the files are written digit by digit from the rounded whole
// number; they must read exactly as the rounded number printed by Qt, on
// both sides of where that shortcut ends (2^52 hundredths) and at the
// halves that binary fractions hide. (Magnitudes of 10^15 and more, whose
// digits past the 15th show as zeros, are in TextoSoComOsDigitosQueODoubleGuarda.)
TEST(Formato, DecimaisFixosComoONumeroArredondadoImpresso) {
  const double valores[] = {0.0, -0.0, 0.005, -0.005, 0.004999, 2.675, 1.005, -1.005, 0.125, 1e-9, 99.995,
                            123456789.125, 45035996273704.95, 45035996273705.0, -45035996273704.96,
                            7.5, -7.5, 0.3 + 0.6, 966172365.22, 999999999999.0001220703125};
  for (const double v : valores) {
    for (int casas = 0; casas <= 9; ++casas) {
      double r = ord::arredondar(v, casas);
      if (r == 0.0) r = 0.0;
      // Qt's printing of the rounded number to the decimals it holds, zeros after.
      const int cabem = ord::casasQueCabem(std::fabs(r), casas);
      QString esperado = QString::number(r, 'f', cabem);
      if (casas > cabem) esperado += (cabem == 0 ? QStringLiteral(".") : QString()) + QString(casas - cabem, QLatin1Char('0'));
      EXPECT_EQ(ord::formatarDecimais(v, casas, QLatin1Char('.')), esperado) << v << " " << casas;
      if (casas > 0) esperado[esperado.size() - casas - 1] = QLatin1Char(',');
      EXPECT_EQ(ord::formatarDecimais(v, casas, QLatin1Char(',')), esperado) << v << " " << casas;
      // Appended to a line already begun, the same text after what was there.
      QString linha = QStringLiteral("C170|");
      ord::anexarDecimais(linha, v, casas, QLatin1Char(','));
      EXPECT_EQ(linha, QStringLiteral("C170|") + esperado) << v << " " << casas;
    }
  }
}

// Decimals shown up to a maximum ("#####0.00######", the unit prices of the
// NF-e) written straight: the same text as the pattern gives, with either
// separator, for every count of decimals shown always and at most, on both
// sides of where the digits stop being written straight, for values that are
// not numbers too.
TEST(Formato, DecimaisAteUmMaximoComoOPadrao) {
  const double valores[] = {0.0, -0.0, 12.3456, 100.0, 0.1 + 0.2, 2.675, 1.005, -1.005, 0.125, 1e-9, 5e-9,
                            -5e-9, 99.995, 123456789.125, 45035996.27370495, 45035996.27370497, 45035997.5,
                            -45035996.273705, 1e17, 7.5, -7.5, 0.000000015, std::nan(""), HUGE_VAL, -HUGE_VAL};
  for (const double v : valores) {
    for (int maximas = 0; maximas <= 9; ++maximas) {
      for (int minimas = 0; minimas <= maximas; ++minimas) {
        const QString padrao = QStringLiteral("#####0") +
                               (maximas > 0 ? QStringLiteral(".") + QString(minimas, QLatin1Char('0')) +
                                                  QString(maximas - minimas, QLatin1Char('#'))
                                            : QString());
        const QString esperado = ord::formatarNumero(v, padrao);
        QString virgula = QStringLiteral("I|");
        ord::anexarDecimaisAte(virgula, v, minimas, maximas, QLatin1Char(','));
        EXPECT_EQ(virgula, QStringLiteral("I|") + esperado) << v << " " << padrao.toStdString();
        QString ponto;
        ord::anexarDecimaisAte(ponto, v, minimas, maximas, QLatin1Char('.'));
        EXPECT_EQ(ponto, QString(esperado).replace(QLatin1Char(','), QLatin1Char('.')))
            << v << " " << padrao.toStdString();
      }
    }
  }
}

// A value that is not a number, or infinite, has no decimals to separate:
// it is written as Qt prints it, with either separator, and nothing breaks.
TEST(Formato, DecimaisDeValorQueNaoENumero) {
  for (const double v : {std::nan(""), HUGE_VAL, -HUGE_VAL}) {
    for (int casas = 0; casas <= 9; ++casas) {
      EXPECT_EQ(ord::formatarDecimais(v, casas, QLatin1Char(',')), QString::number(v, 'f', casas)) << v;
      EXPECT_EQ(ord::formatarDecimais(v, casas, QLatin1Char('.')), QString::number(v, 'f', casas)) << v;
    }
  }
}

TEST(Formato, LeNumerosDoJeitoBrasileiro) {
  struct Caso {
    const char* texto;
    std::optional<double> esperado;
  } casos[] = {
      {"1.234,56", 1234.56}, {"1234,56", 1234.56}, {"17,5", 17.5}, {" -3 ", -3.0}, {",5", 0.5},
      {"1.000.000", 1000000.0}, {"17.5", std::nullopt}, {"1,2,3", std::nullopt}, {"abc", std::nullopt},
      {"", std::nullopt}, {"12.34,5", std::nullopt}, {"-", std::nullopt},
  };
  for (const auto& c : casos) {
    EXPECT_EQ(ord::lerNumeroBr(QString::fromUtf8(c.texto)), c.esperado) << c.texto;
  }
}

TEST(Formato, Datas) {
  // Each as Qt's own "dd/MM/yyyy" writes it, on both sides of four-digit years.
  for (const QDate& d : {QDate(2024, 3, 5), QDate(1999, 12, 31), QDate(1000, 1, 1), QDate(9999, 12, 31),
                         QDate(999, 7, 9), QDate(10000, 1, 2), QDate(-44, 3, 15)}) {
    EXPECT_EQ(ord::dataBr(d), d.toString(QStringLiteral("dd/MM/yyyy"))) << d.year();
  }
  EXPECT_EQ(ord::dataBr(QDate(2024, 3, 5)), "05/03/2024");
  EXPECT_EQ(ord::dataBr(QDate()), QString());
  EXPECT_EQ(ord::lerDataBr("5/3/2024"), QDate(2024, 3, 5));
  EXPECT_FALSE(ord::lerDataBr("31/02/2024").isValid());
  // Every text read as Qt reads "dd/MM/yyyy", then "d/M/yyyy", once trimmed.
  for (const char* texto : {"05/01/2026", "29/02/2024", "29/02/2023", "31/12/9999", "01/01/0001", "00/01/2024",
                            "01/00/2024", "32/01/2024", "01/13/2024", "01/01/0000", " 05/01/2026", "05/01/2026 ",
                            "5/01/2026", "05/1/2026", "05-01-2026", "05/01/20a6", "0a/01/2026", "05/01/+026",
                            "05/01/-026", "1/1/10000", "", "//////////"}) {
    const QString t = QString::fromLatin1(texto).trimmed();
    QDate qt = QDate::fromString(t, QStringLiteral("dd/MM/yyyy"));
    if (!qt.isValid()) qt = QDate::fromString(t, QStringLiteral("d/M/yyyy"));
    EXPECT_EQ(ord::lerDataBr(QString::fromLatin1(texto)), qt) << texto;
  }
  // Digits of other scripts are not read as a date's.
  EXPECT_EQ(ord::lerDataBr(QStringLiteral("٠٥/٠١/٢٠٢٦")),
            QDate::fromString(QStringLiteral("٠٥/٠١/٢٠٢٦"), QStringLiteral("d/M/yyyy")));
}

}  // namespace

}  // namespace test_formato
