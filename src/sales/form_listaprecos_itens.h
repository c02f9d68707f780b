#pragma once
#include "sales/form_listaprecos_quadro.h"

// The rows of the open list: their list, the row frame with its item and
// seller, and the fill of the open list with every item. Saving or deleting a
// row stamps the list in the same transaction. The hooks of the row register.
class ItensListaPreco : public ParteListaPrecos, public ord::GanchosCadastro {
 public:
  ItensListaPreco(QuadroListaPrecos& quadro, Ui::Form_ListaPrecos* controles);

  // The frame's item and seller boxes' entries.
  void carregarCombos();

  void LIMPA_TEXT() { itens_->limparQuadro(); }
  bool SALVAR_LISTA_PRECO_ITEM() { return itens_->salvar(); }
  bool CARREGA_LISTA_PRECO_EDITANDO_ITEM() { return itens_->carregarEditando(); }
  bool EXCLUIR_LISTA_PRECO_ITEM() { return itens_->excluir(itens_->idSelecionado()); }
  void CARREGA_LISTVIEW_LISTA_PRECO_ITENS() { itens_->carregarLista(); }
  void CARREGA_DADOS_PRODUTO();
  void LIMPA_DADOS_PRODUTO();
  // Fills the open list with every item; false (after telling) when nothing was added.
  bool INSERIR_TODOS_ITENS_NA_LISTA_DE_PRECO();

  void cmd_AdicionarLista_Click();
  void cmd_SalvarListaProduto_Click();
  void cmd_FECHAR_Click();
  void cmd_EXCLUIR_ITENS_Click();
  void cmd_Importar_ITENS_Click();
  void cbo_Item_Click(int indice);
  void cbo_DescricaoItem_Click(int indice);
  void cbo_Item_Change();
  void cbo_Vendedor_Click(int indice);
  void cbo_Vendedor_Change(const QString& texto);

 private:
  // Hooks of itens_ (this part is them).
  void aoLimpar() override;
  void carregarQuadro(const ord::Linha&) override;
  bool valoresDoQuadro(ord::Valores&) override;
  void gravarJunto(ord::Banco&, qint64) override;
  void excluirJunto(ord::Banco&, qint64) override;
  void depoisDeSalvar(qint64) override;
  bool confirmarExclusao(qint64, const ord::LinhaLista&) override;

  qint64 idProduto() const;

  const ControlesItensListaPreco ui;
  ord::ControleCadastro* itens_ = nullptr;
  ord::EscolhaCombo produto_;   // cbo_Item and cbo_DescricaoItem
  ord::EscolhaCombo vendedor_;  // cbo_Vendedor
};
