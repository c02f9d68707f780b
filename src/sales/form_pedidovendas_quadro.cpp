/*
 * Builds the order screen's frame on the given screen widget.
 */
#include "sales/form_pedidovendas_quadro.h"

QuadroPedido::QuadroPedido(QWidget& tela) : ord::QuadroDocumento(tela) {}
