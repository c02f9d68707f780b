/*
 * Appends the tax lines of one invoice item to a list, in a fixed order: ICMS, the share of the
 * destination state, IPI, import tax, PIS and COFINS. Constant tables say which codes choose which
 * record and which columns fill it; their column positions are resolved once and shared by all
 * items. For each item the tax code is looked up in a small cache, its table row picks the record,
 * and the amounts, rounded as they are written, decide the optional lines. The M, N, O, Q and S
 * lines are written for every item, whatever its codes.
 */
#include "fiscal_files/tributos_nfe.h"

#include <array>
#include <initializer_list>
#include <vector>

#include "fiscal_files/dados_nfe.h"
#include "platform/formato.h"

namespace MDL_NF_ELETRONICA::interno {

namespace {

// ------------------------------------------------------------ ICMS

// The ICMS fields; every variant takes the same text for the same field.
enum CampoIcms : int {
  // The values index both kIcms and Postos::icms, and kCamposIcms, kept last, is their size. A
  // field added here needs its row at the same place in kIcms: a missing row still compiles, and
  // the fields after it would take their neighbours' columns.
  orig, CST, CSOSN, modBC, pRedBC, vBC, pICMS, vICMSOp, pDif, vICMSDif, vICMS, vBCFCP, pFCP, vFCP, modBCST,
  pMVAST, pRedBCST, vBCST, pICMSST, vICMSST, vBCFCPST, pFCPST, vFCPST, UFST, pBCOp, vBCSTRet, pST,
  vICMSSubstituto, vICMSSTRet, vBCFCPSTRet, pFCPSTRet, vFCPSTRet, motDesICMS, vICMSDeson, pCredSN, vCredICMSSN,
  vBCSTDest, vICMSSTDest, pRedBCEfet, vBCEfet, pICMSEfet, vICMSEfet, kCamposIcms
};

constexpr Forma D2 = Forma::Dec2;
constexpr Vazio ZERO = Vazio::SeZero;
// A row with this choice also names in outra the column it depends on, as vBCFCP names
// ALIQ_FCP_ICMS.
constexpr Vazio OUTRA = Vazio::SeOutraZero;

// In the order of CampoIcms. The FCP base and rate go with the FCP rate, and
// the ST fields with the ST rate.
const std::array<Campo, kCamposIcms> kIcms = {{
    {.nome = "orig", .coluna = "ID_ORIGEM", .ref = Ref::Origem},
    {.nome = "CST", .coluna = "ID_CST_ICMS", .ref = Ref::CstIcms},
    {.nome = "CSOSN", .coluna = "ID_CST_ICMS", .ref = Ref::CstIcms},
    {.nome = "modBC", .coluna = "MODALIDADE_BC", .corte = 1},
    {.nome = "pRedBC", .coluna = "ALIQ_RED_BC_ICMS", .forma = D2},
    {.nome = "vBC", .coluna = "VALOR_BC_ICMS", .forma = D2},
    {.nome = "pICMS", .coluna = "ALIQ_ICMS", .forma = D2},
    {.nome = "vICMSOp", .coluna = "VALOR_DIF_ICMS_OP", .forma = D2},
    {.nome = "pDif", .coluna = "ALIQ_DIF_ICMS_OP", .forma = D2},
    {.nome = "vICMSDif", .coluna = "VALOR_ICMS_DIFERIDO", .forma = D2},
    {.nome = "vICMS", .coluna = "VALOR_ICMS", .forma = D2},
    {.nome = "vBCFCP", .coluna = "VALOR_BC_ICMS", .forma = D2, .vazio = OUTRA, .outra = "ALIQ_FCP_ICMS"},
    {.nome = "pFCP", .coluna = "ALIQ_FCP_ICMS", .forma = D2, .vazio = ZERO},
    {.nome = "vFCP", .coluna = "VALOR_FCP_ICMS", .forma = D2, .vazio = ZERO},
    {.nome = "modBCST", .coluna = "MODALIDADE_BC_ST", .corte = 1},
    {.nome = "pMVAST", .coluna = "ALIQ_MVA_ST", .forma = D2, .vazio = OUTRA, .outra = "ALIQ_ICMS_ST"},
    {.nome = "pRedBCST", .coluna = "ALIQ_RED_BC_ICMS_ST", .forma = D2, .vazio = OUTRA, .outra = "ALIQ_ICMS_ST"},
    {.nome = "vBCST", .coluna = "VALOR_BC_ICMS_ST", .forma = D2, .vazio = OUTRA, .outra = "ALIQ_ICMS_ST"},
    {.nome = "pICMSST", .coluna = "ALIQ_ICMS_ST", .forma = D2, .vazio = ZERO},
    {.nome = "vICMSST", .coluna = "VALOR_ICMS_ST", .forma = D2, .vazio = OUTRA, .outra = "ALIQ_ICMS_ST"},
    {.nome = "vBCFCPST", .coluna = "VALOR_BC_FCP_ST", .forma = D2, .vazio = ZERO},
    {.nome = "pFCPST", .coluna = "ALIQ_FCP_ST", .forma = D2, .vazio = ZERO},
    {.nome = "vFCPST", .coluna = "VALOR_FCP_ST", .forma = D2, .vazio = ZERO},
    {.nome = "UFST", .coluna = "UF_ICMS_ST", .vazio = OUTRA, .outra = "ALIQ_ICMS_ST"},
    {.nome = "pBCOp", .coluna = "ALIQ_BC_OP", .forma = D2},
    {.nome = "vBCSTRet", .coluna = "VALOR_BC_ICMS_ST_RET", .forma = D2, .vazio = ZERO},
    {.nome = "pST", .coluna = "ALIQ_pST_Consumidor_Final", .forma = D2, .vazio = ZERO},
    {.nome = "vICMSSubstituto", .coluna = "VALOR_ICMS_SUBSTITUTO", .forma = D2, .vazio = ZERO},
    {.nome = "vICMSSTRet", .coluna = "VALOR_ICMS_ST_RET", .forma = D2, .vazio = ZERO},
    {.nome = "vBCFCPSTRet", .coluna = "VALOR_BC_FCP_ST_Ret", .forma = D2, .vazio = ZERO},
    {.nome = "pFCPSTRet", .coluna = "ALIQ_FCP_ST_Ret", .forma = D2, .vazio = ZERO},
    {.nome = "vFCPSTRet", .coluna = "VALOR_FCP_ST_Ret", .forma = D2, .vazio = ZERO},
    // The reason's text begins with its code: its first two characters, a blank included.
    {.nome = "motDesICMS", .coluna = "ID_MOTIVO_ICMS_DESON", .ref = Ref::MotivoDeson, .corte = 2},
    {.nome = "vICMSDeson", .coluna = "VALOR_ICMS_DESON", .forma = D2, .vazio = ZERO},
    {.nome = "pCredSN", .coluna = "ALIQ_ICMS_CRED_SN", .forma = D2},
    {.nome = "vCredICMSSN", .coluna = "VALOR_CRED_ICMS_SN", .forma = D2},
    {.nome = "vBCSTDest", .coluna = "VALOR_BC_ICMS_ST_UF_DEST", .forma = D2, .vazio = ZERO},
    {.nome = "vICMSSTDest", .coluna = "VALOR_ICMS_ST_UF_DEST", .forma = D2, .vazio = ZERO},
    {.nome = "pRedBCEfet", .coluna = "ALIQ_Red_BC_Efet", .forma = D2, .vazio = ZERO},
    {.nome = "vBCEfet", .coluna = "VALOR_BC_Efet", .forma = D2, .vazio = ZERO},
    {.nome = "pICMSEfet", .coluna = "ALIQ_ICMS_Efet", .forma = D2, .vazio = ZERO},
    {.nome = "vICMSEfet", .coluna = "VALOR_ICMS_Efet", .forma = D2, .vazio = ZERO},
}};

// The lists only point to their elements, which live as long as the table because it is
// initialized in braces at namespace scope. A row built inside a function and copied out would
// point to elements already gone.
struct VarianteIcms {
  std::initializer_list<const char*> codigos;
  const char* tag;
  // The order here is the order in the line, so it is part of the layout: "70" puts pRedBC before
  // vBC, while "90" puts it after.
  std::initializer_list<CampoIcms> campos;
};

// First row whose code equals the item's wins. "1090", "41??" and "60??" are
// plain texts like the others.
const VarianteIcms kVariantesIcms[] = {
    {{"00"}, "N02", {orig, CST, modBC, vBC, pICMS, vICMS, pFCP, vFCP}},
    {{"10"}, "N03", {orig, CST, modBC, vBC, pICMS, vICMS, vBCFCP, pFCP, vFCP, modBCST, pMVAST, pRedBCST, vBCST,
                     pICMSST, vICMSST, vBCFCPST, pFCPST, vFCPST}},
    {{"20"}, "N04", {orig, CST, modBC, pRedBC, vBC, pICMS, vICMS, vBCFCP, pFCP, vFCP, vICMSDeson, motDesICMS}},
    {{"30"}, "N05", {orig, CST, modBCST, pMVAST, pRedBCST, vBCST, pICMSST, vICMSST, vBCFCPST, pFCPST, vFCPST,
                     vICMSDeson, motDesICMS}},
    {{"40", "41", "50"}, "N06", {orig, CST, vICMSDeson, motDesICMS}},
    {{"51"}, "N07", {orig, CST, modBC, pRedBC, vBC, pICMS, vICMSOp, pDif, vICMSDif, vICMS, vBCFCP, pFCP, vFCP}},
    {{"60"}, "N08", {orig, CST, vBCSTRet, pST, vICMSSTRet, vBCFCPSTRet, pFCPSTRet, vFCPSTRet, pRedBCEfet, vBCEfet,
                     pICMSEfet, vICMSEfet, vICMSSubstituto}},
    {{"70"}, "N09", {orig, CST, modBC, pRedBC, vBC, pICMS, vICMS, vBCFCP, pFCP, vFCP, modBCST, pMVAST, pRedBCST,
                     vBCST, pICMSST, vICMSST, vBCFCPST, pFCPST, vFCPST, vICMSDeson, motDesICMS}},
    {{"90"}, "N10", {orig, CST, modBC, vBC, pRedBC, pICMS, vICMS, vBCFCP, pFCP, vFCP, modBCST, pMVAST, pRedBCST,
                     vBCST, pICMSST, vICMSST, vBCFCPST, pFCPST, vFCPST, vICMSDeson, motDesICMS}},
    {{"1090"}, "N10a", {orig, CST, modBC, vBC, pRedBC, pICMS, vICMS, modBCST, pMVAST, pRedBCST, vBCST, pICMSST,
                        vICMSST, pBCOp, UFST}},
    {{"41??", "60??"}, "N10b", {orig, CST, vBCSTRet, vICMSSTRet, vBCSTDest, vICMSSTDest, vBCFCPSTRet, pFCPSTRet,
                                vFCPSTRet, pST, vICMSSubstituto, pRedBCEfet, vBCEfet, pICMSEfet, vICMSEfet}},
    {{"101"}, "N10c", {orig, CSOSN, pCredSN, vCredICMSSN}},
    {{"102", "103", "300", "400"}, "N10d", {orig, CSOSN}},
    {{"201"}, "N10e", {orig, CSOSN, modBCST, pMVAST, pRedBCST, vBCST, pICMSST, vICMSST, vBCFCPST, pFCPST, vFCPST,
                       pCredSN, vCredICMSSN}},
    {{"202", "203"}, "N10f", {orig, CSOSN, modBCST, pMVAST, pRedBCST, vBCST, pICMSST, vICMSST, vBCFCPST, pFCPST,
                              vFCPST}},
    {{"500"}, "N10g", {orig, CSOSN, vBCSTRet, pST, vICMSSTRet, vBCFCPSTRet, pFCPSTRet, vFCPSTRet, pRedBCEfet,
                       vBCEfet, pICMSEfet, vICMSEfet, vICMSSubstituto}},
    {{"900"}, "N10h", {orig, CSOSN, modBC, vBC, pRedBC, pICMS, vICMS, modBCST, pMVAST, pRedBCST, vBCST, pICMSST,
                       vICMSST, vBCFCPST, pFCPST, vFCPST, pCredSN, vCredICMSSN}},
};

// The row of a table of choices whose codes hold the code; -1 for none.
template <typename Escolha, std::size_t N>
int escolha(const Escolha (&tabela)[N], const QString& codigo) {
  for (std::size_t k = 0; k < N; ++k) {
    for (const char* c : tabela[k].codigos) {
      // The whole text must match, so "10" does not choose the row of "1090", and a code with a
      // blank around it chooses none.
      if (codigo == QLatin1String(c)) return static_cast<int>(k);
    }
  }
  // The empty text that Referencias gives for key 0 or a missing row ends here too, since no table
  // lists an empty code.
  return -1;
}

// ------------------------------------------------------------ ICMS due to the destination state

const std::vector<Campo> kNA = {
    {.nome = "vBCUFDest", .coluna = "VALOR_BC_ICMS_UF_DEST", .forma = D2},
    {.nome = "vBCFCPUFDest", .coluna = "VALOR_BC_ICMS_UF_DEST", .forma = D2},
    {.nome = "pFCPUFDest", .coluna = "ALIQ_FCP", .forma = D2},
    {.nome = "pICMSUFDest", .coluna = "ALIQ_ICMS_UF_DEST", .forma = D2},
    {.nome = "pICMSInter", .coluna = "ALIQ_ICMS_INTER_UF", .forma = D2},
    {.nome = "pICMSInterPart", .coluna = "ALIQ_PROV_PART_ICMS", .forma = Forma::Inteiro},
    {.nome = "vFCPUFDest", .coluna = "VALOR_ICMS_FCP_UF_DEST", .forma = D2},
    {.nome = "vICMSUFDest", .coluna = "VALOR_ICMS_INTER_DEST", .forma = D2},
    {.nome = "vICMSUFRemet", .coluna = "VALOR_ICMS_INTER_REMET", .forma = D2},
};
// Counted from 0 in kNA. Inserting or moving a row before vICMSUFDest means changing this number,
// or the condition of the NA record would test another amount.
constexpr std::size_t kNAvICMSUFDest = 7;

// ------------------------------------------------------------ IPI and import tax

const std::vector<Campo> kO = {
    {.nome = "CNPJProd", .coluna = "CNPJ_PROD_EX"},
    {.nome = "cSelo", .coluna = "COD_SELO_IPI"},
    {.nome = "qSelo", .coluna = "QUANT_SELO_IPI"},
    {.nome = "cEnq", .coluna = "ID_CELI", .ref = Ref::Celi},
};
// The IPI fields from here on stand alone because the code and the quantity decide which of them
// are written. This one serves to find the code; its text then comes from the cache.
const Campo kCstIpi = {.nome = "CST", .coluna = "ID_CST_IPI", .ref = Ref::CstIpi};
const Campo kBcIpi = {.nome = "vBC", .coluna = "VALOR_BC_IPI", .forma = D2};
const Campo kAliqIpi = {.nome = "pIPI", .coluna = "ALIQ_IPI", .forma = D2};
const Campo kQuantIpi = {.nome = "qUnid", .coluna = "QUANT_UNID_IPI", .forma = D2};
const Campo kUnidIpi = {.nome = "vUnid", .coluna = "VALOR_UNID_IPI", .forma = D2};
const Campo kValorIpi = {.nome = "vIPI", .coluna = "VALOR_IPI", .forma = D2};

struct EscolhaIpi {
  std::initializer_list<const char*> codigos;
  bool tributado;  // O07 with O10 or O11; otherwise O08
};
// A code in neither list, such as "06", leaves the item with the O line and no IPI variant after
// it.
const EscolhaIpi kEscolhasIpi[] = {
    {{"00", "49", "50", "99"}, true},
    {{"01", "02", "03", "04", "05", "51", "52", "53", "54", "55"}, false},
};

// vBC must stay first: escrever tests element 0 to decide whether the P record is written at all.
const std::vector<Campo> kP = {
    {.nome = "vBC", .coluna = "VALOR_BC_II", .forma = D2},
    {.nome = "vDespAdu", .coluna = "VALOR_DESP_ADU", .forma = D2},
    {.nome = "vII", .coluna = "VALOR_II", .forma = D2},
    {.nome = "vIOF", .coluna = "VALOR_IOF_II", .forma = D2},
};

// ------------------------------------------------------------ PIS and COFINS

enum class Calculo { Aliquota, Quantidade, NaoTributado, Outras };

struct EscolhaContribuicao {
  std::initializer_list<const char*> codigos;
  // A new Calculo value needs its own case in contribuicao: the switch has no default, so the code
  // would add nothing after the group line.
  Calculo calculo;
};
// The same lists choose the PIS and the COFINS records.
const EscolhaContribuicao kEscolhasContribuicao[] = {
    {{"01", "02"}, Calculo::Aliquota},
    {{"03"}, Calculo::Quantidade},
    {{"04", "05", "06", "07", "08", "09"}, Calculo::NaoTributado},
    {{"49", "50", "51", "52", "53", "54", "55", "56", "60", "61", "62", "63", "64", "65", "66", "67", "70", "71",
      "72", "73", "74", "75", "98", "99"},
     Calculo::Outras},
};

// One contribution (PIS or COFINS): its records and columns.
struct Contribuicao {
  // kPis and kCofins fill these members by position. Exchanging two of the same type still
  // compiles, but it would put a record's tag or an amount in the wrong place without any error.
  const char* grupo;       // "Q"
  const char* aliquota;    // "Q02": by rate
  const char* quantidade;  // "Q03": by quantity
  const char* naoTributado;  // "Q04"
  const char* outras;      // "Q05", then one of:
  const char* outrasAliquota;    // "Q07"
  const char* outrasQuantidade;  // "Q10"
  // valor appears in three of the four kinds of record, while bc with aliq and quant with
  // valorUnid are alternatives chosen by the kind or by the quantity.
  Campo cst, bc, aliq, valor, quant, valorUnid;
  const char* grupoSt;     // "R": by tax substitution, then one of:
  const char* stAliquota;  // "R02"
  const char* stQuantidade;  // "R04"
  Campo stValor, stBc, stAliq, stQuant, stValorUnid;
};

const Contribuicao kPis = {
    "Q", "Q02", "Q03", "Q04", "Q05", "Q07", "Q10",
    {.nome = "CST", .coluna = "ID_CST_PIS", .ref = Ref::CstPis},
    {.nome = "vBC", .coluna = "VALOR_BC_PIS", .forma = D2},
    {.nome = "pPIS", .coluna = "ALIQ_PIS", .forma = D2},
    {.nome = "vPIS", .coluna = "VALOR_PIS", .forma = D2},
    {.nome = "qBCProd", .coluna = "QUANT_BC_PROD_PIS", .forma = D2},
    {.nome = "vAliqProd", .coluna = "VALOR_ALIQ_PIS", .forma = D2},
    "R", "R02", "R04",
    {.nome = "vPIS", .coluna = "VALOR_PIS_ST", .forma = D2},
    {.nome = "vBC", .coluna = "VALOR_BC_PIS_ST", .forma = D2},
    {.nome = "pPIS", .coluna = "ALIQ_PIS_ST", .forma = D2},
    {.nome = "qBCProd", .coluna = "QUANT_BC_PROD_PIS_ST", .forma = D2},
    {.nome = "vAliqProd", .coluna = "VALOR_ALIQ_PIS_ST", .forma = D2},
};

// Not a plain change of letters from PIS: the quantity line under the other operations is S09 here
// and Q10 there, which is why the tags are spelled out instead of being built from the group.
const Contribuicao kCofins = {
    "S", "S02", "S03", "S04", "S05", "S07", "S09",
    {.nome = "CST", .coluna = "ID_CST_COFINS", .ref = Ref::CstCofins},
    {.nome = "vBC", .coluna = "VALOR_BC_COFINS", .forma = D2},
    {.nome = "pCOFINS", .coluna = "ALIQ_COFINS", .forma = D2},
    {.nome = "vCOFINS", .coluna = "VALOR_COFINS", .forma = D2},
    {.nome = "qBCProd", .coluna = "QUANT_BC_PROD_COFINS", .forma = D2},
    {.nome = "vAliqProd", .coluna = "VALOR_ALIQ_COFINS", .forma = D2},
    "T", "T02", "T04",
    {.nome = "vCOFINS", .coluna = "VALOR_CONFINS_ST", .forma = D2},
    {.nome = "vBC", .coluna = "VALOR_BC_COFINS_ST", .forma = D2},
    {.nome = "pCOFINS", .coluna = "ALIQ_COFINS_ST", .forma = D2},
    {.nome = "qBCProd", .coluna = "QUANT_BC_PROD_COFINS_ST", .forma = D2},
    {.nome = "vAliqProd", .coluna = "VALOR_ALIQ_COFINS_ST", .forma = D2},
};

// ------------------------------------------------------------ the item's row

const Campo kValorTrib = {.nome = "vTotTrib", .coluna = "VALOR_TRIB", .forma = D2, .seNulo = " "};

// Every field above with its column's position in the item's rows, taken once.
struct Postos {
  // Built twice, from kPis and from kCofins, so that contribuicao can serve both taxes with the
  // same code.
  struct DeContribuicao {
    explicit DeContribuicao(const Contribuicao& k);
    QString grupo;  // the group's line ("Q|"): no fields
    CampoPosto cst, bc, aliq, valor, quant, valorUnid, stValor, stBc, stAliq, stQuant, stValorUnid;
  };
  Postos();

  CampoPosto valorTrib;
  std::array<CampoPosto, kCamposIcms> icms;
  std::vector<CampoPosto> na, o, p;
  CampoPosto cstIpi, bcIpi, aliqIpi, quantIpi, unidIpi, valorIpi;
  // These initializers run as part of the Postos constructor, although its own list does not name
  // them.
  DeContribuicao pis{kPis}, cofins{kCofins};
};

// The position holds only for rows that have the columns of colunasItem, in that order. CampoPosto
// reaches its Campo through a pointer, so pass it entries of the constant tables and not
// temporaries.
CampoPosto doItem(const Campo& c) { return CampoPosto(c, colunasItem()); }

std::vector<CampoPosto> doItem(const std::vector<Campo>& campos) {
  std::vector<CampoPosto> r;
  for (const Campo& c : campos) r.push_back(doItem(c));
  return r;
}

Postos::DeContribuicao::DeContribuicao(const Contribuicao& k)
    : grupo(QString::fromLatin1(k.grupo) + QLatin1Char('|')), cst(doItem(k.cst)), bc(doItem(k.bc)),
      aliq(doItem(k.aliq)), valor(doItem(k.valor)), quant(doItem(k.quant)), valorUnid(doItem(k.valorUnid)),
      stValor(doItem(k.stValor)), stBc(doItem(k.stBc)), stAliq(doItem(k.stAliq)), stQuant(doItem(k.stQuant)),
      stValorUnid(doItem(k.stValorUnid)) {}

Postos::Postos()
    : valorTrib(doItem(kValorTrib)), na(doItem(kNA)), o(doItem(kO)), p(doItem(kP)), cstIpi(doItem(kCstIpi)),
      bcIpi(doItem(kBcIpi)), aliqIpi(doItem(kAliqIpi)), quantIpi(doItem(kQuantIpi)), unidIpi(doItem(kUnidIpi)),
      valorIpi(doItem(kValorIpi)) {
  // The array has one place for each CampoIcms value, and copying index by index keeps the enum
  // usable as the index here too.
  for (std::size_t k = 0; k < icms.size(); ++k) icms[k] = doItem(kIcms[k]);
}

const Postos& postos() {
  // Built at the first call and not at program load, so the tables of this source are already
  // initialized by the time an item is written. Later calls return the same object, which nothing
  // changes.
  static const Postos p;
  return p;
}

// What an amount field's text reads back as: the amount rounded as the line
// writes it, to two decimals, with NULL (an empty field) reading as 0 — the
// choices test the text's sign, and these read it with no text made.
double comoEscrito(const Fonte& f, const CampoPosto& c) {
  // With 0.004 stored, the line shows 0.00 and this gives 0, so the amount counts as zero; 0.006
  // becomes 0.01 and counts as positive. Testing the raw number would choose a line for an amount
  // that prints as zero.
  return f.nulo(c.i) ? 0.0 : ord::arredondar(f.numero(c.i), 2);
}
bool positivo(const Fonte& f, const CampoPosto& c) { return comoEscrito(f, c) > 0.0; }
// Not the opposite of positivo: a negative amount is neither, so where the two are tested in turn,
// no line is written for it.
bool zero(const Fonte& f, const CampoPosto& c) { return comoEscrito(f, c) == 0.0; }

const QString kLinhaN = QStringLiteral("N|");

}  // namespace

// A tax code met in the invoice: the reference row's text, as written, and
// the row of its table of choices (-1: it chooses no record).
struct Tributos::Codigos {
  struct Codigo {
    qint64 id;
    QString texto;
    // An index into the table given to de when the code was first met; it means nothing for
    // another table.
    int escolha;
  };
  // The codes of one tax met so far: an invoice names a handful, searched in turn.
  struct DeUmTributo {
    std::vector<Codigo> vistos;
    template <typename Escolha, std::size_t N>
    const Codigo& de(const Fonte& item, const CampoPosto& c, Referencias& refs, const Escolha (&tabela)[N]) {
      // A NULL code takes key 0, for which Referencias gives an empty text without a query, so
      // items with no code share one entry.
      const qint64 id = item.nulo(c.i) ? 0 : item.inteiro(c.i);
      for (const Codigo& k : vistos) {
        if (k.id == id) return k;
      }
      QString texto = refs.texto(*c.campo->ref, id);
      // The choice is made before the text is moved into the entry below; after the move there
      // would be nothing dependable left to compare.
      const int e = escolha(tabela, texto);
      vistos.push_back({id, std::move(texto), e});
      // The reference lasts until the next new code of the same tax, when the vector may move its
      // entries. escrever asks once per tax and item, and each tax has its own vector, so its four
      // references do not disturb one another.
      return vistos.back();
    }
  };
  // One list per tax, because the same key means a different row in each reference table and the
  // choice refers to a different table of records.
  DeUmTributo icms, ipi, pis, cofins;
};

Tributos::Tributos(Referencias& refs) : refs_(refs), codigos_(std::make_unique<Codigos>()) {}
// Defined here, where Codigos is complete: the header only declares it, and unique_ptr needs the
// full type to delete it.
Tributos::~Tributos() = default;

namespace {

// Writes the records of one contribution: the group, the line its code chooses and then, apart
// from the code, the tax substitution. cst and escolhida must come from the same cached entry,
// with escolhida an index into kEscolhasContribuicao or -1.
void contribuicao(const Contribuicao& k, const Postos::DeContribuicao& p, const QString& cst, int escolhida,
                  const Fonte& item, Referencias& refs, QStringList& saida) {
  // Written before the code is examined, so an item whose code chooses nothing still has its group
  // line.
  saida << p.grupo;
  if (escolhida >= 0) {
    switch (kEscolhasContribuicao[escolhida].calculo) {
      case Calculo::Aliquota:
        saida << (LinhaTxt(k.aliquota) << cst).campo(p.bc, item, refs).campo(p.aliq, item, refs)
                     .campo(p.valor, item, refs).fechar();
        break;
      case Calculo::Quantidade:
        saida << (LinhaTxt(k.quantidade) << cst).campo(p.quant, item, refs).campo(p.valorUnid, item, refs)
                     .campo(p.valor, item, refs).fechar();
        break;
      case Calculo::NaoTributado: saida << (LinhaTxt(k.naoTributado) << cst).fechar(); break;
      case Calculo::Outras:
        saida << (LinhaTxt(k.outras) << cst).campo(p.valor, item, refs).fechar();
        // The quantity picks the second line. For PIS code "49", a quantity of 0 or NULL gives Q05
        // and Q07, with base and rate; a quantity of 12 gives Q05 and Q10, with quantity and unit
        // value.
        if (zero(item, p.quant)) {
          saida << LinhaTxt(k.outrasAliquota).campo(p.bc, item, refs).campo(p.aliq, item, refs).fechar();
        } else if (positivo(item, p.quant)) {
          saida << LinhaTxt(k.outrasQuantidade).campo(p.quant, item, refs).campo(p.valorUnid, item, refs).fechar();
        }
        break;
    }
  }

  // The base wins over the quantity. With a PIS base of 100.00 and a quantity of 5, the lines are
  // R and R02, and the quantity is not written.
  const bool porBase = positivo(item, p.stBc);
  // With neither amount above zero the whole substitution group is left out, its header line
  // included.
  if (!porBase && !positivo(item, p.stQuant)) return;
  saida << LinhaTxt(k.grupoSt).campo(p.stValor, item, refs).fechar();
  if (porBase) {
    saida << LinhaTxt(k.stAliquota).campo(p.stBc, item, refs).campo(p.stAliq, item, refs).fechar();
  } else {
    saida << LinhaTxt(k.stQuantidade).campo(p.stQuant, item, refs).campo(p.stValorUnid, item, refs).fechar();
  }
}

}  // namespace

const char* registroIcms(const QString& codigo) {
  const int v = escolha(kVariantesIcms, codigo);
  // The tag is a literal of the table, so the caller can keep the pointer and must not free it.
  return v < 0 ? nullptr : kVariantesIcms[v].tag;
}

// The item must be a row with the columns of colunasItem, and registros must already hold the
// idDest and indIEDest of this invoice. Lines are only appended, so what saida already has stays
// before them.
void Tributos::escrever(const Fonte& item, const REGISTROS_TXT_NFE& registros, QStringList& saida) {
  const Postos& p = postos();
  Referencias& refs = refs_;

  // ICMS: "M", "N" and the variant of the item's code, with 2 to 21 of the 42 fields.
  saida << LinhaTxt("M").campo(p.valorTrib, item, refs).fechar() << kLinhaN;
  // CST and CSOSN read the same column, so this one lookup serves both, and the code's text alone
  // decides which kind of record follows.
  const auto& icms = codigos_->icms.de(item, p.icms[CST], refs, kVariantesIcms);
  if (icms.escolha >= 0) {
    const VarianteIcms& v = kVariantesIcms[icms.escolha];
    LinhaTxt l(v.tag);
    for (const CampoIcms c : v.campos) {
      // The code's text comes from the cache instead of being looked up again. For code "41" the
      // line is N06 with orig, "41", vICMSDeson and motDesICMS.
      if (c == CST || c == CSOSN) l << icms.texto;
      else l.campo(p.icms[c], item, refs);
    }
    saida << l.fechar();
  }

  // An interstate sale to a recipient who pays no ICMS, with ICMS due.
  if (registros.indIEDest == QLatin1String("9") && registros.idDest == QLatin1String("2") &&
      positivo(item, p.icms[vICMS]) && positivo(item, p.na[kNAvICMSUFDest])) {
    // Both amounts were tested as rounded, so a destination share of 0.004 leaves this record out.
    saida << LinhaTxt("NA").campos(p.na, item, refs).fechar();
  }

  // IPI: "O" and the line its code chooses.
  saida << LinhaTxt("O").campos(p.o, item, refs).fechar();
  const auto& ipi = codigos_->ipi.de(item, p.cstIpi, refs, kEscolhasIpi);
  if (ipi.escolha >= 0) {
    // Codes such as "51" or "01" end with this single line, whatever amounts the row holds.
    if (!kEscolhasIpi[ipi.escolha].tributado) {
      saida << (LinhaTxt("O08") << ipi.texto).fechar();
    } else {
      saida << (LinhaTxt("O07") << ipi.texto).campo(p.valorIpi, item, refs).fechar();
      // The base is tested for NULL and not for zero: with no quantity, a stored base of 0.00
      // still gives O10, while a NULL base leaves O07 alone. A positive quantity gives O11 even
      // when a base is filled in.
      if (zero(item, p.quantIpi) && !item.nulo(p.bcIpi.i)) {
        saida << LinhaTxt("O10").campo(p.bcIpi, item, refs).campo(p.aliqIpi, item, refs).fechar();
      } else if (positivo(item, p.quantIpi)) {
        // vIPI is written a second time here, after its place in O07, because the O11 line has a
        // field of its own for it.
        saida << LinhaTxt("O11").campo(p.quantIpi, item, refs).campo(p.unidIpi, item, refs)
                     .campo(p.valorIpi, item, refs).fechar();
      }
    }
  }

  // Import tax.
  if (positivo(item, p.p[0])) saida << LinhaTxt("P").campos(p.p, item, refs).fechar();

  const auto& pis = codigos_->pis.de(item, p.pis.cst, refs, kEscolhasContribuicao);
  contribuicao(kPis, p.pis, pis.texto, pis.escolha, item, refs, saida);
  // Looked up apart from PIS, since an item may have different codes for the two taxes, although
  // both use the same table of choices.
  const auto& cofins = codigos_->cofins.de(item, p.cofins.cst, refs, kEscolhasContribuicao);
  contribuicao(kCofins, p.cofins, cofins.texto, cofins.escolha, item, refs, saida);
}

}  // namespace MDL_NF_ELETRONICA::interno
