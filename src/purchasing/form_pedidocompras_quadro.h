#pragma once
// The purchase-order screen's frame (ord::QuadroDocumento): the current order
// (its document, ID_PEDIDO_COMPRA_ATUAL: the order clicked) and line, the
// header's and the line's modes (Alterando: the header frame holds a saved
// order; Alterando_Item: the line frame holds a saved line), and what one part of the
// screen asks another.
#include "purchasing/form_pedidocompras_controles.h"
#include "screen_kit/apoio_telas.h"
#include "screen_kit/quadro_documento.h"

// The values the screen keeps while it is open, under the names its procedures use.
struct EstadoPedidoCompras {
  qint64 ID_PEDIDO_COMPRA_ITEM_ATUAL = 0;  // the line selected in the line list; 0: none
  qint64 fornecedorPedido = 0;             // the current order's supplier: its new lines' supplier
};

// What the other parts ask of the order list and header (CabecalhoPedidoCompras).
class CabecalhoDoPedidoCompras {
 public:
  virtual bool cabecalhoAberto() const = 0;
  virtual void CARREGA_LISTVIEW_PEDIDOS_COMPRA() = 0;

 protected:
  ~CabecalhoDoPedidoCompras() = default;
};

// What the other parts ask of the line list, the line frame and the totals (ItensPedidoCompras).
class LinhasDoPedidoCompras {
 public:
  virtual bool linhaAberta() const = 0;
  virtual void fecharLinha() = 0;
  // The line selected in the list becomes the current line (none when none is selected).
  virtual void seguirLinhaSelecionada() = 0;
  virtual void PREENCHER_N_PED_FORNECEDOR() = 0;
  virtual void CARREGA_LISTVIEW_ITENS_PEDIDO_COMPRA() = 0;
  virtual void LIMPA_TEXT_VALORES_PEDIDO() = 0;
  virtual void CARREGAR_VALORES_PEDIDO_COMPRA() = 0;

 protected:
  ~LinhasDoPedidoCompras() = default;
};

class QuadroPedidoCompras : public ord::QuadroDocumento {
  Q_OBJECT

 public:
  QuadroPedidoCompras(QWidget& tela, EstadoPedidoCompras& estado) : ord::QuadroDocumento(tela), estado_(estado) {}

  EstadoPedidoCompras& estado() const { return estado_; }

  void responder(CabecalhoDoPedidoCompras& parte) { cabecalho_ = &parte; }
  void responder(LinhasDoPedidoCompras& parte) { linhas_ = &parte; }
  CabecalhoDoPedidoCompras& cabecalho() const { return *cabecalho_; }
  LinhasDoPedidoCompras& linhas() const { return *linhas_; }

  // Another order is current (0: none): no line of the one before stays current.
  void definirPedido(qint64 id, qint64 fornecedor) {
    definirDocumento(id);
    estado_.fornecedorPedido = fornecedor;
    estado_.ID_PEDIDO_COMPRA_ITEM_ATUAL = 0;
    trocarDocumento();
  }

  // "Pedido de Compra Nº: " and the number, as the questions about an order begin.
  static QString numeroPedido(qint64 id) { return QStringLiteral("Pedido de Compra Nº: ") + QString::number(id); }

 private:
  EstadoPedidoCompras& estado_;
  CabecalhoDoPedidoCompras* cabecalho_ = nullptr;
  LinhasDoPedidoCompras* linhas_ = nullptr;
};

// What every part of the purchase-order screen holds: the frame and the screen's values.
class PartePedidoCompras : public ord::ParteDe<QuadroPedidoCompras> {
 protected:
  explicit PartePedidoCompras(QuadroPedidoCompras& quadro) : ParteDe(quadro), estado_(quadro.estado()) {}

  EstadoPedidoCompras& estado_;
};
