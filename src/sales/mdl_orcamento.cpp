/*
 * Derives an item's unit value and total from base price, discount and quantity, and turns header
 * and item structs into column values for the ord row writers. An item save holds the quote,
 * checks that it is live, writes the row, then sums the live items back into the quote row. The
 * sum reads what is stored, so it has to follow the write, in the same transaction as the lock.
 * The save from a structure takes the same path, but first replaces the item's prices with those
 * derived from its structure rows.
 */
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
  // With an item key the quote is found through the item table's own description (its documentos
  // entry), so idOrcamento is not read on this branch. Both branches throw on a deleted row, so
  // callers run this before their first write.
  if (idOrcamentoItem > 0) ord::exigirLinhaViva(b, TABELA_ORCAMENTO_ITENS(), idOrcamentoItem);
  else ord::exigirVivo(b, ord::vivoDe(TABELA_ORCAMENTO()), idOrcamento);
}

}  // namespace

// The sign is tested before rounding: a total of -3.20 gives 0, while 0.004 passes the test and
// then rounds to 0.00.
double ValoresItem::subtotal() const { return total > 0 ? ord::arredondar(total, 2) : 0.0; }

QString ValoresItem::textoUnitario() const { return ord::textoSimples(unitario); }

QString ValoresItem::textoTotal() const { return ord::formatarMoeda(subtotal()); }

ValoresItem CALCULA_VALOR_SUBTOTAL_ITEM(const EntradaValoresItem& e) {
  const double base = e.base.value_or(0);
  const double desconto = e.desconto.value_or(0);
  ValoresItem v;
  // Base 10, discount 15 and quantity 3 give a unit value of 10 - 10 x 15 / 100 = 8.50 and a total
  // of 25.50. There is no upper limit here: a discount of 120 makes the unit value -2 and the
  // total -6, which subtotal() turns into 0.
  v.unitario = desconto > 0 ? base - base * desconto / 100.0 : base;
  v.total = v.unitario * e.quantidade.value_or(0);
  return v;
}

QString TEXTO_VALOR_ESTRUTURA(double valor) {
  return valor > 0 ? ord::formatarMoeda(valor) : QStringLiteral("0,00");
}

void TRAVA_ORCAMENTO(ord::Banco& b, qint64 idOrcamento) {
  // The query's result is dropped because the row lock is what it is run for. The lock lasts as
  // long as the surrounding transaction, so a caller without one would lose it as soon as the
  // statement ends.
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
  // A SUM without GROUP BY gives one row even for a quote with no live items, so that case also
  // reaches the UPDATE and the quote's old totals do not stay behind.
  if (l) {
    // The items are stored in cents: their sum is rounded only against binary noise.
    t.total = std::max(0.0, ord::arredondar(l->numero(QStringLiteral("TOTAL")), 2));
    t.frete = std::max(0.0, ord::arredondar(l->numero(QStringLiteral("FRETE")), 2));
  }
  // The writer's check on the sums: a total no amount holds refuses the item's save.
  ord::verificarDominios(QStringLiteral("ORCAMENTO"),
                         {{QStringLiteral("Valor_Total"), t.total}, {QStringLiteral("Valor_Frete"), t.frete}});
  // A plain UPDATE of two columns: retotalling a quote leaves its last-change stamps as they were.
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
  // No row (invalid) and a row without a quote (null) are refused like a row of another quote,
  // before anything is locked or written.
  if (idOrcamento == 0 || !dono.isValid() || dono.isNull() || dono.toLongLong() != idOrcamento) {
    throw ItemDeOutroOrcamento(QStringLiteral("O item %1 não é um item do orçamento %2.")
                                   .arg(idOrcamentoItem)
                                   .arg(idOrcamento));
  }
  // The lock comes before the delete, so another save of this quote cannot total it between the
  // delete and the new sum. The sum comes last because it leaves out rows marked EXCLUIDO.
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

// A sum of 200 with discount 10 and quantity 3 gives base 200, unit value 180 and total 540. A sum
// of -12.50 stays in soma and base, while valorTtEstrutura becomes 0. Without a quantity the total
// is 0, which suits a caller that needs the sum alone.
ItemComEstrutura VALORES_COM_ESTRUTURA(double soma, std::optional<double> desconto, std::optional<double> quantidade) {
  ItemComEstrutura r;
  r.soma = ord::arredondar(soma, 2);
  r.valorTtEstrutura = std::max(0.0, r.soma);
  r.base = r.soma;
  r.valores = CALCULA_VALOR_SUBTOTAL_ITEM({.base = r.base, .desconto = desconto, .quantidade = quantidade});
  return r;
}

const ord::ColunasLinha<Cabecalho>& COLUNAS_CABECALHO() {
  // The third entry of a row, where there is one, converts the field on its way to the column. The
  // quote's key is left out because the row writer receives it separately.
  static const ord::ColunasLinha<Cabecalho> c{
      {&Cabecalho::tipoFrete, QStringLiteral("Tipo_Frete"), ord::textoOuNulo},
      {&Cabecalho::obs, QStringLiteral("OBS"), ord::textoOuNulo},
      {&Cabecalho::status, QStringLiteral("Status"), ord::textoOuNulo},
      {&Cabecalho::prazo, QStringLiteral("Prazo")},
      {&Cabecalho::descontoGeral, QStringLiteral("Desconto_Geral")},
      {&Cabecalho::prazoEntregaPadrao, QStringLiteral("Prazo_Entrega_Padrao")},
      {&Cabecalho::diasUteisPadrao, QStringLiteral("PrazoDiasUteis_Padrao")},
      {&Cabecalho::idEntidade, QStringLiteral("ID_ENTIDADE")},
      {&Cabecalho::idEndereco, QStringLiteral("ID_ENTIDADE_END")},
      {&Cabecalho::idContato, QStringLiteral("ID_ENTIDADE_CONTATO")},
      {&Cabecalho::idFormaPgto, QStringLiteral("ID_FORMA_PGTO")},
      {&Cabecalho::idTransportadora, QStringLiteral("ID_ENTIDADE_TRANSP")}};
  return c;
}

ord::Valores VALORES_CABECALHO(const Cabecalho& c) {
  ord::Valores v = COLUNAS_CABECALHO().valores(c);
  // An update must not name the company column, or saving an existing quote would overwrite the
  // company it was created under.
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

// Compares with the row as stored, so it has to run before GRAVAR_CABECALHO; afterwards both sides
// would be equal and no change would be seen.
MudancasCabecalho MUDANCAS_DO_CABECALHO(ord::Banco& b, qint64 idOrcamento, const Cabecalho& c) {
  MudancasCabecalho m;
  const auto l = b.primeira(QStringLiteral("SELECT Desconto_Geral, Prazo_Entrega_Padrao, PrazoDiasUteis_Padrao "
                                           "FROM ORCAMENTO WHERE ID_ORCAMENTO = ?"),
                            {idOrcamento});
  if (!l) return m;
  // The two doubles are compared exactly, so the smallest difference in the discount counts as a
  // change.
  m.desconto = c.descontoGeral != l->numero(QStringLiteral("Desconto_Geral"));
  m.prazoPadrao = c.prazoEntregaPadrao != l->inteiro(QStringLiteral("Prazo_Entrega_Padrao")) ||
                  qint64{c.diasUteisPadrao} != l->inteiro(QStringLiteral("PrazoDiasUteis_Padrao"));
  return m;
}

namespace {

// A copy is dated by the copy but keeps its source's creator.
const ord::Tabela& tabelaCopia() {
  static const ord::Tabela t = [] {
    ord::Tabela e = TABELA_ORCAMENTO();
    // With this stamp off, GRAVAR_CABECALHO adds DATA_CADASTRO itself and VALORES_CABECALHO
    // supplies the source's USUARIO_CADASTRO.
    e.carimboCadastro = false;
    return e;
  }();
  return t;
}

}  // namespace

qint64 GRAVAR_CABECALHO(ord::Banco& b, const Cabecalho& c, const ord::Carimbo& carimbo) {
  std::optional<ord::Transacao> t;
  // A transaction is opened just when the caller has none; t then stays empty inside a caller's
  // transaction, and confirming is left to that caller.
  if (b.profundidadeTransacao() == 0) t.emplace(b);
  qint64 id = c.idOrcamento;
  ord::Valores v = VALORES_CABECALHO(c);
  if (c.copia) v.emplace_back(QStringLiteral("DATA_CADASTRO"), carimbo.data);
  id = ord::gravarLinha(b, c.copia ? tabelaCopia() : TABELA_ORCAMENTO(), id, std::move(v), carimbo);
  // Runs after the row is written because a new quote has no key before that.
  if (c.propagarPrazo) PROPAGAR_PRAZO_ENTREGA_TODOS_OS_ITENS(b, id, c.prazoEntregaPadrao, c.diasUteisPadrao);
  if (t) t->confirmar();
  return id;
}

namespace {

// The quantity to 4 decimals; none, NULL.
QVariant quantidadeOuNula(const std::optional<double>& q) {
  // 1.23456 is stored as 1.2346. NULL is kept apart from 0, so an item without a quantity can
  // still be recognised as such.
  return q ? QVariant(ord::arredondar(*q, 4)) : QVariant();
}

}  // namespace

const ord::ColunasLinha<Item>& COLUNAS_ITEM() {
  // Valor_Unitario goes out without rounding while the money amounts are cut to cents, so the unit
  // value times the quantity may differ from the stored subtotal by a fraction of a cent.
  static const ord::ColunasLinha<Item> c{
      {&Item::quantidade, QStringLiteral("Quantidade"), quantidadeOuNula},
      {&Item::revisao, QStringLiteral("Revisao"), ord::textoOuNulo},
      {&Item::altura, QStringLiteral("Altura")},
      {&Item::largura, QStringLiteral("Largura")},
      {&Item::profundidade, QStringLiteral("Profundidade")},
      {&Item::diamInterno, QStringLiteral("Diam_Interno")},
      {&Item::diamExterno, QStringLiteral("Diam_Externo")},
      {&Item::aliqIcms, QStringLiteral("ALIQ_ICMS")},
      {&Item::aliqIpi, QStringLiteral("ALIQ_IPI")},
      {&Item::quantEmbalagens, QStringLiteral("Quant_Embalagens")},
      {&Item::vidaUtil, QStringLiteral("Vida_Util")},
      {&Item::pesoAcabado, QStringLiteral("Peso_Acabado")},
      {&Item::obs, QStringLiteral("OBS"), ord::textoOuNulo},
      {&Item::status, QStringLiteral("Status"), ord::textoOuNulo},
      {&Item::valorUnitario, QStringLiteral("Valor_Unitario")},
      {&Item::valorSubTotal, QStringLiteral("Valor_SubTotal"), ord::aoCentavo},
      {&Item::prazoEntrega, QStringLiteral("Prazo_Entrega")},
      {&Item::frete, QStringLiteral("Valor_Frete"), ord::aoCentavo},
      {&Item::seguro, QStringLiteral("Valor_Seguro"), ord::aoCentavo},
      {&Item::outras, QStringLiteral("Valor_Outras"), ord::aoCentavo},
      {&Item::consumidorFinal, QStringLiteral("Consumidor_Final"), ord::textoOuNulo},
      {&Item::destinadaProducao, QStringLiteral("Destinada_Producao")},
      {&Item::percentualRep, QStringLiteral("Percentual_Rep")},
      {&Item::valorUnitarioOriginal, QStringLiteral("Valor_Unitario_Original")},
      {&Item::aliqDesconto, QStringLiteral("Aliq_Desconto")},
      {&Item::prazoDiasUteis, QStringLiteral("PrazoDiasUteis")},
      {&Item::idItem, QStringLiteral("ID_ITEM")},
      {&Item::idUnidade, QStringLiteral("ID_Unidade")},
      {&Item::idNcm, QStringLiteral("ID_NCM")},
      {&Item::idVendedor, QStringLiteral("ID_ENTIDADE_VENDEDOR")},
      {&Item::idRastreio, QStringLiteral("ID_RASTREIO")}};
  return c;
}

ord::Valores VALORES_ITEM(const Item& i) {
  using MDL_FUNCOES_VENDAS::TEXTO_OU_NULO;
  const auto ouNulo = [](const std::optional<double>& n) { return n ? QVariant(*n) : QVariant(); };
  ord::Valores v = COLUNAS_ITEM().valores(i);
  // The product's texts follow its key: a registered product's are looked up by it.
  const auto produto = [&i](const QString& texto) {
    return i.idItem > 0 ? QVariant(BUSCA_PELO_ID) : TEXTO_OU_NULO(texto);
  };
  v.emplace_back(QStringLiteral("DESCRI_INT_ITEM"), produto(i.descricaoInterna));
  v.emplace_back(QStringLiteral("COD_INT_ITEM"), produto(i.codigoInterno));
  // An ordinary save leaves these three columns out of the list, and so leaves the stored values
  // in place.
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
    // The caller's own quote is locked but its deleted mark is not tested.
    TRAVA_ORCAMENTO(b, i.idOrcamento);
  }
  qint64 id = i.idOrcamentoItem;
  id = ord::gravarLinha(b, TABELA_ORCAMENTO_ITENS(), id, VALORES_ITEM(i), carimbo, i.idOrcamento);
  CALCULA_SUBTOTAL_ORCAMENTO(b, i.idOrcamento);
  if (t) t->confirmar();
  return id;
}

// Takes the item by value because its prices are replaced here. The item must be a saved one and
// carry no copia: VALORES_ITEM would then add VALOR_TT_ESTRUTURA as well, and the column would be
// listed twice.
void GRAVAR_ITEM_COM_ESTRUTURA(ord::Banco& b, Item i, const ord::Carimbo& carimbo) {
  exigirVivos(b, i.idOrcamento, i.idOrcamentoItem);
  const ItemComEstrutura e = VALORES_COM_ESTRUTURA(SOMA_ESTRUTURA(b, i.idOrcamentoItem), i.aliqDesconto, i.quantidade);
  // The price before the discount becomes the structure's sum, so a price typed earlier is lost.
  i.valorUnitarioOriginal = ord::arredondar(e.base, 4);
  i.valorUnitario = e.valores.unitario;
  i.valorSubTotal = e.valores.subtotal();
  ord::Valores v = VALORES_ITEM(i);
  v.emplace_back(QStringLiteral("VALOR_TT_ESTRUTURA"), e.valorTtEstrutura);
  ord::atualizarLinha(b, TABELA_ORCAMENTO_ITENS(), i.idOrcamentoItem, std::move(v), carimbo);
  CALCULA_SUBTOTAL_ORCAMENTO(b, i.idOrcamento);
}

}  // namespace MDL_ORCAMENTO
