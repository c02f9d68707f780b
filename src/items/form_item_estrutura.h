#pragma once
// The bill of materials of the item open on the item screen: its lines, a
// register component with the item as parent, the component chosen by
// description or by code with the unit it brings. The three characteristic
// captions of the line's boxes are common to all items and kept in the first
// ITEM row (MDL_ITEM::LEGENDAS_CARAC): the labels beside the boxes, and the
// frame in which the user changes them.
#include "items/form_item_quadro.h"

class EstruturaItem : public ord::ParteDe<QuadroItem>, public ord::GanchosCadastro {
 public:
  EstruturaItem(QuadroItem& quadro, Ui::form_ITEM* controles);

  ord::ControleCadastro& estrutura() const { return *estrutura_; }
  // The line selected in the list (0: none): what Delete and a double-click act on.
  qint64 ID_ITEM_ESTRUTURA_ATUAL() const { return estrutura_->idSelecionado(); }
  qint64 ID_ITEM_PRODUTO_ESTRUTURA() const { return produto_.id(); }

  void LIMPA_TEXT_ESTRUTURA() { estrutura_->limparQuadro(); }
  void CARREGA_LISTVIEW_ESTRUTURA() { estrutura_->carregarLista(); }
  void LIMPA_DADOS_PRODUTO_ESTRUTURA();
  void CARREGA_DADOS_PRODUTO_ESTRUTURA();
  void LOAD_COMBO_ITEM_ESTRUTURA();
  // As their buttons and the double-click run them (checks and question first).
  void SALVAR_ESTRUTURA() { estrutura_->salvarClick(); }
  void EXCLUIR_ESTRUTURA() { estrutura_->excluirClick(); }
  void CARREGA_ESTRUTURA_EDITANDO() { estrutura_->listaDblClick(); }
  void CARREGA_LBL_CARAC();
  void CARREGA_TXT_CARAC_EDITANDO();
  // Writes the three captions; false, after telling the user, when nothing was written.
  bool SALVA_CARAC();

  void cmd_AdicionarEstrutura_Click() { estrutura_->adicionarClick(); }
  void cmd_SalvarEstrutura_Click() { SALVAR_ESTRUTURA(); }
  void cmd_fecha_estrutura_Click() { estrutura_->fecharQuadroClick(); }
  void cmd_ExcluirEstrutura_Click() { EXCLUIR_ESTRUTURA(); }
  void lstv_Estrutura_DblClick() { CARREGA_ESTRUTURA_EDITANDO(); }
  void opt_Descr_Externa_Click() { opt_Descr_Click(); }
  void opt_Descr_Interna_Click() { opt_Descr_Click(); }
  void cbo_ProdutoEstrutura_Click(int indice);
  void cbo_codigo_estrutura_Click(int indice);
  void cbo_ProdutoEstrutura_Change(const QString& texto) { cbo_Estrutura_Change(texto); }
  void cbo_codigo_estrutura_Change(const QString& texto) { cbo_Estrutura_Change(texto); }
  void cbo_unidade_estrutura_Click(int indice) { unidade_.escolher(*ui.cbo_unidade_estrutura, indice); }
  void cbo_unidade_estrutura_Change(const QString& texto) { unidade_.aoMudarTexto(texto); }
  void cmd_EDITAR_Carac_Click();
  void cmd_CONFIRMAR_carac_Click();
  void cmd_FECHAR_carac_Click();

 private:
  void aoAdicionar() override { CARREGA_LBL_CARAC(); }
  void aoLimpar() override;
  bool valoresDoQuadro(ord::Valores&) override;
  void carregarQuadro(const ord::Linha&) override;

  void opt_Descr_Click();
  void cbo_Estrutura_Change(const QString& texto) {
    if (texto.isEmpty()) LIMPA_DADOS_PRODUTO_ESTRUTURA();
  }

  const ControlesEstruturaItem ui;
  ord::ControleCadastro* estrutura_ = nullptr;
  // The component and unit the frame's boxes hold.
  ord::EscolhaCombo produto_, unidade_;
  bool esquecendoProduto_ = false;
};
