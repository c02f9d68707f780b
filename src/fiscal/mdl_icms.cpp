/*
 * Decides which ICMS-ST situation a sale falls under and computes one product's amounts for it.
 * DESCOBRIR_SITUACAO makes the choice, CALCULAR takes it together with the rates, and
 * TEXTO_SITUACAO words it for the user. Only RETORNA_TIPO_CALC_ST queries the database; it is the
 * default reader of the choice, so passing another reader lets the rule run without a connection.
 * Nothing is kept between calls.
 */
#include "fiscal/mdl_icms.h"

#include "lookups/mdl_load.h"
#include "platform/banco.h"
#include "platform/formato.h"

namespace MDL_ICMS {

QString RETORNA_TIPO_CALC_ST(const QString& uf) {
  const qint64 id = MDL_LOAD::RETORNA_ID_ESTADO(uf);
  if (id == 0) return {};
  return ord::CONEXAO_BANCO()
      .escalar(QStringLiteral("SELECT TIPO_CALC_ST FROM ESTADOS WHERE ID_ESTADO = ?"), {id})
      .toString();
}

Situacao DESCOBRIR_SITUACAO(const Operacao& op, const LeitorTipoCalcSt& tipoCalcSt) {
  const bool estadosDiferentes = op.ufOrigem != op.ufDestino;
  if (op.consumidorFinal && op.contribuinteIcms && estadosDiferentes && op.st) {
    // An empty function is accepted and counts as a state without a type, which ends in Nenhuma.
    const QString tipo = tipoCalcSt ? tipoCalcSt(op.ufDestino) : QString();
    if (tipo == TIPO_CALC_ST_CONVENCIONAL) return Situacao::DifalConvencional;
    if (tipo == TIPO_CALC_ST_CONVENIO_52_17) return Situacao::DifalConvenio52;
    // A type that matches neither text exactly gives no situation; it does not fall through to the
    // MVA rules, which are for resale.
    return Situacao::Nenhuma;
  }
  if (!op.consumidorFinal && op.contribuinteIcms && op.st) {
    // The Simples Nacional test comes before the origin of the goods: imported goods sent to
    // another state give MvaAjustada4 from an ordinary issuer, but MvaOriginal from one under the
    // Simples Nacional.
    if (estadosDiferentes && !op.emitenteSimplesNacional) {
      return op.adquiridoMercadoInterno ? Situacao::MvaAjustada : Situacao::MvaAjustada4;
    }
    return Situacao::MvaOriginal;
  }
  return Situacao::Nenhuma;
}

Valores CALCULAR(Situacao s, const Entrada& e) {
  Valores v;
  if (s == Situacao::Nenhuma) return v;
  const double V = e.valorProduto;
  const double ipi = e.aliquotaIpi / 100 * V;
  // The ST rate always includes the FCP.
  const double aliquotaSt = e.icmsInterno + e.fecp;
  double bc = 0, icms = 0, bcSt = 0, icmsSt = 0, fecp = 0, difal = 0, total = 0;

  switch (s) {
    case Situacao::DifalConvencional:
      // The ICMS base includes the IPI; the ST base is V + IPI without MVA.
      bc = (100 - e.icmsRedBc) * (ipi + V) / 100;
      icms = e.icmsInterestadual / 100 * bc;
      bcSt = (100 - e.icmsStRedBc) * (ipi + V) / 100;
      // With V 1000, IPI 10 %, interstate 12 %, internal 18 %, FCP 2 % and no reductions, both
      // bases are 1100 and the own ICMS is 132. The ST is 220 - 132 = 88, made of FCP 22 and DIFAL
      // 66, and the total is 1188.
      icmsSt = aliquotaSt / 100 * bcSt - icms;
      fecp = e.fecp * bcSt / 100;
      difal = e.icmsInterno * bcSt / 100 - icms;
      total = icmsSt + (V + ipi);
      break;
    case Situacao::DifalConvenio52: {
      // The ST base is grossed up: the sale without its own ICMS divided by one
      // minus the ST rate. An ST rate of 100 % leaves no base.
      bc = (100 - e.icmsRedBc) * (ipi + V) / 100;
      icms = e.icmsInterestadual / 100 * bc;
      // With V 1000, IPI 100, own ICMS 132 and an ST rate of 20 %, the net is 968 and the base 968
      // / 0.8 = 1210. The ST is 242 - 132 = 110 and the total 1210.
      const double liquido = (V + ipi) - icms;
      const double divisor = 1 - aliquotaSt / 100;
      double base = divisor != 0 ? liquido / divisor : 0;
      // The reduction applies after the gross-up, so it lowers the finished base and not the net
      // value that was divided.
      base = (100 - e.icmsStRedBc) * base / 100;
      const double impostoSt = aliquotaSt / 100 * base - icms;
      bcSt = base;
      icmsSt = impostoSt;
      fecp = e.fecp * base / 100;
      difal = e.icmsInterno * base / 100 - icms;
      total = V + ipi + impostoSt;
      break;
    }
    case Situacao::MvaAjustada4:
    case Situacao::MvaAjustada:
    case Situacao::MvaOriginal: {
      // The ICMS base of a sale to a reseller leaves out the IPI; the ST base
      // is V + IPI raised by the MVA. Only the same-state (or Simples
      // Nacional) case taxes its own operation at the internal rate.
      const double mva = s == Situacao::MvaAjustada4 ? e.mvaAjustada4
                         : s == Situacao::MvaAjustada ? e.mvaAjustada
                                                      : e.mva;
      const double aliquotaPropria = s == Situacao::MvaOriginal ? e.icmsInterno : e.icmsInterestadual;
      bc = (100 - e.icmsRedBc) * V / 100;
      icms = aliquotaPropria / 100 * bc;
      // With V 1000, IPI 100, MVA 40 %, own rate 12 % and ST rate 20 %, the own ICMS is 120, the
      // ST base 1100 + 440 = 1540, the ST 308 - 120 = 188 and the total 1288.
      const double valorMva = mva * (ipi + V) / 100;
      bcSt = (100 - e.icmsStRedBc) * (valorMva + (ipi + V)) / 100;
      icmsSt = aliquotaSt / 100 * bcSt - icms;
      fecp = e.fecp * bcSt / 100;
      difal = 0;
      total = icmsSt + (V + ipi);
      break;
    }
    case Situacao::Nenhuma:
      break;
  }

  // Rounding waits until here so that cents lost in one amount do not carry into the next. The
  // rounded total can therefore differ by a cent from the sum of its rounded parts.
  v.ipi = ord::arredondar(ipi, 2);
  v.bc = ord::arredondar(bc, 2);
  v.icms = ord::arredondar(icms, 2);
  v.bcSt = ord::arredondar(bcSt, 2);
  v.icmsSt = ord::arredondar(icmsSt, 2);
  v.fecp = ord::arredondar(fecp, 2);
  v.difal = ord::arredondar(difal, 2);
  v.totalNota = ord::arredondar(total, 2);
  return v;
}

QString TEXTO_SITUACAO(Situacao s) {
  switch (s) {
    case Situacao::DifalConvencional:
      return QStringLiteral("NOTA FISCAL COM SUBSTITUIÇÃO TRIBUTÁRIA. COM CÁLCULO POR DIFERENÇA DE ALIQUOTA. "
                            "CALCULO CONVENCIONAL DE ST");
    case Situacao::DifalConvenio52:
      return QStringLiteral("NOTA FISCAL COM SUBSTITUIÇÃO TRIBUTÁRIA. COM CÁLCULO POR DIFERENÇA DE ALIQUOTA. "
                            "CALCULO DE ST DE ACORDO COM O CONVÊNIO 52/17");
    case Situacao::MvaAjustada4:
      return QStringLiteral("NOTA FISCAL COM SUBSTITUIÇÃO TRIBUTÁRIA. COM CÁLCULO POR ACRÉSCIMO DE MVA. "
                            "MVA AJUSTADA 4%.");
    case Situacao::MvaAjustada:
      return QStringLiteral("NOTA FISCAL COM SUBSTITUIÇÃO TRIBUTÁRIA. COM CÁLCULO POR ACRÉSCIMO DE MVA. "
                            "MVA AJUSTADA.");
    case Situacao::MvaOriginal:
      return QStringLiteral("NOTA FISCAL COM SUBSTITUIÇÃO TRIBUTÁRIA. COM CÁLCULO POR ACRÉSCIMO DE MVA. "
                            "MVA ORIGINAL.");
    case Situacao::Nenhuma:
      break;
  }
  return {};
}

}  // namespace MDL_ICMS
