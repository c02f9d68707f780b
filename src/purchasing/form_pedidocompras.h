#pragma once
// The purchase orders of the logged-in company: the month's orders not yet
// printed (or those printed), the order header with its supplier and notes,
// the lines of the order clicked with its five totals, the line entry for
// lines typed by hand, the prints, and the deletes: a line, the whole order
// back to quotation, or the order for good.
//
// A frame and parts (form_pedidocompras_quadro.h): the order list, header
// and prints (CabecalhoPedidoCompras), the lines and totals
// (ItensPedidoCompras), and the deletes (ExclusaoPedidoCompras). The screen
// keeps the load and, in one line each, what the tests and the road call.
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

  // ---------------------------------------------------------------- state (tests read it)
  qint64 pedidoAtual() const { return quadro_->documento(); }
  qint64 itemAtual() const { return estado_.ID_PEDIDO_COMPRA_ITEM_ATUAL; }
  ord::ControleCadastro& pedidos() const;
  ord::ControleCadastro& itens() const;

 public Q_SLOTS:
  void Form_Load();
  void cmd_atualizar_Click();
  void lstv_Pedidos_Compra_Click();
  void lstv_Pedidos_Compra_DblClick();
  void cmd_NOVO_Ped_Compra_Click();
  void cmd_SalvarItem_Click();
  void cmd_Add_Obs_Click();
  void cmd_IMPRIMIR_Click();
  void Prin_OF_SemRoteiro_Click();
  void ListView_Pedido_Compra_Itens_Click();
  void ListView_Pedido_Compra_Itens_DblClick();
  void cmd_NOVO_PedCompra_item_Click();
  void cmd_salvar_Itens_Click();
  void cmd_FecharAdicionaItens_Click();
  void cmd_excluir_Itens_Pedido_Click();
  void cmd_EXCLUIR_Click();
  void cmd_EXCLUIR_DEF_Click();

 protected:
  void showEvent(QShowEvent* ev) override;

 private:
  std::unique_ptr<Ui::Form_PedidoCompras> ui;
  EstadoPedidoCompras estado_;
  QuadroPedidoCompras* quadro_ = nullptr;
  CabecalhoPedidoCompras* cabecalho_ = nullptr;
  ItensPedidoCompras* itens_ = nullptr;
  ExclusaoPedidoCompras* exclusao_ = nullptr;
  bool carregada_ = false;
};
