/*
 * Checks which ICMS rates the lookup returns for an origin state, an NCM code and a destination
 * state. The fixture first writes known rates into the test database: defaults for two states and
 * exceptions for two codes, with a deleted exception and a deleted code among them. A table of
 * calls then compares the complete result and the exception flag with constants that repeat those
 * rates, so SetUp and the constants have to change together. A second test makes the queries fail
 * and expects an error instead of zero rates.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "fiscal/mdl_funcoes_aliquotas.h"
#include "support/banco_teste.h"

// gtest finds this overload by argument-dependent lookup, which is why it stands outside the
// unnamed namespace below. It makes a failed comparison show each rate by its label.
void PrintTo(const ALIQUOTAS_ICMS& a, std::ostream* os) {
  *os << "{INTERNO " << a.ICMS_INTERNO << ", RED_BC " << a.ICMS_RED_BC << ", DIFER " << a.ICMS_DIFERIMENTO << ", SN "
      << a.ICMS_APLICAVEL_SN << ", MVA " << a.ICMS_MVA << ", MVA_AJ " << a.ICMS_MVA_AJUSTADA << ", MVA_AJ4 "
      << a.ICMS_MVA_AJUSTADA_4 << ", ST " << a.ICMS_ST << ", ST_RED " << a.ICMS_ST_RED_BC << ", FECP " << a.FECP
      << ", INTER " << a.ICMS_INTER_ESTADUAL << "}";
}

namespace {

// The values are passed on by position, so the parameters must keep the order in which
// ALIQUOTAS_ICMS declares its fields.
ALIQUOTAS_ICMS aliquotas(double interno, double redBc, double diferimento, double sn, double mva, double mvaAj,
                         double mvaAj4, double st, double stRed, double fecp, double inter) {
  return {interno, redBc, diferimento, sn, mva, mvaAj, mvaAj4, st, stRed, fecp, inter};
}

// Works on a copy, so constants such as SP can be reused with a different interstate rate in each
// case.
ALIQUOTAS_ICMS comInterestadual(ALIQUOTAS_ICMS a, double inter) {
  a.ICMS_INTER_ESTADUAL = inter;
  return a;
}

// São Paulo's defaults, as the fixture sets them.
const ALIQUOTAS_ICMS SP = aliquotas(18, 1, 2, 3, 40, 50, 60, 17, 5, 2, 0);
// Bahia keeps the internal rate it comes with; its MVA column is NULL.
const ALIQUOTAS_ICMS BA = aliquotas(20.5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
// The exception of NCM X1 for Rio de Janeiro: every rate distinct.
const ALIQUOTAS_ICMS EXCECAO_RJ = aliquotas(20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 4);

class DescobertaAliquotas : public teste::ComBanco {
 protected:
  void SetUp() override {
    ComBanco::SetUp();
    // A skip in the base SetUp only returns from that function; without this test the statements
    // below would still run.
    if (IsSkipped()) return;
    // These are the rates of the constant SP, whose interstate rate stays 0 because it does not
    // come from this table.
    db().executar(
        "UPDATE ESTADOS SET ICMS_INTERNO = 18, ICMS_RED_BC = 1, ICMS_DIFERIMENTO = 2, ICMS_APLICAVEL_SN = 3, "
        "ICMS_MVA = 40, ICMS_MVA_AJUSTADA = 50, ICMS_MVA_AJUSTADA_4 = 60, ICMS_ST = 17, ICMS_ST_RED_BC = 5, "
        "FECP = 2 WHERE UF = 'SP'");
    db().executar("UPDATE ESTADOS SET ICMS_MVA = NULL WHERE UF = 'BA'");

    // X1 has a live exception for RJ and a deleted one for BA. The deleted one holds 1 in every
    // rate, so it would be recognised at once if the lookup picked it.
    const qint64 x1 = db().inserir("NCM", "ID_NCM", {{"NCM", "X1"}});
    excecao(x1, "RJ", EXCECAO_RJ, false);
    excecao(x1, "BA", aliquotas(1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1), true);
    // A deleted code with an exception, then the live row of the same code without one.
    const qint64 x2Excluido = db().inserir("NCM", "ID_NCM", {{"NCM", "X2"}});
    excecao(x2Excluido, "RJ", EXCECAO_RJ, false);
    db().executar("UPDATE NCM SET EXCLUIDO = 1 WHERE ID_NCM = ?", {x2Excluido});
    db().inserir("NCM", "ID_NCM", {{"NCM", "X2"}});
  }

  qint64 estado(const char* uf) {
    return db().escalar("SELECT ID_ESTADO FROM ESTADOS WHERE UF = ?", {QString::fromLatin1(uf)}).toLongLong();
  }

  void excecao(qint64 idNcm, const char* uf, const ALIQUOTAS_ICMS& a, bool excluida) {
    db().inserir("NCM_EXCECOES_ESTADO", "ID_NCM_EXCECAO",
                 {{"ID_NCM", idNcm},
                  {"ID_ESTADO", estado(uf)},
                  {"ICMS_INTERNO", a.ICMS_INTERNO},
                  {"ICMS_RED_BC", a.ICMS_RED_BC},
                  {"ICMS_DIFERIMENTO", a.ICMS_DIFERIMENTO},
                  {"ICMS_APLICAVEL_SN", a.ICMS_APLICAVEL_SN},
                  {"ICMS_MVA", a.ICMS_MVA},
                  {"ICMS_MVA_AJUSTADA", a.ICMS_MVA_AJUSTADA},
                  {"ICMS_MVA_AJUSTADA_4", a.ICMS_MVA_AJUSTADA_4},
                  {"ICMS_ST", a.ICMS_ST},
                  {"ICMS_ST_RED_BC", a.ICMS_ST_RED_BC},
                  {"FECP", a.FECP},
                  {"ICMS_INTER_ESTADUAL", a.ICMS_INTER_ESTADUAL},
                  {"ST", 1},
                  {"EXCLUIDO", excluida ? 1 : 0}});
  }
};

// excecao is the expected value of the flag that tells whether the rates came from an NCM
// exception.
struct Caso {
  const char* nome;
  const char* origem;
  const char* ncm;
  const char* destino;
  ALIQUOTAS_ICMS esperado;
  bool excecao;
};

TEST_P(DescobertaAliquotas, ExcecaoDoNcmOuPadroesDoEstadoComAMatriz) {
  // Without a destination there is no state pair, so SP comes back with interstate rate 0 even
  // though X1 has exceptions. Without a known origin all rates are zero, unless the destination
  // has an exception, which needs no origin.
  const Caso casos[] = {
      // The matrix: 7 % from the South-East to the North-East, 12 % back; the
      // pair of a state with itself holds its internal rate.
      {"EstadoEMatriz", "SP", "", "BA", comInterestadual(SP, 7), false},
      {"MatrizNoOutroSentidoEColunaNula", "BA", "", "SP", comInterestadual(BA, 12), false},
      {"ParDoEstadoConsigo", "SP", "", "SP", comInterestadual(SP, 18), false},
      {"UfEmMinusculas", "sp", "", "ba", comInterestadual(SP, 7), false},
      {"SemDestino", "SP", "X1", "", SP, false},
      {"SemOrigem", "", "", "RJ", {}, false},
      {"OrigemDesconhecida", "ZZ", "", "RJ", {}, false},
      // The destination's live exception for the NCM wins, its interstate rate included.
      {"ExcecaoDoNcm", "SP", "X1", "RJ", EXCECAO_RJ, true},
      {"ExcecaoSemOrigem", "", "X1", "RJ", EXCECAO_RJ, true},
      {"ExcecaoSoDeOutroEstado", "SP", "X1", "MG", comInterestadual(SP, 12), false},
      {"ExcecaoExcluida", "SP", "X1", "BA", comInterestadual(SP, 7), false},
      {"NcmDuplicadoExcluido", "SP", "X2", "RJ", comInterestadual(SP, 12), false},
      {"NcmNaoCadastrado", "SP", "X9", "RJ", comInterestadual(SP, 12), false},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    // Starts as the opposite of the expected value, so a call that never writes the flag fails the
    // check.
    bool excecao = !c.excecao;
    const ALIQUOTAS_ICMS a = MDL_FUNCOES_ALIQUOTAS::RETORNA_ALIQUOTAS_NCM_ESTADO(
        QString::fromLatin1(c.origem), QString::fromLatin1(c.ncm), QString::fromLatin1(c.destino), &excecao);
    EXPECT_EQ(a, c.esperado);
    EXPECT_EQ(excecao, c.excecao);
  }

  // The lookup by state alone leaves the interstate rate at 0, whereas the pair SP to SP above
  // gives 18.
  EXPECT_EQ(MDL_FUNCOES_ALIQUOTAS::RETORNA_ALIQUOTAS_ESTADO("SP"), SP);
  EXPECT_EQ(MDL_FUNCOES_ALIQUOTAS::RETORNA_ALIQUOTAS_ESTADO(""), ALIQUOTAS_ICMS{});
  EXPECT_EQ(MDL_FUNCOES_ALIQUOTAS::RETORNA_ALIQUOTAS_ESTADO("ZZ"), ALIQUOTAS_ICMS{});
}

// Zero rates are the legitimate answer for an unknown state such as ZZ, so a caller could not tell
// a failed query from it unless the failure is thrown. Renaming a table makes the queries on it
// fail.
TEST_P(DescobertaAliquotas, ConsultaQueFalhaEErroNaoAliquotaZero) {
  db().executar("ALTER TABLE NCM_EXCECOES_ESTADO RENAME TO NCM_EXCECOES_ESTADO_FORA");
  EXPECT_THROW(MDL_FUNCOES_ALIQUOTAS::RETORNA_ALIQUOTAS_NCM_ESTADO("SP", "X1", "RJ"), ord::ErroBanco);
  db().executar("ALTER TABLE ESTADOS_ALIQ_DESTINO RENAME TO ESTADOS_ALIQ_DESTINO_FORA");
  EXPECT_THROW(MDL_FUNCOES_ALIQUOTAS::RETORNA_ALIQUOTAS_NCM_ESTADO("SP", "", "RJ"), ord::ErroBanco);
}

ORDANIX_NOS_DOIS_MOTORES(DescobertaAliquotas);

}  // namespace
