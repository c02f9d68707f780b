#pragma once
// The ICMS regime and ST rule: which of five ICMS situations a sale falls
// under, and the amounts of one product in that situation (ICMS base and own
// ICMS, ICMS-ST base and ICMS-ST, the FCP part of the ST, DIFAL, IPI and the
// invoice total). The tax-rate simulator shows it; the invoice's tax
// calculation uses it too. No widgets, no messages.
#include <QString>

#include <functional>

namespace MDL_ICMS {

enum class Situacao {
  Nenhuma = 0,
  // A final consumer that pays ICMS in another state: DIFAL through the ST.
  DifalConvencional = 1,  // destination computes ST the conventional way
  DifalConvenio52 = 2,    // destination follows Convênio 52/17 (base grossed up)
  // A taxpayer that resells: ST by the MVA.
  MvaAjustada4 = 3,  // imported goods to another state: MVA adjusted to the 4 % rate
  MvaAjustada = 4,   // domestic goods to another state: adjusted MVA
  MvaOriginal = 5,   // same state, or an issuer under the Simples Nacional
};

// The values of ESTADOS.TIPO_CALC_ST the rule recognises, compared exactly.
inline const QString TIPO_CALC_ST_CONVENCIONAL = QStringLiteral("Convencional");
inline const QString TIPO_CALC_ST_CONVENIO_52_17 = QStringLiteral("Convenio 52/17");

struct Operacao {
  bool consumidorFinal = false;          // the customer is a final consumer
  bool contribuinteIcms = true;          // the customer is an ICMS taxpayer
  bool adquiridoMercadoInterno = true;   // false: imported goods
  bool emitenteSimplesNacional = false;  // the issuer is under the Simples Nacional
  bool st = false;                       // the goods are subject to ST in the destination
  // State abbreviations, compared exactly (two empty texts are the same state).
  QString ufOrigem;
  QString ufDestino;
};

// How a state computes ICMS-ST (ESTADOS.TIPO_CALC_ST); empty when the state is
// unknown or has none. Throws ord::ErroBanco when the query cannot run.
QString RETORNA_TIPO_CALC_ST(const QString& uf);

// Reads the destination's ST calculation type; asked only when the sale is to
// a final consumer that pays ICMS in another state with ST.
using LeitorTipoCalcSt = std::function<QString(const QString& uf)>;

Situacao DESCOBRIR_SITUACAO(const Operacao& op, const LeitorTipoCalcSt& tipoCalcSt = RETORNA_TIPO_CALC_ST);

// Rates in percent. The internal rate, the reductions, the FCP and the MVAs are
// the destination's (or its exception's for the NCM); the interstate rate is
// the matrix rate origin -> destination.
struct Entrada {
  double valorProduto = 0;
  double aliquotaIpi = 0;
  double icmsInterno = 0;
  double icmsInterestadual = 0;
  double icmsRedBc = 0;
  double icmsStRedBc = 0;
  double fecp = 0;
  double mva = 0;
  double mvaAjustada = 0;
  double mvaAjustada4 = 0;
};

// Amounts rounded to cents, each computed from the unrounded ones before it.
struct Valores {
  double ipi = 0;
  double bc = 0;         // ICMS base of the own operation
  double icms = 0;       // own ICMS
  double bcSt = 0;       // ICMS-ST base
  double icmsSt = 0;     // ICMS-ST to collect: the ST tax (internal + FCP rate) less the own ICMS
  double fecp = 0;       // the FCP part of the ST
  double difal = 0;      // situations 1 and 2 only; not part of the total
  double totalNota = 0;  // product value + IPI + ICMS-ST
};

// All zeros for Situacao::Nenhuma.
Valores CALCULAR(Situacao s, const Entrada& e);

// The outcome text the simulator shows; empty for Situacao::Nenhuma.
QString TEXTO_SITUACAO(Situacao s);

}  // namespace MDL_ICMS
