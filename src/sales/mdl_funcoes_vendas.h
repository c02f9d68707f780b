#pragma once
// The sales services other subsystems call: the planning guards that refuse
// deleting planned orders and items, and the count of a price list's live
// rows (the order's totals and lock are the order's own, MDL_PEDIDO_VENDA).
// No widgets and no messages: failures are thrown as ord::ErroBanco to the
// caller, which rolls its action back and tells the user.
#include <QDate>
#include <QString>
#include <QVariant>
#include <QtGlobal>

#include "platform/gravacao.h"

namespace ord {
class Banco;
}

namespace MDL_FUNCOES_VENDAS {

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

// How the sales documents' writers store a text and a date their boxes held:
// an empty text (not one of blanks) and no date are NULL.
inline QVariant TEXTO_OU_NULO(const QString& t) { return t.isEmpty() ? QVariant() : QVariant(t); }
inline QVariant DATA_OU_NULO(const QDate& d) { return d.isValid() ? QVariant(d) : QVariant(); }

}  // namespace MDL_FUNCOES_VENDAS
