#pragma once
// The goods receipt's purchase-order import: the orders offered, the order
// chosen, the questions asked before anything is written, and the lines
// taken into the invoice shown in one transaction
// (MDL_RECEBIMENTO::IMPORTAR_LINHAS_PEDIDO), each written by the item save.
#include "purchasing/form_recebimentomaterial_quadro.h"

class ImportacaoPedidoRecebimento : public ParteRecebimento {
 public:
  ImportacaoPedidoRecebimento(QuadroRecebimento& quadro, const ControlesPedidoRecebimento& controles);

  qint64 pedidoCompra() const { return idPedidoCompra_; }

  void CARREGA_COMBO_PEDIDOS();
  // The open lines of an order into the invoice shown, all of them or those the clerk accepts.
  void IMPORTAR_ITENS_DO_PEDIDO_DE_COMPRA(qint64 idPedidoCompra, bool todos);

  void cbo_PedidoCompra_Change(const QString& texto) { if (texto.isEmpty()) idPedidoCompra_ = 0; }
  void cbo_PedidoCompra_Click(int indice);
  void cmd_ConfirmaPedidoCompra_Click();

 private:
  // The item frame emptied or the import cancelled: no order chosen.
  void soltarPedido();

  const ControlesPedidoRecebimento ui;
  qint64 idPedidoCompra_ = 0;
};
