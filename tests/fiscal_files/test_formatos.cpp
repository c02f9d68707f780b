// The fiscal files' text and number formatters.
#include <gtest/gtest.h>

#include <QLocale>

#include <clocale>

#include "fiscal_files/campos_nfe.h"
#include "fiscal_files/mdl_efd.h"
#include "fiscal_files/mdl_nf_eletronica.h"
#include "support/impressao.h"

namespace test_formatos {

namespace {

namespace NFE = MDL_NF_ELETRONICA;

// The machine's locale must not matter: the NF-e reads points.
class LocaleDaMaquina {
 public:
  // The initializer list runs before the body, so QLocale() still reads the default in force and
  // anterior_ keeps it for the destructor. Saving it after setDefault would keep the test's own
  // locale instead.
  explicit LocaleDaMaquina(const QLocale& l) : anterior_(QLocale()) {
    QLocale::setDefault(l);
    // Qt's default and the C library's locale are separate settings, so both are switched: a
    // formatter built on either one would show a comma under pt_BR. If the system lacks
    // pt_BR.UTF-8, setlocale returns null and changes nothing, and only the Qt half varies.
    std::setlocale(LC_ALL, l.language() == QLocale::C ? "C" : "pt_BR.UTF-8");
  }
  // Runs at the end of each loop pass, so the next locale starts from the restored state and later
  // tests do not inherit pt_BR.
  ~LocaleDaMaquina() {
    QLocale::setDefault(anterior_);
    std::setlocale(LC_ALL, "C");
  }

 private:
  QLocale anterior_;
};

TEST(FormatosNfe, NumerosComPontoEArredondamentoParaLongeDoZero) {
  // The table covers ties and signs. 1.005 is held in binary as slightly less than 1.005, yet 1.01
  // is expected, so rounding must follow the decimal reading. -0.125 goes away from zero to -0.13,
  // and -0.001 rounds to zero and must lose its minus sign.
  struct Caso {
    double valor;
    int casas;
    const char* esperado;
  } casos[] = {
      {1234.5, 2, "1234.50"},   {0, 2, "0.00"},          {-0.125, 2, "-0.13"},     {1.005, 2, "1.01"},
      {0.005, 2, "0.01"},       {-1.5, 2, "-1.50"},      {1234567.891, 2, "1234567.89"},
      {131072.01, 2, "131072.01"}, {300000.01, 2, "300000.01"}, {-0.001, 2, "0.00"},
      {98765.436, 2, "98765.44"}, {12.5, 3, "12.500"},  {0, 3, "0.000"},          {12.3456789, 4, "12.3457"},
      {2.5, 4, "2.5000"},
  };
  for (const QLocale& l : {QLocale(QLocale::Portuguese, QLocale::Brazil), QLocale::c()}) {
    LocaleDaMaquina maquina(l);
    for (const Caso& c : casos) {
      // The number of places picks the formatter; anything other than 2 or 3 falls to the one with
      // four places.
      const QString r = c.casas == 2   ? NFE::FORMATA_VALOR_2_DECIMAIS(c.valor)
                        : c.casas == 3 ? NFE::FORMATA_VALOR_3_DECIMAIS(c.valor)
                                       : NFE::FORMATA_VALOR_4_DECIMAIS(c.valor);
      EXPECT_EQ(r, QString::fromLatin1(c.esperado)) << c.valor << " " << l.name().toStdString();
    }
  }
}

// Which records go out hangs on whether a field's text is above zero; the
// plain decimals are told by their digits, anything else as it reads.
TEST(FormatosNfe, CampoPositivoOuZero) {
  struct Caso {
    const char* texto;
    bool positivo;
  } casos[] = {
      {"12.30", true}, {"0.01", true}, {"0.00", false}, {"-0.50", false}, {"-0.00", false}, {"", false},
      {"7", true},     {".5", true},   {"5.", true},    {"0", false},      {"1e3", true},    {"abc", false},
      {" 2", true},    {"1.2.3", false}, {"-", false}, {"0000000000000000000000000000001.5", true},
  };
  for (const Caso& c : casos) {
    const QString t = QString::fromLatin1(c.texto);
    EXPECT_EQ(NFE::interno::positivo(t), c.positivo) << c.texto;
    bool ok = false;
    const double lido = t.toDouble(&ok);
    EXPECT_EQ(NFE::interno::positivo(t), !t.isEmpty() && ok && lido > 0) << c.texto;
  }
}

// A null date becomes an empty field, not an error. The number is padded on the left to six
// digits, so an empty one becomes "000000".
TEST(FormatosNfe, DatasENumeroDaNota) {
  EXPECT_EQ(NFE::FORMATA_DATA_NFE(QDate(2022, 2, 4)), "2022-02-04");
  EXPECT_EQ(NFE::FORMATA_DATA_NFE(QDate()), "");
  EXPECT_EQ(NFE::COMPLETA_ZEROS_NUMERO_NFE("4521"), "004521");
  EXPECT_EQ(NFE::COMPLETA_ZEROS_NUMERO_NFE("42"), "000042");
  EXPECT_EQ(NFE::COMPLETA_ZEROS_NUMERO_NFE(""), "000000");
  EXPECT_EQ(NFE::COMPLETA_ZEROS_NUMERO_NFE("123456"), "123456");
  // Numbers past six digits keep them all.
  EXPECT_EQ(NFE::COMPLETA_ZEROS_NUMERO_NFE("1234567"), "1234567");
}

TEST(FormatosNfe, RetiraAcentosLetraPorLetra) {
  struct Caso {
    const char* texto;
    const char* resultado;  // upper case
    const char* limpo;      // what the caller's text holds afterwards
  } casos[] = {
      // Only the hyphen goes: both blanks around it stay.
      {"Rua São João, 12 - Sala 3", "RUA SAO JOAO 12  SALA 3", "Rua Sao Joao 12  Sala 3"},
      {"(11) 3333-4444", "11 33334444", "11 33334444"},
      {"Ação ~E teste", "ACAO E TESTE", "Acao E teste"},
      {"Comércio Ávila & Filhos Ltda.", "COMERCIO AVILA  FILHOS LTDA", "Comercio Avila  Filhos Ltda"},
      {"'.-_/\\,*()+ºª\"$|&:", "", ""},
      {"ÇÃÁÀÂÉÈÊÍÌÎÕÓÒÔÚÙÛ çãáàâéèêíìîõóòôúùû ~I~U~i~u", "CAAAAEEEIIIOOOOUUU CAAAAEEEIIIOOOOUUU IUIU",
       "CAAAAEEEIIIOOOOUUU caaaaeeeiiioooouuu IUiu"},
      // Letters and signs outside the list stay, only upper-cased; the length never grows.
      {"Müller; 10% #5 °C ~a", "MÜLLER; 10% #5 °C ~A", "Müller; 10% #5 °C ~a"},
      {"Straße", "STRAßE", "Straße"},
      {"", "", ""},
  };
  for (const Caso& c : casos) {
    // The text needs a named variable because the call changes it; the second check below reads
    // what the call left there.
    QString t = QString::fromUtf8(c.texto);
    EXPECT_EQ(NFE::RETIRA_ACENTOS(t), QString::fromUtf8(c.resultado)) << c.texto;
    EXPECT_EQ(t, QString::fromUtf8(c.limpo)) << c.texto;
  }
}

TEST(FormatosEfd, DatasValoresSerieELimpeza) {
  EXPECT_EQ(MDL_EFD::FORMATA_DATA_EFD(QDate(2022, 2, 1)), "01022022");
  EXPECT_EQ(MDL_EFD::FORMATA_DATA_EFD(QDate()), "");

  struct Valor {
    double valor;
    const char* esperado;
  } valores[] = {{12.5, "12,50"}, {0, "0,00"},         {-3.456, "-3,46"}, {1000000, "1000000,00"},
                 {0.5, "0,50"},   {2.5, "2,50"},       {1.005, "1,01"},   {-0.125, "-0,13"},
                 {-0.001, "0,00"}, {0.125, "0,13"}};
  // A comma whatever the machine's locale.
  for (const QLocale& l : {QLocale(QLocale::Portuguese, QLocale::Brazil), QLocale::c()}) {
    // The locale object lives for one pass of the outer loop, so all values are formatted under it
    // before it is undone.
    LocaleDaMaquina maquina(l);
    for (const Valor& v : valores) EXPECT_EQ(MDL_EFD::FORMATA_VALOR_EFD(v.valor), v.esperado) << v.valor;
  }

  // A series is padded to three digits. A fourth digit is neither cut nor kept, unlike a long
  // invoice number: the result tests as false, and a caller must check it before use.
  EXPECT_EQ(MDL_EFD::COMPLETA_ZEROS_SERIE(""), "000");
  EXPECT_EQ(MDL_EFD::COMPLETA_ZEROS_SERIE("0"), "000");
  EXPECT_EQ(MDL_EFD::COMPLETA_ZEROS_SERIE("1"), "001");
  EXPECT_EQ(MDL_EFD::COMPLETA_ZEROS_SERIE("12"), "012");
  EXPECT_EQ(MDL_EFD::COMPLETA_ZEROS_SERIE("123"), "123");
  EXPECT_FALSE(MDL_EFD::COMPLETA_ZEROS_SERIE("1234"));

  // Points and commas go even inside numbers, so "1.5" becomes "15" and "R$ 5,00" becomes "R 500":
  // only free text can pass through here without changing its meaning.
  struct Limpeza {
    const char* texto;
    const char* esperado;
  } limpezas[] = {{"São Paulo - SP", "SAO PAULO  SP"}, {"Av. Brasil, 1.5 (fundos)", "AV BRASIL 15 FUNDOS"},
                  {"Ação & Cia", "ACAO  CIA"},         {"R$ 5,00", "R 500"},
                  {"a|b", "AB"},                       {"", ""}};
  for (const Limpeza& c : limpezas) {
    QString t = QString::fromUtf8(c.texto);
    EXPECT_EQ(MDL_EFD::RETIRA_ACENTOS(t), QString::fromUtf8(c.esperado)) << c.texto;
  }

  // Every line: bars around the code and after each field, which loses bars and line breaks.
  EXPECT_EQ(MDL_EFD::LINHA_EFD("0190", {"KG", "Quilo|grama\r\n"}), "|0190|KG|Quilograma|");
  // A line has one bar more than it has parts: the code and one field give three.
  EXPECT_EQ(MDL_EFD::LINHA_EFD("0001", {"0"}), "|0001|0|");
  // One field is filled in each of two different records, to see that the clearing reaches past a
  // single record.
  MDL_EFD::REGISTROS_TXT_EFD r;
  r.c170.UNID = "KG";
  r.r0000.NOME = "X";
  MDL_EFD::LIMPA_REGISTROS_TXT_EFD(r);
  EXPECT_TRUE(r.c170.UNID.isEmpty() && r.r0000.NOME.isEmpty());
  // Fields in a line are told apart by position alone, so one too many or too few would shift
  // those after it; the counts pin the record's shape.
  EXPECT_EQ(r.c100.campos().size(), 28);
  EXPECT_EQ(r.c170.campos().size(), 37);
}

}  // namespace

}  // namespace test_formatos
