/*
 * Checks the calendar rules: month ends, Easter and the holidays that move with it, working-day
 * sums, dates read from text and weekday names. The holiday check joins two sources, the shared
 * D::LISTA_FERIADOS, matched by day and month, and the movable dates worked out for the year
 * asked; SOMA_DIAS_UTEIS skips what either one yields. Datas fills that list by hand and
 * CargaFeriados loads it from the database. Both clear it afterwards, since it is global and would
 * leak into the next test.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "foundation/mdl_funcoes.h"
#include "foundation/mdl_funcoes_data.h"
#include "platform/formato.h"
#include "support/banco_teste.h"

namespace test_datas {

namespace {

namespace D = MDL_Funcoes_Data;

// The tables lean on ord::lerDataBr through this helper; ConverteTextoEmData builds its expected
// dates with QDate instead, so it does not depend on that reader.
QDate dt(const char* texto) { return ord::lerDataBr(QString::fromLatin1(texto)); }

// Fixed-date holidays as the register stores them (year 2000).
class Datas : public ::testing::Test {
 protected:
  // 2000 is a leap year, so 29/02 can be stored with the same year as the rest.
  void SetUp() override {
    D::LISTA_FERIADOS = {QDate(2000, 1, 1), QDate(2000, 4, 21), QDate(2000, 12, 25), QDate(2000, 2, 29)};
  }
  void TearDown() override { D::LISTA_FERIADOS.clear(); }
};

TEST(DatasSimples, UltimoDiaDoMes) {
  // 2100 has no 29/02, being divisible by 100 but not by 400; 2000 is divisible by 400 and has
  // one.
  const char* casos[][2] = {{"15/02/2024", "29/02/2024"}, {"15/02/2023", "28/02/2023"}, {"31/01/2024", "31/01/2024"},
                            {"01/12/2025", "31/12/2025"}, {"10/02/2100", "28/02/2100"}, {"01/02/2000", "29/02/2000"}};
  for (const auto& c : casos) EXPECT_EQ(MDL_FUNCOES::ULTIMO_DIA_MES(dt(c[0])), dt(c[1])) << c[0];
  // The date-time form moves the day and keeps the hour.
  const QDateTime tarde(QDate(2024, 4, 3), QTime(14, 30));
  EXPECT_EQ(MDL_FUNCOES::ULTIMO_DIA_MES(tarde), QDateTime(QDate(2024, 4, 30), QTime(14, 30)));
  EXPECT_FALSE(MDL_FUNCOES::ULTIMO_DIA_MES(QDate()).isValid());
}

TEST(DatasSimples, PascoaEFeriadosMoveis) {
  // Includes the limits of the calendar: 22/03 is the earliest Easter possible (1818, 2285) and
  // 25/04 the latest (2038).
  const std::pair<int, const char*> pascoas[] = {{2024, "31/03/2024"}, {2025, "20/04/2025"}, {2026, "05/04/2026"},
                                                 {2000, "23/04/2000"}, {2008, "23/03/2008"}, {2038, "25/04/2038"},
                                                 {2285, "22/03/2285"}, {1818, "22/03/1818"}};
  for (const auto& [ano, data] : pascoas) EXPECT_EQ(D::DOMINGO_DE_PASCOA(ano), dt(data)) << ano;

  // The order is part of the result: Carnival Monday and Tuesday, Good Friday, Easter, Corpus
  // Christi. They fall 48, 47 and 2 days before Easter, on it, and 60 days after: from 31/03/2024
  // that gives 12/02, 13/02, 29/03, 31/03 and 30/05.
  const std::array<QDate, 5> de2024 = {dt("12/02/2024"), dt("13/02/2024"), dt("29/03/2024"), dt("31/03/2024"),
                                       dt("30/05/2024")};
  EXPECT_EQ(D::FERIADOS_MOVEIS(2024), de2024);
  const std::array<QDate, 5> de2025 = {dt("03/03/2025"), dt("04/03/2025"), dt("18/04/2025"), dt("20/04/2025"),
                                       dt("19/06/2025")};
  EXPECT_EQ(D::FERIADOS_MOVEIS(2025), de2025);
}

// The stored year is ignored in both directions, so 25/12 counts in 1999 as in 2031. 07/09/2024 is
// false because the fixture does not list it, and being a Saturday does not make it a holiday.
TEST_F(Datas, FeriadosPorDiaEMesOuDoProprioAno) {
  const std::pair<const char*, bool> casos[] = {
      {"25/12/2024", true},  {"25/12/1999", true},  {"25/12/2031", true},  {"24/12/2024", false},
      {"01/01/2025", true},  {"21/04/2026", true},  {"29/02/2024", true},  {"28/02/2023", false},
      {"01/03/2023", false},  // no 29/02 in 2023: nothing moves to another day
      {"30/05/2024", true},  {"30/05/2025", false},  // Corpus Christi of 2024, not of 2025
      {"19/06/2025", true},  {"03/03/2025", true},  {"04/03/2025", true},  {"05/03/2025", false},
      {"18/04/2025", true},  {"20/04/2025", true},  {"17/04/2025", false}, {"16/02/2026", true},
      {"04/06/2026", true},  {"07/09/2024", false}};
  for (const auto& [data, feriado] : casos) EXPECT_EQ(D::VERIFICA_FERIADO(dt(data)), feriado) << data;

  EXPECT_TRUE(D::VERIFICA_FERIADO(QStringLiteral("25/12/2024")));
  // A text that is no date is simply not a holiday here, while SOMA_DIAS_UTEIS throws on the same
  // text.
  EXPECT_FALSE(D::VERIFICA_FERIADO(QStringLiteral("31/02/2024")));
  EXPECT_FALSE(D::VERIFICA_FERIADO(QDate()));

  D::LISTA_FERIADOS.clear();  // before any load only the movable ones count
  EXPECT_FALSE(D::VERIFICA_FERIADO(dt("25/12/2024")));
  EXPECT_TRUE(D::VERIFICA_FERIADO(dt("31/03/2024")));
}

// The start day is not counted, and a count of zero or less returns it unchanged, even a Saturday.
// From 23/12/2024 six days are 24, 26, 27, 30 and 31/12 and then 02/01: Christmas, the weekend and
// New Year are passed over. Ash Wednesday is a working day, so 13/02/2026 plus one is 18/02.
TEST_F(Datas, SomaDiasUteisPulaFimDeSemanaEFeriados) {
  struct Caso {
    const char* inicio;
    int dias;
    const char* fim;
  } casos[] = {
      {"03/06/2024", 0, "03/06/2024"},  // Monday, no holidays that week
      {"03/06/2024", 1, "04/06/2024"},
      {"03/06/2024", 4, "07/06/2024"},
      {"03/06/2024", 5, "10/06/2024"},
      {"07/06/2024", 1, "10/06/2024"},  // Friday
      {"06/06/2024", 1, "07/06/2024"},  // Thursday
      {"08/06/2024", 1, "10/06/2024"},  // Saturday
      {"09/06/2024", 1, "10/06/2024"},  // Sunday
      {"08/06/2024", 0, "08/06/2024"},
      {"03/06/2024", -3, "03/06/2024"},
      {"03/06/2024", 10, "17/06/2024"},
      {"24/12/2024", 1, "26/12/2024"},  // over Christmas
      {"25/12/2024", 1, "26/12/2024"},  // starting on the holiday
      {"23/12/2024", 6, "02/01/2025"},  // over Christmas and New Year
      {"28/02/2025", 1, "05/03/2025"},  // Carnival of 2025
      {"13/02/2026", 1, "18/02/2026"},  // Carnival of 2026
      {"17/04/2025", 1, "22/04/2025"},  // Good Friday, Easter and Tiradentes
      {"18/06/2025", 1, "20/06/2025"},  // Corpus Christi of 2025
      {"29/05/2024", 1, "31/05/2024"},  // Corpus Christi of 2024
      {"28/02/2024", 1, "01/03/2024"},  // 29/02 registered as a holiday
      {"28/02/2023", 1, "01/03/2023"},
  };
  for (const auto& c : casos) {
    EXPECT_EQ(MDL_FUNCOES::SOMA_DIAS_UTEIS(dt(c.inicio), c.dias), dt(c.fim)) << c.inicio << " + " << c.dias;
  }
  EXPECT_EQ(MDL_FUNCOES::SOMA_DIAS_UTEIS(QStringLiteral("06/06/2024"), 1), "07/06/2024");
  EXPECT_THROW(MDL_FUNCOES::SOMA_DIAS_UTEIS(QStringLiteral("31/02/2024"), 1), std::invalid_argument);
}

// Eight bare digits are read as day, month, year. Separators may be slash, dot or hyphen but not
// mixed, a two-digit 24 becomes 2024, and a year in front is accepted. What cannot be read gives
// an invalid date, not an exception, and two null QDate values compare equal.
TEST(DatasSimples, ConverteTextoEmData) {
  const std::pair<const char*, QDate> casos[] = {
      {"25122024", QDate(2024, 12, 25)},   {"25/12/2024", QDate(2024, 12, 25)}, {" 25-12-2024 ", QDate(2024, 12, 25)},
      {"25.12.2024", QDate(2024, 12, 25)}, {"25/12/24", QDate(2024, 12, 25)},   {"1/2/2024", QDate(2024, 2, 1)},
      {"2024-12-25", QDate(2024, 12, 25)}, {"29022024", QDate(2024, 2, 29)},    {"29022023", QDate()},
      {"31/04/2024", QDate()},             {"25/12-2024", QDate()},             {"2512202", QDate()},
      {"hoje", QDate()},                   {"", QDate()}};
  for (const auto& [texto, data] : casos) EXPECT_EQ(D::CONVERTE_DATA_TEXTO(texto), data) << texto;
}

TEST(DatasSimples, DiaDaSemana) {
  const QString nomes[] = {QStringLiteral("Segunda-Feira"), QStringLiteral("Terça-Feira"),
                           QStringLiteral("Quarta-Feira"),  QStringLiteral("Quinta-Feira"),
                           QStringLiteral("Sexta-Feira"),   QStringLiteral("Sábado"),
                           QStringLiteral("Domingo")};
  // 01/01/2024 was a Monday, so i runs through nomes in order.
  for (int i = 0; i < 7; ++i) EXPECT_EQ(D::DIA_DA_SEMANA(QDate(2024, 1, 1).addDays(i)), nomes[i]) << i;
  EXPECT_EQ(D::DIA_DA_SEMANA(QDate(2024, 3, 31)), QStringLiteral("Domingo"));
  EXPECT_EQ(D::DIA_DA_SEMANA(QDate()), "");
}

// Runs against a database; its holidays come from rows written by feriado, not from a list set by
// hand.
class CargaFeriados : public teste::ComBanco {
 protected:
  void TearDown() override {
    D::LISTA_FERIADOS.clear();
    teste::ComBanco::TearDown();
  }
  // data is a QVariant so that a row without a date can be written too; excluido = 1 marks the row
  // as deleted.
  void feriado(const QVariant& data, int excluido = 0) {
    db().inserir("FERIADOS", "ID_FERIADO",
                 {{"Data_Feriado", data}, {"Nome_Feriado", "x"}, {"EXCLUIDO", excluido}});
  }
};

TEST_P(CargaFeriados, LeOsFeriadosVivosESubstituiALista) {
  // This date is not in the table yet, so finding it after the load would mean the list was added
  // to, not replaced.
  D::LISTA_FERIADOS = {QDate(2000, 11, 15)};  // left over from an earlier load
  feriado(QDate(2000, 12, 25));
  feriado(QDate(2000, 2, 29));
  feriado(QDate(2000, 9, 7), 1);
  // A null that still carries the date type. The load must skip this row, as it does the deleted
  // one above.
  feriado(QVariant(QMetaType(QMetaType::QDate)));
  D::CARREGA_FERIADOS();
  // The expected order is that of insertion, not of the calendar.
  EXPECT_EQ(D::LISTA_FERIADOS, (QList<QDate>{QDate(2000, 12, 25), QDate(2000, 2, 29)}));
  EXPECT_TRUE(D::VERIFICA_FERIADO(QDate(2027, 12, 25)));
  EXPECT_TRUE(D::VERIFICA_FERIADO(QDate(2028, 2, 29)));
  EXPECT_FALSE(D::VERIFICA_FERIADO(QDate(2024, 9, 7)));
  EXPECT_FALSE(D::VERIFICA_FERIADO(QDate(2024, 11, 15)));

  feriado(QDate(2000, 11, 15));  // saved on the register, then reloaded
  D::CARREGA_FERIADOS();
  EXPECT_TRUE(D::VERIFICA_FERIADO(QDate(2024, 11, 15)));
  // 14/11/2024 is a Thursday: the holiday on Friday and the weekend push the next working day to
  // Monday 18.
  EXPECT_EQ(MDL_FUNCOES::SOMA_DIAS_UTEIS(QDate(2024, 11, 14), 1), QDate(2024, 11, 18));

  // The load may therefore change the shared list only after the query has succeeded; the three
  // dates left are 25/12, 29/02 and 15/11.
  db().executar("DROP TABLE FERIADOS");  // a failed load keeps the list it had
  EXPECT_THROW(D::CARREGA_FERIADOS(), ord::ErroBanco);
  EXPECT_EQ(D::LISTA_FERIADOS.size(), 3);
}

// TEST_P bodies run only once instantiated with parameters, here the database engines.
ORDANIX_NOS_DOIS_MOTORES(CargaFeriados);

}  // namespace

}  // namespace test_datas
