#pragma once
// The sales-order screen's frame (ord::QuadroDocumento): the order last
// clicked in the order list (its document, ID_Pedido_Atual), the header's and
// the item's modes (Alterando: the header holds a saved order; Alterando_Item:
// the item frame holds a saved item), and what one part of the screen tells or
// asks another.
#include "sales/form_pedidovendas_controles.h"
#include "screen_kit/apoio_telas.h"
#include "screen_kit/quadro_documento.h"

// What the other parts ask of the header (CabecalhoPedido): the orders'
// component (the order list and the header frame) and the header's reload.
class CabecalhoDoPedido {
 public:
  virtual ord::ControleCadastro& pedidos() const = 0;
  virtual void CARREGA_PEDIDO_VENDA_EDITANTO() = 0;

 protected:
  ~CabecalhoDoPedido() = default;
};

// What the other parts ask of the items of the order page (ItensPedido).
class ItensDoPedido {
 public:
  virtual ord::ControleCadastro& itens() const = 0;
  virtual void cmd_AdicionarItens_Click() = 0;
  virtual void cmd_FecharAdicionarItem_Click() = 0;

 protected:
  ~ItensDoPedido() = default;
};

class QuadroPedido : public ord::QuadroDocumento {
  Q_OBJECT

 public:
  explicit QuadroPedido(QWidget& tela) : ord::QuadroDocumento(tela) {}

  void responder(CabecalhoDoPedido& parte) { cabecalho_ = &parte; }
  void responder(ItensDoPedido& parte) { itens_ = &parte; }

  CabecalhoDoPedido& cabecalho() const { return *cabecalho_; }
  ItensDoPedido& itens() const { return *itens_; }

 Q_SIGNALS:
  // The order page lists the items of this order: the one the header shows
  // (0: a new one), or the one clicked in the order list (0: none, or the
  // list read again after a delete).
  void pedidoMostrado(qint64 id);
  // The header was emptied: the salesperson held for the item goes with it.
  void cabecalhoLimpo();
  // The item frame was closed: the price-list picker over it closes too.
  void itemFechado();

 private:
  CabecalhoDoPedido* cabecalho_ = nullptr;
  ItensDoPedido* itens_ = nullptr;
};

using PartePedido = ord::ParteDe<QuadroPedido>;
