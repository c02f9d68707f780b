// "AVALIAR TRIBUTAÇÃO ST" on the registers of both engines: which rates go to
// which box, what is highlighted and what the user is told.
#include <gtest/gtest.h>

#include <map>

#include "foundation/mdl_globais.h"
#include "invoicing/apoio_impostos.h"
#include "support/banco_teste.h"

namespace test_descoberta_st {

namespace {

using MDL_IMPOSTOS_ITEM::Aviso;
using MDL_IMPOSTOS_ITEM::ItemFiscal;
using teste::Caixas;

// Has an exception in six states, BA's with ST off, so the customer's state decides what a case
// finds.
const char* const NCM_ST = "2203.00.00";
// Registered as an NCM but without exceptions: the code is found and no rates are.
const char* const NCM_SEM_EXCECAO = "8471.30.12";

// Registers two NCMs, state exceptions and one customer per state, so that a case sets up its
// situation by naming a state and a code.
class DescobertaSt : public teste::ComBanco {
 protected:
  void SetUp() override {
    ComBanco::SetUp();
    if (IsSkipped()) return;
    // A global that outlives the test, hence the clearing in TearDown. With SP here, the SP
    // customer is the one within the company's state.
    MDL_GLOBAIS::UF_EMPRESA_LOGADA = QStringLiteral("SP");
    // RJ and MG get the two methods that have a message and PR one that has none; ES is left
    // without a method.
    db().executar("UPDATE ESTADOS SET TIPO_CALC_ST = 'Convencional' WHERE UF = 'RJ'");
    db().executar("UPDATE ESTADOS SET TIPO_CALC_ST = 'Convenio 52/17' WHERE UF = 'MG'");
    db().executar("UPDATE ESTADOS SET TIPO_CALC_ST = 'Outro' WHERE UF = 'PR'");
    const qint64 ncm = db().inserir("NCM", "ID_NCM", {{"NCM", NCM_ST}});
    db().inserir("NCM", "ID_NCM", {{"NCM", NCM_SEM_EXCECAO}});
    // The interstate rate of each exception tells which lookup filled a box.
    for (const auto& [uf, interestadual] : std::map<QString, double>{{"RJ", 12}, {"MG", 7}, {"PR", 4}, {"SP", 18}, {"ES", 9}}) {
      excecao(ncm, uf, interestadual, true);
    }
    excecao(ncm, QStringLiteral("BA"), 7, false);
    for (const char* uf : {"RJ", "MG", "PR", "SP", "BA", "ES"}) clientes[uf] = cliente(QString::fromLatin1(uf));
    clientes[""] = cliente(QString());
  }
  void TearDown() override {
    MDL_GLOBAIS::UF_EMPRESA_LOGADA.clear();
    ComBanco::TearDown();
  }

  qint64 estado(const QString& uf) {
    return db().escalar("SELECT ID_ESTADO FROM ESTADOS WHERE UF = ?", {uf}).toLongLong();
  }
  // Apart from the interstate rate and the ST flag the values are fixed and differ from one
  // another, so a box shows which column filled it: 20 is ICMS_INTERNO, 5 ICMS_RED_BC, 10
  // ICMS_ST_RED_BC, and 40, 50 and 60 the three MVAs.
  void excecao(qint64 idNcm, const QString& uf, double interestadual, bool st) {
    db().inserir("NCM_EXCECOES_ESTADO", "ID_NCM_EXCECAO",
                 {{"ID_NCM", idNcm},
                  {"ID_ESTADO", estado(uf)},
                  {"ICMS_INTER_ESTADUAL", interestadual},
                  {"ICMS_INTERNO", 20},
                  {"ICMS_RED_BC", 5},
                  {"FECP", 7.6},
                  {"ICMS_MVA", 40},
                  {"ICMS_MVA_AJUSTADA", 50},
                  {"ICMS_MVA_AJUSTADA_4", 60},
                  {"ICMS_ST_RED_BC", 10},
                  {"ST", st ? 1 : 0}});
  }
  // A customer with its main address in the state (none for an empty state).
  qint64 cliente(const QString& uf) {
    // The taxpayer flag is 1 for every customer row; the cases vary the item's own
    // Contribuinte_ICMS instead.
    const qint64 id = db().inserir("ENTIDADE", "ID_ENTIDADE", {{"RazaoSocial", "Cliente " + uf}, {"Contribuinte_ICMS", 1}});
    if (!uf.isEmpty()) {
      db().inserir("ENTIDADE_ENDERECO", "ID_ENTIDADE_END",
                   {{"ID_ENTIDADE", id}, {"TIPO_END", "Principal"}, {"ID_ESTADO", estado(uf)}});
    }
    return id;
  }

  std::map<std::string, qint64> clientes;
};

const QString INFORMATIVO_ST = QStringLiteral("Informativo S.T.");
const Aviso NCM_DETECTADO{MDL_IMPOSTOS_ITEM::MSG_ALIQUOTAS_NCM, ord::Icone::Informacao, QStringLiteral(" ")};

// The notice about the NCM's rates is expected twice, ahead of the others: a list holding m
// becomes notice, notice, m, and an empty one just the two notices.
std::vector<Aviso> comNcmDetectado(std::vector<Aviso> depois) {
  depois.insert(depois.begin(), {NCM_DETECTADO, NCM_DETECTADO});
  return depois;
}
Aviso mensagemSt(const char* texto, bool revenda) {
  return {QString::fromUtf8(texto), ord::Icone::Informacao,
          revenda ? INFORMATIVO_ST : QStringLiteral("Informativo")};
}

// A different letter in each box before the press: a box left alone keeps its letter, and a rate
// put in the wrong box is noticed. For a final consumer the MVA box must still hold f.
const Caixas ANTES = {{"txt_ICMS", "a"},     {"txt_PercentReducao", "b"},  {"txt_aliq_fcp", "c"},
                      {"txt_ICMSSubs", "d"}, {"txt_aliquota_Red_ST", "e"}, {"txt_aliquota_MVA_ST", "f"}};
// Texts after a press that writes rates, matching the fixed values in excecao. Only the interstate
// rate and the MVA change from case to case, and 7.6 must appear with a decimal comma.
Caixas escritas(const char* icms, const char* mva) {
  return {{"txt_ICMS", icms},  {"txt_PercentReducao", "5"},  {"txt_aliq_fcp", "7,6"},
          {"txt_ICMSSubs", "20"}, {"txt_aliquota_Red_ST", "10"}, {"txt_aliquota_MVA_ST", mva}};
}
// Compared as a list, so the order counts. The MVA box is absent because a final consumer's press
// leaves it alone; in SETE it comes right after txt_ICMS, not at the end.
const QStringList SEIS = {"txt_IPI", "txt_PercentReducao", "txt_ICMS", "txt_aliquota_Red_ST", "txt_ICMSSubs",
                          "txt_aliq_fcp"};
const QStringList SETE = {"txt_IPI",      "txt_PercentReducao", "txt_ICMS",    "txt_aliquota_MVA_ST",
                          "txt_aliquota_Red_ST", "txt_ICMSSubs", "txt_aliq_fcp"};

// One press of the button: nome labels a failure, the fields from uf to tipoAnterior go into the
// item, and the rest is what must come out.
struct Caso {
  const char* nome;
  const char* uf;  // the customer's state; "" for a customer without a main address
  const char* consumidor;
  const char* crt;
  const char* origem;
  const char* ncm;
  bool contribuinte;
  bool industrializacao;
  const char* tipoAnterior;  // Tipo_Calc_ST from an earlier press
  bool limpaCores;
  QStringList destaques;
  Caixas esperado;
  std::vector<Aviso> avisos;
};

// Each row gets a fresh item, so a method from an earlier press exists only where tipoAnterior
// supplies it. The checks on a row are EXPECTs, so one failing row doesn't hide those after it.
TEST_P(DescobertaSt, Desfechos) {
  const char* final = "1 - Consumidor Final";
  const char* normal = "0 - Normal";
  const char* regimeNormal = "3 - Regime Normal";
  const char* importado = "1 - Estrangeira - Importação direta";
  const char* nacional = "0 - Nacional";
  const char* convencional =
      "NOTA FISCAL COM SUBSTITUIÇÃO TRIBUTÁRIA. COM CÁLCULO POR DIFERENÇA DE ALIQUOTA. CALCULO CONVENCIONAL DE ST";
  // For resellers the expected MVA depends on regime, state and origin. Regime 3 and a customer in
  // another state give 60 for the imported origin and 50 for a national or blank one; another
  // regime or a customer in SP gives 40, even for imported goods. So RJ with regime 3 and the
  // imported origin ends with 12 in the ICMS box and 60 in the MVA box.
  const Caso casos[] = {
      {"Industrializacao", "RJ", final, regimeNormal, nacional, NCM_ST, true, true, "", false, {}, ANTES,
       {{MDL_IMPOSTOS_ITEM::MSG_NAO_SUJEITA_ST, ord::Icone::Informacao, INFORMATIVO_ST}}},
      {"NcmNaoCadastrado", "RJ", final, regimeNormal, nacional, "0000.00.00", true, false, "", true, {}, ANTES,
       {{MDL_IMPOSTOS_ITEM::MSG_NCM_NAO_ENCONTRADO, ord::Icone::Critico, INFORMATIVO_ST}}},
      // A final consumer paying ICMS in another state: five rates, six boxes,
      // the state's method named (the first text has no full stop).
      {"ConsumidorFinalConvencional", "RJ", final, regimeNormal, nacional, NCM_ST, true, false, "", true, SEIS,
       escritas("12", "f"), comNcmDetectado({mensagemSt(convencional, false)})},
      {"ConsumidorFinalConvenio", "MG", final, regimeNormal, nacional, NCM_ST, true, false, "", true, SEIS,
       escritas("7", "f"),
       comNcmDetectado({mensagemSt("NOTA FISCAL COM SUBSTITUIÇÃO TRIBUTÁRIA. COM CÁLCULO POR DIFERENÇA DE ALIQUOTA. "
                                   "CALCULO DE ST DE ACORDO COM O CONVÊNIO 52/17.",
                                   false)})},
      {"ConsumidorFinalOutroMetodo", "PR", final, regimeNormal, nacional, NCM_ST, true, false, "", true, SEIS,
       escritas("4", "f"), comNcmDetectado({})},
      // A state without a method: the one read at an earlier press decides.
      {"MetodoNuloMantemOAnterior", "ES", final, regimeNormal, nacional, NCM_ST, true, false, "Convencional", true,
       SEIS, escritas("9", "f"), comNcmDetectado({mensagemSt(convencional, false)})},
      // A reseller: six rates with the MVA the situation calls for, seven boxes.
      {"RevendaImportadoMvaAjustada4", "RJ", normal, regimeNormal, importado, NCM_ST, true, false, "", true, SETE,
       escritas("12", "60"),
       comNcmDetectado({mensagemSt(
           "NOTA FISCAL COM SUBSTITUIÇÃO TRIBUTÁRIA. COM CÁLCULO POR ACRÉSCIMO DE MVA. MVA AJUSTADA 4%.", true)})},
      {"RevendaNacionalMvaAjustada", "RJ", normal, regimeNormal, nacional, NCM_ST, true, false, "", true, SETE,
       escritas("12", "50"),
       comNcmDetectado(
           {mensagemSt("NOTA FISCAL COM SUBSTITUIÇÃO TRIBUTÁRIA. COM CÁLCULO POR ACRÉSCIMO DE MVA. MVA AJUSTADA.", true)})},
      {"RevendaOrigemVaziaMvaAjustada", "RJ", normal, regimeNormal, "", NCM_ST, true, false, "", true, SETE,
       escritas("12", "50"),
       comNcmDetectado(
           {mensagemSt("NOTA FISCAL COM SUBSTITUIÇÃO TRIBUTÁRIA. COM CÁLCULO POR ACRÉSCIMO DE MVA. MVA AJUSTADA.", true)})},
      {"RevendaOutroRegimeMvaOriginal", "RJ", normal, "1 - Simples Nacional", importado, NCM_ST, true, false, "", true,
       SETE, escritas("12", "40"),
       comNcmDetectado(
           {mensagemSt("NOTA FISCAL COM SUBSTITUIÇÃO TRIBUTÁRIA. COM CÁLCULO POR ACRÉSCIMO DE MVA. MVA ORIGINAL.", true)})},
      // Within the state the ICMS rate box still gets the interstate rate of the pair.
      {"RevendaMesmoEstadoMvaOriginal", "SP", normal, regimeNormal, importado, NCM_ST, true, false, "", true, SETE,
       escritas("18", "40"),
       comNcmDetectado(
           {mensagemSt("NOTA FISCAL COM SUBSTITUIÇÃO TRIBUTÁRIA. COM CÁLCULO POR ACRÉSCIMO DE MVA. MVA ORIGINAL.", true)})},
      // Every other combination clears the highlights and writes nothing.
      {"ConsumidorFinalMesmoEstado", "SP", final, regimeNormal, nacional, NCM_ST, true, false, "", true, {}, ANTES,
       comNcmDetectado({})},
      {"NaoContribuinte", "RJ", final, regimeNormal, nacional, NCM_ST, false, false, "", true, {}, ANTES,
       comNcmDetectado({})},
      {"ExcecaoSemSt", "BA", normal, regimeNormal, nacional, NCM_ST, true, false, "", true, {}, ANTES,
       comNcmDetectado({})},
      {"NcmSemExcecao", "RJ", normal, regimeNormal, nacional, NCM_SEM_EXCECAO, true, false, "", true, {}, ANTES, {}},
      {"ClienteSemEndereco", "", normal, regimeNormal, nacional, NCM_ST, true, false, "", true, {}, ANTES,
       {{MDL_IMPOSTOS_ITEM::MSG_UF_NAO_ENCONTRADA, ord::Icone::Exclamacao, QStringLiteral("ATENÇÃO")}}},
  };
  // These lookups read the database, unlike the fixed answers of ConsultasFixas, so the cases
  // cover the queries too.
  MDL_IMPOSTOS_ITEM::ConsultasImpostosBanco consultas;
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    ItemFiscal it = teste::item(ANTES);
    it.textos[QStringLiteral("cbo_consumidor_final")] = QString::fromUtf8(c.consumidor);
    it.textos[QStringLiteral("cbo_CRT")] = QString::fromUtf8(c.crt);
    it.textos[QStringLiteral("cbo_OrigemMP")] = QString::fromUtf8(c.origem);
    it.textos[QStringLiteral("cbo_NCM")] = QString::fromUtf8(c.ncm);
    // at throws for a state SetUp didn't register, where operator[] would quietly give customer 0.
    it.ID_CLIENTE = clientes.at(c.uf);
    it.Contribuinte_ICMS = c.contribuinte;
    it.Destinada_Industrializacao = c.industrializacao;
    // ES has no method of its own, so the Convencional put here must survive the lookup and choose
    // the message.
    it.Tipo_Calc_ST = QString::fromUtf8(c.tipoAnterior);
    // The item's texts are changed in place, while colours, highlights and notices come back in
    // the result; hence the checks on both.
    const auto r = MDL_IMPOSTOS_ITEM::DESCOBRIR_ALIQUOTAS_ICMS_SITUACOES(it, consultas);
    EXPECT_EQ(r.limparCores, c.limpaCores);
    EXPECT_EQ(r.destaques, c.destaques);
    teste::confere(it, c.esperado);
    EXPECT_EQ(r.avisos, c.avisos);
  }
}

// Asks the lookups directly for answers the cases above rest on: 0 for an unknown code, no ST
// without a state, nullopt where a state has no method.
TEST_P(DescobertaSt, ConsultasDoBanco) {
  MDL_IMPOSTOS_ITEM::ConsultasImpostosBanco c;
  const qint64 ncm = c.RETORNA_ID_NCM(QString::fromLatin1(NCM_ST));
  EXPECT_GT(ncm, 0);
  // A code typed with a blank after it is still the code.
  EXPECT_EQ(c.RETORNA_ID_NCM(QString::fromLatin1(NCM_ST) + QLatin1Char(' ')), ncm);
  EXPECT_EQ(c.RETORNA_ID_NCM(QStringLiteral("0000.00.00")), 0);
  EXPECT_TRUE(c.RETORNA_ST_NCM_ESTADO(ncm, QStringLiteral("RJ")));
  EXPECT_FALSE(c.RETORNA_ST_NCM_ESTADO(ncm, QString()));
  EXPECT_EQ(c.RETORNA_TIPO_CALC_ST(QStringLiteral("MG")), QStringLiteral("Convenio 52/17"));
  EXPECT_EQ(c.RETORNA_TIPO_CALC_ST(QStringLiteral("ES")), std::nullopt);
  EXPECT_EQ(c.RETORNA_UF_ENTIDADE(clientes.at("RJ")), QStringLiteral("RJ"));
  // A main address without a state gives no state.
  db().executar("UPDATE ENTIDADE_ENDERECO SET ID_ESTADO = NULL WHERE ID_ENTIDADE = ?", {clientes.at("RJ")});
  // The address row still exists here, unlike for the customer who has none. This check comes last
  // because the update spoils the RJ customer for the one before it.
  EXPECT_EQ(c.RETORNA_UF_ENTIDADE(clientes.at("RJ")), std::nullopt);
}

// A TEST_P without an instantiation runs nothing; this line runs both tests above on each engine.
ORDANIX_NOS_DOIS_MOTORES(DescobertaSt);

}  // namespace

}  // namespace test_descoberta_st
