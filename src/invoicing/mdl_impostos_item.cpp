#include "invoicing/mdl_impostos_item.h"

#include <cmath>

#include "fiscal/mdl_icms.h"
#include "invoicing/execucao_impostos.h"
#include "platform/formato.h"

namespace MDL_IMPOSTOS_ITEM {

namespace detalhe {

Num Num::finito(double v) { return std::isfinite(v) ? Num(v) : Num(); }

Cond maior(Num a, Num b) { return a.ok() && b.ok() ? Cond(*a > *b) : std::nullopt; }
Cond igual(Num a, Num b) { return a.ok() && b.ok() ? Cond(*a == *b) : std::nullopt; }
Cond todos(std::initializer_list<Cond> condicoes) {
  bool r = true;
  for (const Cond& c : condicoes) {
    if (!c) return std::nullopt;
    r = r && *c;
  }
  return r;
}
Cond nao(Cond a) { return a ? Cond(!*a) : std::nullopt; }

Cond primeiroDigito(const QString& texto, int digito) {
  if (texto.isEmpty() || !texto.at(0).isDigit()) return std::nullopt;
  return texto.at(0).digitValue() == digito;
}

std::optional<QString> simples(Num v) {
  if (!v.ok()) return std::nullopt;
  return ord::textoSimples(*v);
}
std::optional<QString> centavos(Num v) {
  if (!v.ok()) return std::nullopt;
  return ord::formatarMoeda(*v);
}
std::optional<QString> quatroCasas(Num v) {
  if (!v.ok()) return std::nullopt;
  return ord::formatarNumero(*v, QStringLiteral("###,##0.0000"));
}

Execucao::Execucao(ItemFiscal& i, ConsultasImpostos* c) : item(i), consultas(c), inicial_(i.textos) {}

Num Execucao::numero(const QString& caixa) const { return ord::lerNumeroBr(texto(caixa)); }

void Execucao::escrever(const QString& caixa, const std::optional<QString>& novo) {
  if (!novo) return;
  QString& atual = item.textos[caixa];
  if (atual == *novo) return;
  atual = *novo;
  if (caixa == cx::txt_Qtde) recalcular(*this, Recalculo::Completo, {});
}

void Execucao::aviso(const QString& texto, ord::Icone icone, const QString& titulo) {
  resultado.avisos.push_back({texto, icone, titulo});
}

Resultado Execucao::terminar() {
  Resultado r = std::move(resultado);
  r.textos.clear();
  for (auto i = item.textos.cbegin(); i != item.textos.cend(); ++i) {
    if (i.value() != inicial_.value(i.key())) r.textos.insert(i.key(), i.value());
  }
  return r;
}

Num emCentavos(Num v) { return v.ok() ? Num(ord::arredondar(*v, 2)) : Num(); }

// ---------------------------------------------------------------- base and ICMS

void baseItens(Execucao& x) {
  ItemFiscal& it = x.item;
  it.BC_Item_Sem_Reducao = QStringLiteral("0");

  if (x.texto(cx::txt_Qtde).isEmpty()) x.escrever(cx::txt_Qtde, QStringLiteral("0,0000"));  // runs the trigger
  for (const QString* c : {&cx::txt_ValorUnitario, &cx::txt_ValorTotal, &cx::txt_ValorDesconto_Item,
                           &cx::txt_OutrosItem, &cx::txt_ValorFreteItem, &cx::txt_ValorSeguroItem}) {
    if (x.texto(*c).isEmpty()) x.escrever(*c, QStringLiteral("0,00"));
  }

  const Num qtde = x.numero(cx::txt_Qtde);
  const Num unitario = x.numero(cx::txt_ValorUnitario);
  x.escrever(cx::txt_ValorTotal, simples(qtde * unitario));
  x.escrever(cx::txt_ValorTotal, centavos(x.numero(cx::txt_ValorTotal)));

  if (vale(todos({maior(qtde, 0.0), maior(unitario, 0.0)}))) {
    const Num liquido = x.numero(cx::txt_ValorTotal) - x.numero(cx::txt_ValorDesconto_Item);
    const Num frete = x.numero(cx::txt_ValorFreteItem);
    const Num seguro = x.numero(cx::txt_ValorSeguroItem);
    // A return of goods carries no other expenses in its base; an empty purpose
    // box cannot be compared and takes this branch too.
    const Num base = vale(primeiroDigito(x.texto(cx::cbo_finalidade_emissao), 4))
                         ? liquido + frete + seguro
                         : liquido + x.numero(cx::txt_OutrosItem) + frete + seguro;
    if (const auto t = centavos(base)) it.BC_Item_Sem_Reducao = *t;
  } else {
    it.BC_Item_Sem_Reducao = QStringLiteral("0");
  }

  if (const Num b = ord::lerNumeroBr(it.BC_Item_Sem_Reducao); b.ok()) it.BC_ICMS_Item = *b;

  // An unreadable reduction is no reduction: the base stays the one just
  // computed instead of whatever the base box held from an earlier item.
  const Num reducao = x.numero(cx::txt_PercentReducao);
  if (reducao.ok() && *reducao > 0 && x.texto(cx::txt_PercentReducao) != QStringLiteral("0,00")) {
    const double b = it.BC_ICMS_Item;
    x.escrever(cx::txt_BaseCalcICMSItem, quatroCasas(b - reducao / 100 * b));
    if (const Num lida = x.numero(cx::txt_BaseCalcICMSItem); lida.ok()) it.BC_ICMS_Item = *lida;
  }

  // PIS and COFINS are charged on the base without the ICMS in it.
  for (const QString* c : {&cx::txt_BC_PIS_Item, &cx::txt_vl_BC_COFINS_Item}) {
    const Num aliquota = x.numero(cx::txt_ICMS);
    if (!x.texto(cx::txt_ICMS).isEmpty() && vale(maior(aliquota, 0.0))) {
      x.escrever(*c, simples(it.BC_ICMS_Item - aliquota * it.BC_ICMS_Item / 100));
    } else {
      x.escrever(*c, simples(it.BC_ICMS_Item));
    }
  }

  // The IPI base carries the ICMS reduction: meant, the users' invoices have always had it so.
  x.escrever(cx::txt_BaseCalcICMSItem, simples(it.BC_ICMS_Item));
  x.escrever(cx::txt_BC_IPI_Item, simples(it.BC_ICMS_Item));
}

void icmsItem(Execucao& x) {
  ItemFiscal& it = x.item;
  const QString textoAliquota = x.texto(cx::txt_ICMS);
  if (textoAliquota == QStringLiteral("0") || textoAliquota.isEmpty()) {
    x.escrever(cx::txt_BaseCalcICMSItem, QStringLiteral("0,00"));
    x.escrever(cx::txt_ValICMSItem, QStringLiteral("0,00"));
    it.BC_ICMS_Item = 0;
    icmsStItem(x);
    return;
  }
  const Num aliquota = x.numero(cx::txt_ICMS);

  // A base wiped with its value (a rate typed after a zero rate) comes back.
  if (vale(todos({nao(maior(x.numero(cx::txt_ValICMSItem), 0.0)), nao(maior(x.numero(cx::txt_BaseCalcICMSItem), 0.0)),
                  maior(aliquota, 0.0)}))) {
    x.escrever(cx::txt_BaseCalcICMSItem, it.BC_Item_Sem_Reducao);
    if (const Num b = x.numero(cx::txt_BaseCalcICMSItem); b.ok()) it.BC_ICMS_Item = *b;
  }

  if (vale(maior(aliquota, 0.0))) {
    x.escrever(cx::txt_ValICMSItem, centavos(aliquota / 100 * x.numero(cx::txt_BaseCalcICMSItem)));
  } else {
    x.escrever(cx::txt_ValICMSItem, QStringLiteral("0,00"));
  }

  // Sales to the Manaus free-trade zone: the ICMS is relieved and the bases go
  // to zero; the ICMS value stays in its box (meant: the invoice shows it).
  const QString cfop = x.texto(cx::cbo_CFOP_Item);
  if (cfop == QStringLiteral("6109") || cfop == QStringLiteral("6110")) {
    x.escrever(cx::txt_vl_icms_deson_item,
               simples(x.numero(cx::txt_Aliq_Deson_ICMS) *
                       (x.numero(cx::txt_ValorTotal) - x.numero(cx::txt_ValorDesconto_Item)) / 100));
    for (const QString* c :
         {&cx::txt_BaseCalcICMSItem, &cx::txt_BC_IPI_Item, &cx::txt_BC_PIS_Item, &cx::txt_vl_BC_COFINS_Item}) {
      x.escrever(*c, QStringLiteral("0,00"));
    }
  }

  // DIFAL: an interstate sale to a final consumer that does not pay ICMS.
  if (x.texto(cx::cbo_mod_BC_ICMS_ST).isEmpty() && !it.Contribuinte_ICMS &&
      vale(primeiroDigito(cfop, 6)) && x.texto(cx::cbo_consumidor_final).startsWith(QLatin1Char('1')) &&
      vale(todos({maior(aliquota, 0.0), maior(x.numero(cx::txt_BaseCalcICMSItem), 0.0)}))) {
    x.escrever(cx::txt_Valor_BC_ICMS_UF_Dest, centavos(x.numero(cx::txt_BaseCalcICMSItem)));
    const Num d = x.numero(cx::txt_Valor_BC_ICMS_UF_Dest);
    x.escrever(cx::txt_Valor_ICMS_FCP_UF_Dest, centavos(x.numero(cx::txt_aliq_fcp) / 100 * d));
    const Num interestadual = x.numero(cx::txt_Aliq_ICMS_InterEstadual) / 100 * d;
    const Num destino = x.numero(cx::txt_Aliq_Inter_ICMS_UF_Dest) / 100 * d;
    const Num diferenca = destino - interestadual;
    const Num partilha = x.numero(cx::txt_Aliq_Provisorio_Part_ICMS);
    x.escrever(cx::txt_Valor_ICMS_InterUF_Dest, centavos(partilha / 100 * diferenca));
    x.escrever(cx::txt_Valor_ICMS_InterUF_Remet, centavos((100 - partilha) / 100 * diferenca));
  }

  // The item's own FCP is charged on the base before the ICMS reduction.
  const Num aliquotaFcp = x.numero(cx::txt_N17b_Aliq_ICMS_FCP);
  if (aliquotaFcp.ok()) {
    const Num semReducao = ord::lerNumeroBr(it.BC_Item_Sem_Reducao);
    if (vale(todos({maior(semReducao, 0.0), maior(aliquotaFcp, 0.0)}))) {
      x.escrever(cx::txt_N17c_Val_ICMS_FCP, centavos(semReducao * aliquotaFcp / 100));
    }
  } else {
    x.escrever(cx::txt_N17c_Val_ICMS_FCP, QStringLiteral("0,00"));
  }

  icmsStItem(x);
}

// ---------------------------------------------------------------- IPI, PIS, COFINS

void ipiItem(Execucao& x) {
  ItemFiscal& it = x.item;
  if (x.texto(cx::txt_IPI) == QStringLiteral("0")) {
    x.escrever(cx::txt_BC_IPI_Item, QStringLiteral("0,00"));
    x.escrever(cx::txt_vl_IPI_Item, QStringLiteral("0,00"));
    return;
  }
  const Num aliquota = x.numero(cx::txt_IPI);
  if (vale(todos({igual(x.numero(cx::txt_vl_IPI_Item), 0.0), igual(x.numero(cx::txt_BC_IPI_Item), 0.0),
                  maior(aliquota, 0.0)}))) {
    x.escrever(cx::txt_BC_IPI_Item, it.BC_Item_Sem_Reducao);
  }
  if (!x.texto(cx::txt_IPI).isEmpty()) {
    x.escrever(cx::txt_vl_IPI_Item, centavos(aliquota / 100 * x.numero(cx::txt_BC_IPI_Item)));
  } else {
    x.escrever(cx::txt_vl_IPI_Item, QStringLiteral("0,00"));
  }
  // A final consumer pays ICMS on the IPI too. The reduction is taken off the
  // already reduced base once more: meant, as the invoices have always done it.
  if (vale(nao(igual(x.numero(cx::txt_vl_IPI_Item), 0.0))) &&
      x.texto(cx::cbo_consumidor_final) == QStringLiteral("1 - Consumidor Final")) {
    x.escrever(cx::txt_BaseCalcICMSItem, simples(x.numero(cx::txt_vl_IPI_Item) + it.BC_ICMS_Item));
    x.escrever(cx::txt_BaseCalcICMSItem, simples(x.numero(cx::txt_BaseCalcICMSItem) -
                                                x.numero(cx::txt_PercentReducao) / 100 * it.BC_ICMS_Item));
  }
}

namespace {
// PIS and COFINS are twins on their own boxes.
void contribuicao(Execucao& x, const QString& caixaAliquota, const QString& caixaBase, const QString& caixaValor) {
  if (x.texto(caixaAliquota) == QStringLiteral("0")) {
    x.escrever(caixaBase, QStringLiteral("0,00"));
    x.escrever(caixaValor, QStringLiteral("0,00"));
    return;
  }
  const Num aliquota = x.numero(caixaAliquota);
  if (vale(todos({igual(x.numero(caixaValor), 0.0), igual(x.numero(caixaBase), 0.0), maior(aliquota, 0.0)}))) {
    x.escrever(caixaBase, x.texto(cx::txt_ValorTotal));
  }
  if (!x.texto(caixaAliquota).isEmpty()) {
    x.escrever(caixaValor, centavos(aliquota / 100 * x.numero(caixaBase)));
  } else {
    x.escrever(caixaValor, QStringLiteral("0,00"));
  }
}
}  // namespace

void pisItem(Execucao& x) { contribuicao(x, cx::txt_PISItem, cx::txt_BC_PIS_Item, cx::txt_vl_PIS_Item); }
void cofinsItem(Execucao& x) {
  contribuicao(x, cx::txt_COFINSItem, cx::txt_vl_BC_COFINS_Item, cx::txt_vl_COFINS_Item);
}

// ---------------------------------------------------------------- ICMS-ST

void lerSituacaoNcm(Execucao& x) {
  ItemFiscal& it = x.item;
  const qint64 cliente = it.ID_CLIENTE;
  if (const auto uf = x.consultar([&](ConsultasImpostos& c) { return c.RETORNA_UF_ENTIDADE(cliente); })) {
    if (!*uf) x.aviso(MSG_UF_NAO_ENCONTRADA, ord::Icone::Exclamacao, QStringLiteral("ATENÇÃO"));
    it.UF_Cliente = uf->value_or(QString());
  }
  const QString ncm = x.texto(cx::cbo_NCM);
  if (const auto id = x.consultar([&](ConsultasImpostos& c) { return c.RETORNA_ID_NCM(ncm); })) it.ID_NCM_ST = *id;
  const qint64 idNcm = it.ID_NCM_ST;
  const QString uf = it.UF_Cliente;
  if (const auto st = x.consultar([&](ConsultasImpostos& c) { return c.RETORNA_ST_NCM_ESTADO(idNcm, uf); })) {
    it.ST_NCM_Estado = *st;
  }
}

CaminhoSt caminhoSt(Execucao& x, bool* consumidorFinalComSt) {
  ItemFiscal& it = x.item;
  if (consumidorFinalComSt) *consumidorFinalComSt = false;
  const QString consumidor = x.texto(cx::cbo_consumidor_final);
  // Neither "0 - Normal" nor "1 - Consumidor Final": no ST situation at all.
  if (!consumidor.startsWith(QLatin1Char('0')) && !consumidor.startsWith(QLatin1Char('1'))) return CaminhoSt::Nenhum;

  MDL_ICMS::Operacao op;
  op.consumidorFinal = consumidor.startsWith(QLatin1Char('1'));
  op.contribuinteIcms = it.Contribuinte_ICMS;
  op.st = it.ST_NCM_Estado;
  op.ufDestino = it.UF_Cliente;
  const auto ufEmpresa = x.consultar([](ConsultasImpostos& c) { return c.UF_EMPRESA_LOGADA(); });
  op.ufOrigem = ufEmpresa.value_or(QString());
  // Goods of the foreign-trade origins of the NF-e list (1, 2, 6, 7).
  const QString origem = x.texto(cx::cbo_OrigemMP);
  op.adquiridoMercadoInterno = !(!origem.isEmpty() && QStringLiteral("1267").contains(origem.at(0)));
  // Only the normal regime (CRT 3) uses the adjusted MVA.
  op.emitenteSimplesNacional = !x.texto(cx::cbo_CRT).startsWith(QLatin1Char('3'));

  const auto tipo = [&](const QString& uf) {
    if (consumidorFinalComSt) *consumidorFinalComSt = true;
    // A state without a method leaves the method of the last one read.
    if (const auto lido = x.consultar([&](ConsultasImpostos& c) { return c.RETORNA_TIPO_CALC_ST(uf); }); lido && *lido) {
      it.Tipo_Calc_ST = **lido;
    }
    return it.Tipo_Calc_ST;
  };
  switch (MDL_ICMS::DESCOBRIR_SITUACAO(op, tipo)) {
    case MDL_ICMS::Situacao::DifalConvencional: return CaminhoSt::Convencional;
    case MDL_ICMS::Situacao::DifalConvenio52: return CaminhoSt::Convenio5217;
    case MDL_ICMS::Situacao::MvaAjustada4: return CaminhoSt::MvaAjustada4;
    case MDL_ICMS::Situacao::MvaAjustada: return CaminhoSt::MvaAjustada;
    case MDL_ICMS::Situacao::MvaOriginal: return CaminhoSt::MvaOriginal;
    case MDL_ICMS::Situacao::Nenhuma: break;
  }
  return CaminhoSt::Nenhum;
}

namespace {

// The ST base and values from the ST base box as the path left it. The ST
// value holds the FCP-ST too (meant: the invoices have always carried it so,
// beside the FCP-ST of its own box).
void valoresSt(Execucao& x, Num f, Num aliquotaSt) {
  x.escrever(cx::txt_ValICMSSubstitItem, simples((f + aliquotaSt) / 100 * x.numero(cx::txt_CalcICMSSubstitItem)));
  x.escrever(cx::txt_ValICMSSubstitItem,
             simples(x.numero(cx::txt_ValICMSSubstitItem) - x.numero(cx::txt_ValICMSItem)));
}

void fcpSt(Execucao& x, Num f) {
  x.escrever(cx::txt_N23a_vBC_FCP_ST, x.texto(cx::txt_CalcICMSSubstitItem));
  x.escrever(cx::txt_N23d_VL_FCP_ST, simples(f * x.numero(cx::txt_N23a_vBC_FCP_ST) / 100));
}

// The own ICMS at the item's rate on the base box.
void icmsProprio(Execucao& x) {
  x.escrever(cx::txt_ValICMSItem, simples(x.numero(cx::txt_ICMS) / 100 * x.numero(cx::txt_BaseCalcICMSItem)));
}

void reduzBase(Execucao& x, Num somar) {
  x.escrever(cx::txt_BaseCalcICMSItem, simples((100 - x.numero(cx::txt_PercentReducao)) *
                                               (somar + x.numero(cx::txt_BaseCalcICMSItem)) / 100));
}

// A reseller's ST: the MVA on the sale with its IPI, from the base read at entry.
void stPorMva(Execucao& x, Num b, Num ipi, Num f, Num aliquotaSt) {
  Num acrescimo = 0.0;
  if (const Num m = x.numero(cx::txt_aliquota_MVA_ST) * (b + ipi) / 100; m.ok()) acrescimo = m;
  x.escrever(cx::txt_CalcICMSSubstitItem, simples(acrescimo + (b + ipi)));
  x.escrever(cx::txt_CalcICMSSubstitItem, simples((100 - x.numero(cx::txt_aliquota_Red_ST)) *
                                                  x.numero(cx::txt_CalcICMSSubstitItem) / 100));
  valoresSt(x, f, aliquotaSt);
}

}  // namespace

void icmsStItem(Execucao& x) {
  ItemFiscal& it = x.item;
  Num b = 0.0;
  if (const Num lido = x.numero(cx::txt_BaseCalcICMSItem); lido.ok()) b = lido;
  if (x.texto(cx::txt_N23b_Aliq_FCP_ST).isEmpty()) x.escrever(cx::txt_N23b_Aliq_FCP_ST, QStringLiteral("0"));

  const Num aliquotaSt = x.numero(cx::txt_ICMSSubs);
  if (!aliquotaSt.ok() || *aliquotaSt == 0) return;
  if (it.Destinada_Industrializacao) return;
  lerSituacaoNcm(x);
  if (it.ID_NCM_ST == 0) return;

  const CaminhoSt caminho = caminhoSt(x);
  if (caminho == CaminhoSt::Nenhum) return;
  const Num f = x.numero(cx::txt_N23b_Aliq_FCP_ST);
  Num ipi = 0.0;
  if (const Num lido = x.numero(cx::txt_vl_IPI_Item); lido.ok()) ipi = lido;

  switch (caminho) {
    case CaminhoSt::Convencional:
      // A final consumer: the IPI enters both bases. For such a customer the
      // IPI computation has already put the IPI into the base box, so it
      // counts twice there, and the reduction is taken again: meant, the
      // invoices have always been computed so.
      x.escrever(cx::txt_BaseCalcICMSItem, simples(b));
      reduzBase(x, ipi);
      icmsProprio(x);
      x.escrever(cx::txt_CalcICMSSubstitItem, simples(b + ipi));
      x.escrever(cx::txt_CalcICMSSubstitItem, simples((100 - x.numero(cx::txt_aliquota_Red_ST)) *
                                                      x.numero(cx::txt_CalcICMSSubstitItem) / 100));
      valoresSt(x, f, aliquotaSt);
      fcpSt(x, f);
      break;
    case CaminhoSt::Convenio5217: {
      // The ST base is grossed up by the ST and FCP-ST rates together.
      x.escrever(cx::txt_BaseCalcICMSItem, simples(ipi + b));
      reduzBase(x, 0.0);
      icmsProprio(x);
      Num v = 0.0, bcSt = 0.0, st = 0.0;
      if (const Num r = b + ipi - x.numero(cx::txt_ValICMSItem); r.ok()) v = r;
      if (const Num r = v / (1 - (f + aliquotaSt) / 100); r.ok()) bcSt = r;
      if (const Num r = bcSt * (100 - x.numero(cx::txt_aliquota_Red_ST)) / 100; r.ok()) bcSt = r;
      if (const Num r = bcSt * ((f + aliquotaSt) / 100); r.ok()) st = r;
      if (const Num r = st - x.numero(cx::txt_ValICMSItem); r.ok()) st = r;
      x.escrever(cx::txt_CalcICMSSubstitItem, simples(bcSt));
      x.escrever(cx::txt_ValICMSSubstitItem, simples(st));
      fcpSt(x, f);
      break;
    }
    case CaminhoSt::MvaAjustada4:
    case CaminhoSt::MvaAjustada:
      // Another state, normal regime: the own base is reduced, the MVA is not.
      x.escrever(cx::txt_BaseCalcICMSItem, simples(b));
      reduzBase(x, 0.0);
      icmsProprio(x);
      stPorMva(x, b, ipi, f, aliquotaSt);
      fcpSt(x, f);
      break;
    case CaminhoSt::MvaOriginal:
      // Same state or another regime: no reduction of the own base; a zero
      // base (no own ICMS) still carries the ST, on the unreduced base.
      x.escrever(cx::txt_BaseCalcICMSItem, simples(b));
      icmsProprio(x);
      if (*b == 0) {
        if (const Num semReducao = ord::lerNumeroBr(it.BC_Item_Sem_Reducao); semReducao.ok()) b = semReducao;
      }
      stPorMva(x, b, ipi, f, aliquotaSt);
      fcpSt(x, f);
      if (!f.ok() || *f == 0) x.escrever(cx::txt_N23a_vBC_FCP_ST, QStringLiteral("0,00"));
      break;
    case CaminhoSt::Nenhum:
      break;
  }
}

// ---------------------------------------------------------------- import

void moduloImportacao(Execucao& x) {
  Num valorAduaneiro = 0.0, baseIpi = 0.0, tributos = 0.0, custo = 0.0, baseIcms = 0.0, antesReducao = 0.0;

  if (!x.texto(cx::txt_Qtde).isEmpty() && !x.texto(cx::txt_ValorUnitario).isEmpty()) {
    if (const Num v = emCentavos(x.numero(cx::txt_Qtde) * x.numero(cx::txt_ValorUnitario)); v.ok()) valorAduaneiro = v;
  }
  if (!x.texto(cx::txt_aliq_II_item).isEmpty()) {
    x.escrever(cx::txt_vl_II_Item, centavos(x.numero(cx::txt_aliq_II_item) / 100 * valorAduaneiro));
    x.escrever(cx::txt_BC_II_Item, simples(valorAduaneiro));
  } else {
    x.escrever(cx::txt_BC_II_Item, QStringLiteral("0,00"));
    x.escrever(cx::txt_vl_II_Item, QStringLiteral("0,00"));
  }
  if (const Num p = emCentavos(x.numero(cx::txt_vl_II_Item) + valorAduaneiro); p.ok()) baseIpi = p;
  // The product total of an import item is the customs value plus the II.
  x.escrever(cx::txt_ValorTotal, centavos(baseIpi));
  x.escrever(cx::txt_BC_IPI_Item, simples(baseIpi));
  x.escrever(cx::txt_BC_PIS_Item, simples(valorAduaneiro));
  x.escrever(cx::txt_vl_BC_COFINS_Item, simples(valorAduaneiro));
  ipiItem(x);
  pisItem(x);
  cofinsItem(x);
  if (const Num t = x.numero(cx::txt_vl_COFINS_Item) + (x.numero(cx::txt_vl_PIS_Item) + x.numero(cx::txt_vl_IPI_Item));
      t.ok()) {
    tributos = t;
  }

  if (x.numerico(cx::txt_vl_desp_adu) || x.numerico(cx::txt_Valor_AFRMM)) {
    const Num despesas = x.numero(cx::txt_vl_desp_adu);
    const Num afrmm = x.numero(cx::txt_Valor_AFRMM);
    x.escrever(cx::txt_OutrosItem, centavos(despesas + afrmm));
    if (const Num g = baseIpi + tributos + despesas + afrmm; g.ok()) custo = g;
    x.escrever(cx::txt_Valor_AFRMM, centavos(afrmm));
    x.escrever(cx::txt_vl_desp_adu, centavos(despesas));
  }

  // The ICMS is part of its own base on an import.
  const Num aliquota = x.numero(cx::txt_ICMS);
  if (aliquota.ok() && *aliquota > 0) {
    if (const Num b = emCentavos(custo / (1 - aliquota / 100)); b.ok()) baseIcms = b;
  }
  antesReducao = baseIcms;

  // An unreadable reduction is no reduction (it used to leave the base box of
  // an earlier item in place).
  const Num reducao = x.numero(cx::txt_PercentReducao);
  if (reducao.ok() && *reducao > 0 && x.texto(cx::txt_PercentReducao) != QStringLiteral("0,00")) {
    // With a reduction the gross-up takes 8.8 % whatever the item's rate: meant.
    if (const Num b = emCentavos(custo / (1 - 8.8 / 100)); b.ok()) baseIcms = b;
    antesReducao = baseIcms;
    x.escrever(cx::txt_BaseCalcICMSItem, centavos(baseIcms - reducao / 100 * baseIcms));
  } else {
    x.escrever(cx::txt_BaseCalcICMSItem, simples(baseIcms));
  }
  x.escrever(cx::txt_BaseCalcICMSItem_AntesRed, simples(antesReducao));
  x.escrever(cx::txt_ValICMSItem, centavos(aliquota / 100 * x.numero(cx::txt_BaseCalcICMSItem)));
}

}  // namespace detalhe

// ---------------------------------------------------------------- the public operations

using detalhe::Execucao;

void Resultado::juntar(const Resultado& depois) {
  for (auto i = depois.textos.cbegin(); i != depois.textos.cend(); ++i) textos.insert(i.key(), i.value());
  if (depois.limparCores) {
    limparCores = true;
    destaques.clear();
  }
  destaques += depois.destaques;
  avisos.insert(avisos.end(), depois.avisos.begin(), depois.avisos.end());
}

namespace {
Resultado executar(ItemFiscal& item, ConsultasImpostos* consultas, void (*passo)(Execucao&)) {
  Execucao x(item, consultas);
  passo(x);
  return x.terminar();
}
}  // namespace

Resultado CALCULA_BASE_ITENS(ItemFiscal& item, ConsultasImpostos& c) { return executar(item, &c, detalhe::baseItens); }
Resultado CALCULA_ICMS_ITEM(ItemFiscal& item, ConsultasImpostos& c) { return executar(item, &c, detalhe::icmsItem); }
Resultado CALCULA_ICMS_ST_ITEM(ItemFiscal& item, ConsultasImpostos& c) {
  return executar(item, &c, detalhe::icmsStItem);
}
Resultado CALCULA_IPI_ITEM(ItemFiscal& item) { return executar(item, nullptr, detalhe::ipiItem); }
Resultado CALCULA_PIS_ITEM(ItemFiscal& item) { return executar(item, nullptr, detalhe::pisItem); }
Resultado CALCULA_COFINS_ITEM(ItemFiscal& item) { return executar(item, nullptr, detalhe::cofinsItem); }
Resultado CALCULA_II_ITEM(ItemFiscal&) { return {}; }
Resultado MODULO_NOTA_IMPORTACAO(ItemFiscal& item) { return executar(item, nullptr, detalhe::moduloImportacao); }

}  // namespace MDL_IMPOSTOS_ITEM
