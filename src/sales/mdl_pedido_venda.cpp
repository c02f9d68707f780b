/*
 * Writes the sales order's header, lines and totals, and computes the subtotals and open
 * quantities behind them. The table descriptions come first, since the ord:: writing calls take
 * from them the keys, the refusing states and the link from a line to its order. A line save locks
 * the order, writes the row, then rereads the live lines to store new totals, all in one
 * transaction. The header, line and totals writers join a transaction the caller has open and
 * start their own only when there is none. The arithmetic functions touch no database, so screens
 * and writers can share the same rounding.
 */
#include "sales/mdl_pedido_venda.h"

#include <QStringList>

#include <algorithm>
#include <optional>

#include "platform/banco.h"
#include "platform/documento_vivo.h"
#include "platform/dominio_numero.h"
#include "platform/formato.h"
#include "platform/gravacao.h"
#include "platform/recusa.h"
#include "platform/referencia.h"
#include "sales/mdl_funcoes_vendas.h"

namespace MDL_PEDIDO_VENDA {

namespace {

// The rounding in this file's functions uses this constant, while the Baixado_Manualmente domain
// below names ord::kCasasQuantidade, so a change here does not reach that declaration.
constexpr int kCasasQuantidade = 4;

// A box that yields no number enters the sum as 0 instead of stopping it: a blank quantity with
// freight "5,00" gives a subtotal of 5.00.
double numeroOuZero(const QString& texto) { return ord::lerNumeroBr(texto).value_or(0.0); }

}  // namespace

// An order deleted, cancelled or closed takes no write and no item, and an
// item deleted is not written again.
const ord::Tabela& TABELA_PEDIDO_VENDA() {
  // Built on the first call. kAlvoPedidoVenda below already calls this while namespace-scope
  // objects are being initialised, so the table cannot wait for the program's normal start.
  static const ord::Tabela t{.nome = QStringLiteral("PEDIDO_VENDA"),
                             .chave = QStringLiteral("ID_PEDIDO_VENDA"),
                             .estados = {{QStringLiteral("EXCLUIDO"), MSG_PEDIDO_EXCLUIDO},
                                         {QStringLiteral("CANCELADO"), MSG_PEDIDO_CANCELADO},
                                         {QStringLiteral("ENCERRADO"), MSG_PEDIDO_ENCERRADO}}};
  return t;
}

namespace {

// An order's numbers. The delivered quantity is a sum the invoices keep in
// the column, held at the stock's decimals like the quantity itself.
const ord::DominiosDaTabela kDominiosPedidoVenda(
    QStringLiteral("PEDIDO_VENDA"),
    {ord::dominioValor(QStringLiteral("Valor_Total_Pedido"), QStringLiteral("Total do Pedido")),
     ord::dominioValor(QStringLiteral("Valor_Total_Faturado"), QStringLiteral("Total Faturado")),
     ord::dominioValor(QStringLiteral("Valor_Total_Saldo"), QStringLiteral("Saldo"))},
    ord::marcas({"CANCELADO", "ENCERRADO", "EXCLUIDO"}));
// An order is never saved for a customer, payment term or carrier deleted
// at another workstation.
const ord::ReferenciasDaTabela kReferenciasPedidoVenda(
    QStringLiteral("PEDIDO_VENDA"),
    {{QStringLiteral("ID_ENTIDADE"), QStringLiteral("ENTIDADE")},
     {QStringLiteral("ID_FORMA_PGTO"), QStringLiteral("FORMA_PGTO")},
     {QStringLiteral("ID_ENTIDADE_TRANSP"), QStringLiteral("ENTIDADE")},
     {QStringLiteral("ID_EMPRESA"), QStringLiteral("EMPRESAS")}});

// Of the three quantities only the manual write-off may be negative. With 10 ordered and 12
// delivered it stores -2, and the open quantity then comes to 10 - (12 - 2) = 0.
const ord::DominiosDaTabela kDominiosPedidoVendaItens(
    QStringLiteral("PEDIDO_VENDA_ITENS"),
    {ord::dominioQuantidade(QStringLiteral("Quantidade"), QStringLiteral("Quantidade"), ord::Sinal::NaoNegativo),
     ord::dominioQuantidade(QStringLiteral("Quantidade_Entregue"), QStringLiteral("Qtd. Entregue"),
                            ord::Sinal::NaoNegativo),
     {.coluna = QStringLiteral("Baixado_Manualmente"),
      .rotulo = QStringLiteral("Baixado Manualmente"),
      .sinal = ord::Sinal::Qualquer,
      .inteiros = ord::kInteirosQuantidade,
      .casas = ord::kCasasQuantidade,
      .arredonda = false,
      .excecao = QStringLiteral("a baixa manual grava o que falta faturar; um item entregue além do pedido "
                                "fica com a baixa negativa, e o seu saldo a entregar em zero")},
     ord::dominioPreco(QStringLiteral("Valor_Unitario"), QStringLiteral("Vl.Unitário")),
     ord::dominioValor(QStringLiteral("Valor_SubTotal"), QStringLiteral("Valor Total")),
     ord::dominioValor(QStringLiteral("Valor_Frete"), QStringLiteral("Valor Frete")),
     ord::dominioValor(QStringLiteral("Valor_Seguro"), QStringLiteral("Valor Seguro")),
     ord::dominioValor(QStringLiteral("Valor_Outras"), QStringLiteral("Outras Despesas")),
     ord::dominioAliquota(QStringLiteral("ALIQ_ICMS"), QStringLiteral("% ICMS")),
     ord::dominioAliquota(QStringLiteral("ALIQ_IPI"), QStringLiteral("% IPI")),
     ord::dominioAliquota(QStringLiteral("Percentual_Rep"), QStringLiteral("% Comissão"))},
    [] {
      // The list is put together by a lambda called on the spot, because the flags come ready from
      // ord::marcas and NUM_ITEM has to be added with a reason of its own.
      std::vector<ord::ColunaLivre> l = ord::marcas({"Destinada_Producao", "Adicionado_PCP", "Ocultar_PCP", "EXCLUIDO"});
      l.push_back({QStringLiteral("NUM_ITEM"),
                   QStringLiteral("o número de ordem da linha no pedido, dado pelo programa ao inserir")});
      return l;
    }());
// A new line never goes under an order deleted, cancelled or closed at
// another workstation, nor names a product, unit, NCM, seller, price list or
// tracking gone there.
const ord::ReferenciasDaTabela kReferenciasPedidoVendaItens(
    QStringLiteral("PEDIDO_VENDA_ITENS"),
    {{QStringLiteral("ID_PEDIDO_VENDA"), QStringLiteral("PEDIDO_VENDA")},
     {QStringLiteral("ID_LISTA_PRECO"), QStringLiteral("LISTA_PRECO")},
     {QStringLiteral("ID_ITEM"), QStringLiteral("ITEM")},
     {QStringLiteral("ID_Unidade"), QStringLiteral("UNIDADES")},
     {QStringLiteral("ID_NCM"), QStringLiteral("NCM")},
     {QStringLiteral("ID_ENTIDADE_VENDEDOR"), QStringLiteral("ENTIDADE")},
     {QStringLiteral("ID_RASTREIO"), QStringLiteral("RASTREIO")}},
    {{QStringLiteral("ID_PCP"),
      QStringLiteral("a volta da linha de planejamento que a produção gravou ao levar o item; "
                     "escrita por quem acabou de criar essa linha")}});

}  // namespace

// The documentos entry ties a line to the states of its order, so a write on a line is refused for
// a deleted, cancelled or closed order as well as for the line's own EXCLUIDO.
// BAIXA_ITEM_PEDIDO_MANUALMENTE hands over only this table and relies on it for both checks.
const ord::Tabela& TABELA_PEDIDO_VENDA_ITENS() {
  static const ord::Tabela t{.nome = QStringLiteral("PEDIDO_VENDA_ITENS"),
                             .chave = QStringLiteral("ID_PEDIDO_VENDA_ITEM"),
                             .pai = QStringLiteral("ID_PEDIDO_VENDA"),
                             .numero = QStringLiteral("NUM_ITEM"),
                             .condicaoNumero = QStringLiteral("EXCLUIDO = 0"),
                             .estados = {{QStringLiteral("EXCLUIDO"), MSG_ITEM_EXCLUIDO}},
                             .documentos = {{QStringLiteral("ID_PEDIDO_VENDA"), ord::vivoDe(TABELA_PEDIDO_VENDA())}}};
  return t;
}

namespace {

// An order is gone once deleted, cancelled or closed, and its line once
// deleted: the invoice and production write under them, locking them as the
// order's own line writers do.
const ord::AlvoDeReferencia kAlvoPedidoVenda(ord::vivoDe(TABELA_PEDIDO_VENDA()), {}, true);
const ord::AlvoDeReferencia kAlvoPedidoVendaItens(ord::vivoDe(TABELA_PEDIDO_VENDA_ITENS()), {}, true);

}  // namespace

// The SELECT is sent for its row lock alone and its answer is not read. Call it inside an open
// transaction: under autocommit PostgreSQL drops the lock as soon as the statement ends. SQLite
// has no FOR UPDATE, hence the early return.
void TRAVA_PEDIDO(ord::Banco& b, qint64 idPedidoVenda) {
  if (b.motor() != ord::Motor::PostgreSQL) return;
  b.consultar(QStringLiteral("SELECT ID_PEDIDO_VENDA FROM PEDIDO_VENDA WHERE ID_PEDIDO_VENDA = ? FOR UPDATE"),
              {idPedidoVenda});
}

// Works on the shared connection and takes the default Trava::Travar, so the caller needs no lock
// beforehand.
void ATUALIZA_TOTAIS_PEDIDO_VENDA(qint64 idPedidoVenda) { ATUALIZA_TOTAIS_PEDIDO_VENDA(ord::CONEXAO_BANCO(), idPedidoVenda); }

// Pass Trava::JaTravado only when this same transaction already holds the order's row. Without the
// lock another workstation could commit a line between the read and the UPDATE, and its amount
// would be missing from the stored totals.
void ATUALIZA_TOTAIS_PEDIDO_VENDA(ord::Banco& b, qint64 idPedidoVenda, Trava trava) {
  // Inside the caller's transaction (an item saved or deleted, a quote
  // converted) the totals go with the caller's writes, and a failure here
  // rolls the whole action back: no save point of their own, which keeps a
  // journal of every page the update changes.
  std::optional<ord::Transacao> t;
  if (b.profundidadeTransacao() == 0) t.emplace(b);
  // The order first: a second workstation's item save waits here and then
  // reads this one's committed item. A missing order gets no row written by
  // the update below.
  if (trava == Trava::Travar) TRAVA_PEDIDO(b, idPedidoVenda);
  std::vector<ValoresItem> itens;
  b.percorrer(QStringLiteral("SELECT Valor_SubTotal, Quantidade_Entregue, Valor_Unitario FROM PEDIDO_VENDA_ITENS "
                             "WHERE ID_PEDIDO_VENDA = ? AND EXCLUIDO = 0"),
              {idPedidoVenda}, [&](const ord::Linha& l) {
                itens.push_back({l.numero(QStringLiteral("Valor_SubTotal")),
                                 l.numero(QStringLiteral("Quantidade_Entregue")),
                                 l.numero(QStringLiteral("Valor_Unitario"))});
                return true;
              });
  // An order left without live lines gives an empty list and three zeros, so a call after the last
  // line is deleted clears the stored totals.
  const Totais totais = CALCULA_TOTAIS(itens);
  // The UPDATE below is plain SQL, so the three totals are checked explicitly against the domains
  // declared for PEDIDO_VENDA before anything is written.
  ord::verificarDominios(QStringLiteral("PEDIDO_VENDA"), {{QStringLiteral("Valor_Total_Pedido"), totais.pedido},
                                                          {QStringLiteral("Valor_Total_Faturado"), totais.faturado},
                                                          {QStringLiteral("Valor_Total_Saldo"), totais.saldo}});
  b.executar(QStringLiteral("UPDATE PEDIDO_VENDA SET Valor_Total_Pedido = ?, Valor_Total_Faturado = ?, "
                            "Valor_Total_Saldo = ? WHERE ID_PEDIDO_VENDA = ?"),
             {totais.pedido, totais.faturado, totais.saldo, idPedidoVenda});
  // An empty t means the transaction belongs to the caller, who alone decides when to commit.
  if (t) t->confirmar();
}

// The number is an answer for display, not a reservation: Item has no field to carry it, and
// GRAVAR_ITEM leaves the numbering of a new line to ord::gravarLinha.
qint64 GERAR_PROXIMO_NUM_ITEM(ord::Banco& b, qint64 idPedidoVenda) {
  if (idPedidoVenda == 0) return 0;
  return ord::proximoNumero(b, ord::numeracaoDe(TABELA_PEDIDO_VENDA_ITENS()), idPedidoVenda);
}

double CALCULA_SUBTOTAL_ITEM(const QString& quantidade, const QString& valorUnitario, const QString& frete,
                             const QString& seguro, const QString& outras) {
  // Rounding happens once, on the whole sum. "3" x "0,333" is 0.999, and with "0,50" of freight it
  // makes 1.499, stored as 1.50.
  const double s = numeroOuZero(quantidade) * numeroOuZero(valorUnitario) + numeroOuZero(frete) +
                   numeroOuZero(seguro) + numeroOuZero(outras);
  const double r = ord::arredondar(s, 2);
  // A negative sum does not pass through: -15.00 comes back as 0.
  return r > 0 ? r : 0.0;
}

double QUANTIDADE_EM_ABERTO(double quantidade, double entregue, double baixado) {
  return ord::arredondar(quantidade - (entregue + baixado), kCasasQuantidade);
}

// The test compares ordered with delivered and leaves the write-off out. 10 ordered, 4 delivered
// and 1 written off give 5; 10 ordered and 12 delivered give 0, whatever was written off.
double QUANTIDADE_A_ENTREGAR(double quantidade, double entregue, double baixado) {
  if (QUANTIDADE_A_FATURAR(quantidade, entregue) < 0) return 0;
  return QUANTIDADE_EM_ABERTO(quantidade, entregue, baixado);
}

// The write-off stays out because BAIXA_ITEM_PEDIDO_MANUALMENTE stores this result as the new
// write-off. With 10 ordered, 4 delivered and 6 already written off, subtracting it would give 0,
// and a second write-off would replace the 6 and reopen the item.
double QUANTIDADE_A_FATURAR(double quantidade, double entregue) {
  return ord::arredondar(quantidade - entregue, kCasasQuantidade);
}

// Lines are rounded before they are added, so the totals match the sum of the lines as shown in
// cents. Two lines of 1 x 0.333 delivered add 0.33 each and give 0.66, where rounding only the sum
// would give 0.67.
Totais CALCULA_TOTAIS(const std::vector<ValoresItem>& itens) {
  double pedido = 0;
  double faturado = 0;
  for (const ValoresItem& i : itens) {
    pedido += ord::arredondar(i.subTotal, 2);
    faturado += ord::arredondar(i.entregue * i.unitario, 2);
  }
  Totais t;
  // The sums are rounded again because cents have no exact binary form and adding them leaves
  // small residues.
  t.pedido = ord::arredondar(pedido, 2);
  t.faturado = ord::arredondar(faturado, 2);
  // 155.00 ordered and 100.00 invoiced leave 55.00. Delivery beyond the order, such as 120.00
  // against 100.00, leaves 0 instead of -20.00.
  t.saldo = std::max(0.0, ord::arredondar(t.pedido - t.faturado, 2));
  return t;
}

// The order's key and its company are left out on purpose: GRAVAR_CABECALHO passes the key
// separately, and VALORES_CABECALHO adds the company.
const ord::ColunasLinha<Cabecalho>& COLUNAS_CABECALHO() {
  static const ord::ColunasLinha<Cabecalho> c{{&Cabecalho::dataPedido, QStringLiteral("Data_Pedido")},
                                              {&Cabecalho::tipoFrete, QStringLiteral("Tipo_Frete"), ord::textoOuNulo},
                                              {&Cabecalho::idEntidade, QStringLiteral("ID_ENTIDADE")},
                                              {&Cabecalho::idFormaPgto, QStringLiteral("ID_FORMA_PGTO")},
                                              {&Cabecalho::idTransportadora, QStringLiteral("ID_ENTIDADE_TRANSP")}};
  return c;
}

ord::Valores VALORES_CABECALHO(const Cabecalho& c) {
  ord::Valores v = COLUNAS_CABECALHO().valores(c);
  // An edit sends no company, so whatever idEmpresa holds then, the order keeps the one it was
  // created with.
  if (c.idPedidoVenda == 0) v.emplace_back(QStringLiteral("ID_EMPRESA"), c.idEmpresa);
  return v;
}

qint64 GRAVAR_CABECALHO(ord::Banco& b, const Cabecalho& c, const ord::Carimbo& carimbo) {
  std::optional<ord::Transacao> t;
  if (b.profundidadeTransacao() == 0) t.emplace(b);
  qint64 id = c.idPedidoVenda;
  // A new order goes in with id 0 and comes out with its key, which the caller needs to save lines
  // under it.
  id = ord::gravarLinha(b, TABELA_PEDIDO_VENDA(), id, VALORES_CABECALHO(c), carimbo);
  if (t) t->confirmar();
  return id;
}

const ord::ColunasLinha<Item>& COLUNAS_ITEM() {
  // The inner lambda captures casas by value because the converters live on in the static below,
  // long after the call that created them has returned.
  const auto emCasas = [](int casas) { return [casas](double v) { return QVariant(ord::arredondar(v, casas)); }; };
  static const ord::ColunasLinha<Item> c{
      {&Item::quantidade, QStringLiteral("Quantidade"), emCasas(kCasasQuantidade)},
      {&Item::valorUnitario, QStringLiteral("Valor_Unitario"), emCasas(10)},
      {&Item::valorSubTotal, QStringLiteral("Valor_SubTotal"), ord::aoCentavo},
      {&Item::frete, QStringLiteral("Valor_Frete"), ord::aoCentavo},
      {&Item::seguro, QStringLiteral("Valor_Seguro"), ord::aoCentavo},
      {&Item::outras, QStringLiteral("Valor_Outras"), ord::aoCentavo},
      {&Item::aliqIcms, QStringLiteral("ALIQ_ICMS")},
      {&Item::aliqIpi, QStringLiteral("ALIQ_IPI")},
      {&Item::prazoEntrega, QStringLiteral("Prazo_Entrega")},
      {&Item::pedidoCliente, QStringLiteral("Pedido_Cliente"), ord::textoOuNulo},
      {&Item::nItemPedidoCliente, QStringLiteral("N_Item_Pedido_Cliente"), ord::textoOuNulo},
      {&Item::contrato, QStringLiteral("Contrato"), ord::textoOuNulo},
      {&Item::obs, QStringLiteral("OBS"), ord::textoOuNulo},
      {&Item::percentualRep, QStringLiteral("Percentual_Rep")},
      {&Item::idItem, QStringLiteral("ID_ITEM")},
      {&Item::idUnidade, QStringLiteral("ID_Unidade")},
      {&Item::idNcm, QStringLiteral("ID_NCM")},
      {&Item::idVendedor, QStringLiteral("ID_ENTIDADE_VENDEDOR")},
      {&Item::idRastreio, QStringLiteral("ID_RASTREIO")},
      {&Item::idListaPreco, QStringLiteral("ID_LISTA_PRECO")}};
  return c;
}

ord::Valores VALORES_ITEM(const Item& i) {
  ord::Valores v = COLUNAS_ITEM().valores(i);
  // The test is for presence, not for the amount: an entregue holding 0 overwrites the stored
  // quantity with 0, while an empty one leaves the column out of the write.
  if (i.entregue) v.emplace_back(QStringLiteral("Quantidade_Entregue"), ord::arredondar(*i.entregue, kCasasQuantidade));
  if (i.destinadaProducao) v.emplace_back(QStringLiteral("Destinada_Producao"), *i.destinadaProducao ? 1 : 0);
  return v;
}

// The order of steps is lock, row, totals, commit. With Somas::DoChamador both the lock step and
// the totals are skipped here, so the caller must lock the order before the first line and call
// ATUALIZA_TOTAIS_PEDIDO_VENDA after the last.
qint64 GRAVAR_ITEM(ord::Banco& b, const Item& i, const ord::Carimbo& carimbo, Somas somas) {
  std::optional<ord::Transacao> t;
  if (b.profundidadeTransacao() == 0) t.emplace(b);
  // The order's row is locked as TRAVA_PEDIDO locks it, and read again (an
  // edited item: its order by the item's own row, then the item).
  if (somas == Somas::Somar && i.idPedidoVendaItem == 0) {
    // A new line has no row through which its order could be found, so the order is locked and
    // checked here, before the line's number is drawn.
    ord::exigirVivo(b, ord::vivoDe(TABELA_PEDIDO_VENDA()), i.idPedidoVenda);
  }
  qint64 id = i.idPedidoVendaItem;
  id = ord::gravarLinha(b, TABELA_PEDIDO_VENDA_ITENS(), id, VALORES_ITEM(i), carimbo, i.idPedidoVenda);
  // On either path the order's row is locked by now, hence JaTravado. The totals go to
  // i.idPedidoVenda, so an edited item must carry its real order here too, not just its own key.
  if (somas == Somas::Somar) ATUALIZA_TOTAIS_PEDIDO_VENDA(b, i.idPedidoVenda, Trava::JaTravado);
  if (t) t->confirmar();
  return id;
}

namespace {

// condicao is a column name pasted into the SQL, so it must stay a literal from the two callers
// below; only id is bound as a parameter.
std::vector<LinhaFaturada> faturadas(ord::Banco& b, const QString& condicao, qint64 id) {
  const QString bloqueio = b.motor() == ord::Motor::PostgreSQL ? QStringLiteral(" FOR UPDATE") : QString();
  std::vector<LinhaFaturada> r;
  for (const ord::Linha& l :
       b.consultar(QStringLiteral("SELECT NUM_ITEM, Quantidade_Entregue FROM PEDIDO_VENDA_ITENS WHERE %1 = ? "
                                  "AND EXCLUIDO = 0 ORDER BY NUM_ITEM, ID_PEDIDO_VENDA_ITEM")
                           .arg(condicao) +
                       bloqueio,
                   {id})) {
    const double entregue = ord::arredondar(l.numero(QStringLiteral("Quantidade_Entregue")), kCasasQuantidade);
    // Undelivered lines are dropped here and not in the WHERE, so that FOR UPDATE locks them too
    // and an invoice cannot begin delivering on one while the order is being deleted. A delivered
    // quantity that rounds to 0 at four decimals does not count.
    if (entregue > 0) r.push_back({l.inteiro(QStringLiteral("NUM_ITEM")), entregue});
  }
  return r;
}

}  // namespace

std::vector<LinhaFaturada> LINHAS_FATURADAS(ord::Banco& b, qint64 idPedidoVenda) {
  return faturadas(b, QStringLiteral("ID_PEDIDO_VENDA"), idPedidoVenda);
}

std::optional<LinhaFaturada> LINHA_FATURADA(ord::Banco& b, qint64 idPedidoVendaItem) {
  const std::vector<LinhaFaturada> r = faturadas(b, QStringLiteral("ID_PEDIDO_VENDA_ITEM"), idPedidoVendaItem);
  // The condition is the table's key, so there is at most one row. Nothing comes back for a
  // missing, deleted or undelivered line alike.
  if (r.empty()) return std::nullopt;
  return r.front();
}

QString MSG_PEDIDO_FATURADO(qint64 idPedidoVenda, const std::vector<LinhaFaturada>& linhas) {
  QStringList numeros;
  for (const LinhaFaturada& l : linhas) numeros << QString::number(l.numItem);
  return QStringLiteral("Pedido Número: %1\n\nItem(s) %2 já faturado(s). Ação de Exclusão não permitida.")
      .arg(idPedidoVenda)
      .arg(numeros.join(QStringLiteral(", ")));
}

QString MSG_ITEM_FATURADO(const LinhaFaturada& linha) {
  return QStringLiteral("Item %1 já Faturado (Qtd. Entregue: %2). Ação de Exclusão não permitida.")
      .arg(linha.numItem)
      .arg(ord::textoSimples(linha.entregue));
}

// Does not look at delivered quantities and does not recompute the totals. The refusal for
// invoiced lines has to come first, from LINHAS_FATURADAS in the same transaction, whose locks
// then still hold here.
void EXCLUIR_ITENS_PEDIDO_VENDA(ord::Banco& b, qint64 idPedidoVenda, const ord::Carimbo& c) {
  ord::Valores v = ord::carimboUltAlt(c);
  v.emplace_back(QStringLiteral("EXCLUIDO"), 1);
  QString sets;
  ord::Params params;
  // Column names and values are collected in the same pass because the placeholders are matched by
  // position.
  for (const auto& [coluna, valor] : v) {
    if (!sets.isEmpty()) sets += QStringLiteral(", ");
    sets += coluna + QStringLiteral(" = ?");
    params << valor;
  }
  // The order's key goes in last, since its placeholder stands in the WHERE after those of the
  // SET.
  params << idPedidoVenda;
  b.executar(QStringLiteral("UPDATE PEDIDO_VENDA_ITENS SET %1 WHERE ID_PEDIDO_VENDA = ?").arg(sets), params);
}

// Unlike GRAVAR_ITEM, it opens its own ord::Transacao even when the caller already has one.
double BAIXA_ITEM_PEDIDO_MANUALMENTE(ord::Banco& b, qint64 idPedidoVendaItem, const ord::Carimbo& c) {
  ord::Transacao t(b);
  const QString sql = QStringLiteral(
      "SELECT Quantidade, Quantidade_Entregue FROM PEDIDO_VENDA_ITENS WHERE ID_PEDIDO_VENDA_ITEM = ?");
  // This first read only tells whether the row exists, to give a missing item its own message; its
  // quantities are not used.
  if (!b.primeira(sql, {idPedidoVendaItem})) {
    throw ord::Recusa(
        QStringLiteral("O item do pedido não existe mais: foi excluído em outra estação. Nada foi gravado."));
  }
  // The order and the item locked and read again (one deleted, cancelled or
  // closed meanwhile refuses), then the quantities under the lock.
  ord::exigirLinhaViva(b, TABELA_PEDIDO_VENDA_ITENS(), idPedidoVendaItem);
  // An invoice may have delivered while this call waited for the lock. If 4 of 10 had been
  // delivered at first and 7 by now, the write-off must be 3, not 6.
  const auto l = b.primeira(sql, {idPedidoVendaItem});
  const double baixado =
      QUANTIDADE_A_FATURAR(l->numero(QStringLiteral("Quantidade")), l->numero(QStringLiteral("Quantidade_Entregue")));
  // Only the write-off and the stamps are sent, so the delivered quantity that invoicing maintains
  // is not overwritten.
  ord::atualizarLinha(b, TABELA_PEDIDO_VENDA_ITENS(), idPedidoVendaItem,
                      {{QStringLiteral("Baixado_Manualmente"), baixado}}, c);
  t.confirmar();
  return baixado;
}

}  // namespace MDL_PEDIDO_VENDA
