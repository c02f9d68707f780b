#pragma once
// The sales order's own rules, without widgets: how its tables are written
// (stamps, the items under their order, item numbers), an item's subtotal,
// the open quantity of an item as each place shows it, the totals from the
// item values and their write, the order's lock, and the order's multi-row writes (its items deleted with it,
// the manual write-off). Database failures are thrown as ord::ErroBanco,
// refusals as ord::Recusa.
//
// Open quantity of an item: Quantidade - (Quantidade_Entregue +
// Baixado_Manualmente), quantities to four decimals; an item is open while it
// is above 0. The invoice's order-item box (MDL_LOAD::LOAD_COMBO_ITENS_PEDIDO_VENDA)
// and the open-order view CON_PEDIDO_VENDA_SALDO follow the same rule.
#include <QDate>
#include <QString>

#include <optional>
#include <vector>

#include "platform/colunas_linha.h"
#include "platform/gravacao.h"

namespace ord {
class Banco;
}

namespace MDL_PEDIDO_VENDA {

// The order header: logical delete with the last-change stamps.
const ord::Tabela& TABELA_PEDIDO_VENDA();
// The order items: under ID_PEDIDO_VENDA, numbered NUM_ITEM = the highest
// live number of the order + 1 (the number of a deleted last item is given
// again, on purpose), drawn again when the unique index over live items
// refuses it because another workstation took it meanwhile. Every insert
// (the order screen's, the quote conversion's) goes through GRAVAR_ITEM.
const ord::Tabela& TABELA_PEDIDO_VENDA_ITENS();

// Locks the order's row until the caller's transaction ends (PostgreSQL;
// SQLite's writing transaction holds the whole database already). An item
// save takes it first: two workstations saving items of one order then draw
// their numbers and write the totals one after the other.
void TRAVA_PEDIDO(ord::Banco& banco, qint64 idPedidoVenda);

// Recomputes the three stored totals of an order from its live items:
// - Valor_Total_Pedido: the sum of the items' Valor_SubTotal (which holds the
//   line's freight, insurance and other expenses), each item rounded to cents;
// - Valor_Total_Faturado: the sum of Quantidade_Entregue x Valor_Unitario,
//   each line rounded to cents;
// - Valor_Total_Saldo: order total - invoiced, never below 0.
// A NULL adds nothing. Only these three columns are written (no stamps); a
// deleted order is updated too; a key without an order writes nothing.
// What the lines' expenses add stays in the balance once everything is
// delivered, and a manual write-off changes no total: both on purpose.
// Invoicing moves Quantidade_Entregue without calling this, so the stored
// invoiced value and balance lag behind until the next call, also on purpose.
// Runs inside the caller's transaction (as a save point), or in one of its
// own. The order row is locked first (TRAVA_PEDIDO), so two workstations
// saving items of one order write the totals one after the other, each
// seeing the other's committed items; a caller that took the lock already in
// the same transaction (the item save, the quote conversion) says so and the
// row is not locked a second time.
enum class Trava { Travar, JaTravado };
void ATUALIZA_TOTAIS_PEDIDO_VENDA(qint64 idPedidoVenda);
void ATUALIZA_TOTAIS_PEDIDO_VENDA(ord::Banco& banco, qint64 idPedidoVenda, Trava trava = Trava::Travar);


// The next item number of an order as a new item would get it now (0 for order 0).
qint64 GERAR_PROXIMO_NUM_ITEM(ord::Banco& banco, qint64 idPedidoVenda);

// An item's subtotal from the texts of its boxes: quantity x unit value +
// freight + insurance + other expenses, each box read the Brazilian way
// ("1.234,56"; letters or an empty box count 0), rounded to cents; 0 when it
// does not come out above 0.
double CALCULA_SUBTOTAL_ITEM(const QString& quantidade, const QString& valorUnitario, const QString& frete,
                             const QString& seguro, const QString& outras);

// Quantidade - (Quantidade_Entregue + Baixado_Manualmente) to four decimals.
double QUANTIDADE_EM_ABERTO(double quantidade, double entregue, double baixado);
// "A Entregar" of the order page's item list: 0 while more was delivered than
// ordered, otherwise the open quantity.
double QUANTIDADE_A_ENTREGAR(double quantidade, double entregue, double baixado);
// "Qt. A Faturar" of the list page, and what the invoice proposes: ordered -
// delivered, the write-off not subtracted (negative when delivered beyond).
double QUANTIDADE_A_FATURAR(double quantidade, double entregue);

// The values of one live item that the totals read (NULL read as 0).
struct ValoresItem {
  double subTotal = 0;
  double entregue = 0;
  double unitario = 0;
};
struct Totais {
  double pedido = 0;
  double faturado = 0;
  double saldo = 0;
};
// The totals of MDL_PEDIDO_VENDA::ATUALIZA_TOTAIS_PEDIDO_VENDA from the items' values.
Totais CALCULA_TOTAIS(const std::vector<ValoresItem>& itens);

// ---------------------------------------------------------------- writing

// The header as the screen saves it: every box read, nothing of a widget.
struct Cabecalho {
  qint64 idPedidoVenda = 0;  // 0: a new order
  qint64 idEmpresa = 0;      // written on insert only
  qint64 idEntidade = 0, idFormaPgto = 0, idTransportadora = 0;
  QDate dataPedido{};  // invalid: NULL
  QString tipoFrete{};  // empty: NULL
};
// The columns the header's fields are written to.
const ord::ColunasLinha<Cabecalho>& COLUNAS_CABECALHO();
// The header's columns as the save writes them (ID_EMPRESA only for a new order).
ord::Valores VALORES_CABECALHO(const Cabecalho& c);
// Writes the header row (a new one when idPedidoVenda is 0) with its stamps,
// inside the caller's transaction with no save point of its own (alone, one
// of its own). No total is
// written or recomputed. Answers the order's key.
qint64 GRAVAR_CABECALHO(ord::Banco& banco, const Cabecalho& c, const ord::Carimbo& carimbo);

// One item as the screen saves it: every box read (and refused there), nothing
// of a widget. Amounts as typed; the save rounds them as the columns keep them.
struct Item {
  qint64 idPedidoVenda = 0;
  qint64 idPedidoVendaItem = 0;  // 0: a new item
  qint64 idItem = 0, idUnidade = 0, idNcm = 0, idVendedor = 0, idRastreio = 0, idListaPreco = 0;
  double quantidade = 0;     // 4 decimals
  double valorUnitario = 0;  // 10 decimals
  double valorSubTotal = 0;  // to the cent
  double frete = 0, seguro = 0, outras = 0;  // to the cent
  double aliqIcms = 0, aliqIpi = 0, percentualRep = 0;  // as typed
  QDate prazoEntrega{};  // invalid: NULL
  QString pedidoCliente{}, nItemPedidoCliente{}, contrato{}, obs{};  // empty: NULL
  // Invoicing moves the delivered quantity while an item is open: nothing
  // leaves the stored value as it is; a value is written to four decimals.
  std::optional<double> entregue{};
  // The order screen leaves the production mark as it is; the quote
  // conversion carries the quote item's.
  std::optional<bool> destinadaProducao{};
};
// The columns the item's fields are written to, at the decimals the columns
// keep. The delivered quantity and the production mark are not among them:
// an empty one leaves the stored value, so VALORES_ITEM adds them only when given.
const ord::ColunasLinha<Item>& COLUNAS_ITEM();
// The item's columns as the save writes them.
ord::Valores VALORES_ITEM(const Item& i);
// The item save, the screen's and every other caller's: the order locked
// (as TRAVA_PEDIDO locks it, so that two workstations number and total one
// after the other) and read again, the row (a new one numbered within the
// order when idPedidoVendaItem is 0) and the order's totals. An order
// deleted, cancelled or closed meanwhile, or an edited item deleted
// meanwhile, refuses the save (ord::Recusa with MSG_PEDIDO_EXCLUIDO,
// MSG_PEDIDO_CANCELADO, MSG_PEDIDO_ENCERRADO or MSG_ITEM_EXCLUIDO): nothing
// is written. Inside the caller's transaction, with no save point of its
// own; alone, one of its own. Answers the item's key. A caller that writes
// many lines of one order in its transaction (the quote conversion, on the
// order it has just made) locks the order itself and totals it once after
// the last line (Somas::DoChamador).
enum class Somas { Somar, DoChamador };
inline const QString MSG_PEDIDO_EXCLUIDO =
    QStringLiteral("Este Pedido de Venda foi excluído em outra estação. Nada foi gravado.");
inline const QString MSG_PEDIDO_CANCELADO =
    QStringLiteral("Este Pedido de Venda está cancelado e não recebe mais itens. Nada foi gravado.");
inline const QString MSG_PEDIDO_ENCERRADO =
    QStringLiteral("Este Pedido de Venda está encerrado e não recebe mais itens. Nada foi gravado.");
inline const QString MSG_ITEM_EXCLUIDO =
    QStringLiteral("Este item do Pedido de Venda foi excluído em outra estação. Nada foi gravado.");
qint64 GRAVAR_ITEM(ord::Banco& banco, const Item& i, const ord::Carimbo& carimbo, Somas somas = Somas::Somar);

// ---------------------------------------------------------------- invoiced lines
// An order or a line that invoicing counted as delivered is not deleted:
// its invoices give their quantities back to it when cancelled, and its
// items, edited or deleted, do too (a deleted line takes them, for older
// data, but the order would no longer show what its invoices delivered).

// A live line with a delivered quantity above 0.
struct LinhaFaturada {
  qint64 numItem = 0;
  double entregue = 0;
};
// The order's live lines with delivered quantity, by item number. Inside the
// delete's transaction the order's live lines stay locked until it ends
// (PostgreSQL), so an invoice cannot deliver on them meanwhile; an invoice
// that delivered first is waited for and seen.
std::vector<LinhaFaturada> LINHAS_FATURADAS(ord::Banco& banco, qint64 idPedidoVenda);
// The same for one line (locked the same way); nothing when it delivered
// nothing or does not exist.
std::optional<LinhaFaturada> LINHA_FATURADA(ord::Banco& banco, qint64 idPedidoVendaItem);
// The refusals, naming the order and its invoiced items, or the item.
QString MSG_PEDIDO_FATURADO(qint64 idPedidoVenda, const std::vector<LinhaFaturada>& linhas);
QString MSG_ITEM_FATURADO(const LinhaFaturada& linha);

// Marks every item row of the order, deleted ones included, deleted with the
// stamps; inside the order delete's transaction.
void EXCLUIR_ITENS_PEDIDO_VENDA(ord::Banco& banco, qint64 idPedidoVenda, const ord::Carimbo& carimbo);

// Writes the item's undelivered remainder off by hand: Baixado_Manualmente =
// Quantidade - Quantidade_Entregue as the row holds them now (a NULL counts
// 0; negative when delivered beyond the quantity; a second write-off replaces
// the first), with the last-change stamps, in one transaction. Answers the
// quantity written off; throws when the item is gone. No total changes.
double BAIXA_ITEM_PEDIDO_MANUALMENTE(ord::Banco& banco, qint64 idPedidoVendaItem, const ord::Carimbo& carimbo);

}  // namespace MDL_PEDIDO_VENDA
