/*
 * Describes the quote tables to the row writers (keys, parents, deleted marks, number ranges,
 * references) and runs the operations that reach beyond one item. These are the conversion to a
 * sales order, the price-list import, the valued structure, discount, status and term changes
 * across a quote, and its duplication. The larger ones share a pattern: open or join a
 * transaction, lock the row, read again, write, total last, confirm. An exception before the
 * confirmation leaves nothing half done. Items and headers are written through GRAVAR_ITEM and
 * GRAVAR_CABECALHO, so imports and copies obey the same rules as a screen save.
 */
#include "sales/mdl_orcamento_operacoes.h"

#include <algorithm>
#include <optional>
#include <tuple>

#include "foundation/mdl_funcoes.h"
#include "platform/banco.h"
#include "platform/dominio_numero.h"
#include "platform/estatisticas.h"
#include "platform/formato.h"
#include "platform/recusa.h"
#include "platform/referencia.h"
#include "sales/mdl_funcoes_vendas.h"
#include "sales/mdl_orcamento.h"
#include "sales/mdl_pedido_venda.h"

namespace MDL_ORCAMENTO {

namespace {

// Holds the quote's row until the caller's transaction ends (PostgreSQL;
// SQLite's writing transaction holds the whole file): two workstations acting
// on one quote go one after the other, the second seeing what the first wrote.
void travarOrcamento(ord::Banco& b, qint64 idOrcamento) {
  if (b.motor() != ord::Motor::PostgreSQL) return;
  // Run for its lock alone; the row it returns is not used. A caller that needs to know whether
  // the quote exists has to read it afterwards, as ATUALIZAR_VALORES_COM_BASE_DESCONTO does.
  b.consultar(QStringLiteral("SELECT ID_ORCAMENTO FROM ORCAMENTO WHERE ID_ORCAMENTO = ? FOR UPDATE"), {idOrcamento});
}

// The same lock on an item's row, which makes changes to one item's structure go one after the
// other. CARREGAR_ESTRUTURA_DO_ITEM takes it and CALCULA_SUBTOTAL_ESTRUTURA takes it again; a
// transaction does not wait for a lock it already holds.
void travarItem(ord::Banco& b, qint64 idOrcamentoItem) {
  if (b.motor() != ord::Motor::PostgreSQL) return;
  b.consultar(QStringLiteral("SELECT ID_ORCAMENTO_ITEM FROM ORCAMENTO_ITENS WHERE ID_ORCAMENTO_ITEM = ? FOR UPDATE"),
              {idOrcamentoItem});
}

// The quote's stored totals from its live items, each never below 0, as the
// quote screen keeps them: Valor_Total the sum of the subtotals, Valor_Frete
// the sum of the freights. No stamps.
std::pair<double, double> recalcularTotaisOrcamento(ord::Banco& b, qint64 idOrcamento) {
  // An aggregate without GROUP BY gives exactly one row, which is why soma is used without a test.
  // COALESCE makes the sums 0 for a quote with no live items.
  const auto soma = b.primeira(
      QStringLiteral("SELECT COALESCE(SUM(Valor_SubTotal), 0) AS TOTAL, COALESCE(SUM(Valor_Frete), 0) AS FRETE "
                     "FROM ORCAMENTO_ITENS WHERE ID_ORCAMENTO = ? AND EXCLUIDO = 0"),
      {idOrcamento});
  const double total = std::max(0.0, ord::arredondar(soma->numero(QStringLiteral("TOTAL")), 2));
  const double frete = std::max(0.0, ord::arredondar(soma->numero(QStringLiteral("FRETE")), 2));
  // The range check stands before the UPDATE, so a sum the column may not hold stops the operation
  // with the old totals still stored.
  ord::verificarDominios(QStringLiteral("ORCAMENTO"),
                         {{QStringLiteral("Valor_Total"), total}, {QStringLiteral("Valor_Frete"), frete}});
  b.executar(QStringLiteral("UPDATE ORCAMENTO SET Valor_Total = ?, Valor_Frete = ? WHERE ID_ORCAMENTO = ?"),
             {total, frete, idOrcamento});
  return {total, frete};
}

qint64 marcarStatusItens(ord::Banco& b, qint64 idOrcamento, const QString& status) {
  // A quote not yet saved has no items, so it answers 0 and opens no transaction.
  if (idOrcamento == 0) return 0;
  ord::Transacao t(b);
  // The quote locked and read again: a deleted one is refused, nothing marked.
  ord::exigirVivo(b, ord::vivoDe(TABELA_ORCAMENTO()), idOrcamento);
  // Takes the live items whatever their status was, and answers how many rows the UPDATE matched,
  // including those that already had this status.
  const int n = b.executar(
      QStringLiteral("UPDATE ORCAMENTO_ITENS SET Status = ? WHERE ID_ORCAMENTO = ? AND EXCLUIDO = 0"),
      {status, idOrcamento});
  t.confirmar();
  return n;
}

// A column's number, nothing when NULL.
std::optional<double> numeroOuNada(const ord::Linha& l, const char* coluna) {
  const QString c = QLatin1String(coluna);
  if (l.nulo(c)) return std::nullopt;
  return l.numero(c);
}

// The product's measures a quote item keeps, nothing where the row has
// none; the packages column is named by the caller.
void lerMedidas(Item& i, const ord::Linha& l, const char* embalagens) {
  // The packages column needs a name from the caller because ITEM calls it Quant_em_Embalagem and
  // ORCAMENTO_ITENS calls it Quant_Embalagens. The caller's query has to select the other seven
  // columns under the names used here.
  i.altura = numeroOuNada(l, "Altura");
  i.largura = numeroOuNada(l, "Largura");
  i.profundidade = numeroOuNada(l, "Profundidade");
  i.diamInterno = numeroOuNada(l, "Diam_Interno");
  i.diamExterno = numeroOuNada(l, "Diam_Externo");
  i.quantEmbalagens = numeroOuNada(l, embalagens);
  i.vidaUtil = numeroOuNada(l, "Vida_Util");
  i.pesoAcabado = numeroOuNada(l, "Peso_Acabado");
}

// Whether the query (its WHERE ending at the key parameter) finds a row.
bool existe(ord::Banco& b, const QString& sql, qint64 id) { return b.primeira(sql + b.limite(1), {id}).has_value(); }

// The rows a bill of materials brings write no last-change stamps.
const ord::Tabela& tabelaEstruturaImportada() {
  static const ord::Tabela t = [] {
    // Works on a copy of the description, so rows typed by the user, which go through the shared
    // one, keep their last-change stamps.
    ord::Tabela e = TABELA_ORCAMENTO_ITENS_ESTRUTURA();
    e.carimboUltAlt = false;
    return e;
  }();
  return t;
}

}  // namespace

// A deleted quote takes no write and no item; a deleted item is not written again.
const ord::Tabela& TABELA_ORCAMENTO() {
  // A local static is built on the first call. That lets kAlvoOrcamento further down call this
  // function while the program is still starting, without depending on the order of other
  // constants.
  static const ord::Tabela t{.nome = QStringLiteral("ORCAMENTO"),
                             .chave = QStringLiteral("ID_ORCAMENTO"),
                             .estados = {{QStringLiteral("EXCLUIDO"), MSG_ORCAMENTO_EXCLUIDO}}};
  return t;
}

namespace {

// The quote's totals: the sums of its live items' subtotals and freights, in
// cents; its general discount a rate, its default term whole days.
const ord::DominiosDaTabela kDominiosOrcamento(
    QStringLiteral("ORCAMENTO"),
    {ord::dominioValor(QStringLiteral("Valor_Total"), QStringLiteral("Valor Total")),
     ord::dominioValor(QStringLiteral("Valor_Frete"), QStringLiteral("Valor Frete")),
     ord::dominioAliquota(QStringLiteral("Desconto_Geral"), QStringLiteral("Desconto %")),
     ord::dominioInteiro(QStringLiteral("Prazo_Entrega_Padrao"), QStringLiteral("Pzo.Entrega (dias)"), 4)},
    [] {
      // Built in a lambda because the list from marcas needs one more column, N_Pedido_Venda,
      // which has no range of its own and instead carries the reason why.
      std::vector<ord::ColunaLivre> l = ord::marcas({"PrazoDiasUteis_Padrao", "EXCLUIDO"});
      l.push_back({QStringLiteral("N_Pedido_Venda"),
                   QStringLiteral("o número do pedido que a conversão gerou, gravado por ela; só a lista o mostra")});
      return l;
    }());
// Pairs a key column with the table it points to. ID_ENTIDADE, ID_ENTIDADE_REP and
// ID_ENTIDADE_TRANSP are three separate roles that share the ENTIDADE table.
const ord::ReferenciasDaTabela kReferenciasOrcamento(
    QStringLiteral("ORCAMENTO"),
    {{QStringLiteral("ID_ENTIDADE"), QStringLiteral("ENTIDADE")},
     {QStringLiteral("ID_ENTIDADE_END"), QStringLiteral("ENTIDADE_ENDERECO")},
     {QStringLiteral("ID_ENTIDADE_CONTATO"), QStringLiteral("ENTIDADE_CONTATO")},
     {QStringLiteral("ID_ENTIDADE_REP"), QStringLiteral("ENTIDADE")},
     {QStringLiteral("ID_FORMA_PGTO"), QStringLiteral("FORMA_PGTO")},
     {QStringLiteral("ID_ENTIDADE_TRANSP"), QStringLiteral("ENTIDADE")},
     {QStringLiteral("ID_EMPRESA"), QStringLiteral("EMPRESAS")}});

// A quote item's numbers: none below zero, the quantity and the product's
// measures at the stock's decimals, its rates and commission in percent.
const ord::DominiosDaTabela kDominiosOrcamentoItens(
    QStringLiteral("ORCAMENTO_ITENS"),
    {ord::dominioQuantidade(QStringLiteral("Quantidade"), QStringLiteral("Quantidade"), ord::Sinal::NaoNegativo),
     ord::dominioPreco(QStringLiteral("Valor_Unitario"), QStringLiteral("Valor Unitário")),
     ord::dominioPreco(QStringLiteral("Valor_Unitario_Original"), QStringLiteral("Valor Unit.Orig.")),
     ord::dominioValor(QStringLiteral("Valor_SubTotal"), QStringLiteral("Valor Total do Item")),
     ord::dominioValor(QStringLiteral("Valor_Frete"), QStringLiteral("Valor Frete")),
     ord::dominioValor(QStringLiteral("Valor_Seguro"), QStringLiteral("Valor Seguro")),
     ord::dominioValor(QStringLiteral("Valor_Outras"), QStringLiteral("Despesas Div.")),
     ord::dominioValor(QStringLiteral("VALOR_TT_ESTRUTURA"), QStringLiteral("SubTotal Estrutura")),
     ord::dominioQuantidade(QStringLiteral("Altura"), QStringLiteral("Alt.mm"), ord::Sinal::NaoNegativo),
     ord::dominioQuantidade(QStringLiteral("Largura"), QStringLiteral("Larg.mm"), ord::Sinal::NaoNegativo),
     ord::dominioQuantidade(QStringLiteral("Profundidade"), QStringLiteral("Prof.mm"), ord::Sinal::NaoNegativo),
     ord::dominioQuantidade(QStringLiteral("Diam_Interno"), QStringLiteral("Ø Int."), ord::Sinal::NaoNegativo),
     ord::dominioQuantidade(QStringLiteral("Diam_Externo"), QStringLiteral("Ø Ext."), ord::Sinal::NaoNegativo),
     ord::dominioQuantidade(QStringLiteral("Quant_Embalagens"), QStringLiteral("Qtde.Emb."), ord::Sinal::NaoNegativo),
     ord::dominioQuantidade(QStringLiteral("Vida_Util"), QStringLiteral("Vida Útil Meses"), ord::Sinal::NaoNegativo),
     ord::dominioQuantidade(QStringLiteral("Peso_Acabado"), QStringLiteral("Peso (KG)"), ord::Sinal::NaoNegativo),
     ord::dominioAliquota(QStringLiteral("ALIQ_ICMS"), QStringLiteral("% ICMS")),
     ord::dominioAliquota(QStringLiteral("ALIQ_IPI"), QStringLiteral("% IPI")),
     ord::dominioAliquota(QStringLiteral("Percentual_Rep"), QStringLiteral("% Comissão")),
     ord::dominioAliquota(QStringLiteral("Comissao_Percnt"), QStringLiteral("% Comissão")),
     ord::dominioAliquota(QStringLiteral("Aliq_Desconto"), QStringLiteral("% Desconto")),
     ord::dominioInteiro(QStringLiteral("Prazo_Entrega"), QStringLiteral("Pzo.Entrega (dias)"), 4)},
    ord::marcas({"PrazoDiasUteis", "Destinada_Producao", "ESTRUTURA_PERSONALIZADA", "Pedido_Gerado", "EXCLUIDO"}));
// A new item never goes under a quote deleted at another workstation, nor
// names a product, unit, NCM, seller or tracking gone there.
const ord::ReferenciasDaTabela kReferenciasOrcamentoItens(
    QStringLiteral("ORCAMENTO_ITENS"),
    {{QStringLiteral("ID_ORCAMENTO"), QStringLiteral("ORCAMENTO")},
     {QStringLiteral("ID_Unidade"), QStringLiteral("UNIDADES")},
     {QStringLiteral("ID_NCM"), QStringLiteral("NCM")},
     {QStringLiteral("ID_ITEM"), QStringLiteral("ITEM")},
     {QStringLiteral("ID_ENTIDADE_VENDEDOR"), QStringLiteral("ENTIDADE")},
     {QStringLiteral("ID_RASTREIO"), QStringLiteral("RASTREIO")}});

// A structure line: its component's quantity at the stock's decimals, its
// price and the subtotal of both.
const ord::DominiosDaTabela kDominiosOrcamentoItensEstrutura(
    QStringLiteral("ORCAMENTO_ITENS_ESTRUTURA"),
    {ord::dominioQuantidade(QStringLiteral("Quantidade"), QStringLiteral("Quantidade"), ord::Sinal::NaoNegativo),
     ord::dominioPreco(QStringLiteral("Valor_Unitario"), QStringLiteral("Valor Unit.Orig.")),
     ord::dominioValor(QStringLiteral("Valor_SubTotal"), QStringLiteral("ValorTotal"))},
    ord::marcas({"EXCLUIDO"}));
// A structure line points to its item and also straight to the quote, so both keys are listed,
// beside the component's ID_ITEM.
const ord::ReferenciasDaTabela kReferenciasOrcamentoItensEstrutura(
    QStringLiteral("ORCAMENTO_ITENS_ESTRUTURA"),
    {{QStringLiteral("ID_ORCAMENTO_ITEM"), QStringLiteral("ORCAMENTO_ITENS")},
     {QStringLiteral("ID_ORCAMENTO"), QStringLiteral("ORCAMENTO")},
     {QStringLiteral("ID_ITEM"), QStringLiteral("ITEM")}});

// The follow-up has no column with a number range, hence the empty list; the deleted mark is the
// one column named.
const ord::DominiosDaTabela kDominiosOrcamentoFollowup(QStringLiteral("ORCAMENTO_FOLLOWUP"), {},
                                                       ord::marcas({"EXCLUIDO"}));
const ord::ReferenciasDaTabela kReferenciasOrcamentoFollowup(
    QStringLiteral("ORCAMENTO_FOLLOWUP"),
    {{QStringLiteral("ID_ORCAMENTO"), QStringLiteral("ORCAMENTO")},
     {QStringLiteral("ID_ENTIDADE"), QStringLiteral("ENTIDADE")},
     {QStringLiteral("ID_ENTIDADE_CONTATO"), QStringLiteral("ENTIDADE_CONTATO")},
     {QStringLiteral("ID_ENTIDADE_RESP_IMEDIATO"), QStringLiteral("ENTIDADE")},
     {QStringLiteral("ID_EMPRESA"), QStringLiteral("EMPRESAS")}});

}  // namespace

// pai names the column that receives the parent key handed to the row writer, which is how
// GRAVAR_ITEM puts a new item under its quote. documentos adds that this quote has to be live, so
// checking an item also checks the quote above it.
const ord::Tabela& TABELA_ORCAMENTO_ITENS() {
  static const ord::Tabela t{.nome = QStringLiteral("ORCAMENTO_ITENS"),
                             .chave = QStringLiteral("ID_ORCAMENTO_ITEM"),
                             .pai = QStringLiteral("ID_ORCAMENTO"),
                             .estados = {{QStringLiteral("EXCLUIDO"), MSG_ITEM_EXCLUIDO}},
                             .documentos = {{QStringLiteral("ID_ORCAMENTO"), ord::vivoDe(TABELA_ORCAMENTO())}}};
  return t;
}

// Two documents have to be live for a structure line, the quote and then the item. Deleting either
// one therefore closes the structure to the row writers, although the lines themselves carry no
// mark.
const ord::Tabela& TABELA_ORCAMENTO_ITENS_ESTRUTURA() {
  static const ord::Tabela t{.nome = QStringLiteral("ORCAMENTO_ITENS_ESTRUTURA"),
                             .chave = QStringLiteral("ID_ORCAMENTO_ITEM_ESTRUTURA"),
                             .pai = QStringLiteral("ID_ORCAMENTO_ITEM"),
                             .estados = {{QStringLiteral("EXCLUIDO"), ord::MSG_REGISTRO_EXCLUIDO}},
                             .documentos = {{QStringLiteral("ID_ORCAMENTO"), ord::vivoDe(TABELA_ORCAMENTO())},
                                            {QStringLiteral("ID_ORCAMENTO_ITEM"), ord::vivoDe(TABELA_ORCAMENTO_ITENS())}}};
  return t;
}

namespace {

// A quote and its item are gone once deleted: their lines, structure lines
// and follow-ups are written under them (locked as their line writers lock them).
const ord::AlvoDeReferencia kAlvoOrcamento(ord::vivoDe(TABELA_ORCAMENTO()), {}, true);
const ord::AlvoDeReferencia kAlvoOrcamentoItens(ord::vivoDe(TABELA_ORCAMENTO_ITENS()), {}, true);

}  // namespace

// Unlike the other quote tables, this one has no last-change stamps and no deletion through the
// row writers.
const ord::Tabela& TABELA_ORCAMENTO_FOLLOWUP() {
  static const ord::Tabela t{.nome = QStringLiteral("ORCAMENTO_FOLLOWUP"),
                             .chave = QStringLiteral("ID_ORCAMENTO_FOLLOWUP"),
                             .carimboUltAlt = false,
                             .exclusao = ord::Exclusao::Nenhuma};
  return t;
}

// ------------------------------------------------- conversion to an order

bool VERIFICAR_ITENS_APROVADOS_ORCAMENTO_COM_IDITEM(ord::Banco& b, qint64 idOrcamento) {
  // One matching row is enough. The conditions are those MIGRAR_ORCAMENTO_PARA_PEDIDO_VENDA needs:
  // approved, registered, live and not yet converted. This runs without a lock, so the conversion
  // tests again instead of relying on an earlier answer from here.
  return existe(b,
                QStringLiteral("SELECT ID_ORCAMENTO_ITEM FROM ORCAMENTO_ITENS WHERE UPPER(Status) = 'APROVADO' "
                               "AND ID_ITEM > 0 AND EXCLUIDO = 0 AND Pedido_Gerado = 0 AND ID_ORCAMENTO = ?"),
                idOrcamento);
}

qint64 GERAR_PROXIMO_NUM_ITEM(ord::Banco& b, qint64 idPedidoVenda) {
  // The numbering belongs to the order, so the call is passed on unchanged.
  return MDL_PEDIDO_VENDA::GERAR_PROXIMO_NUM_ITEM(b, idPedidoVenda);
}

// Turns the approved items of a quote into a sales order. The checks come first and return with a
// situation and no write; after them the order header, its lines, the order's totals and the
// quote's own mark are written in that sequence. Items without a registered product stay in the
// quote and are reported by name.
ResultadoConversao MIGRAR_ORCAMENTO_PARA_PEDIDO_VENDA(ord::Banco& b, qint64 idOrcamento, const QString& dataBasePrazo,
                                                     qint64 idEmpresa, const ord::Carimbo& c) {
  using Situacao = ResultadoConversao::Situacao;
  ResultadoConversao r;
  // Returns the result as constructed, the same answer as for a quote with no approved registered
  // item.
  if (idOrcamento == 0) return r;
  // The date is read before any transaction is opened, so a mistyped one costs no lock.
  const QDate base = ord::lerDataBr(dataBasePrazo.trimmed());
  if (!base.isValid()) {
    r.situacao = Situacao::DataBaseInvalida;
    return r;
  }

  // Inside the caller's transaction (the quote screen's, whose only write
  // this is) the conversion goes with it, and a failure rolls the whole
  // action back: no save point of its own, under which every page the order
  // and its lines change is first copied to a journal. Alone, a transaction
  // of its own.
  std::optional<ord::Transacao> t;
  if (b.profundidadeTransacao() == 0) t.emplace(b);
  // The quote locked and read again: one deleted at another workstation
  // since this one's list was loaded makes no order and is not stamped.
  ord::exigirLinhaViva(b, TABELA_ORCAMENTO(), idOrcamento);
  const auto orcamento = b.primeira(
      QStringLiteral("SELECT ID_ENTIDADE, ID_FORMA_PGTO, Tipo_Frete, ID_ENTIDADE_TRANSP FROM ORCAMENTO "
                     "WHERE ID_ORCAMENTO = ?"),
      {idOrcamento});
  // Read again under the lock: an item another workstation converted
  // meanwhile is not carried into a second order.
  const auto itens = b.consultar(
      QStringLiteral("SELECT O.ID_ORCAMENTO_ITEM, O.ID_ITEM, O.DESCRI_INT_ITEM, O.ID_Unidade, O.ID_NCM, "
                     "O.Quantidade, O.Valor_Unitario, O.Valor_SubTotal, O.Valor_Frete, O.Valor_Seguro, "
                     "O.Valor_Outras, O.Destinada_Producao, O.ALIQ_ICMS, O.ALIQ_IPI, O.ID_ENTIDADE_VENDEDOR, "
                     "O.Percentual_Rep, O.ID_RASTREIO, O.Prazo_Entrega, O.PrazoDiasUteis, I.DESCRI_EXT_ITEM "
                     "FROM ORCAMENTO_ITENS O LEFT JOIN ITEM I ON I.ID_ITEM = O.ID_ITEM "
                     "WHERE O.ID_ORCAMENTO = ? AND UPPER(O.Status) = ? AND O.EXCLUIDO = 0 AND O.Pedido_Gerado = 0 "
                     "ORDER BY O.ID_ORCAMENTO_ITEM"),
      {idOrcamento, STATUS_APROVADO.toUpper()});
  // At least one approved item must have a registered product. With two approved items that both
  // have ID_ITEM 0 the loop below would skip both and leave an order header without lines.
  const bool algumCadastrado = std::any_of(itens.begin(), itens.end(), [](const ord::Linha& l) {
    return l.inteiro(QStringLiteral("ID_ITEM")) > 0;
  });
  if (!algumCadastrado) return r;  // the transaction ends unwritten
  // Goes through the whole list before anything is written, so the user gets the complete set of
  // missing quantities at once. With quantities 5, NULL and 0, the second and third are named and
  // no order is made. Unregistered items are not tested because they are not carried over.
  for (const ord::Linha& item : itens) {
    if (item.inteiro(QStringLiteral("ID_ITEM")) > 0 &&
        (item.nulo(QStringLiteral("Quantidade")) || item.numero(QStringLiteral("Quantidade")) <= 0)) {
      r.itensSemQuantidade.push_back(item.texto(QStringLiteral("DESCRI_EXT_ITEM")));
    }
  }
  if (!r.itensSemQuantidade.empty()) {
    r.situacao = Situacao::SemQuantidade;
    return r;  // nothing written
  }

  // The order's own writers, inside this transaction: the header, then each
  // line numbered as the order screen's save does it; the order locked once
  // and totalled once, after the last line.
  r.idPedidoVenda = MDL_PEDIDO_VENDA::GRAVAR_CABECALHO(
      b,
      {.idEmpresa = idEmpresa,
       .idEntidade = orcamento->inteiro(QStringLiteral("ID_ENTIDADE")),
       .idFormaPgto = orcamento->inteiro(QStringLiteral("ID_FORMA_PGTO")),
       .idTransportadora = orcamento->inteiro(QStringLiteral("ID_ENTIDADE_TRANSP")),
       .dataPedido = c.data,
       .tipoFrete = orcamento->texto(QStringLiteral("Tipo_Frete"))},
      c);
  // The lock needs the key from the header just inserted, and it has to be held before the first
  // line because the totals call further down states that the order is already locked.
  MDL_PEDIDO_VENDA::TRAVA_PEDIDO(b, r.idPedidoVenda);

  for (const ord::Linha& item : itens) {
    // The skipped item keeps Pedido_Gerado at 0, so it can still be recognised as not converted.
    // Its typed description is used because it has no product to take a name from.
    if (item.inteiro(QStringLiteral("ID_ITEM")) <= 0) {
      r.itensNaoCadastrados.push_back(item.texto(QStringLiteral("DESCRI_INT_ITEM")));
      continue;
    }
    // An item without a term (brought in from a price list) delivers on the base date.
    const qint64 prazo = item.inteiro(QStringLiteral("Prazo_Entrega"));
    // A term of 10 with the working-days tick counts ten working days from the base date; without
    // it, ten calendar days. A term of 0 without the tick is the base date itself.
    const QDate entrega = item.logico(QStringLiteral("PrazoDiasUteis"))
                              ? MDL_FUNCOES::SOMA_DIAS_UTEIS(base, static_cast<int>(prazo))
                              : base.addDays(prazo);
    // Shorthand for reading the current row: n for numbers, id for keys.
    const auto n = [&item](const char* coluna) { return item.numero(QLatin1String(coluna)); };
    const auto id = [&item](const char* coluna) { return item.inteiro(QLatin1String(coluna)); };
    // The quote's values go over as stored, with nothing recalculated: Valor_Unitario already has
    // the discount taken off, and the subtotal is the one the customer was quoted. DoChamador
    // leaves the order's totals to this function, so an order of 200 lines is summed once and not
    // 200 times.
    MDL_PEDIDO_VENDA::GRAVAR_ITEM(b,
                                  {.idPedidoVenda = r.idPedidoVenda,
                                   .idItem = id("ID_ITEM"),
                                   .idUnidade = id("ID_Unidade"),
                                   .idNcm = id("ID_NCM"),
                                   .idVendedor = id("ID_ENTIDADE_VENDEDOR"),
                                   .idRastreio = id("ID_RASTREIO"),
                                   .quantidade = n("Quantidade"),
                                   .valorUnitario = n("Valor_Unitario"),
                                   .valorSubTotal = n("Valor_SubTotal"),
                                   .frete = n("Valor_Frete"),
                                   .seguro = n("Valor_Seguro"),
                                   .outras = n("Valor_Outras"),
                                   .aliqIcms = n("ALIQ_ICMS"),
                                   .aliqIpi = n("ALIQ_IPI"),
                                   .percentualRep = n("Percentual_Rep"),
                                   .prazoEntrega = entrega,
                                   .destinadaProducao = item.logico(QStringLiteral("Destinada_Producao"))},
                                  c, MDL_PEDIDO_VENDA::Somas::DoChamador);
    const qint64 idItem = item.inteiro(QStringLiteral("ID_ORCAMENTO_ITEM"));
    // Marked in the same transaction as the order line. If the two could part, a failure would
    // leave an item either converted twice or lost to both documents.
    b.executar(QStringLiteral("UPDATE ORCAMENTO_ITENS SET Pedido_Gerado = 1 WHERE ID_ORCAMENTO_ITEM = ?"), {idItem});
    r.itensConvertidos.push_back(idItem);
  }
  if (!r.itensConvertidos.empty()) {
    // JaTravado tells the callee that TRAVA_PEDIDO above already holds the order's row.
    MDL_PEDIDO_VENDA::ATUALIZA_TOTAIS_PEDIDO_VENDA(b, r.idPedidoVenda, MDL_PEDIDO_VENDA::Trava::JaTravado);
  }
  // N_Pedido_Venda receives the order's key. The quote takes the new status even when some
  // approved items were skipped as unregistered; those are known from itensNaoCadastrados.
  b.executar(QStringLiteral("UPDATE ORCAMENTO SET N_Pedido_Venda = ?, Status = ? WHERE ID_ORCAMENTO = ?"),
             {r.idPedidoVenda, STATUS_PEDIDO_GERADO, idOrcamento});
  // Inside a caller's transaction t is empty and the order stands or falls with that caller's own
  // confirmation. Convertido is set after this line, so a failed confirmation is not reported as a
  // conversion.
  if (t) t->confirmar();
  r.situacao = Situacao::Convertido;
  return r;
}

QString MSG_ITENS_NAO_APROVADOS() {
  return QStringLiteral(
      "Um ou mais Item(s) não está(ão) APROVADO(s) e/ou não está(ão) cadastrado(s) no Sistema.");
}

QString MSG_ITEM_NAO_CADASTRADO(const QString& descricao) {
  return QStringLiteral("O Item: ") + descricao +
         QStringLiteral(" - Não esta cadastro no Sistema, por isso não foi adicionado ao Pedido de Venda");
}

QString MSG_DATA_BASE_INVALIDA() {
  return QStringLiteral("Data Base inválida (use dd/mm/aaaa). Nenhum Pedido de Venda foi gerado.");
}

// Puts the descriptions one per line between the opening sentence and the closing one. It takes
// the itensSemQuantidade list of a conversion that ended as SemQuantidade.
QString MSG_ITENS_SEM_QUANTIDADE(const std::vector<QString>& descricoes) {
  QString r = QStringLiteral("Item(s) APROVADO(s) sem Quantidade. Informe a Quantidade antes de gerar o Pedido de "
                             "Venda:");
  for (const QString& d : descricoes) r += QStringLiteral("\n") + d;
  return r + QStringLiteral("\n\nNenhum Pedido de Venda foi gerado.");
}

// The period runs from the first day of the month before the station's date to the last day of the
// system date's month. A station date in mid-January starts the period on 1 December of the year
// before. addMonths shortens a day the earlier month lacks (31 March becomes the end of February),
// which does no harm since just its year and month are used.
PeriodoLista IMPUT_DATA(const QDate& dataEstacao, const QDate& dataSistema) {
  const QDate mesAnterior = dataEstacao.addMonths(-1);
  return {QDate(mesAnterior.year(), mesAnterior.month(), 1), MDL_FUNCOES::ULTIMO_DIA_MES(dataSistema)};
}

// ------------------------------------------------------- price-list import

qint64 IMPORTAR_ITENS_DA_LISTA_DE_PRECO(ord::Banco& b, qint64 idOrcamento, qint64 idListaPreco,
                                        const ord::Carimbo& c) {
  // Items go under a saved quote only.
  if (idOrcamento == 0) return 0;
  // One transaction around the whole list: GRAVAR_ITEM finds it open and joins it, so a refusal at
  // row 500 also takes back the 499 before it.
  ord::Transacao t(b);
  // The LEFT JOIN keeps a list row whose product is not found; its measures then arrive as NULL.
  // The order of the list's own keys is the order in which the items enter the quote.
  const auto linhas = b.consultar(
      QStringLiteral("SELECT L.ID_ITEM, L.Valor_Unitario, L.Aliq_ICMS, L.Aliq_IPI, I.ID_NCM, I.ID_Unidade, "
                     "I.Revisao, I.Altura, I.Largura, I.Profundidade, I.Diam_Interno, I.Diam_Externo, "
                     "I.Quant_em_Embalagem, I.Vida_Util, I.Peso_Acabado FROM LISTA_PRECO_ITENS L "
                     "LEFT JOIN ITEM I ON I.ID_ITEM = L.ID_ITEM "
                     "WHERE L.ID_LISTA_PRECO = ? AND L.EXCLUIDO = 0 ORDER BY L.ID_LISTA_PRECO_ITEM"),
      {idListaPreco});
  for (const ord::Linha& l : linhas) {
    // Quantity and price before the discount are left empty on purpose. Without the quantity the
    // subtotal is 0 and a conversion refuses the item once it is approved; without the original
    // price a change of the general discount leaves the item's unit price alone.
    Item i{.idOrcamento = idOrcamento,
           .idItem = l.inteiro(QStringLiteral("ID_ITEM")),
           .idUnidade = l.inteiro(QStringLiteral("ID_Unidade")),
           .idNcm = l.inteiro(QStringLiteral("ID_NCM")),
           .valorUnitario = l.numero(QStringLiteral("Valor_Unitario")),
           .aliqIcms = l.numero(QStringLiteral("Aliq_ICMS")),
           .aliqIpi = l.numero(QStringLiteral("Aliq_IPI")),
           .prazoDiasUteis = true,
           .revisao = l.texto(QStringLiteral("Revisao")),
           .status = STATUS_EM_ABERTO};
    // The product's measures, each only when the product has one (0 is one).
    lerMedidas(i, l, "Quant_em_Embalagem");
    // Checks the quote again and totals it for each row, so a quote found deleted stops the import
    // with Recusa.
    GRAVAR_ITEM(b, i, c);
  }
  t.confirmar();
  // A list may hold thousands of rows: the planner is told of them now.
  ord::atualizarEstatisticasDaCarga(b, {TABELA_ORCAMENTO_ITENS().nome});
  // The number of list rows read, which equals the items written since a failure would have
  // thrown; an empty list gives 0.
  return static_cast<qint64>(linhas.size());
}

// ------------------------------------------------------- valued structure

double CALCULA_VALOR_SUBTOTAL_ITEM_ESTRUTURA(const QString& quantidade, const QString& valorUnitario) {
  // Text that is not a number counts as 0, so a half-filled row totals 0 and raises no error.
  // "2,5" and "10,00" give 25.00.
  const double q = ord::lerNumeroBr(quantidade).value_or(0.0);
  const double u = ord::lerNumeroBr(valorUnitario).value_or(0.0);
  const double total = ord::arredondar(u * q, 2);
  // The test follows the rounding, so a negative product and one that rounds to nothing both give
  // 0.
  return total > 0 ? total : 0.0;
}

// Gives nothing both for key 0 and for a product not found, so the caller has one case to handle.
std::optional<DadosComponente> CARREGA_DADOS_PRODUTO_ESTRUTURA(ord::Banco& b, qint64 idItem) {
  if (idItem == 0) return std::nullopt;
  const auto l = b.primeira(
      QStringLiteral("SELECT COD_EXT_ITEM, DESCRI_EXT_ITEM, VALOR_VENDA FROM ITEM WHERE ID_ITEM = ?"), {idItem});
  if (!l) return std::nullopt;
  DadosComponente d{l->texto(QStringLiteral("COD_EXT_ITEM")), l->texto(QStringLiteral("DESCRI_EXT_ITEM")), {}};
  // valorVenda stays empty when the product has no price, which the caller can tell from a price
  // of 0.
  if (!l->nulo(QStringLiteral("VALOR_VENDA"))) d.valorVenda = l->numero(QStringLiteral("VALOR_VENDA"));
  return d;
}

// Sums the item's live structure rows and stores the result in VALOR_TT_ESTRUTURA. A sum of -30
// comes back as soma -30 and gravado 0. The item's unit price, its subtotal and the quote's totals
// are not touched here; GRAVAR_ITEM_COM_ESTRUTURA carries the sum into those.
ValorEstrutura CALCULA_SUBTOTAL_ESTRUTURA(ord::Banco& b, qint64 idOrcamentoItem) {
  ord::Transacao t(b);
  // Locked before summing, so that the sum of a second workstation includes the rows the first one
  // has confirmed.
  travarItem(b, idOrcamentoItem);
  // Imported rows keep quantity x value unrounded: their sum is rounded here,
  // as an item save rounds it.
  const ItemComEstrutura e = VALORES_COM_ESTRUTURA(SOMA_ESTRUTURA(b, idOrcamentoItem), std::nullopt, std::nullopt);
  const ValorEstrutura v{.soma = e.soma, .gravado = e.valorTtEstrutura};
  b.executar(QStringLiteral("UPDATE ORCAMENTO_ITENS SET VALOR_TT_ESTRUTURA = ? WHERE ID_ORCAMENTO_ITEM = ?"),
             {v.gravado, idOrcamentoItem});
  t.confirmar();
  return v;
}

// Looks at live rows alone, so an item whose structure was deleted counts as having none.
bool VERIFICAR_SE_JA_EXISTE_ITENS_DE_ESTRUTURA_CADASTRADOS(ord::Banco& b, qint64 idOrcamentoItem) {
  return existe(b,
                QStringLiteral("SELECT ID_ORCAMENTO_ITEM_ESTRUTURA FROM ORCAMENTO_ITENS_ESTRUTURA "
                               "WHERE EXCLUIDO = 0 AND ID_ORCAMENTO_ITEM = ?"),
                idOrcamentoItem);
}

const ord::ColunasLinha<LinhaEstrutura>& COLUNAS_LINHA_ESTRUTURA() {
  // The item and quote keys are not in this map, so editing a line cannot move it under another
  // item.
  static const ord::ColunasLinha<LinhaEstrutura> c{{&LinhaEstrutura::idItem, QStringLiteral("ID_ITEM")},
                                                   {&LinhaEstrutura::quantidade, QStringLiteral("Quantidade")},
                                                   {&LinhaEstrutura::valorUnitario, QStringLiteral("Valor_Unitario")},
                                                   {&LinhaEstrutura::valorSubTotal, QStringLiteral("Valor_SubTotal")}};
  return c;
}

qint64 SALVAR_ORCAMENTO_ITEM_ESTRUTURA(ord::Banco& b, const LinhaEstrutura& linha, const ord::Carimbo& c) {
  ord::Valores v = COLUNAS_LINHA_ESTRUTURA().valores(linha);
  // A key means an existing line, which is updated and answers its own key; 0 means a new one, and
  // the answer is the key from the insert.
  if (linha.idEstrutura != 0) {
    ord::atualizarLinha(b, TABELA_ORCAMENTO_ITENS_ESTRUTURA(), linha.idEstrutura, std::move(v), c);
    return linha.idEstrutura;
  }
  // The quote's key is added by hand because the writer fills in one parent column,
  // ID_ORCAMENTO_ITEM, from its last argument.
  v.emplace_back(QStringLiteral("ID_ORCAMENTO"), linha.idOrcamento);
  return ord::inserirLinha(b, TABELA_ORCAMENTO_ITENS_ESTRUTURA(), std::move(v), c, linha.idOrcamentoItem);
}

// Marks that the item's structure was changed by the user. CONFIRMAR_LINHA_ESTRUTURA sets it;
// loading the product's structure in CARREGAR_ESTRUTURA_DO_ITEM does not.
void SALVAR_ESTRUTURA_PERSONALIZADA(ord::Banco& b, qint64 idOrcamentoItem) {
  b.executar(QStringLiteral("UPDATE ORCAMENTO_ITENS SET ESTRUTURA_PERSONALIZADA = 1 WHERE ID_ORCAMENTO_ITEM = ?"),
             {idOrcamentoItem});
}

void EXCLUIR_ORCAMENTO_ITEM_ESTRUTURA(ord::Banco& b, qint64 idEstrutura, const ord::Carimbo& c) {
  // Key 0 is a line not yet saved, so there is nothing to delete.
  if (idEstrutura == 0) return;
  ord::excluirLinha(b, TABELA_ORCAMENTO_ITENS_ESTRUTURA(), idEstrutura, c);
}

// Marks the rows in one statement without passing through excluirLinha, which is why the three
// last-change stamps are written out here.
void EXCLUIR_TODOS_ORCAMENTO_ITEM_ESTRUTURA(ord::Banco& b, qint64 idOrcamentoItem, const ord::Carimbo& c) {
  b.executar(QStringLiteral("UPDATE ORCAMENTO_ITENS_ESTRUTURA SET EXCLUIDO = 1, DATA_ULT_ALT = ?, HORA_ULT_ALT = ?, "
                            "USUARIO_ULT_ALT = ? WHERE ID_ORCAMENTO_ITEM = ?"),
             {c.data, c.hora, c.usuario, idOrcamentoItem});
}

// Copies the product's registered structure into rows of the quote item, and answers how many were
// copied. The rows are added to whatever the item already has; removing the old ones first is up
// to CARREGAR_ESTRUTURA_DO_ITEM.
qint64 SALVAR_ORCAMENTO_ITEM_ESTRUTURA_TRAZENDO_DO_ITEM(ord::Banco& b, qint64 idItem, qint64 idOrcamento,
                                                       qint64 idOrcamentoItem, const ord::Carimbo& c) {
  ord::Transacao t(b);
  const auto linhas = b.consultar(
      QStringLiteral("SELECT ID_ITEM_PRODUTO, Quantidade, VALOR_VENDA FROM CON_ITEM_ESTRUTURA_VALORIZADO "
                     "WHERE ID_ITEM = ? AND EXCLUIDO = 0 ORDER BY ID_ITEM_ESTRUTURA"),
      {idItem});
  for (const ord::Linha& l : linhas) {
    // If quantity or price is missing the subtotal is NULL, not 0, and SUM passes over it. With
    // both present, 1.5 x 3.333 is handed over as 4.9995, without rounding to cents.
    const bool semValor = l.nulo(QStringLiteral("Quantidade")) || l.nulo(QStringLiteral("VALOR_VENDA"));
    const QVariant total =
        semValor ? QVariant() : QVariant(l.numero(QStringLiteral("Quantidade")) * l.numero(QStringLiteral("VALOR_VENDA")));
    // ID_ITEM_PRODUTO, the component, becomes the row's ID_ITEM. Values are passed on as QVariant,
    // so a NULL quantity or price in the source stays NULL here.
    ord::inserirLinha(b, tabelaEstruturaImportada(),
                      {{QStringLiteral("ID_ORCAMENTO"), idOrcamento},
                       {QStringLiteral("ID_ITEM"), l.valor(QStringLiteral("ID_ITEM_PRODUTO"))},
                       {QStringLiteral("Quantidade"), l.valor(QStringLiteral("Quantidade"))},
                       {QStringLiteral("Valor_Unitario"), l.valor(QStringLiteral("VALOR_VENDA"))},
                       {QStringLiteral("Valor_SubTotal"), total}},
                      c, idOrcamentoItem);
  }
  t.confirmar();
  return static_cast<qint64>(linhas.size());
}

// Saves one line edited by the user, marks the structure as customised and sums it again. The sum
// comes last so that it includes the line just written.
ValorEstrutura CONFIRMAR_LINHA_ESTRUTURA(ord::Banco& b, const LinhaEstrutura& linha, const ord::Carimbo& c,
                                         qint64* idEstrutura) {
  ord::Transacao t(b);
  const qint64 id = SALVAR_ORCAMENTO_ITEM_ESTRUTURA(b, linha, c);
  // The pointer may be null when the caller has no use for the key. It is filled before the
  // confirmation, so the key counts only if the call returns without throwing.
  if (idEstrutura) *idEstrutura = id;
  SALVAR_ESTRUTURA_PERSONALIZADA(b, linha.idOrcamentoItem);
  const ValorEstrutura v = CALCULA_SUBTOTAL_ESTRUTURA(b, linha.idOrcamentoItem);
  t.confirmar();
  return v;
}

ValorEstrutura EXCLUIR_LINHA_ESTRUTURA(ord::Banco& b, qint64 idEstrutura, qint64 idOrcamentoItem,
                                       const ord::Carimbo& c) {
  ord::Transacao t(b);
  // With key 0 nothing is deleted, yet the sum is still recalculated and returned. Deleting the
  // last live line brings the stored sum to 0.
  EXCLUIR_ORCAMENTO_ITEM_ESTRUTURA(b, idEstrutura, c);
  const ValorEstrutura v = CALCULA_SUBTOTAL_ESTRUTURA(b, idOrcamentoItem);
  t.confirmar();
  return v;
}

ValorEstrutura CARREGAR_ESTRUTURA_DO_ITEM(ord::Banco& b, qint64 idItem, qint64 idOrcamento, qint64 idOrcamentoItem,
                                          bool substituir, const ord::Carimbo& c) {
  // The old rows go only when the new ones are in: a failure half-way keeps
  // the structure the user made.
  ord::Transacao t(b);
  // Taken before the old rows are marked, so that two workstations loading a structure into one
  // item cannot mix their deletes and inserts.
  travarItem(b, idOrcamentoItem);
  // Without substituir the product's rows are added to the existing ones. For rows worth 100 and a
  // product structure worth 50, the sum is 150 without it and 50 with it.
  if (substituir) EXCLUIR_TODOS_ORCAMENTO_ITEM_ESTRUTURA(b, idOrcamentoItem, c);
  SALVAR_ORCAMENTO_ITEM_ESTRUTURA_TRAZENDO_DO_ITEM(b, idItem, idOrcamento, idOrcamentoItem, c);
  const ValorEstrutura v = CALCULA_SUBTOTAL_ESTRUTURA(b, idOrcamentoItem);
  t.confirmar();
  return v;
}

// -------------------------------------------------- quote-wide operations

bool VERIFICAR_SE_ITEM_CADASTRADO(ord::Banco& b, qint64 idOrcamento) {
  // Asks for a live item of the quote and nothing more: neither ID_ITEM nor the status is looked
  // at.
  return existe(b, QStringLiteral("SELECT ID_ORCAMENTO_ITEM FROM ORCAMENTO_ITENS WHERE EXCLUIDO = 0 AND ID_ORCAMENTO = ?"),
                idOrcamento);
}

// Base 50, quantity 3 and discount 10 give a unit value of 45 and a subtotal of 135.00. The unit
// value is not rounded, and a negative subtotal is passed on as it is, where
// ValoresItem::subtotal() would answer 0. A discount of 0 or below leaves the base price.
ValoresDesconto VALORES_COM_DESCONTO(double valorBase, double quantidade, double desconto) {
  ValoresDesconto v;
  v.unitario = desconto > 0 ? valorBase - valorBase * desconto / 100.0 : valorBase;
  v.subTotal = ord::arredondar(v.unitario * quantidade, 2);
  return v;
}

// Applies the quote's stored general discount to its live items, so a new discount has to be saved
// in the header before this is called. Answers the number of items handled and the new totals.
ResultadoDesconto ATUALIZAR_VALORES_COM_BASE_DESCONTO(ord::Banco& b, qint64 idOrcamento) {
  ResultadoDesconto r;
  ord::Transacao t(b);
  travarOrcamento(b, idOrcamento);
  const auto orcamento =
      b.primeira(QStringLiteral("SELECT Desconto_Geral FROM ORCAMENTO WHERE ID_ORCAMENTO = ?"), {idOrcamento});
  // A quote that is not there gets its own message here; one marked as deleted is refused by
  // exigirVivo just below.
  if (!orcamento) {
    throw ord::Recusa(QStringLiteral("O Orçamento %1 não existe mais: nenhum item foi alterado.").arg(idOrcamento));
  }
  ord::exigirVivo(b, ord::vivoDe(TABELA_ORCAMENTO()), idOrcamento);
  // Kept in two forms: the raw value goes into the items' Aliq_Desconto, so a NULL discount is
  // stored as NULL, and the number is used in the calculation.
  const QVariant desconto = orcamento->valor(QStringLiteral("Desconto_Geral"));
  const double d = orcamento->numero(QStringLiteral("Desconto_Geral"));
  const auto itens = b.consultar(
      QStringLiteral("SELECT ID_ORCAMENTO_ITEM, Valor_Unitario_Original, Valor_Unitario, Quantidade "
                     "FROM ORCAMENTO_ITENS WHERE ID_ORCAMENTO = ? AND EXCLUIDO = 0 ORDER BY ID_ORCAMENTO_ITEM"),
      {idOrcamento});
  for (const ord::Linha& item : itens) {
    const qint64 id = item.inteiro(QStringLiteral("ID_ORCAMENTO_ITEM"));
    const double quantidade = item.numero(QStringLiteral("Quantidade"));
    if (item.nulo(QStringLiteral("Valor_Unitario_Original"))) {
      // No price before discount to start from: discounting the current
      // price would compound with every change of the general discount.
      const ValoresDesconto v = VALORES_COM_DESCONTO(item.numero(QStringLiteral("Valor_Unitario")), quantidade, 0);
      // Discount 0 leaves the unit price as it is, so this merely brings the subtotal in line with
      // price and quantity. Aliq_Desconto and Valor_Unitario are not written.
      b.executar(QStringLiteral("UPDATE ORCAMENTO_ITENS SET Valor_SubTotal = ? WHERE ID_ORCAMENTO_ITEM = ?"),
                 {v.subTotal, id});
    } else {
      // Starting from the original price makes the operation repeatable. With an original price of
      // 100, a discount of 10 gives 90, and changing it to 20 gives 80, not the 72 that a second
      // cut on 90 would give.
      const ValoresDesconto v =
          VALORES_COM_DESCONTO(item.numero(QStringLiteral("Valor_Unitario_Original")), quantidade, d);
      b.executar(QStringLiteral("UPDATE ORCAMENTO_ITENS SET Aliq_Desconto = ?, Valor_Unitario = ?, "
                                "Valor_SubTotal = ? WHERE ID_ORCAMENTO_ITEM = ?"),
                 {desconto, v.unitario, v.subTotal, id});
    }
    ++r.itens;
  }
  // Runs after the loop and under the same lock, because it sums the subtotals just stored.
  std::tie(r.valorTotal, r.valorFrete) = recalcularTotaisOrcamento(b, idOrcamento);
  t.confirmar();
  return r;
}

qint64 APROVAR_TODOS_ITENS_ORCAMENTO(ord::Banco& b, qint64 idOrcamento) {
  return marcarStatusItens(b, idOrcamento, STATUS_APROVADO);
}

qint64 DECLINAR_TODOS_ITENS_ORCAMENTO(ord::Banco& b, qint64 idOrcamento) {
  return marcarStatusItens(b, idOrcamento, STATUS_DECLINADO);
}

// Writes the term and its working-days tick together, since the conversion reads them as a pair to
// find the delivery date. Terms set on single items are overwritten. GRAVAR_CABECALHO calls this
// when propagarPrazo is set.
qint64 PROPAGAR_PRAZO_ENTREGA_TODOS_OS_ITENS(ord::Banco& b, qint64 idOrcamento, qint64 prazoDias, bool diasUteis) {
  ord::Transacao t(b);
  const int n = b.executar(QStringLiteral("UPDATE ORCAMENTO_ITENS SET Prazo_Entrega = ?, PrazoDiasUteis = ? "
                                          "WHERE ID_ORCAMENTO = ? AND EXCLUIDO = 0"),
                           {prazoDias, diasUteis ? 1 : 0, idOrcamento});
  t.confirmar();
  return n;
}

// Packs the values for the next item of the same quote; nothing goes to the database, and the
// caller keeps the result.
DadosGuardados GUARDANDO_DADOS_AO_SALVAR(qint64 idOrcamento, qint64 idRepresentante, const QString& consumidorFinal,
                                         const QString& comissao) {
  return {idOrcamento, idRepresentante, consumidorFinal, comissao};
}

std::optional<DadosGuardados> CARREGA_DADOS_SALVOS_ITEM_ORCAMENTO(const DadosGuardados& guardados,
                                                                   qint64 idOrcamentoAtual) {
  // The kept values apply to the quote they came from: data kept for quote 12 is not offered in
  // quote 13. Key 0 is refused separately, or two unsaved quotes would count as the same one.
  if (guardados.idOrcamento == 0 || guardados.idOrcamento != idOrcamentoAtual) return std::nullopt;
  return guardados;
}

// ---------------------------------------------------------------- copy

ResultadoDuplicacao DUPLICAR_ORCAMENTO(ord::Banco& b, qint64 idOrcamento, const ord::Carimbo& c) {
  ResultadoDuplicacao r;
  if (idOrcamento == 0) return r;
  ord::Transacao t(b);
  // Read without a condition on EXCLUIDO, because a deleted quote may be copied too.
  const auto origem = b.primeira(QStringLiteral("SELECT * FROM ORCAMENTO WHERE ID_ORCAMENTO = ?"), {idOrcamento});
  if (!origem) {
    throw ord::Recusa(QStringLiteral("O Orçamento %1 não existe mais: nada foi duplicado.").arg(idOrcamento));
  }
  const auto n = [](const ord::Linha& l, const char* coluna) { return l.numero(QLatin1String(coluna)); };
  const auto id = [](const ord::Linha& l, const char* coluna) { return l.inteiro(QLatin1String(coluna)); };
  const auto txt = [](const ord::Linha& l, const char* coluna) { return l.texto(QLatin1String(coluna)); };
  // The header and the items by the quote's own writers; the key comes back
  // from the insert itself, so the items go under this copy whatever quote
  // another workstation inserts meanwhile.
  const ord::Linha& o = *origem;
  // idOrcamento is left at 0, which makes this an insert. The copy starts open again whatever the
  // source's status. The source's totals matter when it has no live items: then no item save
  // follows to replace them.
  r.idNovo = GRAVAR_CABECALHO(
      b,
      {.idEmpresa = id(o, "ID_EMPRESA"),
       .idEntidade = id(o, "ID_ENTIDADE"),
       .idEndereco = id(o, "ID_ENTIDADE_END"),
       .idContato = id(o, "ID_ENTIDADE_CONTATO"),
       .idFormaPgto = id(o, "ID_FORMA_PGTO"),
       .idTransportadora = id(o, "ID_ENTIDADE_TRANSP"),
       .tipoFrete = txt(o, "Tipo_Frete"),
       .obs = txt(o, "OBS"),
       .status = STATUS_EM_ABERTO,
       .prazo = o.data(QStringLiteral("Prazo")),
       .descontoGeral = n(o, "Desconto_Geral"),
       .copia = Cabecalho::Copia{.idRepresentante = id(o, "ID_ENTIDADE_REP"),
                                 .usuarioCadastro = o.valor(QStringLiteral("USUARIO_CADASTRO")),
                                 .valorTotal = o.valor(QStringLiteral("Valor_Total")),
                                 .valorFrete = o.valor(QStringLiteral("Valor_Frete"))}},
      c);
  const auto itens = b.consultar(
      QStringLiteral("SELECT * FROM ORCAMENTO_ITENS WHERE ID_ORCAMENTO = ? AND EXCLUIDO = 0 ORDER BY ID_ORCAMENTO_ITEM"),
      {idOrcamento});
  for (const ord::Linha& l : itens) {
    // Amounts are copied and not recalculated, so the copy shows the source's prices even where
    // they no longer follow from discount and quantity. The status goes back to open, and
    // Pedido_Gerado is not among the columns written, so the source's conversion mark is not
    // carried over.
    Item i{.idOrcamento = r.idNovo,
           .idItem = id(l, "ID_ITEM"),
           .descricaoInterna = txt(l, "DESCRI_INT_ITEM"),
           .codigoInterno = txt(l, "COD_INT_ITEM"),
           .idUnidade = id(l, "ID_Unidade"),
           .idNcm = id(l, "ID_NCM"),
           .idVendedor = id(l, "ID_ENTIDADE_VENDEDOR"),
           .quantidade = numeroOuNada(l, "Quantidade"),
           .valorUnitarioOriginal = numeroOuNada(l, "Valor_Unitario_Original"),
           .aliqDesconto = n(l, "Aliq_Desconto"),
           .valorUnitario = n(l, "Valor_Unitario"),
           .valorSubTotal = n(l, "Valor_SubTotal"),
           .frete = n(l, "Valor_Frete"),
           .seguro = n(l, "Valor_Seguro"),
           .outras = n(l, "Valor_Outras"),
           .aliqIcms = n(l, "ALIQ_ICMS"),
           .aliqIpi = n(l, "ALIQ_IPI"),
           .percentualRep = n(l, "Percentual_Rep"),
           .prazoEntrega = id(l, "Prazo_Entrega"),
           .prazoDiasUteis = l.logico(QStringLiteral("PrazoDiasUteis")),
           .destinadaProducao = l.logico(QStringLiteral("Destinada_Producao")),
           .revisao = txt(l, "Revisao"),
           .obs = txt(l, "OBS"),
           .status = STATUS_EM_ABERTO,
           .consumidorFinal = txt(l, "Consumidor_Final"),
           .copia = Item::Copia{.comissao = numeroOuNada(l, "Comissao_Percnt"),
                                .valorTtEstrutura = numeroOuNada(l, "VALOR_TT_ESTRUTURA"),
                                .estruturaPersonalizada = l.logico(QStringLiteral("ESTRUTURA_PERSONALIZADA"))}};
    lerMedidas(i, l, "Quant_Embalagens");
    // NoMesmoTrabalho because the header was inserted a moment ago in this same transaction. Each
    // call totals the new quote again, so after the last one its totals are those of the copied
    // items.
    GRAVAR_ITEM(b, i, c, Orcamento::NoMesmoTrabalho);
  }
  // A deleted source gives a deleted copy: deleted once its items are under
  // it, as no new line goes under a deleted quote.
  if (o.logico(QStringLiteral("EXCLUIDO"))) {
    // Written straight to the column by key. The header's own excluido was left false above so
    // that the items could be inserted first.
    b.atualizar(TABELA_ORCAMENTO().nome, TABELA_ORCAMENTO().chave, r.idNovo, {{QStringLiteral("EXCLUIDO"), 1}});
  }
  r.itens = static_cast<qint64>(itens.size());
  t.confirmar();
  return r;
}

QString MSG_DUPLICADO(qint64 idOrcamento) {
  return QStringLiteral("Orçamento [%1] Duplicado com Exito.").arg(idOrcamento);
}

}  // namespace MDL_ORCAMENTO
