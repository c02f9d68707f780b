// The triggers of the item frame's boxes, and the ST rate discovery.
#include "invoicing/execucao_impostos.h"
#include "invoicing/mdl_impostos_item.h"
#include "platform/formato.h"

namespace MDL_IMPOSTOS_ITEM {

using detalhe::Execucao;
using detalhe::Num;
namespace cx = detalhe::cx;

// Includes all seven boxes that DESCOBRIR_ALIQUOTAS_ICMS_SITUACOES can put in destaques. The list
// is built on the first call and then shared by reference for the life of the program.
const QStringList& CAIXAS_COR_ORDINARIA() {
  static const QStringList caixas = {
      QStringLiteral("txt_IPI"),
      QStringLiteral("txt_BaseCalcICMSItem"),
      QStringLiteral("txt_PercentReducao"),
      QStringLiteral("txt_ICMS"),
      QStringLiteral("txt_ValICMSItem"),
      QStringLiteral("txt_aliq_icms_SN"),
      QStringLiteral("txt_vl_cred_icms_SN"),
      QStringLiteral("txt_vl_ICMS_op"),
      QStringLiteral("txt_aliq_dif_icms_op"),
      QStringLiteral("txt_vl_icms_dif"),
      QStringLiteral("txt_aliquota_MVA_ST"),
      QStringLiteral("txt_aliquota_Red_ST"),
      QStringLiteral("txt_CalcICMSSubstitItem"),
      QStringLiteral("txt_ICMSSubs"),
      QStringLiteral("txt_ValICMSSubstitItem"),
      QStringLiteral("txt_aliq_BC_OP"),
      QStringLiteral("txt_vl_BC_ST_Ret"),
      QStringLiteral("txt_vl_ST_Retido"),
      QStringLiteral("txt_vl_BC_ST_UF_Dest"),
      QStringLiteral("txt_vl_icms_ST_UF"),
      QStringLiteral("txt_N23a_vBC_FCP_ST"),
      QStringLiteral("txt_N23b_Aliq_FCP_ST"),
      QStringLiteral("txt_N23d_VL_FCP_ST"),
      QStringLiteral("txt_N26a_pST"),
      QStringLiteral("txt_N27a_VL_BC_FCP_ST_Ret"),
      QStringLiteral("txt_N27b_Aliq_FCP_ST_Ret"),
      QStringLiteral("txt_N27d_VL_FCP_ST_Ret"),
      QStringLiteral("txt_Aliq_Deson_ICMS"),
      QStringLiteral("txt_vl_icms_deson_item"),
      QStringLiteral("txt_Valor_BC_ICMS_UF_Dest"),
      QStringLiteral("txt_aliq_fcp"),
      QStringLiteral("txt_Aliq_Inter_ICMS_UF_Dest"),
      QStringLiteral("txt_Aliq_ICMS_InterEstadual"),
      QStringLiteral("txt_Aliq_Provisorio_Part_ICMS"),
      QStringLiteral("txt_Valor_ICMS_FCP_UF_Dest"),
      QStringLiteral("txt_Valor_ICMS_InterUF_Dest"),
      QStringLiteral("txt_Valor_ICMS_InterUF_Remet"),
  };
  return caixas;
}

// Ties each box to what runs when it is left. SAIR_DA_CAIXA stops at the first row with an equal
// name, so a second row for the same box would never run. Leaving txt_Qtde only checks the
// quantity; the taxes for a new one come through ALTERAR_QTDE.
const std::vector<Gatilho>& GATILHOS_SAIDA() {
  using R = Recalculo;
  static const std::vector<Gatilho> gatilhos = {
      {QStringLiteral("txt_Qtde"), R::ConfereQuantidade},
      {QStringLiteral("txt_ValorUnitario"), R::CompletoSalvoImportacao},
      {QStringLiteral("txt_ValorDesconto_Item"), R::CompletoSalvoImportacao},
      {QStringLiteral("txt_ValorFreteItem"), R::CompletoSalvoImportacao},
      {QStringLiteral("txt_ValorSeguroItem"), R::CompletoSalvoImportacao},
      // Other expenses are what the import module writes: its box recomputes the ordinary way.
      {QStringLiteral("txt_OutrosItem"), R::Completo},
      {QStringLiteral("txt_PercentReducao"), R::CompletoSalvoImportacao},
      {QStringLiteral("txt_ICMS"), R::CompletoSalvoImportacao},
      {QStringLiteral("txt_IPI"), R::CompletoSalvoImportacao},
      {QStringLiteral("txt_PISItem"), R::CompletoSalvoImportacao},
      {QStringLiteral("txt_COFINSItem"), R::CompletoSalvoImportacao},
      {QStringLiteral("txt_BaseCalcICMSItem"), R::BaseIcms},
      {QStringLiteral("txt_BC_IPI_Item"), R::BaseIpi},
      {QStringLiteral("txt_BC_PIS_Item"), R::BasePis},
      {QStringLiteral("txt_vl_BC_COFINS_Item"), R::BaseCofins},
      {QStringLiteral("txt_Aliq_Deson_ICMS"), R::Icms},
      {QStringLiteral("txt_vl_icms_deson_item"), R::Icms},
      {QStringLiteral("txt_aliq_fcp"), R::Icms},
      {QStringLiteral("txt_Aliq_ICMS_InterEstadual"), R::Icms},
      {QStringLiteral("txt_Aliq_Inter_ICMS_UF_Dest"), R::Icms},
      {QStringLiteral("txt_Aliq_Provisorio_Part_ICMS"), R::Icms},
      {QStringLiteral("txt_Valor_BC_ICMS_UF_Dest"), R::Icms},
      {QStringLiteral("txt_N17b_Aliq_ICMS_FCP"), R::Icms},
      {QStringLiteral("txt_aliquota_MVA_ST"), R::Icms},
      {QStringLiteral("txt_aliquota_Red_ST"), R::Icms},
      {QStringLiteral("txt_ICMSSubs"), R::Icms},
      {QStringLiteral("txt_CalcICMSSubstitItem"), R::Icms},
      {QStringLiteral("txt_aliq_II_item"), R::Importacao},
      {QStringLiteral("txt_vl_desp_adu"), R::Importacao},
      {QStringLiteral("txt_Valor_AFRMM"), R::Importacao},
      {QStringLiteral("txt_vl_IOF_Item"), R::II},
      {QStringLiteral("txt_aliq_icms_SN"), R::CreditoSimples},
      {QStringLiteral("txt_PedidoCliente"), R::PedidoCliente},
      {QStringLiteral("txt_ItemPedidoCliente"), R::ItemPedidoCliente},
  };
  return gatilhos;
}

// Covers each box the routines read or write. Boxes that are only written, such as
// txt_vl_cred_icms_SN, matter too: a box absent from ItemFiscal::textos counts as empty, so
// writing the value it already shows would be reported as a change.
const QStringList& CAIXAS_LIDAS() {
  static const QStringList caixas = {
      cx::txt_Qtde, cx::txt_ValorUnitario, cx::txt_ValorTotal, cx::txt_ValorDesconto_Item, cx::txt_OutrosItem,
      cx::txt_ValorFreteItem, cx::txt_ValorSeguroItem, cx::txt_PercentReducao, cx::txt_BaseCalcICMSItem,
      cx::txt_ICMS, cx::txt_ValICMSItem, cx::txt_BC_IPI_Item, cx::txt_BC_PIS_Item, cx::txt_vl_BC_COFINS_Item,
      cx::txt_Aliq_Deson_ICMS, cx::txt_vl_icms_deson_item, cx::txt_Valor_BC_ICMS_UF_Dest, cx::txt_aliq_fcp,
      cx::txt_Valor_ICMS_FCP_UF_Dest, cx::txt_Aliq_ICMS_InterEstadual, cx::txt_Aliq_Inter_ICMS_UF_Dest,
      cx::txt_Aliq_Provisorio_Part_ICMS, cx::txt_Valor_ICMS_InterUF_Dest, cx::txt_Valor_ICMS_InterUF_Remet,
      cx::txt_N17b_Aliq_ICMS_FCP, cx::txt_N17c_Val_ICMS_FCP, cx::cbo_CFOP_Item, cx::cbo_mod_BC_ICMS_ST, cx::txt_IPI,
      cx::txt_vl_IPI_Item, cx::txt_PISItem, cx::txt_vl_PIS_Item, cx::txt_COFINSItem, cx::txt_vl_COFINS_Item,
      cx::txt_aliquota_MVA_ST, cx::txt_aliquota_Red_ST, cx::txt_CalcICMSSubstitItem, cx::txt_ICMSSubs,
      cx::txt_ValICMSSubstitItem, cx::txt_N23a_vBC_FCP_ST, cx::txt_N23b_Aliq_FCP_ST, cx::txt_N23d_VL_FCP_ST,
      cx::cbo_NCM, cx::cbo_CRT, cx::cbo_OrigemMP, cx::txt_aliq_II_item, cx::txt_vl_II_Item, cx::txt_BC_II_Item,
      cx::txt_vl_desp_adu, cx::txt_Valor_AFRMM, cx::txt_BaseCalcICMSItem_AntesRed, cx::txt_aliq_icms_SN,
      cx::txt_vl_cred_icms_SN, cx::txt_PedidoCliente, cx::txt_ItemPedidoCliente, cx::txt_InfAdProd,
      cx::cbo_finalidade_emissao, cx::cbo_consumidor_final,
  };
  return caixas;
}

namespace detalhe {

namespace {

// An emptied rate empties the credit as well, while a zero total leaves the credit untouched.
void creditoSimples(Execucao& x) {
  if (x.texto(cx::txt_aliq_icms_SN).isEmpty()) {
    x.escrever(cx::txt_vl_cred_icms_SN, QString());
    return;
  }
  // A total or a rate that is no number leaves the credit as it was.
  if (const Num total = x.numero(cx::txt_ValorTotal); total.ok() && *total > 0) {
    // The total only opens the way; the credit is taken on the base before reduction that
    // baseItens last stored, which is not recomputed here. A total of 1.000,00 with 100,00 of
    // discount and no other amounts gives a base of 900,00, and a rate of 2 gives a credit of
    // 18,00.
    x.escrever(cx::txt_vl_cred_icms_SN, centavos(Num(ord::lerNumeroBr(x.item.BC_Item_Sem_Reducao)) *
                                                     x.numero(cx::txt_aliq_icms_SN) / 100));
  }
}

// Only warns: the typed quantity stays and nothing is recomputed. Items being altered are not
// checked.
void confereQuantidade(Execucao& x) {
  const ItemFiscal& it = x.item;
  if (it.Alterando_Item) return;
  const Num qtde = x.numero(cx::txt_Qtde);
  // Applies only to an item that comes from a sales order. The limit itself is allowed: with 10
  // available, 10 passes silently and 10,5 warns.
  if (qtde.ok() && *qtde > it.Qtde_Disponivel_Pedido && it.ID_PEDIDO_VENDA_ITEM > 0) {
    x.aviso(MSG_QTDE_ACIMA_PEDIDO, ord::Icone::Exclamacao, QStringLiteral("ALERTA."));
  }
}

// Appends the customer's order to the additional information, at most once per item because
// PedCli_Inserido stays set after a Yes. An order "123" after the text "Azul" gives "Azul -
// PedCli/Contrato: 123". Changing the order box later does not alter that text.
void pedidoCliente(Execucao& x, const Perguntar& perguntar) {
  ItemFiscal& it = x.item;
  if (it.Alterando_Item) return;
  const QString pedido = x.texto(cx::txt_PedidoCliente);
  if (pedido.isEmpty() || it.PedCli_Inserido) return;
  // No answer given counts as No: the question comes again next time.
  if (!perguntar || !perguntar(MSG_INSERIR_PEDIDO_CLIENTE, QStringLiteral("Pedido Cliente"))) return;
  it.PedCli_Inserido = true;
  x.escrever(cx::txt_InfAdProd, x.texto(cx::txt_InfAdProd) + QStringLiteral(" - PedCli/Contrato: ") + pedido);
}

// Runs only after pedidoCliente has set PedCli_Inserido, so " - Item: 2" is never appended without
// an order having been accepted first. Its own flag keeps it from being appended twice.
void itemPedidoCliente(Execucao& x) {
  ItemFiscal& it = x.item;
  if (!it.PedCli_Inserido || it.Item_PedCli_Inserido) return;
  const QString itemPedido = x.texto(cx::txt_ItemPedidoCliente);
  if (itemPedido.isEmpty()) return;
  it.Item_PedCli_Inserido = true;
  x.escrever(cx::txt_InfAdProd, x.texto(cx::txt_InfAdProd) + QStringLiteral(" - Item: ") + itemPedido);
}

}  // namespace

// Runs the steps on one shared Execucao, each reading the boxes the earlier ones wrote. It can be
// entered again from within: Execucao::escrever calls it with Completo when txt_Qtde changes, and
// writing an equal text does not, which ends the recursion.
void recalcular(Execucao& x, Recalculo r, const Perguntar& perguntar) {
  switch (r) {
    case Recalculo::CompletoSalvoImportacao:
      // CFOP 3102 goes to the import module, 5102 to the full computation. The latter would
      // replace the import total, customs value plus II, with plain quantity times price.
      if (x.texto(cx::cbo_CFOP_Item).startsWith(QLatin1Char('3'))) {
        moduloImportacao(x);
        break;
      }
      [[fallthrough]];
    case Recalculo::Completo:
      // The order matters. baseItens rewrites the bases that the others multiply, and for a final
      // consumer ipiItem adds the IPI to the ICMS base box before icmsItem reads it: with no
      // reduction, a base of 1.000 with 10 % IPI becomes 1.100, and 18 % ICMS gives 198 before any
      // ST step.
      baseItens(x);
      ipiItem(x);
      icmsItem(x);
      pisItem(x);
      cofinsItem(x);
      break;
    case Recalculo::Icms:
      icmsItem(x);
      break;
    case Recalculo::Importacao:
      moduloImportacao(x);
      break;
    // In this and the other typed-base cases baseItens is left out, because it would overwrite the
    // bases from quantity and price.
    case Recalculo::BaseIcms:
      ipiItem(x);
      icmsItem(x);
      pisItem(x);
      cofinsItem(x);
      break;
    // ICMS follows because the IPI value enters the final consumer's ICMS base and the ST base.
    case Recalculo::BaseIpi:
      ipiItem(x);
      icmsItem(x);
      break;
    case Recalculo::BasePis:
      pisItem(x);
      break;
    case Recalculo::BaseCofins:
      cofinsItem(x);
      break;
    // No step runs: the II is computed within moduloImportacao, and leaving txt_vl_IOF_Item
    // changes no box.
    case Recalculo::II:
      break;
    case Recalculo::CreditoSimples:
      creditoSimples(x);
      break;
    case Recalculo::ConfereQuantidade:
      confereQuantidade(x);
      break;
    case Recalculo::PedidoCliente:
      pedidoCliente(x, perguntar);
      break;
    case Recalculo::ItemPedidoCliente:
      itemPedidoCliente(x);
      break;
  }
}

}  // namespace detalhe

// The item is changed in place, while the Resultado lists only the boxes whose text differs from
// the one held on entry. Nested recomputations share this Execucao, so their changes and notices
// come back in the same Resultado.
Resultado RECALCULAR(Recalculo r, ItemFiscal& item, ConsultasImpostos& consultas, const Perguntar& perguntar) {
  Execucao x(item, &consultas);
  detalhe::recalcular(x, r, perguntar);
  return x.terminar();
}

// The name must match exactly; a box without a trigger gives an empty Resultado and leaves the
// item as it was.
Resultado SAIR_DA_CAIXA(const QString& caixa, ItemFiscal& item, ConsultasImpostos& consultas,
                        const Perguntar& perguntar) {
  for (const Gatilho& g : GATILHOS_SAIDA()) {
    if (g.caixa == caixa) return RECALCULAR(g.recalculo, item, consultas, perguntar);
  }
  return {};
}

// Takes Completo directly, so the CFOP is not looked at here.
Resultado ALTERAR_QTDE(ItemFiscal& item, ConsultasImpostos& consultas) {
  return RECALCULAR(Recalculo::Completo, item, consultas);
}

// ---------------------------------------------------------------- discovery

namespace {

const QString TITULO_ST = QStringLiteral("Informativo S.T.");

// The first two paths work by rate difference, the other three by MVA. Nenhum gives an empty text,
// and the caller tests for it before raising a notice.
QString mensagemSt(detalhe::CaminhoSt c) {
  using detalhe::CaminhoSt;
  const QString diferenca = QStringLiteral("NOTA FISCAL COM SUBSTITUIÇÃO TRIBUTÁRIA. COM CÁLCULO POR DIFERENÇA DE ALIQUOTA. ");
  const QString mva = QStringLiteral("NOTA FISCAL COM SUBSTITUIÇÃO TRIBUTÁRIA. COM CÁLCULO POR ACRÉSCIMO DE MVA. ");
  switch (c) {
    // The users know these texts as they are: the first has no full stop.
    case CaminhoSt::Convencional: return diferenca + QStringLiteral("CALCULO CONVENCIONAL DE ST");
    case CaminhoSt::Convenio5217: return diferenca + QStringLiteral("CALCULO DE ST DE ACORDO COM O CONVÊNIO 52/17.");
    case CaminhoSt::MvaAjustada4: return mva + QStringLiteral("MVA AJUSTADA 4%.");
    case CaminhoSt::MvaAjustada: return mva + QStringLiteral("MVA AJUSTADA.");
    case CaminhoSt::MvaOriginal: return mva + QStringLiteral("MVA ORIGINAL.");
    case CaminhoSt::Nenhum: break;
  }
  return {};
}

}  // namespace

// Fills the rate boxes from the NCM's rates for the customer's state, but computes no tax: of all
// boxes, only a change of txt_Qtde makes escrever recompute. The caller has to run a recomputation
// for the values to follow the new rates.
Resultado DESCOBRIR_ALIQUOTAS_ICMS_SITUACOES(ItemFiscal& item, ConsultasImpostos& consultas) {
  using detalhe::CaminhoSt;
  using detalhe::simples;
  Execucao x(item, &consultas);
  // Leaves before limparCores is set, so earlier highlights and rates stay. icmsStItem stops on
  // the same flag.
  if (item.Destinada_Industrializacao) {
    x.aviso(MSG_NAO_SUJEITA_ST, ord::Icone::Informacao, TITULO_ST);
    return x.terminar();
  }
  // Set before the remaining exits, so that highlights from an earlier discovery go even when this
  // one finds nothing; Resultado::juntar drops those gathered so far.
  x.resultado.limparCores = true;
  // Has to come first: it fills UF_Cliente, ID_NCM_ST and ST_NCM_Estado, which the lookups and
  // caminhoSt below depend on.
  detalhe::lerSituacaoNcm(x);
  if (item.ID_NCM_ST == 0) {
    x.aviso(MSG_NCM_NAO_ENCONTRADO, ord::Icone::Critico, TITULO_ST);
    return x.terminar();
  }

  // Both lookups run whatever the situation turns out to be; each tells of an
  // exception of the NCM found for the customer's state.
  const QString ncm = x.texto(cx::cbo_NCM);
  const auto aliquotas = [&](const QString& ufOrigem) {
    bool excecao = false;
    const auto a = x.consultar([&](ConsultasImpostos& c) {
      return c.RETORNA_ALIQUOTAS_NCM_ESTADO(ufOrigem, ncm, item.UF_Cliente, &excecao);
    });
    if (excecao) x.aviso(MSG_ALIQUOTAS_NCM, ord::Icone::Informacao, QStringLiteral(" "));
    return a;
  };
  // The customer's state is paired with itself here and with the company's state below. For a
  // company in SP and a customer in MG, MG to MG supplies the reductions, FCP, internal rate and
  // MVA, while SP to MG supplies only the interstate rate.
  const auto destino = aliquotas(item.UF_Cliente);
  const auto ufEmpresa = x.consultar([](ConsultasImpostos& c) { return c.UF_EMPRESA_LOGADA(); });
  const auto origem = aliquotas(ufEmpresa.value_or(QString()));
  // Rates the database could not give are not written as zeros.
  if (!destino || !origem) return x.terminar();

  // caminhoSt raises this flag as soon as the decision asks for a state's ST method, so it can be
  // true with the path still Nenhum. The rates are then filled in, but no notice is given.
  bool consumidorFinalComSt = false;
  const CaminhoSt caminho = detalhe::caminhoSt(x, &consumidorFinalComSt);
  const bool revenda = caminho == CaminhoSt::MvaAjustada4 || caminho == CaminhoSt::MvaAjustada ||
                       caminho == CaminhoSt::MvaOriginal;
  if (!consumidorFinalComSt && !revenda) return x.terminar();

  // Seven boxes on an MVA path, six otherwise. txt_IPI is highlighted although nothing below
  // writes it.
  x.resultado.destaques = {cx::txt_IPI, cx::txt_PercentReducao, cx::txt_ICMS};
  if (revenda) x.resultado.destaques << cx::txt_aliquota_MVA_ST;
  x.resultado.destaques << cx::txt_aliquota_Red_ST << cx::txt_ICMSSubs << cx::txt_aliq_fcp;

  // The interstate rate of the pair company -> customer goes to the ICMS rate
  // box also for a sale within the state (meant: the matrix holds each
  // state's internal rate on its own row).
  x.escrever(cx::txt_ICMS, simples(origem->ICMS_INTER_ESTADUAL));
  x.escrever(cx::txt_PercentReducao, simples(destino->ICMS_RED_BC));
  x.escrever(cx::txt_aliq_fcp, simples(destino->FECP));
  x.escrever(cx::txt_ICMSSubs, simples(destino->ICMS_INTERNO));
  x.escrever(cx::txt_aliquota_Red_ST, simples(destino->ICMS_ST_RED_BC));
  // At most one of these three lines applies. On the other paths the MVA box keeps its text and is
  // not highlighted.
  if (caminho == CaminhoSt::MvaAjustada4) x.escrever(cx::txt_aliquota_MVA_ST, simples(destino->ICMS_MVA_AJUSTADA_4));
  if (caminho == CaminhoSt::MvaAjustada) x.escrever(cx::txt_aliquota_MVA_ST, simples(destino->ICMS_MVA_AJUSTADA));
  if (caminho == CaminhoSt::MvaOriginal) x.escrever(cx::txt_aliquota_MVA_ST, simples(destino->ICMS_MVA));

  if (caminho != CaminhoSt::Nenhum) {
    x.aviso(mensagemSt(caminho), ord::Icone::Informacao,
            revenda ? TITULO_ST : QStringLiteral("Informativo"));
  }
  return x.terminar();
}

}  // namespace MDL_IMPOSTOS_ITEM
