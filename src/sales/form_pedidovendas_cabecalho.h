#pragma once
// The sales-order screen's header: the order list with the header frame (one
// register component, the orders), new order, the client through the
// participant search with its default payment terms, the header save, its
// load and clearing, closing the order page, and the delete of the order
// selected in the list (refused while planning holds or an invoice has
// delivered any of its items). The list page's filters are asked of the
// list part through the frame; the header is written by MDL_PEDIDO_VENDA.
#include "sales/form_pedidovendas_quadro.h"
#include "sales/mdl_pedido_venda.h"
#include "screen_kit/ganchos_do_modulo.h"

class CabecalhoPedido : public PartePedido, public CabecalhoDoPedido, public ord::GanchosDoModulo<MDL_PEDIDO_VENDA::Cabecalho> {
 public:
  CabecalhoPedido(QuadroPedido& quadro, Ui::Form_PedidoVendas* controles);

  ord::ControleCadastro& pedidos() const override { return *pedidos_; }
  // The load step's boxes, each filled in its turn of the screen's load.
  void carregarFormasPgto();
  void carregarTransportadoras();

  void LIMPA_TEXT_PEDIDO() { pedidos_->limparQuadro(); }
  bool SALVAR_PEDIDO_VENDA() { return pedidos_->salvar(); }
  // Loads the header of the order open on the order page, without emptying
  // it first (after an item save it refreshes the totals and the last change).
  void CARREGA_PEDIDO_VENDA_EDITANTO() override;
  void RECEBE_ID_BUSCA_Ped_Venda(qint64 idEntidade);
  void CARREGA_DADOS_FORMA_PGTO(qint64 idEntidade);
  // The order selected in the list, with its items; false when nothing was deleted.
  bool EXCLUIR_PEDIDO_VENDA() { return pedidos_->excluir(pedidos_->idSelecionado()); }

  void cmd_NovoRegistro_Click() { pedidos_->adicionarClick(); }
  void cmd_SalvarPedidoVendas_Click() { pedidos_->salvarClick(); }
  void cmd_fechar_registro_Click();
  void cmd_Busca_entidade_Click();
  void cbo_FormaPagamento_Click(int indice) { formaPgto_.escolher(*ui.cbo_FormaPagamento, indice); }
  void cbo_FormaPagamento_Change(const QString& texto) { formaPgto_.aoMudarTexto(texto); }
  void cbo_Entidade_Transp_Click(int indice) { transportadora_.escolher(*ui.cbo_Entidade_Transp, indice); }
  void cbo_Entidade_Transp_Change(const QString& texto) { transportadora_.aoMudarTexto(texto); }
  void cmd_Excluir_Pedido_Click();

 private:
  void filtroLista(QString&, ord::Params&) override;
  void aoClicar(qint64) override;
  void aoLimpar() override;
  void aoAdicionar() override;
  void carregarQuadro(const ord::Linha&) override;
  std::optional<MDL_PEDIDO_VENDA::Cabecalho> ler() override;
  qint64 gravar(ord::Banco&, MDL_PEDIDO_VENDA::Cabecalho&, qint64, const ord::Carimbo&) override;
  void depoisDeSalvar(qint64) override;
  std::optional<ord::MensagemTela> recusaExclusao(ord::Banco&, qint64) override;
  bool confirmarExclusao(qint64, const ord::LinhaLista&) override;
  void excluirJunto(ord::Banco&, qint64) override;

  void mostrarCliente(qint64 idEntidade);

  const ControlesCabecalhoPedido ui;
  ord::ControleCadastro* pedidos_ = nullptr;
  qint64 ID_Cliente_Pedido = 0;  // the client of the order page
  ord::EscolhaCombo formaPgto_;  // cbo_FormaPagamento: ID_Forma_Pgto_Pedido
  ord::EscolhaCombo transportadora_;  // cbo_Entidade_Transp: ID_Transportadora
};
