#pragma once
// The purchase orders of the logged-in company: the month's orders not yet
// printed (or those printed), the order header with its supplier and notes,
// the lines of the order clicked with its five totals, the line entry for
// lines typed by hand, the prints, and the deletes: a line, the whole order
// back to quotation, or the order for good.
// A frame and parts; the screen keeps the load, and tests reach the parts.
#include <QWidget>

#include <memory>

#include "purchasing/form_pedidocompras_quadro.h"
#include "screen_kit/controle_cadastro.h"

namespace Ui {
class Form_PedidoCompras;
}
class CabecalhoPedidoCompras;
class ItensPedidoCompras;
class ExclusaoPedidoCompras;

class Form_PedidoCompras : public QWidget {
  Q_OBJECT

 public:
  explicit Form_PedidoCompras(QWidget* parent = nullptr);
  ~Form_PedidoCompras() override;

  // What the tests read.
  qint64 pedidoAtual() const { return quadro_->documento(); }
  qint64 itemAtual() const { return estado_.ID_PEDIDO_COMPRA_ITEM_ATUAL; }
  ord::ControleCadastro& pedidos() const;
  ord::ControleCadastro& itens() const;

 public Q_SLOTS:
  void Form_Load();

 private:
  std::unique_ptr<Ui::Form_PedidoCompras> ui;
  EstadoPedidoCompras estado_;
  QuadroPedidoCompras* quadro_ = nullptr;
  CabecalhoPedidoCompras* cabecalho_ = nullptr;
  ItensPedidoCompras* itens_ = nullptr;
  ExclusaoPedidoCompras* exclusao_ = nullptr;
  bool carregada_ = false;
};
