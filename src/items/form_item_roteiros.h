#pragma once
// The routings of the item open on the item screen and their steps: two
// register components, the routings with the item as parent and the steps
// with the routing clicked in the routing list as parent, so a step is
// written under the routing its frame was opened with. The step's operation
// and unit are the keys their boxes hold.
#include "items/form_item_quadro.h"

class RoteirosItem : public ord::ParteDe<QuadroItem>, public ord::GanchosCadastro {
 public:
  RoteirosItem(QuadroItem& quadro, Ui::form_ITEM* controles);

  ord::ControleCadastro& roteiros() const { return *roteiros_; }
  ord::ControleCadastro& etapas() const { return *etapas_; }
  // The routing whose steps are listed, and a new step goes under.
  qint64 ID_ROTEIRO_ATUAL() const { return etapas_->pai(); }

  void LIMPA_TEXT_ROTEIRO() { roteiros_->limparQuadro(); }
  void CARREGA_LISTVIEW_ROTEIRO() { roteiros_->carregarLista(); }
  void LIMPA_TEXT_OPERACOES() { etapas_->limparQuadro(); }
  void CARREGA_LISTVIEW_OPERACOES() { etapas_->carregarLista(); }
  // As their buttons and the double-clicks run them (checks and question first).
  void SALVAR_ROTEIRO() { roteiros_->salvarClick(); }
  void EXCLUIR_ROTEIRO() { roteiros_->excluirClick(); }
  void CARREGA_ROTEIRO_EDITANDO() { roteiros_->listaDblClick(); }
  void SALVAR_OPERACOES() { etapas_->salvarClick(); }
  void CARREGA_OPERACOES_EDITANDO() { etapas_->listaDblClick(); }

  void cmd_AdicionarRoteiro_Click() { roteiros_->adicionarClick(); }
  void cmd_SalvarRoteiro_Click() { SALVAR_ROTEIRO(); }
  void cmd_ExcluirRoteiro_Click() { EXCLUIR_ROTEIRO(); }
  void cmd_FecharFrame_Click() { roteiros_->fecharQuadroClick(); }
  void ListV_RoteiroProducao_Click() { etapas_->definirPai(roteiros_->idSelecionado()); }
  void ListV_RoteiroProducao_KeyUp() { roteiros_->listaClick(); }
  void ListV_RoteiroProducao_DblClick() { CARREGA_ROTEIRO_EDITANDO(); }
  void cmd_AdicionarOperacao_Click();
  void cmd_SalvarOperacao_Click() { SALVAR_OPERACOES(); }
  void cmd_fechar_operacoes_Click();
  void lstv_Operacoes_DblClick() { CARREGA_OPERACOES_EDITANDO(); }
  void cbo_Operacao_nome_Click(int indice) { operacao_.escolher(*ui.cbo_Operacao_nome, indice); }
  void cbo_Operacao_nome_Change(const QString& texto) { operacao_.aoMudarTexto(texto); }
  void cbo_Operacao_Unidade_Click(int indice) { unidade_.escolher(*ui.cbo_Operacao_Unidade, indice); }
  void cbo_Operacao_Unidade_Change(const QString& texto) { unidade_.aoMudarTexto(texto); }

 private:
  class GanchosRoteiros : public ord::GanchosCadastro {
   public:
    explicit GanchosRoteiros(RoteirosItem& parte) : t(parte) {}
    void aoClicar(qint64) override { t.ListV_RoteiroProducao_Click(); }
    // Moving through the routings with the keyboard follows the selection.
    void aoSoltarTecla() override { t.ListV_RoteiroProducao_KeyUp(); }
    bool confirmarExclusao(qint64, const ord::LinhaLista&) override;
    // The deleted routing's steps stay as they are, out of every list.
    void depoisDeExcluir(qint64) override { t.etapas_->definirPai(0); }

   private:
    RoteirosItem& t;
  };
  GanchosRoteiros ganchosRoteiros_{*this};

  // Hooks of etapas_ (this class is them).
  void aoLimpar() override;
  bool valoresDoQuadro(ord::Valores&) override;
  void gravarJunto(ord::Banco&, qint64) override;
  void carregarQuadro(const ord::Linha&) override;
  void depoisDeSalvar(qint64) override;

  const ControlesRoteirosItem ui;
  ord::ControleCadastro* roteiros_ = nullptr;
  ord::ControleCadastro* etapas_ = nullptr;
  // The operation and unit the step frame's boxes hold.
  ord::EscolhaCombo operacao_, unidade_;
};
