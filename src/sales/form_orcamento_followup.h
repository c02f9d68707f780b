#pragma once
#include "sales/form_orcamento_quadro.h"

// The follow-up entries of the open quote.
class FollowUpOrcamento : public ParteOrcamento, public ord::GanchosCadastro {
 public:
  FollowUpOrcamento(QuadroOrcamento& quadro, const ControlesFollowUpOrcamento& controles);
  void iniciar();

  ord::ControleCadastro& followUps() const { return *followUps_; }

  void LIMPA_TEXT_ORCAMENTO_FOLLOWUP() { followUps_->limparQuadro(); }
  bool SALVAR_ORCAMENTO_FOLLOWUP() { return followUps_->salvar(); }
  // Marks the follow-up selected in the list deleted (stamps); no control calls it.
  bool EXCLUIR_ORCAMENTO_FOLLOWUP() { return followUps_->excluir(followUps_->idSelecionado()); }
  void CARREGA_LISTVIEW_ORCAMENTOS_FOLLOWUP() { followUps_->carregarLista(); }
  // As the double-click runs it: the entry selected in the list opened in its frame.
  void CARREGA_ORCAMENTO_FOLLOWUP_EDITANDO() { followUps_->listaDblClick(); }
  void ListV_AdicionarFollowUp_DblClick() { CARREGA_ORCAMENTO_FOLLOWUP_EDITANDO(); }
  void cmd_SalvarFollowUp_Click() { followUps_->salvarClick(); }
  void cmd_FecharFollowup_Click() { followUps_->fecharQuadroClick(); }
  void cmd_AdicionarFollowup_Click();
  void cbo_resposavel_Imediato_Click(int indice) { responsavel_.escolher(*ui.cbo_resposavel_Imediato, indice); }
  void cbo_resposavel_Imediato_Change(const QString& texto) { responsavel_.aoMudarTexto(texto); }

 private:
  void aoLimpar() override { responsavel_.limpar(); }
  void aoAdicionar() override;
  void carregarQuadro(const ord::Linha&) override;
  bool valoresDoQuadro(ord::Valores&) override;

  ord::ControleCadastro* followUps_ = nullptr;
  ord::EscolhaCombo responsavel_;
  const ControlesFollowUpOrcamento ui;
};

