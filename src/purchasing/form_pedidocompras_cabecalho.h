#pragma once
// The purchase orders of the logged-in company: the month's orders not yet
// printed (or those printed), the order header frame with its supplier and
// notes (a registered text added to them), the two prints and the deletes of
// the order (back to quotation, or for good). A register component with the
// header frame; the order clicked is the current one.
#include "purchasing/form_pedidocompras_quadro.h"
#include "purchasing/mdl_pedidos_compra.h"
#include "screen_kit/ganchos_do_modulo.h"
#include "screen_kit/vinculo_linha.h"

class CabecalhoPedidoCompras : public ord::ParteDe<QuadroPedidoCompras>,
                               public ord::GanchosDoModulo<MDL_COMPRAS::Pedido> {
 public:
  CabecalhoPedidoCompras(QuadroPedidoCompras& quadro, Ui::Form_PedidoCompras* controles);

  void carregarCombos();
  void iniciar();

  void IMPUT_DATA();
  void CARREGA_LISTVIEW_PEDIDOS_COMPRA() { pedidos_->carregarLista(); }
  void LIMPA_TEXT_PED_COMPRA() { pedidos_->limparQuadro(); }
  bool SALVAR_PEDIDO_COMPRA() { return pedidos_->salvar(); }
  bool CARREGA_PEDIDO_COMPRA_EDITANDO() { return pedidos_->editar(quadro_.documento()); }
  // Whether the order has been printed; nothing when it cannot be read (told) or is gone.
  std::optional<bool> VERIFICAR_SE_JA_FOI_IMPRESSO(qint64 idPedido);
  void MARCAR_COMO_IMPRESSO();
  void CANCELAR_PEDIDO_COMPRA();
  void EXCLUIR_PEDIDO_COMPRA();

  void opt_Em_Aberto_Click() { CARREGA_LISTVIEW_PEDIDOS_COMPRA(); }
  void opt_impresso_Click() { CARREGA_LISTVIEW_PEDIDOS_COMPRA(); }
  void cmd_atualizar_Click() { CARREGA_LISTVIEW_PEDIDOS_COMPRA(); }
  void lstv_Pedidos_Compra_Click() { pedidos_->listaClick(); }
  void lstv_Pedidos_Compra_KeyUp() { pedidos_->listaTeclaSolta(); }
  void lstv_Pedidos_Compra_DblClick();
  void cmd_NOVO_Ped_Compra_Click() { pedidos_->adicionarClick(); }
  void cmd_SalvarItem_Click();
  void cmd_fechar_pedCompra_Click() { pedidos_->fecharQuadroClick(); }
  void cmd_Add_Obs_Click();
  void cbo_fornecedor_Click(int indice) { fornecedor_.escolher(*ui.cbo_fornecedor, indice); }
  void cbo_OBS_Cadastrada_Click(int indice) { termo_.escolher(*ui.cbo_OBS_Cadastrada, indice); }
  void cmd_IMPRIMIR_Click();
  void Prin_OF_SemRoteiro_Click();
  void cmd_EXCLUIR_Click();
  void cmd_EXCLUIR_DEF_Click();

 private:
  void filtroLista(QString&, ord::Params&) override;
  void aoClicar(qint64) override;
  void aoListar() override;
  void aoSoltarTecla() override { lstv_Pedidos_Compra_KeyUp(); }
  std::optional<MDL_COMPRAS::Pedido> ler() override;
  qint64 gravar(ord::Banco&, MDL_COMPRAS::Pedido&, qint64, const ord::Carimbo&) override;
  void aoLimpar() override;
  void aoAdicionar() override;

  const ControlesCabecalhoPedidoCompras ui;
  ord::ControleCadastro* pedidos_ = nullptr;
  ord::EscolhaCombo fornecedor_;  // cbo_fornecedor, the header's supplier
  ord::EscolhaCombo termo_;       // cbo_OBS_Cadastrada
  // The order's fields and their boxes, once: the frame's boxes and ler() come from it.
  std::optional<ord::VinculoLinha<MDL_COMPRAS::Pedido>> vinculo_;
};
