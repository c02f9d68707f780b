#pragma once
// The purchase orders of the logged-in company, in the parts on its frame
// (form_pedidocompras_quadro.h); the screen keeps the load.
#include <memory>

#include "purchasing/form_pedidocompras_quadro.h"

namespace Ui {
class Form_PedidoCompras;
}
class CabecalhoPedidoCompras;
class ItensPedidoCompras;

class Form_PedidoCompras : public QWidget {
  Q_OBJECT

 public:
  explicit Form_PedidoCompras(QWidget* parent = nullptr);
  ~Form_PedidoCompras() override;

  // What the tests read.
  qint64 pedidoAtual() const { return quadro_->documento(); }
  qint64 itemAtual() const { return quadro_->ID_PEDIDO_COMPRA_ITEM_ATUAL; }
  ord::ControleCadastro& pedidos() const { return quadro_->pedidos(); }
  ord::ControleCadastro& itens() const { return quadro_->itens(); }

 public Q_SLOTS:
  void Form_Load();

 private:
  std::unique_ptr<Ui::Form_PedidoCompras> ui;
  QuadroPedidoCompras* quadro_ = nullptr;
  CabecalhoPedidoCompras* cabecalho_ = nullptr;
  ItensPedidoCompras* itens_ = nullptr;
  bool carregada_ = false;
};
