#pragma once
// The sales-order screen's manual write-off: the undelivered remainder of
// the item selected on the order page recorded as written off by hand, so
// that nothing of it is open any more (MDL_PEDIDO_VENDA). The order's totals
// do not depend on it and are not recomputed.
#include "sales/form_pedidovendas_quadro.h"

class BaixaPedido : public PartePedido {
 public:
  BaixaPedido(QuadroPedido& quadro, Ui::Form_PedidoVendas* controles);

  // The item selected in the order page's list; false, after telling the
  // user why, when nothing was written.
  bool BAIXA_ITEM_PEDIDO_MANUALMENTE();

  void cmd_baixa_manual_Click();

 private:
  const ControlesBaixaPedido ui;
};
