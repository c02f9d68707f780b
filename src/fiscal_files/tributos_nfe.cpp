#include "fiscal_files/tributos_nfe.h"

#include <array>
#include <initializer_list>

namespace MDL_NF_ELETRONICA::interno {

namespace {

// ------------------------------------------------------------ ICMS

// The ICMS fields, computed once per item; every variant takes the same text
// for the same field.
enum CampoIcms : int {
  orig, CST, CSOSN, modBC, pRedBC, vBC, pICMS, vICMSOp, pDif, vICMSDif, vICMS, vBCFCP, pFCP, vFCP, modBCST,
  pMVAST, pRedBCST, vBCST, pICMSST, vICMSST, vBCFCPST, pFCPST, vFCPST, UFST, pBCOp, vBCSTRet, pST,
  vICMSSubstituto, vICMSSTRet, vBCFCPSTRet, pFCPSTRet, vFCPSTRet, motDesICMS, vICMSDeson, pCredSN, vCredICMSSN,
  vBCSTDest, vICMSSTDest, pRedBCEfet, vBCEfet, pICMSEfet, vICMSEfet, kCamposIcms
};

constexpr Forma D2 = Forma::Dec2;
constexpr Vazio ZERO = Vazio::SeZero;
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

struct VarianteIcms {
  std::initializer_list<const char*> codigos;
  const char* tag;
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

const VarianteIcms* varianteIcms(const QString& codigo) {
  for (const VarianteIcms& v : kVariantesIcms) {
    for (const char* c : v.codigos) {
      if (codigo == QLatin1String(c)) return &v;
    }
  }
  return nullptr;
}

void icms(const Fonte& item, Referencias& refs, REGISTROS_TXT_NFE& reg, QStringList& saida) {
  reg.vTotTrib = QStringLiteral(" ");
  if (!item.nulo("VALOR_TRIB")) reg.vTotTrib = FORMATA_VALOR_2_DECIMAIS(item.numero("VALOR_TRIB"));
  saida << (LinhaTxt("M") << reg.vTotTrib).fechar() << LinhaTxt("N").fechar();

  // Only the fields the item's variant writes are made (a variant has 2 to
  // 21 of the 42), and vICMS, which the records after it test.
  reg.vICMS = avaliar(kIcms[vICMS], item, refs);
  const QString cst = avaliar(kIcms[CST], item, refs);
  if (const VarianteIcms* v = varianteIcms(cst)) {
    LinhaTxt l(v->tag);
    for (const CampoIcms c : v->campos) {
      if (c == CST) l << cst;
      else if (c == vICMS) l << reg.vICMS;
      else l.campo(kIcms[c], item, refs);
    }
    saida << l.fechar();
  }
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

void icmsDestino(const Fonte& item, Referencias& refs, const REGISTROS_TXT_NFE& reg, QStringList& saida) {
  // An interstate sale to a recipient who pays no ICMS, with ICMS due.
  if (reg.indIEDest == QLatin1String("9") && reg.idDest == QLatin1String("2") && positivo(reg.vICMS) &&
      positivo(avaliar(kNA[7], item, refs))) {
    saida << LinhaTxt("NA").campos(kNA, item, refs).fechar();
  }
}

// ------------------------------------------------------------ IPI and import tax

const std::vector<Campo> kO = {
    {.nome = "CNPJProd", .coluna = "CNPJ_PROD_EX"},
    {.nome = "cSelo", .coluna = "COD_SELO_IPI"},
    {.nome = "qSelo", .coluna = "QUANT_SELO_IPI"},
    {.nome = "cEnq", .coluna = "ID_CELI", .ref = Ref::Celi},
};
const Campo kCstIpi = {.nome = "CST", .coluna = "ID_CST_IPI", .ref = Ref::CstIpi};
const Campo kBcIpi = {.nome = "vBC", .coluna = "VALOR_BC_IPI", .forma = D2};
const Campo kAliqIpi = {.nome = "pIPI", .coluna = "ALIQ_IPI", .forma = D2};
const Campo kQuantIpi = {.nome = "qUnid", .coluna = "QUANT_UNID_IPI", .forma = D2};
const Campo kUnidIpi = {.nome = "vUnid", .coluna = "VALOR_UNID_IPI", .forma = D2};
const Campo kValorIpi = {.nome = "vIPI", .coluna = "VALOR_IPI", .forma = D2};

struct EscolhaIpi {
  std::initializer_list<const char*> csts;
  bool tributado;  // O07 with O10 or O11; otherwise O08
};
const EscolhaIpi kEscolhasIpi[] = {
    {{"00", "49", "50", "99"}, true},
    {{"01", "02", "03", "04", "05", "51", "52", "53", "54", "55"}, false},
};

bool contem(std::initializer_list<const char*> codigos, const QString& codigo) {
  for (const char* c : codigos) {
    if (codigo == QLatin1String(c)) return true;
  }
  return false;
}

// A field text read back as 0: an empty field counts as zero.
bool zero(const QString& texto) {
  if (texto.isEmpty()) return true;
  if (const auto s = sinalDecimal(texto)) return *s == 0;
  return texto.toDouble() == 0.0;
}

void ipi(const Fonte& item, Referencias& refs, QStringList& saida) {
  saida << LinhaTxt("O").campos(kO, item, refs).fechar();
  const QString cst = avaliar(kCstIpi, item, refs);
  const QString bc = avaliar(kBcIpi, item, refs);
  const QString quant = avaliar(kQuantIpi, item, refs);
  for (const EscolhaIpi& e : kEscolhasIpi) {
    if (!contem(e.csts, cst)) continue;
    if (!e.tributado) {
      saida << (LinhaTxt("O08") << cst).fechar();
      return;
    }
    const QString valor = avaliar(kValorIpi, item, refs);
    saida << (LinhaTxt("O07") << cst << valor).fechar();
    if (zero(quant) && !bc.isEmpty()) {
      saida << (LinhaTxt("O10") << bc).campo(kAliqIpi, item, refs).fechar();
    } else if (positivo(quant)) {
      saida << ((LinhaTxt("O11") << quant).campo(kUnidIpi, item, refs) << valor).fechar();
    }
    return;
  }
}

const std::vector<Campo> kP = {
    {.nome = "vBC", .coluna = "VALOR_BC_II", .forma = D2},
    {.nome = "vDespAdu", .coluna = "VALOR_DESP_ADU", .forma = D2},
    {.nome = "vII", .coluna = "VALOR_II", .forma = D2},
    {.nome = "vIOF", .coluna = "VALOR_IOF_II", .forma = D2},
};

void impostoImportacao(const Fonte& item, Referencias& refs, QStringList& saida) {
  if (positivo(avaliar(kP[0], item, refs))) saida << LinhaTxt("P").campos(kP, item, refs).fechar();
}

// ------------------------------------------------------------ PIS and COFINS

enum class Calculo { Aliquota, Quantidade, NaoTributado, Outras };

struct EscolhaContribuicao {
  std::initializer_list<const char*> csts;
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
  const char* grupo;       // "Q"
  const char* aliquota;    // "Q02": by rate
  const char* quantidade;  // "Q03": by quantity
  const char* naoTributado;  // "Q04"
  const char* outras;      // "Q05", then one of:
  const char* outrasAliquota;    // "Q07"
  const char* outrasQuantidade;  // "Q10"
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

void contribuicao(const Contribuicao& k, const Fonte& item, Referencias& refs, QStringList& saida) {
  const QString cst = avaliar(k.cst, item, refs);
  saida << LinhaTxt(k.grupo).fechar();
  for (const EscolhaContribuicao& e : kEscolhasContribuicao) {
    if (!contem(e.csts, cst)) continue;
    switch (e.calculo) {
      case Calculo::Aliquota:
        saida << (LinhaTxt(k.aliquota) << cst).campo(k.bc, item, refs).campo(k.aliq, item, refs)
                     .campo(k.valor, item, refs).fechar();
        break;
      case Calculo::Quantidade:
        saida << (LinhaTxt(k.quantidade) << cst).campo(k.quant, item, refs).campo(k.valorUnid, item, refs)
                     .campo(k.valor, item, refs).fechar();
        break;
      case Calculo::NaoTributado: saida << (LinhaTxt(k.naoTributado) << cst).fechar(); break;
      case Calculo::Outras: {
        saida << (LinhaTxt(k.outras) << cst).campo(k.valor, item, refs).fechar();
        const QString quant = avaliar(k.quant, item, refs);
        if (zero(quant)) {
          saida << LinhaTxt(k.outrasAliquota).campo(k.bc, item, refs).campo(k.aliq, item, refs).fechar();
        } else if (positivo(quant)) {
          saida << (LinhaTxt(k.outrasQuantidade) << quant).campo(k.valorUnid, item, refs).fechar();
        }
        break;
      }
    }
    break;
  }

  const QString stBc = avaliar(k.stBc, item, refs);
  const QString stQuant = avaliar(k.stQuant, item, refs);
  if (!positivo(stBc) && !positivo(stQuant)) return;
  saida << LinhaTxt(k.grupoSt).campo(k.stValor, item, refs).fechar();
  if (positivo(stBc)) {
    saida << (LinhaTxt(k.stAliquota) << stBc).campo(k.stAliq, item, refs).fechar();
  } else {
    saida << (LinhaTxt(k.stQuantidade) << stQuant).campo(k.stValorUnid, item, refs).fechar();
  }
}

}  // namespace

const char* registroIcms(const QString& codigo) {
  const VarianteIcms* v = varianteIcms(codigo);
  return v ? v->tag : nullptr;
}

void registrosTributos(const Fonte& item, Referencias& refs, REGISTROS_TXT_NFE& registros, QStringList& saida) {
  icms(item, refs, registros, saida);
  icmsDestino(item, refs, registros, saida);
  ipi(item, refs, saida);
  impostoImportacao(item, refs, saida);
  contribuicao(kPis, item, refs, saida);
  contribuicao(kCofins, item, refs, saida);
}

}  // namespace MDL_NF_ELETRONICA::interno
