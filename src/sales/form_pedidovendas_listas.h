#pragma once
// The sales-order screen's list page: the default date range, the client
// filter through the participant search, the refresh, the items of the order
// clicked (a list without a frame), and what a click, a key and a
// double-click in the lists do. The order list is the orders' component,
// the header's (asked through the frame); this part answers its filters.
#include "sales/form_pedidovendas_quadro.h"

class ListasPedido : public PartePedido, public ListasDoPedido {
 public:
  ListasPedido(QuadroPedido& quadro, Ui::Form_PedidoVendas* controles);

  // The workstation's date the default date range starts from (tests set it).
  void definirRelogio(std::function<QDate()> hoje) { hoje_ = std::move(hoje); }
  // The load step: no client filter, the default dates, the lower list.
  void iniciar();

  void IMPUT_DATA();
  void CARREGA_LISTVIEW_PEDIDOS() override;
  void CARREGA_LISTVIEW_ITENS_PEDIDO_VENDA_TELA_INICAL() { itensPedido_->definirPai(quadro_.documento()); }
  void RECEBE_ID_BUSCA_Ped_Venda_Pesquisa(qint64 idEntidade);
  void filtroLista(QString& condicoes, ord::Params& params) override;

  void cmd_AtualizaList_Click() { CARREGA_LISTVIEW_PEDIDOS(); }
  void cmd_PesquisaCliente_Click();
  void cbo_SelecionaCliente_Change(const QString& texto);
  void ListV_Pedido_Click() { quadro_.cabecalho().pedidos().listaClick(); }
  void ListV_Pedido_KeyUp() { ListV_Pedido_Click(); }
  void ListV_Pedido_DblClick();
  void ListV_PedidoItens_DblClick();

 protected:
  bool eventFilter(QObject* alvo, QEvent* ev) override;

 private:
  void pedidoClicado(qint64 id);

  const ControlesListasPedido ui;
  ord::ControleCadastro* itensPedido_ = nullptr;
  std::function<QDate()> hoje_ = [] { return QDate::currentDate(); };
  qint64 ID_Cliente_Filtro = 0;  // 0: every client
};
