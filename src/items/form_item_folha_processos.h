#pragma once
// The process sheets of the item open on the item screen: a
// register component with the item as parent, the two participants with the
// names they went with, and the "in use" rule of MDL_FICHA_TECNICA run in the
// save's transaction.
#include "items/form_item_quadro.h"

class FolhaProcessosItem : public ord::ParteDe<QuadroItem>, public ord::GanchosCadastro {
 public:
  FolhaProcessosItem(QuadroItem& quadro, Ui::form_ITEM* controles);

  ord::ControleCadastro& especificacoes() const { return *folhaProcessos_; }

  void LIMPA_TEXT_ITENS_ESPECIFICACOES() { folhaProcessos_->limparQuadro(); }
  void CARREGA_LISTVIEW_ITENS_ESPECIFICACOES() { folhaProcessos_->carregarLista(); }
  // As the save button and the double-click run them.
  void SALVAR_ITENS_ESPECIFICACOES() { folhaProcessos_->salvarClick(); }
  void CARREGA_ITENS_ESPECIFICACOES_EDITANDO() { folhaProcessos_->listaDblClick(); }
  // Logical delete of the process sheet selected in the list; no control
  // calls it. False, after telling the user of a failure, when nothing was deleted.
  bool EXCLUIR_ITENS_ESPECIFICACOES();

  void cmd_AdicionarPadroes_Click() { folhaProcessos_->adicionarClick(); }
  void cmd_SalvarPadraoVisual_Click() { SALVAR_ITENS_ESPECIFICACOES(); }
  void cmd_FecharEspecificacao_Click() { folhaProcessos_->fecharQuadroClick(); }
  void lstv_Especificacoes_DblClick() { CARREGA_ITENS_ESPECIFICACOES_EDITANDO(); }

 private:
  void aoLimpar() override;
  void carregarQuadro(const ord::Linha&) override;
  bool valoresDoQuadro(ord::Valores&) override;
  void antesDeGravar(ord::Banco&) override;
  void gravarJunto(ord::Banco&, qint64) override;

  // The key for what a participant box shows now; nothing (after telling the
  // user) when its text names no live participant.
  std::optional<qint64> participante(QComboBox* cbo, const ord::EscolhaCombo& p, const QString& rotulo);

  const ControlesFolhaProcessosItem ui;
  ord::ControleCadastro* folhaProcessos_ = nullptr;
  bool emUso_ = false;  // the frame's "in use" tick, as read for the save
  // The participants with the text they went with: a deleted one shows
  // nothing and is kept.
  ord::EscolhaCombo elaborado_, revisado_;
};
