#pragma once
// The purchase-order screen's frame (ord::QuadroDocumento): the current order
// (its document, ID_PEDIDO_COMPRA_ATUAL: the order clicked) with its supplier
// and current line, the order register and the line register (each made by
// the part it belongs to; the header's mode, Alterando, follows the one, the
// line's, Alterando_Item, the other), and what one part tells the other.
#include "purchasing/form_pedidocompras_controles.h"
#include "screen_kit/apoio_telas.h"
#include "screen_kit/quadro_documento.h"

class QuadroPedidoCompras : public ord::QuadroDocumento {
  Q_OBJECT

 public:
  explicit QuadroPedidoCompras(QWidget& tela) : ord::QuadroDocumento(tela) {}

  void registrarPedidos(ord::ControleCadastro& pedidos) {
    pedidos_ = &pedidos;
    registrarCabecalho(pedidos, Aberto::comLinhaGravada);
  }
  void registrarItens(ord::ControleCadastro& itens) {
    itens_ = &itens;
    registrarLinha(itens, Aberto::comLinhaGravada);
  }
  ord::ControleCadastro& pedidos() const { return *pedidos_; }
  ord::ControleCadastro& itens() const { return *itens_; }
  // The header or a line open in its frame: the order is not deleted, nor given a new line, under it.
  bool quadroAberto() const { return pedidos_->quadroAberto() || itens_->quadroAberto(); }

  // The current order's supplier: its new lines' supplier.
  qint64 fornecedorPedido() const { return fornecedorPedido_; }
  // The line selected in the line list; 0: none.
  qint64 ID_PEDIDO_COMPRA_ITEM_ATUAL = 0;

  // Another order is current (0: none): no line of the one before stays current.
  void definirPedido(qint64 id, qint64 fornecedor) {
    definirDocumento(id);
    fornecedorPedido_ = fornecedor;
    ID_PEDIDO_COMPRA_ITEM_ATUAL = 0;
    trocarDocumento();
  }

 Q_SIGNALS:
  // The header frame opened the current order for change: the line frame names it.
  void pedidoEditado();

 private:
  ord::ControleCadastro* pedidos_ = nullptr;
  ord::ControleCadastro* itens_ = nullptr;
  qint64 fornecedorPedido_ = 0;
};
