#pragma once
// The sales-order screen's price-list picker over the item frame: the
// company's prices valid from today on, of its live lists, newest validity
// first. A reference view: choosing a row copies nothing into the item.
#include "sales/form_pedidovendas_quadro.h"

class PrecosPedido : public PartePedido, public ord::GanchosCadastro {
 public:
  PrecosPedido(QuadroPedido& quadro, Ui::Form_PedidoVendas* controles);

  void CARREGA_LISTVIEW_PRODUTOS_LISTA_PRECO() { precos_->carregarLista(); }

  void cmd_abrir_lista_precos_Click();
  void cmd_FECHAR_lista_precos_Click();

 private:
  // The picker's hook (the part is its hooks): only the prices valid from today on.
  void filtroLista(QString&, ord::Params&) override;

  const ControlesPrecosPedido ui;
  ord::ControleCadastro* precos_ = nullptr;
};
