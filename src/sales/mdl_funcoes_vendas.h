#pragma once
// The sales-order and price-list services other subsystems call: the order's
// stored totals (recomputed after an item is saved or deleted, when an order
// is opened from the list, after a quote becomes an order), the planning
// guards that refuse deleting planned orders and items, and the count of a
// price list's live rows. No widgets and no messages: failures are thrown as
// ord::ErroBanco to the caller, which rolls its action back and tells the user.
#include <QtGlobal>

namespace ord {
class Banco;
}

namespace MDL_FUNCOES {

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
// own; the order row is locked on PostgreSQL first, so two workstations
// saving items of one order write the totals one after the other, each
// seeing the other's committed items.
void ATUALIZA_TOTAIS_PEDIDO_VENDA(qint64 idPedidoVenda);
void ATUALIZA_TOTAIS_PEDIDO_VENDA(ord::Banco& banco, qint64 idPedidoVenda);

// How many of the order's item rows, deleted ones included, production
// planning holds (Adicionado_PCP); 0 for order 0 without reading. Inside a
// transaction on PostgreSQL the rows are locked until it ends, so planning
// cannot take an item between this answer and the delete it guards.
qint64 VERIFICA_PEDIDO_NO_PCP(qint64 idPedidoVenda);
qint64 VERIFICA_PEDIDO_NO_PCP(ord::Banco& banco, qint64 idPedidoVenda);

// Whether production planning holds the order item (locked as above); false
// for ID 0 and for a missing item.
bool VERIFICA_ITEM_PEDIDO_NO_PCP(qint64 idPedidoVendaItem);
bool VERIFICA_ITEM_PEDIDO_NO_PCP(ord::Banco& banco, qint64 idPedidoVendaItem);

// The number of live rows of a price list, of whatever company.
qint64 CONTA_ITENS_LISTA_PRECO(qint64 idListaPreco);

}  // namespace MDL_FUNCOES
