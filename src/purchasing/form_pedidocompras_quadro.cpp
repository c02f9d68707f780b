/*
 * Makes an order current with its supplier, clearing the current line before trocarDocumento() so
 * nobody sees the former order's line.
 */
#include "purchasing/form_pedidocompras_quadro.h"

#include <QWidget>

QuadroPedidoCompras::QuadroPedidoCompras(QWidget& tela, EstadoPedidoCompras& estado)
    : ord::QuadroDocumento(tela), estado_(estado) {}

void QuadroPedidoCompras::definirPedido(qint64 id, qint64 fornecedor) {
  definirDocumento(id);
  estado_.fornecedorPedido = fornecedor;
  estado_.ID_PEDIDO_COMPRA_ITEM_ATUAL = 0;
  trocarDocumento();
}
