#pragma once
// The sales-order screen's header and list page: the order list (one register
// component with the header frame) and its filters (date range, client through
// the participant search), the items of the order clicked (a list without a
// frame), and the header, which MDL_PEDIDO_VENDA writes: client with its
// default payment terms, save, load, and the delete of the order selected.
#include "sales/form_pedidovendas_quadro.h"
#include "sales/mdl_pedido_venda.h"
#include "screen_kit/ganchos_do_modulo.h"
#include "screen_kit/vinculo_linha.h"

class CabecalhoPedido : public PartePedido, public ord::GanchosDoModulo<MDL_PEDIDO_VENDA::Cabecalho> {
 public:
  CabecalhoPedido(QuadroPedido& quadro, Ui::Form_PedidoVendas* controles);

  ord::ControleCadastro& pedidos() const { return *pedidos_; }
  void carregarFormasPgto();
  void carregarTransportadoras();
  // The workstation's date the default date range starts from (tests set it).
  void definirRelogio(std::function<QDate()> hoje) { hoje_ = std::move(hoje); }
  void iniciarListas();

  void LIMPA_TEXT_PEDIDO() { pedidos_->limparQuadro(); }
  bool SALVAR_PEDIDO_VENDA() { return pedidos_->salvar(); }
  // Loads the header of the order open on the order page, without emptying
  // it first (after an item save it refreshes the totals and the last change).
  void CARREGA_PEDIDO_VENDA_EDITANTO();
  void RECEBE_ID_BUSCA_Ped_Venda(qint64 idEntidade);
  void CARREGA_DADOS_FORMA_PGTO(qint64 idEntidade);
  // The order selected in the list, with its items; false when nothing was deleted.
  bool EXCLUIR_PEDIDO_VENDA() { return pedidos_->excluir(pedidos_->idSelecionado()); }
  void IMPUT_DATA();
  void CARREGA_LISTVIEW_PEDIDOS();
  void CARREGA_LISTVIEW_ITENS_PEDIDO_VENDA_TELA_INICAL() { itensPedido_->definirPai(quadro_.documento()); }
  void RECEBE_ID_BUSCA_Ped_Venda_Pesquisa(qint64 idEntidade);

  void cmd_NovoRegistro_Click() { pedidos_->adicionarClick(); }
  void cmd_SalvarPedidoVendas_Click() { pedidos_->salvarClick(); }
  void cmd_fechar_registro_Click();
  void cmd_Busca_entidade_Click();
  void cbo_FormaPagamento_Click(int indice) { formaPgto_.escolher(*ui.cbo_FormaPagamento, indice); }
  void cbo_FormaPagamento_Change(const QString& texto) { formaPgto_.aoMudarTexto(texto); }
  void cbo_Entidade_Transp_Click(int indice) { transportadora_.escolher(*ui.cbo_Entidade_Transp, indice); }
  void cbo_Entidade_Transp_Change(const QString& texto) { transportadora_.aoMudarTexto(texto); }
  void cmd_Excluir_Pedido_Click();
  void cmd_AtualizaList_Click() { CARREGA_LISTVIEW_PEDIDOS(); }
  void cmd_PesquisaCliente_Click();
  void cbo_SelecionaCliente_Change(const QString& texto);
  void ListV_Pedido_Click() { pedidos_->listaClick(); }
  void ListV_Pedido_KeyUp() { ListV_Pedido_Click(); }
  void ListV_Pedido_DblClick();
  void ListV_PedidoItens_DblClick();

 private:
  void aoSoltarTecla() override { ListV_Pedido_KeyUp(); }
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
  void pedidoClicado(qint64 id);

  const ControlesCabecalhoPedido ui;
  // The header's row bound to its boxes: the frame's boxes, the row the save writes.
  std::optional<ord::VinculoLinha<MDL_PEDIDO_VENDA::Cabecalho>> vinculo_;
  ord::ControleCadastro* pedidos_ = nullptr;
  ord::ControleCadastro* itensPedido_ = nullptr;  // the list page's items of the order clicked
  qint64 ID_Cliente_Pedido = 0;  // the client of the order page
  qint64 ID_Cliente_Filtro = 0;  // the list's client; 0: every client
  ord::EscolhaCombo formaPgto_;  // cbo_FormaPagamento: ID_Forma_Pgto_Pedido
  ord::EscolhaCombo transportadora_;  // cbo_Entidade_Transp: ID_Transportadora
  std::function<QDate()> hoje_ = [] { return QDate::currentDate(); };
};
