/*
 * Checks how an ICMS situation is chosen for an operation and which amounts then follow, as two
 * table-driven suites. A CasoSituacao row is copied into an Operacao and handed to
 * DESCOBRIR_SITUACAO along with a callback that supplies the destination's type and counts its
 * calls. A CasoValores row skips that choice: it names the situation itself and passes an Entrada
 * to CALCULAR, so an error in one step does not hide in the other. The amounts are compared as
 * formatted Brazilian text, after rounding to the cent.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "fiscal/mdl_icms.h"
#include "platform/formato.h"
#include "support/impressao.h"

namespace test_icms {

namespace {

using MDL_ICMS::Situacao;

struct CasoSituacao {
  // Also the suffix of the generated test's name, so it must be unique within its list and hold
  // only letters and digits: "Convenio5217" drops the slash and space of the type it tests.
  const char* nome;
  bool consumidorFinal;
  bool contribuinte;
  bool mercadoInterno;
  bool simplesNacional;
  bool st;
  const char* origem;
  const char* destino;
  const char* tipoCalcSt;  // the destination's
  Situacao esperada;
  bool consultaTipo;  // whether the destination's type is read at all
};

// googletest finds this by argument-dependent lookup, so it has to stay in the struct's own
// namespace; without it a failing row would be printed as raw bytes.
void PrintTo(const CasoSituacao& c, std::ostream* os) { *os << c.nome; }

class SituacaoIcms : public ::testing::TestWithParam<CasoSituacao> {};

TEST_P(SituacaoIcms, DescobreASituacao) {
  const CasoSituacao& c = GetParam();
  MDL_ICMS::Operacao op;
  op.consumidorFinal = c.consumidorFinal;
  op.contribuinteIcms = c.contribuinte;
  op.adquiridoMercadoInterno = c.mercadoInterno;
  op.emitenteSimplesNacional = c.simplesNacional;
  op.st = c.st;
  op.ufOrigem = QString::fromUtf8(c.origem);
  op.ufDestino = QString::fromUtf8(c.destino);
  // The number of reads is part of the contract: one where the destination's type decides, none
  // elsewhere, even when the row does carry a type, as ConsumidorFinalNoMesmoEstado does.
  int consultas = 0;
  const auto leitor = [&](const QString& uf) {
    ++consultas;
    // The state asked about must be the destination; asking for the origin would return the same
    // text here and go unnoticed otherwise.
    EXPECT_EQ(uf, op.ufDestino);
    return QString::fromUtf8(c.tipoCalcSt);
  };
  EXPECT_EQ(MDL_ICMS::DESCOBRIR_SITUACAO(op, leitor), c.esperada);
  EXPECT_EQ(consultas, c.consultaTipo ? 1 : 0);
}

// Texts are matched exactly: "convencional" is not "Convencional" and gives Nenhuma, and "SP" to
// "sp" counts as another state, hence MvaAjustada. Two empty states are equal, so SemEstados falls
// under the same-state rule, MvaOriginal. ImportadoSimplesNacional gives MvaOriginal even from SP
// to RJ, where Importado gives MvaAjustada4.
INSTANTIATE_TEST_SUITE_P(
    Casos, SituacaoIcms,
    ::testing::Values(
        // Final consumers that pay ICMS in another state: the destination's type decides.
        CasoSituacao{"Convencional", true, true, true, false, true, "SP", "RJ", "Convencional",
                     Situacao::DifalConvencional, true},
        CasoSituacao{"Convenio5217", true, true, true, false, true, "SP", "RJ", "Convenio 52/17",
                     Situacao::DifalConvenio52, true},
        CasoSituacao{"TipoEmMinusculas", true, true, true, false, true, "SP", "RJ", "convencional", Situacao::Nenhuma,
                     true},
        CasoSituacao{"SemTipo", true, true, true, false, true, "SP", "RJ", "", Situacao::Nenhuma, true},
        CasoSituacao{"ConsumidorFinalNoMesmoEstado", true, true, true, false, true, "SP", "SP", "Convencional",
                     Situacao::Nenhuma, false},
        // Taxpayers that resell: the MVA.
        CasoSituacao{"PadraoOutroEstado", false, true, true, false, true, "SP", "RJ", "", Situacao::MvaAjustada, false},
        CasoSituacao{"PadraoMesmoEstado", false, true, true, false, true, "SP", "SP", "", Situacao::MvaOriginal, false},
        CasoSituacao{"Importado", false, true, false, false, true, "SP", "RJ", "", Situacao::MvaAjustada4, false},
        CasoSituacao{"ImportadoSimplesNacional", false, true, false, true, true, "SP", "RJ", "", Situacao::MvaOriginal,
                     false},
        CasoSituacao{"SemEstados", false, true, true, false, true, "", "", "", Situacao::MvaOriginal, false},
        CasoSituacao{"EstadoEmMinusculas", false, true, true, false, true, "SP", "sp", "", Situacao::MvaAjustada,
                     false},
        // No situation.
        CasoSituacao{"SemST", false, true, true, false, false, "SP", "RJ", "", Situacao::Nenhuma, false},
        CasoSituacao{"NaoContribuinte", false, false, true, false, true, "SP", "RJ", "", Situacao::Nenhuma, false},
        CasoSituacao{"ConsumidorNaoContribuinte", true, false, true, false, true, "SP", "RJ", "Convencional",
                     Situacao::Nenhuma, false}),
    [](const auto& caso) { return std::string(caso.param.nome); });

struct CasoValores {
  const char* nome;
  Situacao situacao;
  MDL_ICMS::Entrada entrada;
  // As the simulator shows them.
  const char* bc;
  const char* icms;
  const char* bcSt;
  const char* icmsSt;
  const char* fecp;
  const char* difal;
  const char* ipi;
  const char* total;
};

// 1000 with 10 % IPI, internal rate 18, interstate 12, FCP 2, every MVA 50.
MDL_ICMS::Entrada exemplo(double redBc = 0, double redSt = 0) {
  // The reductions are percentages taken off each base. With 10 and 20, the own base goes from
  // 1000 to 900 and the ST base from 1650 to 1320.
  MDL_ICMS::Entrada e;
  e.valorProduto = 1000;
  e.aliquotaIpi = 10;
  e.icmsInterno = 18;
  e.icmsInterestadual = 12;
  e.fecp = 2;
  e.mva = e.mvaAjustada = e.mvaAjustada4 = 50;
  e.icmsRedBc = redBc;
  e.icmsStRedBc = redSt;
  return e;
}

MDL_ICMS::Entrada valorGrande() {
  MDL_ICMS::Entrada e;
  e.valorProduto = 123456.78;
  e.icmsInterno = 18;
  e.icmsInterestadual = 12;
  // Of the margins only this one is set, so the ST base of 185.185,17 (123.456,78 x 1,5) shows
  // which field MvaAjustada reads.
  e.mvaAjustada = 50;
  return e;
}

MDL_ICMS::Entrada aliquotaStCheia() {
  MDL_ICMS::Entrada e = exemplo();
  // 98 plus the FCP of 2 from exemplo() makes exactly 100, which leaves 1 - 1 = 0 as the divisor
  // for grossing up the base.
  e.icmsInterno = 98;
  return e;
}

void PrintTo(const CasoValores& c, std::ostream* os) { *os << c.nome; }

class ValoresIcms : public ::testing::TestWithParam<CasoValores> {};

TEST_P(ValoresIcms, CalculaOsValores) {
  const CasoValores& c = GetParam();
  const MDL_ICMS::Valores v = MDL_ICMS::CALCULAR(c.situacao, c.entrada);
  // Comparing text instead of doubles absorbs binary noise and fixes the rounding as well:
  // 33.333,3306 - 14.814,8136 = 18.518,517 has to read "18.518,52".
  const auto f = [](double x) { return ord::formatarMoeda(x); };
  EXPECT_EQ(f(v.bc), QString::fromUtf8(c.bc));
  EXPECT_EQ(f(v.icms), QString::fromUtf8(c.icms));
  EXPECT_EQ(f(v.bcSt), QString::fromUtf8(c.bcSt));
  EXPECT_EQ(f(v.icmsSt), QString::fromUtf8(c.icmsSt));
  EXPECT_EQ(f(v.fecp), QString::fromUtf8(c.fecp));
  EXPECT_EQ(f(v.difal), QString::fromUtf8(c.difal));
  EXPECT_EQ(f(v.ipi), QString::fromUtf8(c.ipi));
  EXPECT_EQ(f(v.totalNota), QString::fromUtf8(c.total));
}

// Situacao1: base 1000 + 100 IPI = 1100, difal 6 % = 66, FCP 2 % = 22, ICMS-ST 66 + 22 = 88.
// Situacao2: (1100 - 132) / (1 - 0,20) = 1210, 20 % of it is 242, less 132 gives 110. Situacao4:
// own ICMS 12 % of 1000 = 120, ST base 1100 x 1,5 = 1650, 20 % = 330, less 120 gives 210.
// Situacao5 differs by taking the own ICMS at the internal 18 %, so 330 - 180 = 150. The total is
// product + IPI + ICMS-ST: 1000 + 100 + 210 = 1310.
INSTANTIATE_TEST_SUITE_P(
    Casos, ValoresIcms,
    ::testing::Values(
        CasoValores{"Situacao1", Situacao::DifalConvencional, exemplo(), "1.100,00", "132,00", "1.100,00", "88,00",
                    "22,00", "66,00", "100,00", "1.188,00"},
        CasoValores{"Situacao2", Situacao::DifalConvenio52, exemplo(), "1.100,00", "132,00", "1.210,00", "110,00",
                    "24,20", "85,80", "100,00", "1.210,00"},
        CasoValores{"Situacao3", Situacao::MvaAjustada4, exemplo(), "1.000,00", "120,00", "1.650,00", "210,00", "33,00",
                    "0,00", "100,00", "1.310,00"},
        CasoValores{"Situacao4", Situacao::MvaAjustada, exemplo(), "1.000,00", "120,00", "1.650,00", "210,00", "33,00",
                    "0,00", "100,00", "1.310,00"},
        CasoValores{"Situacao5", Situacao::MvaOriginal, exemplo(), "1.000,00", "180,00", "1.650,00", "150,00", "33,00",
                    "0,00", "100,00", "1.250,00"},
        CasoValores{"Situacao4ComReducoes", Situacao::MvaAjustada, exemplo(10, 20), "900,00", "108,00", "1.320,00",
                    "156,00", "26,40", "0,00", "100,00", "1.256,00"},
        // Eight significant digits come out to the cent.
        CasoValores{"ValorGrandeExato", Situacao::MvaAjustada, valorGrande(), "123.456,78", "14.814,81", "185.185,17",
                    "18.518,52", "0,00", "0,00", "0,00", "141.975,30"},
        // An ST rate of 100 % leaves no grossed-up base: the ICMS-ST is the own ICMS, negative.
        CasoValores{"Convenio5217SemBase", Situacao::DifalConvenio52, aliquotaStCheia(), "1.100,00", "132,00", "0,00",
                    "-132,00", "0,00", "-132,00", "100,00", "968,00"}),
    [](const auto& caso) { return std::string(caso.param.nome); });

}  // namespace

}  // namespace test_icms
