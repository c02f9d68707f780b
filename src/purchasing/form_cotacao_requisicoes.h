#pragma once
// The quotation screen's two requisition lists. Tab "Requisições
// Adicionadas" lists the company's waiting requisitions with tick boxes and
// sends the ticked ones to quotation; tab "Cotações" lists the requisitions
// in quotation (or those already ordered, by the filter), with tick boxes for
// the actions on several of them: the purchase orders generated from their
// approved quotations (one order per supplier, MDL_COMPRAS::GERAR_PEDIDOS in
// one transaction), their removal from quotation, the print. A click there
// makes a row the current requisition: its quotations are listed (through
// the frame) and its item looked up. Both lists are register components
// without a frame.
#include "purchasing/form_cotacao_quadro.h"

class RequisicoesCotacao : public ord::ParteDe<QuadroCotacao>, public ord::GanchosCadastro {
 public:
  RequisicoesCotacao(QuadroCotacao& quadro, Ui::Form_Cotacao* controles);

  ord::ControleCadastro& pendentes() const { return *pendentes_; }
  ord::ControleCadastro& emCotacao() const { return *emCotacao_; }
  // Both lists read for the first time, under "Itens em Cotação".
  void iniciar();

  void CARREGA_LISTVIEW_REQUISICOES() { pendentes_->carregarLista(); }
  void CARREGA_LISTVIEW_REQUISICOES_APROVADAS() { emCotacao_->carregarLista(); }
  void AGLUTINAR_IDs_REQUISICOES() { quadro_.Index_IDs = pendentes_->modelo()->idsMarcados(); }
  void APROVAR_REQUISICAO();
  void AGLUTINAR_IDs_REQUISICOES_PARA_COTAR();
  void CONTROLAR_GERAR_PEDIDO_DE_ITENS_JA_COM_PEDIDO();
  // The requisition's item; 0 when no row has that key or it cannot be read (told).
  qint64 BUSCAR_ID_ITEM_REQUISICAO(qint64 idRequisicao);
  // Throws ord::ErroBanco when it cannot be read.
  bool CHECAR_REQ_COM_COTACAO_APTA(qint64 idRequisicao);
  // The ticked requisitions that have an approved quotation; the others are
  // unticked. Throws ord::ErroBanco when a requisition cannot be read.
  void AGLUTINAR_IDs_REQUISICOES_PEDIDO();
  void GERAR_PEDIDOS();
  void AGLUTINAR_IDs_REQUISICOES_PARA_EXCLUIR() { quadro_.Index_IDs_Req_Ped = emCotacao_->modelo()->idsMarcados(); }
  void EXCLUIR_COTACOES();

  void cmd_atualizar_Click() { CARREGA_LISTVIEW_REQUISICOES(); }
  void cmd_aprovar_Req_Click();
  void ListV_ItensRequisicao_DblClick();
  void opt_aprovadas_Click();
  void opt_pedido_gerado_Click() { opt_aprovadas_Click(); }
  void lstv_Cotacao_Click();
  void lstv_Cotacao_KeyUp() { lstv_Cotacao_Click(); }
  void cmd_Itens_Cotar_Todos_Selecionados_Click();
  void cmd_Gerar_Ped_Click();
  void cmd_Excluir_Cotacao_Click();

 private:
  void filtroLista(QString&, ord::Params&) override;
  void aoClicar(qint64) override { lstv_Cotacao_Click(); }
  // Every key pressed and let go in lstv_Cotacao makes the row reached the current requisition.
  void aoSoltarTecla() override { lstv_Cotacao_KeyUp(); }

  const ControlesRequisicoesCotacao ui;
  ord::ControleCadastro* pendentes_ = nullptr;  // ListV_ItensRequisicao
  ord::ControleCadastro* emCotacao_ = nullptr;  // lstv_Cotacao
};
