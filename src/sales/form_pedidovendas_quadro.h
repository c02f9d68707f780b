#pragma once
// The sales-order screen's frame (ord::QuadroDocumento): the order last
// clicked in the order list (its document, ID_Pedido_Atual), the header's and
// the item's modes, followed from their components (Alterando: the header holds
// a saved order; Alterando_Item: the item frame holds a saved item), and what
// one part of the screen tells or asks another.
#include "sales/form_pedidovendas_controles.h"
#include "screen_kit/apoio_telas.h"
#include "screen_kit/quadro_documento.h"

class QuadroPedido : public ord::QuadroDocumento {
  Q_OBJECT

 public:
  explicit QuadroPedido(QWidget& tela) : ord::QuadroDocumento(tela) {}

  // The order open in the header frame (0: none, or a new one not saved yet): asked of the header.
  ord::Pergunta<qint64()> pedidoAberto;

 Q_SIGNALS:
  // The order page lists the items of this order: the one the header shows
  // (0: a new one), or the one clicked in the order list (0: none, or the
  // list read again after a delete).
  void pedidoMostrado(qint64 id);
  // The header was emptied: the salesperson held for the item goes with it.
  void cabecalhoLimpo();
  // The header saved the order and stays on it: the item frame opens for its first item.
  void pedidoSalvo();
  // The order page is being closed: its item frame closes first.
  void paginaFechando();
  // An item of the order opened from the list page: the order page opens it in the item frame.
  void itemEscolhido(qint64 id);
  // An item was saved, or deleted: the header shows the order's new totals.
  void itensMudaram();
};

using PartePedido = ord::ParteDe<QuadroPedido>;
