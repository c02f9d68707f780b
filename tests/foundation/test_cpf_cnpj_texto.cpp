#include <gtest/gtest.h>

#include "foundation/mdl_funcoes.h"
#include "support/impressao.h"

namespace test_cpf_cnpj_texto {

namespace {

TEST(CpfCnpj, DigitosVerificadores) {
  struct Caso {
    const char* texto;
    bool valido;
  } cpfs[] = {
      {"52998224725", true},
      {"52998224724", false},   // wrong second digit
      {"52998224735", false},   // wrong first digit
      {"11144477735", true},
      {"00000000000", false},   // all equal: the digits fit, the number does not exist
      {"11111111111", false},
      {"5299822472", false},    // 10 characters
      {"529982247250", false},  // 12 characters
      {"529.982.247-25", false},
      {"5299822472 ", false},
      {"529982247a5", false},   // a letter is no zero
      {"", false},
  };
  for (const auto& c : cpfs) EXPECT_EQ(MDL_FUNCOES::VALIDA_CPF(c.texto), c.valido) << "CPF " << c.texto;

  Caso cnpjs[] = {
      {"00000000000191", true},  // public numeric numbers
      {"33000167000101", true},
      {"11222333000181", true},
      {"11222333000182", false},
      {"11222333000171", false},
      {"11222333x00181", false},   // a letter in a numeric position is no zero
      {"11222333 00181", false},
      {"00000000000000", false},   // all equal although the digits fit
      {"11111111111111", false},
      {"1122233300018", false},    // 13 characters
      {"112223330001811", false},  // 15 characters
      {"11.222.333/0001-81", false},
      // Alphanumeric CNPJ: letters are worth their code minus 48 (A = 17).
      {"12ABC34501DE35", true},
      {"12ABC34501DE36", false},
      {"12abc34501de35", false},  // lower case is not issued
      {"0000000000A041", true},
      {"12ABC34501DE3A", false},  // check digits are numeric
      {"12ABC-4501DE35", false},
      // A CNPJ root: eighth digit is a modulo-10 check of the first seven.
      {"11222338", true},
      {"11222333", false},  // the root of a valid CNPJ need not pass
      {"00000000", false},
      {"1122233x", false},
      {"", false},
  };
  for (const auto& c : cnpjs) EXPECT_EQ(MDL_FUNCOES::VALIDA_CNPJ(c.texto), c.valido) << "CNPJ " << c.texto;
}

// The mask follows the number's length: 11 digits a CPF, anything else the CNPJ's.
TEST(CpfCnpj, MascaraSegueOTamanho) {
  const std::pair<const char*, const char*> casos[] = {
      {"52998224725", "529.982.247-25"},
      {"529.982.247-25", "529.982.247-25"},
      {"00123456797", "001.234.567-97"},       // leading zeros are digits of the CPF
      {"11222333000181", "11.222.333/0001-81"},
      {"1222333000181", "01.222.333/0001-81"},  // a CNPJ that lost its leading zero
      {"12ABC34501DE35", "12.ABC.345/01DE-35"},
      {"99", "00.000.000/0000-99"},
      {"", ""},
  };
  for (const auto& [guardado, mostrado] : casos) {
    EXPECT_EQ(MDL_FUNCOES::FORMATA_CNPJ_CPF(QString::fromLatin1(guardado)), QString::fromLatin1(mostrado)) << guardado;
  }
}

TEST(LimpezaDeTexto, TiraPontuacaoEAcentosEDevolveEmMaiusculas) {
  struct Caso {
    QString entrada, argumento, resultado;
  } casos[] = {
      {"(11) 3456-7890", "11 34567890", "11 34567890"},
      {"a;b'c", "abc", "ABC"},
      {"  R. A/B, 5  ", "  R AB 5  ", "  R AB 5  "},
      {QStringLiteral("nº 5ª \"x\" $|&:*+_\\"), "n 5 x ", "N 5 X "},
      {QStringLiteral("Conceição do Araguaia, Pará"), "Conceicao do Araguaia Para", "CONCEICAO DO ARAGUAIA PARA"},
      {QStringLiteral("àáâã éèê íìî óòôõ úùû ç"), "aaaa eee iii oooo uuu c", "AAAA EEE III OOOO UUU C"},
      {QStringLiteral("ÀÁÂÃ ÉÈÊ ÍÌÎ ÓÒÔÕ ÚÙÛ Ç"), "AAAA EEE III OOOO UUU C", "AAAA EEE III OOOO UUU C"},
      {"~E~i~u", "Eiu", "EIU"},
      {QStringLiteral("Müller Peña #5 %"), QStringLiteral("Müller Peña #5 %"), QStringLiteral("MÜLLER PEÑA #5 %")},
      {"", "", ""},
  };
  for (auto& c : casos) {
    QString texto = c.entrada;
    EXPECT_EQ(MDL_FUNCOES::RETIRA_CARACTERES_ESPECIAIS(texto), c.resultado) << c.entrada.toStdString();
    EXPECT_EQ(texto, c.argumento) << c.entrada.toStdString();
  }
}

}  // namespace

}  // namespace test_cpf_cnpj_texto
