#pragma once
// The purchase-order screen's deletes: a line of the current order, the
// whole order back to quotation (its quotations and requisitions returned),
// and the order for good. Each is one transaction of MDL_COMPRAS with the
// order locked and re-read; here the screen asks, and tells the outcome.
#include "purchasing/form_pedidocompras_quadro.h"

class ExclusaoPedidoCompras : public PartePedidoCompras {
 public:
  ExclusaoPedidoCompras(QuadroPedidoCompras& quadro, Ui::Form_PedidoCompras* controles);

  void EXCLUIR_PEDIDO_ITEM();
  void CANCELAR_PEDIDO_COMPRA();
  void EXCLUIR_PEDIDO_COMPRA();

  void cmd_excluir_Itens_Pedido_Click();
  void cmd_EXCLUIR_Click();
  void cmd_EXCLUIR_DEF_Click();

 private:
  // After a delete of the order: the list refilled, no order current, lines and totals empty.
  void depoisDeTirarPedido();
  // A header or a line open in its frame: the order is not deleted under it.
  bool quadroAberto() const { return quadro_.cabecalho().cabecalhoAberto() || quadro_.linhas().linhaAberta(); }

  const ControlesExclusaoPedidoCompras ui;
};
