#pragma once
// The goods receipt's payables: the titles of the invoice shown (a component
// with the invoice as parent, edited only), their regeneration from the
// stored header (MDL_RECEBIMENTO::GERAR_CONTAS_PAGAR), the edit of one title
// (MDL_RECEBIMENTO::ALTERA_TITULO), and the warning when the payables no
// longer add up to what the invoice asks.
#include "purchasing/form_recebimentomaterial_quadro.h"
#include "purchasing/mdl_recebimento.h"

class TitulosRecebimento : public ParteRecebimento, public ord::GanchosCadastro {
 public:
  TitulosRecebimento(QuadroRecebimento& quadro, const ControlesTitulosRecebimento& controles);

  ord::ControleCadastro& componente() const { return *titulos_; }

  void GERAR_CONTAS_PAGAR();
  void CARREGA_LISTVIEW_FATURAS_FINANCEIRO() { titulos_->carregarLista(); }
  void LIMPA_TEXT_DADOS_MOVIMENTO() { titulos_->limparQuadro(); }
  // The title the frame was opened on, into the two boxes.
  void CARREGA_DADOS_MOVIMENTO(const ord::Linha& l);
  bool SALVAR_DADOS_MOVIMENTO() { return titulos_->salvar(); }

  void cmd_gerar_financeiro_Click();
  // A refused edit leaves the frame open with what was typed.
  void cmd_AlteracaoTitulo_Click() { titulos_->salvarClick(); }
  void lstv_Financeiro_DblClick() { titulos_->listaDblClick(); }
  void lstv_Financeiro_KeyUp() { titulos_->listaTeclaSolta(); }

 private:
  void aoSoltarTecla() override { lstv_Financeiro_KeyUp(); }
  void carregarQuadro(const ord::Linha& l) override { CARREGA_DADOS_MOVIMENTO(l); }
  bool valoresDoQuadro(ord::Valores&) override;
  void antesDeGravar(ord::Banco&) override;

  // Told after a write: the payables generated before no longer add up to the total.
  void avisarTitulosDesatualizados();

  const ControlesTitulosRecebimento ui;
  ord::ControleCadastro* titulos_ = nullptr;
  MDL_RECEBIMENTO::AlteracaoTitulo alteracaoTitulo_;  // the edit checked, written by the save
};
