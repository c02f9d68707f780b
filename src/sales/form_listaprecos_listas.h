#pragma once
#include "sales/form_listaprecos_quadro.h"

// The price lists: the list of lists (with each list's live-row count), the
// frame of the open list's header and its stamps, the copy of a list, and
// the filter area above the list, which keeps what is picked in it but
// filters nothing yet. The hooks of the list register.
class ListasPreco : public ParteListaPrecos, public ord::GanchosCadastro {
 public:
  ListasPreco(QuadroListaPrecos& quadro, Ui::Form_ListaPrecos* controles);
  ~ListasPreco() override;

  // The filter boxes' items, and no item picked in them.
  void carregarCombos();

  void CARREGA_LISTVIEW_LISTA_PRECO() { listas_->carregarLista(); }
  void LIMPA_TEXT_CABECALHO() { listas_->limparQuadro(); }
  bool CARREGA_LISTA_PRECO_EDITANDO() { return listas_->carregarEditando(); }
  bool SALVAR_LISTA_PRECO() { return listas_->salvar(); }
  // The list selected in the list of lists.
  bool EXCLUIR_LISTA_PRECO() { return listas_->excluir(listas_->idSelecionado()); }
  void CARREGAR_DADOS_CRIACAO_EDICAO_LISTA_DE_PRECO();
  void RECEBE_ID_ENTIDADE(qint64 idEntidade);
  void CARREGA_DADOS_PRODUTO_PESQUISA();
  void LIMPA_DADOS_PRODUTO_PESQUISA();
  // Copies the list; false (after telling the user) when nothing was copied.
  bool DUPLICAR_LISTA_DE_PRECO(qint64 idListaPreco);

  void cmd_Duplicar_Click();
  void cbo_item_pesquisa_Click(int indice);
  void cbo_descr_pesquisa_Click(int indice);
  void cbo_pesquisa_Change();
  void cmd_PESQUISAR_Click();
  void txt_Entidade_Change(const QString& texto);

  // What the filter area holds.
  qint64 produtoPesquisa() const { return produtoPesquisa_.id(); }
  qint64 clientePesquisa() const { return idClientePesquisa_; }

 private:
  // Hooks of listas_ (this part is them).
  void aoClicar(qint64) override;
  void aoLimpar() override;
  void aoAdicionar() override;
  void carregarQuadro(const ord::Linha&) override;
  bool valoresDoQuadro(ord::Valores&) override;
  void depoisDeSalvar(qint64) override;
  bool confirmarExclusao(qint64, const ord::LinhaLista&) override;

  const ControlesListasPreco ui;
  ord::ControleCadastro* listas_ = nullptr;
  ord::EscolhaCombo produtoPesquisa_;
  qint64 idClientePesquisa_ = 0;
};
