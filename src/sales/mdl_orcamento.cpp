#include "sales/mdl_orcamento.h"

#include "platform/banco.h"
#include "platform/formato.h"
#include "platform/gravacao.h"
#include "sales/mdl_funcoes_vendas.h"

namespace MDL_ORCAMENTO {

namespace {

// A deleted quote takes no item, and a deleted item is not written again:
// both read again, locked, inside the item save's transaction (an edited
// item: its quote by the item's own row, then the item).
void exigirVivos(ord::Banco& b, qint64 idOrcamento, qint64 idOrcamentoItem) {
  if (idOrcamentoItem > 0) ord::exigirLinhaViva(b, TABELA_ORCAMENTO_ITENS(), idOrcamentoItem);
  else ord::exigirVivo(b, ord::vivoDe(TABELA_ORCAMENTO()), idOrcamento);
}

}  // namespace

double ValoresItem::subtotal() const { return total > 0 ? ord::arredondar(total, 2) : 0.0; }

QString ValoresItem::textoUnitario() const { return ord::textoSimples(unitario); }

QString ValoresItem::textoTotal() const { return ord::formatarMoeda(subtotal()); }

ValoresItem CALCULA_VALOR_SUBTOTAL_ITEM(const EntradaValoresItem& e) {
  const double base = e.base.value_or(0);
  const double desconto = e.desconto.value_or(0);
  ValoresItem v;
  v.unitario = desconto > 0 ? base - base * desconto / 100.0 : base;
  v.total = v.unitario * e.quantidade.value_or(0);
  return v;
}

QString TEXTO_VALOR_ESTRUTURA(double valor) {
  return valor > 0 ? ord::formatarMoeda(valor) : QStringLiteral("0,00");
}

void TRAVA_ORCAMENTO(ord::Banco& b, qint64 idOrcamento) {
  if (b.motor() != ord::Motor::PostgreSQL || idOrcamento == 0) return;
  b.consultar(QStringLiteral("SELECT ID_ORCAMENTO FROM ORCAMENTO WHERE ID_ORCAMENTO = ? FOR UPDATE"), {idOrcamento});
}

TotaisOrcamento CALCULA_SUBTOTAL_ORCAMENTO(ord::Banco& b, qint64 idOrcamento) {
  TotaisOrcamento t;
  if (idOrcamento == 0) return t;
  const auto l = b.primeira(
      QStringLiteral("SELECT SUM(Valor_SubTotal) AS TOTAL, SUM(Valor_Frete) AS FRETE FROM ORCAMENTO_ITENS "
                     "WHERE ID_ORCAMENTO = ? AND EXCLUIDO = 0"),
      {idOrcamento});
  if (l) {
    // The items are stored in cents: their sum is rounded only against binary noise.
    t.total = std::max(0.0, ord::arredondar(l->numero(QStringLiteral("TOTAL")), 2));
    t.frete = std::max(0.0, ord::arredondar(l->numero(QStringLiteral("FRETE")), 2));
  }
  // The writer's check on the sums: a total no amount holds refuses the item's save.
  ord::verificarDominios(QStringLiteral("ORCAMENTO"),
                         {{QStringLiteral("Valor_Total"), t.total}, {QStringLiteral("Valor_Frete"), t.frete}});
  b.executar(QStringLiteral("UPDATE ORCAMENTO SET Valor_Total = ?, Valor_Frete = ? WHERE ID_ORCAMENTO = ?"),
             {t.total, t.frete, idOrcamento});
  return t;
}

qint64 QUANTIDADE_ITENS_NO_ORCAMENTO(ord::Banco& b, qint64 idOrcamento) {
  return b.escalar(QStringLiteral("SELECT COUNT(*) FROM ORCAMENTO_ITENS WHERE ID_ORCAMENTO = ? AND EXCLUIDO = 0"),
                   {idOrcamento})
      .toLongLong();
}

void EXCLUIR_ORCAMENTO_ITEM(ord::Banco& b, qint64 idOrcamento, qint64 idOrcamentoItem, const ord::Carimbo& c) {
  const QVariant dono = b.escalar(
      QStringLiteral("SELECT ID_ORCAMENTO FROM ORCAMENTO_ITENS WHERE ID_ORCAMENTO_ITEM = ? AND EXCLUIDO = 0"),
      {idOrcamentoItem});
  if (idOrcamento == 0 || !dono.isValid() || dono.isNull() || dono.toLongLong() != idOrcamento) {
    throw ItemDeOutroOrcamento(QStringLiteral("O item %1 não é um item do orçamento %2.")
                                   .arg(idOrcamentoItem)
                                   .arg(idOrcamento));
  }
  TRAVA_ORCAMENTO(b, idOrcamento);
  ord::excluirLinha(b, TABELA_ORCAMENTO_ITENS(), idOrcamentoItem, c);
  CALCULA_SUBTOTAL_ORCAMENTO(b, idOrcamento);
}

double SOMA_ESTRUTURA(ord::Banco& b, qint64 idOrcamentoItem) {
  return b.escalar(QStringLiteral("SELECT SUM(Valor_SubTotal) FROM ORCAMENTO_ITENS_ESTRUTURA "
                                  "WHERE ID_ORCAMENTO_ITEM = ? AND EXCLUIDO = 0"),
                   {idOrcamentoItem})
      .toDouble();
}

ItemComEstrutura VALORES_COM_ESTRUTURA(double soma, std::optional<double> desconto, std::optional<double> quantidade) {
  ItemComEstrutura r;
  r.soma = ord::arredondar(soma, 2);
  r.valorTtEstrutura = std::max(0.0, r.soma);
  r.base = r.soma;
  r.valores = CALCULA_VALOR_SUBTOTAL_ITEM({.base = r.base, .desconto = desconto, .quantidade = quantidade});
  return r;
}

ord::Valores VALORES_CABECALHO(const Cabecalho& c) {
  using MDL_FUNCOES_VENDAS::TEXTO_OU_NULO;
  ord::Valores v{{QStringLiteral("Tipo_Frete"), TEXTO_OU_NULO(c.tipoFrete)},
                 {QStringLiteral("OBS"), TEXTO_OU_NULO(c.obs)},
                 {QStringLiteral("Status"), TEXTO_OU_NULO(c.status)},
                 {QStringLiteral("Prazo"), MDL_FUNCOES_VENDAS::DATA_OU_NULO(c.prazo)},
                 {QStringLiteral("Desconto_Geral"), c.descontoGeral},
                 {QStringLiteral("Prazo_Entrega_Padrao"), c.prazoEntregaPadrao},
                 {QStringLiteral("PrazoDiasUteis_Padrao"), c.diasUteisPadrao ? 1 : 0},
                 {QStringLiteral("ID_ENTIDADE"), c.idEntidade},
                 {QStringLiteral("ID_ENTIDADE_END"), c.idEndereco},
                 {QStringLiteral("ID_ENTIDADE_CONTATO"), c.idContato},
                 {QStringLiteral("ID_FORMA_PGTO"), c.idFormaPgto},
                 {QStringLiteral("ID_ENTIDADE_TRANSP"), c.idTransportadora}};
  if (c.idOrcamento == 0) v.emplace_back(QStringLiteral("ID_EMPRESA"), c.idEmpresa);
  if (c.copia) {
    v.emplace_back(QStringLiteral("ID_ENTIDADE_REP"), c.copia->idRepresentante);
    v.emplace_back(QStringLiteral("USUARIO_CADASTRO"), c.copia->usuarioCadastro);
    v.emplace_back(QStringLiteral("EXCLUIDO"), c.copia->excluido ? 1 : 0);
    v.emplace_back(QStringLiteral("Valor_Total"), c.copia->valorTotal);
    v.emplace_back(QStringLiteral("Valor_Frete"), c.copia->valorFrete);
  }
  return v;
}

namespace {

// A copy is dated by the copy but keeps its source's creator.
const ord::Tabela& tabelaCopia() {
  static const ord::Tabela t = [] {
    ord::Tabela e = TABELA_ORCAMENTO();
    e.carimboCadastro = false;
    return e;
  }();
  return t;
}

}  // namespace

qint64 GRAVAR_CABECALHO(ord::Banco& b, const Cabecalho& c, const ord::Carimbo& carimbo) {
  std::optional<ord::Transacao> t;
  if (b.profundidadeTransacao() == 0) t.emplace(b);
  qint64 id = c.idOrcamento;
  ord::Valores v = VALORES_CABECALHO(c);
  if (c.copia) v.emplace_back(QStringLiteral("DATA_CADASTRO"), carimbo.data);
  id = ord::gravarLinha(b, c.copia ? tabelaCopia() : TABELA_ORCAMENTO(), id, std::move(v), carimbo);
  if (c.propagarPrazo) PROPAGAR_PRAZO_ENTREGA_TODOS_OS_ITENS(b, id, c.prazoEntregaPadrao, c.diasUteisPadrao);
  if (t) t->confirmar();
  return id;
}

ord::Valores VALORES_ITEM(const Item& i) {
  using MDL_FUNCOES_VENDAS::TEXTO_OU_NULO;
  const auto produto = [&i](const QString& texto) { return i.idItem > 0 ? QVariant(BUSCA_PELO_ID) : TEXTO_OU_NULO(texto); };
  const auto ouNulo = [](const std::optional<double>& n) { return n ? QVariant(*n) : QVariant(); };
  ord::Valores v{{QStringLiteral("Quantidade"), i.quantidade ? QVariant(ord::arredondar(*i.quantidade, 4)) : QVariant()},
          {QStringLiteral("Revisao"), TEXTO_OU_NULO(i.revisao)},
          {QStringLiteral("Altura"), ouNulo(i.altura)},
          {QStringLiteral("Largura"), ouNulo(i.largura)},
          {QStringLiteral("Profundidade"), ouNulo(i.profundidade)},
          {QStringLiteral("Diam_Interno"), ouNulo(i.diamInterno)},
          {QStringLiteral("Diam_Externo"), ouNulo(i.diamExterno)},
          {QStringLiteral("ALIQ_ICMS"), i.aliqIcms},
          {QStringLiteral("ALIQ_IPI"), i.aliqIpi},
          {QStringLiteral("Quant_Embalagens"), ouNulo(i.quantEmbalagens)},
          {QStringLiteral("Vida_Util"), ouNulo(i.vidaUtil)},
          {QStringLiteral("Peso_Acabado"), ouNulo(i.pesoAcabado)},
          {QStringLiteral("OBS"), TEXTO_OU_NULO(i.obs)},
          {QStringLiteral("Status"), TEXTO_OU_NULO(i.status)},
          {QStringLiteral("Valor_Unitario"), i.valorUnitario},
          {QStringLiteral("Valor_SubTotal"), ord::arredondar(i.valorSubTotal, 2)},
          {QStringLiteral("Prazo_Entrega"), i.prazoEntrega},
          {QStringLiteral("Valor_Frete"), ord::arredondar(i.frete, 2)},
          {QStringLiteral("Valor_Seguro"), ord::arredondar(i.seguro, 2)},
          {QStringLiteral("Valor_Outras"), ord::arredondar(i.outras, 2)},
          {QStringLiteral("Consumidor_Final"), TEXTO_OU_NULO(i.consumidorFinal)},
          {QStringLiteral("Destinada_Producao"), i.destinadaProducao ? 1 : 0},
          {QStringLiteral("Percentual_Rep"), i.percentualRep},
          {QStringLiteral("Valor_Unitario_Original"), ouNulo(i.valorUnitarioOriginal)},
          {QStringLiteral("Aliq_Desconto"), i.aliqDesconto},
          {QStringLiteral("PrazoDiasUteis"), i.prazoDiasUteis ? 1 : 0},
          {QStringLiteral("ID_ITEM"), i.idItem},
          {QStringLiteral("DESCRI_INT_ITEM"), produto(i.descricaoInterna)},
          {QStringLiteral("COD_INT_ITEM"), produto(i.codigoInterno)},
          {QStringLiteral("ID_Unidade"), i.idUnidade},
          {QStringLiteral("ID_NCM"), i.idNcm},
          {QStringLiteral("ID_ENTIDADE_VENDEDOR"), i.idVendedor},
          {QStringLiteral("ID_RASTREIO"), i.idRastreio}};
  if (i.copia) {
    v.emplace_back(QStringLiteral("Comissao_Percnt"), ouNulo(i.copia->comissao));
    v.emplace_back(QStringLiteral("VALOR_TT_ESTRUTURA"), ouNulo(i.copia->valorTtEstrutura));
    v.emplace_back(QStringLiteral("ESTRUTURA_PERSONALIZADA"), i.copia->estruturaPersonalizada ? 1 : 0);
  }
  return v;
}

qint64 GRAVAR_ITEM(ord::Banco& b, const Item& i, const ord::Carimbo& carimbo, Orcamento orcamento) {
  std::optional<ord::Transacao> t;
  if (b.profundidadeTransacao() == 0) t.emplace(b);
  // The quote is held as TRAVA_ORCAMENTO holds it, and read again.
  if (orcamento == Orcamento::Conferir) {
    exigirVivos(b, i.idOrcamento, i.idOrcamentoItem);
  } else {
    TRAVA_ORCAMENTO(b, i.idOrcamento);
  }
  qint64 id = i.idOrcamentoItem;
  id = ord::gravarLinha(b, TABELA_ORCAMENTO_ITENS(), id, VALORES_ITEM(i), carimbo, i.idOrcamento);
  CALCULA_SUBTOTAL_ORCAMENTO(b, i.idOrcamento);
  if (t) t->confirmar();
  return id;
}

void GRAVAR_ITEM_COM_ESTRUTURA(ord::Banco& b, Item i, const ord::Carimbo& carimbo) {
  exigirVivos(b, i.idOrcamento, i.idOrcamentoItem);
  const ItemComEstrutura e = VALORES_COM_ESTRUTURA(SOMA_ESTRUTURA(b, i.idOrcamentoItem), i.aliqDesconto, i.quantidade);
  i.valorUnitarioOriginal = ord::arredondar(e.base, 4);
  i.valorUnitario = e.valores.unitario;
  i.valorSubTotal = e.valores.subtotal();
  ord::Valores v = VALORES_ITEM(i);
  v.emplace_back(QStringLiteral("VALOR_TT_ESTRUTURA"), e.valorTtEstrutura);
  ord::atualizarLinha(b, TABELA_ORCAMENTO_ITENS(), i.idOrcamentoItem, std::move(v), carimbo);
  CALCULA_SUBTOTAL_ORCAMENTO(b, i.idOrcamento);
}

}  // namespace MDL_ORCAMENTO
