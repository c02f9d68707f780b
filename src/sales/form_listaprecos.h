#pragma once
// The current company's price lists: the list of lists (with each list's
// live-row count), the list frame with the header and its rows, the row
// frame, the copy of a list and its fill with every item. A document screen:
// the lists and their rows are register components, the rows under the open
// list; saving or deleting a row stamps the list in the same transaction.
// The filter area above the list of lists keeps what is picked in it but
// filters nothing yet.
#include <QWidget>

#include <memory>

#include "screen_kit/apoio_telas.h"
#include "screen_kit/controle_cadastro.h"

namespace Ui {
class Form_ListaPrecos;
}

class QComboBox;

class Form_ListaPrecos : public QWidget, public ord::GanchosCadastro {
  Q_OBJECT

 public:
  explicit Form_ListaPrecos(QWidget* parent = nullptr);
  ~Form_ListaPrecos() override;

  // ---------------------------------------------------------------- lists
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

  // ---------------------------------------------------------------- rows
  void LIMPA_TEXT() { itens_->limparQuadro(); }
  bool SALVAR_LISTA_PRECO_ITEM() { return itens_->salvar(); }
  bool CARREGA_LISTA_PRECO_EDITANDO_ITEM() { return itens_->carregarEditando(); }
  bool EXCLUIR_LISTA_PRECO_ITEM() { return itens_->excluir(itens_->idSelecionado()); }
  void CARREGA_LISTVIEW_LISTA_PRECO_ITENS() { itens_->carregarLista(); }
  void CARREGA_DADOS_PRODUTO();
  void LIMPA_DADOS_PRODUTO();

  // ---------------------------------------------------------------- whole lists
  // Copies the list; false (after telling the user) when nothing was copied.
  bool DUPLICAR_LISTA_DE_PRECO(qint64 idListaPreco);
  // Fills the open list with every item; false (after telling) when nothing was added.
  bool INSERIR_TODOS_ITENS_NA_LISTA_DE_PRECO();

  // The components (tests drive them) and what the filter area holds.
  ord::ControleCadastro& listas() const { return *listas_; }
  ord::ControleCadastro& itens() const { return *itens_; }
  qint64 produtoPesquisa() const { return produtoPesquisa_.id(); }
  qint64 clientePesquisa() const { return idClientePesquisa_; }

 public Q_SLOTS:
  void Form_Load();
  void cmd_Duplicar_Click();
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
  void cbo_item_pesquisa_Click(int indice);
  void cbo_descr_pesquisa_Click(int indice);
  void cbo_pesquisa_Change();
  void cmd_PESQUISAR_Click();
  void txt_Entidade_Change(const QString& texto);

 protected:
  void showEvent(QShowEvent* ev) override;

 private:
  // Hooks of listas_ (the screen is them).
  void aoClicar(qint64) override;
  void aoLimpar() override;
  void aoAdicionar() override;
  void carregarQuadro(const ord::Linha&) override;
  bool valoresDoQuadro(ord::Valores&) override;
  void depoisDeSalvar(qint64) override;
  bool confirmarExclusao(qint64, const ord::LinhaLista&) override;

  // Hooks of itens_, the rows of the open list.
  class GanchosItens : public ord::GanchosCadastro {
   public:
    explicit GanchosItens(Form_ListaPrecos& tela) : t(tela) {}
    void aoLimpar() override;
    void carregarQuadro(const ord::Linha&) override;
    bool valoresDoQuadro(ord::Valores&) override;
    void gravarJunto(ord::Banco&, qint64) override;
    void excluirJunto(ord::Banco&, qint64) override;
    void depoisDeSalvar(qint64) override;
    bool confirmarExclusao(qint64, const ord::LinhaLista&) override;

   private:
    Form_ListaPrecos& t;
  };
  GanchosItens ganchosItens_{*this};

  void montarListas();
  void montarItens();
  void carregarItem(const ord::Linha& l);
  bool valoresItem(ord::Valores& v);
  qint64 idProduto() const;

  std::unique_ptr<Ui::Form_ListaPrecos> ui;
  ord::ControleCadastro* listas_ = nullptr;
  ord::ControleCadastro* itens_ = nullptr;
  bool carregada_ = false;
  ord::EscolhaCombo produto_;   // cbo_Item and cbo_DescricaoItem
  ord::EscolhaCombo vendedor_;  // cbo_Vendedor
  ord::EscolhaCombo produtoPesquisa_;
  qint64 idClientePesquisa_ = 0;
};
