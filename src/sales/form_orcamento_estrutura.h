#pragma once
#include "sales/form_orcamento_quadro.h"
#include "screen_kit/ganchos_do_modulo.h"
#include "screen_kit/vinculo_linha.h"

// A structure row as its frame holds it, and the item frame's item, saved
// again with the structure's price in the same transaction.
struct LinhaEstruturaDoItem {
  MDL_ORCAMENTO::LinhaEstrutura linha{};
  MDL_ORCAMENTO::Item item{};
};

// The valued structure of the item open in the frame.
class EstruturaOrcamento : public ParteOrcamento, public ord::GanchosDoModulo<LinhaEstruturaDoItem> {
 public:
  EstruturaOrcamento(QuadroOrcamento& quadro, const ControlesEstruturaOrcamento& controles);
  void iniciar();

  ord::ControleCadastro& estrutura() const { return *estrutura_; }

  void CARREGA_LISTVIEW_ORCAMENTOS_ITEM_ESTRUTURA() { estrutura_->carregarLista(); }
  void LIMPA_TEXT_ORACAMENTO_ITENS_ESTRUTURA() { estrutura_->limparQuadro(); }
  void CALCULA_VALOR_SUBTOTAL_ITEM_ESTRUTURA();
  // Recomputes the item from its structure, saves the frame's item and reloads it.
  bool SALVANDO_NOVOS_VALORES_APOS_TRAZER_ESTRUTURA();
  void cmd_Load_Estrutura_Click();
  void cmd_AddEstruturaOrcamento_Click();
  void cmd_excluir_Item_estrutura_Click() { estrutura_->excluirClick(); }
  void CARREGA_ORCAMENTO_ITENS_ESTRUTURA_EDITANDO() { estrutura_->listaDblClick(); }
  void ListEstrutura_DblClick() { CARREGA_ORCAMENTO_ITENS_ESTRUTURA_EDITANDO(); }
  void cmd_Salvar_Item_Estrutura_Click() { estrutura_->salvarClick(); }
  void cmd_Fechar_Item_Estrutura_Click() { estrutura_->fecharQuadroClick(); }
  void txt_Qtde_Estrutura_LostFocus() { CALCULA_VALOR_SUBTOTAL_ITEM_ESTRUTURA(); }
  void txt_vl_Unitario_Estrutura_LostFocus() { CALCULA_VALOR_SUBTOTAL_ITEM_ESTRUTURA(); }
  void cbo_Descr_Item_Estrutura_Click(int indice) { componente(ui.cbo_Descr_Item_Estrutura, indice); }
  void cbo_Cod_Item_Estrutura_Click(int indice) { componente(ui.cbo_Cod_Item_Estrutura, indice); }
  // After an item save: asks whether the product's structure is copied in.
  void oferecerCopia(qint64 idProduto) { copiarEstrutura(idProduto, false); }

 protected:
  bool eventFilter(QObject* alvo, QEvent* ev) override;

 private:
  void aoLimpar() override { componente_.limpar(); }
  void carregarQuadro(const ord::Linha&) override;
  std::optional<LinhaEstruturaDoItem> ler() override;
  void antesDeGravar(ord::Banco&) override;
  qint64 gravar(ord::Banco&, LinhaEstruturaDoItem&, qint64, const ord::Carimbo&) override;
  void depoisDeSalvar(qint64) override { quadro_.itens().abrirItem(estrutura_->pai()); }
  bool confirmarExclusao(qint64, const ord::LinhaLista&) override;
  void excluirLinha(ord::Banco&, qint64, const ord::Carimbo&) override;
  void depoisDeExcluir(qint64) override;

  // Asked, then copied (replacing the item's rows, or adding to none), with
  // the item saved again from the frame: one transaction.
  void copiarEstrutura(qint64 idProduto, bool substituir);
  void componente(QComboBox* cbo, int indice);

  // The structure row's fields bound to their boxes (the register's boxes, the row read).
  std::optional<ord::VinculoLinha<MDL_ORCAMENTO::LinhaEstrutura>> vinculo_;
  ord::ControleCadastro* estrutura_ = nullptr;
  ord::EscolhaCombo componente_;
  MDL_ORCAMENTO::ValorEstrutura valor_;          // the structure value the last delete left
  const ControlesEstruturaOrcamento ui;
};

