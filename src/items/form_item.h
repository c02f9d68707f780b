#pragma once
// The item register and technical sheet. Two views: the list of live items
// with its search, count box and buttons, and the edit view of one item (its
// general data, then a tab strip: routings, bill of materials, process sheet,
// three tabs not in use, commercial data and taxes, remarks).
//
// The item list and the edit view are one register component over ITEM: the
// list, its search and count, the logical delete of the selected row, and the
// edit view as the component's frame (frame_Cadastro). The record rules (what
// each box stores, how it comes back, the sale price, the captions) are the
// module MDL_ITEM's; this screen reads and fills its boxes.
//
// The tabs of routings, bill of materials and process sheet (form_item_ficha.cpp)
// are register components under the item open in the edit view: the
// structure lines, the specifications and the routings have the item as
// parent, the steps the routing clicked in the routing list. Each frame writes
// under the parent it was opened with, and a "current" row is the row
// selected in its list, so nothing acts on a row of another item. Their
// column rules, list sources and the "in use" rule are MDL_FICHA_TECNICA's.
// The print button offers the item's labels and three technical sheets.
#include <QString>
#include <QWidget>

#include <memory>
#include <optional>

#include "screen_kit/apoio_telas.h"
#include "screen_kit/controle_cadastro.h"

class QComboBox;

namespace Ui {
class form_ITEM;
}

class form_ITEM : public QWidget {
  Q_OBJECT

 public:
  explicit form_ITEM(QWidget* parent = nullptr);
  ~form_ITEM() override;

  // ---------------------------------------------------------------- state

  QString Pesquisa_Item;  // the search text of the list; empty: no search
  // The item chosen in the list or open in the edit view; 0 for none.
  qint64 ID_ITEM_ATUAL() const { return idItemAtual_; }
  // The edit view holds a saved item (a save updates it).
  bool Alterando() const { return itens_->alterando(); }
  // The keys picked in the lookup boxes (0: none).
  qint64 ID_UNIDADE_ITEM() const { return unidade_.id(); }
  qint64 ID_NCM_ITEM() const { return ncm_.id(); }
  qint64 ID_SEG_MERCADO_ITEM() const { return segMercado_.id(); }
  qint64 ID_FINALIDADE_PROD_ITEM() const { return finalidade_.id(); }
  qint64 ID_GRUPO_COMPRAS_ITEM() const { return grupoCompras_.id(); }
  qint64 ID_ORIGEM_ITEM() const { return origem_.id(); }
  ord::ControleCadastro& itens() const { return *itens_; }

  // ---------------------------------------------------------------- procedures

  void CARREGA_LISTVIEW_ITEM() { itens_->carregarLista(); }
  // The number of live items as text; empty when it cannot be read.
  QString MOSTRAR_QTDE_REGISTROS();
  // Logically deletes the item (stamps and EXCLUIDO); false when nothing was deleted.
  bool EXCLUIR_ITEM(qint64 idItem) { return itens_->excluir(idItem); }
  void TRAVA_BOTOES();
  void LIMPA_LIST_ADICIONAIS();
  void FECHAR_FRAMES_ADICIONAIS();
  void LIMPA_TEXT_ITEM() { itens_->limparQuadro(); }
  // Writes the edit view (insert or update, one transaction); false, after
  // telling the user, when nothing was written.
  bool SALVAR_ITEM();
  // Opens the edit view on ID_ITEM_ATUAL; does nothing for 0.
  bool CARREGA_ITEM_EDITANDO();
  void LOAD_COMBO_ITEM_ESTRUTURA();
  void CARREGA_LBL_CARAC();
  void CARREGA_TXT_CARAC_EDITANDO();
  // Writes the three captions; false, after telling the user, when nothing was written.
  bool SALVA_CARAC();

  // ---------------------------------------------------------------- technical sheet

  ord::ControleCadastro& estrutura() const { return *estrutura_; }
  ord::ControleCadastro& especificacoes() const { return *especificacoes_; }
  ord::ControleCadastro& roteiros() const { return *roteiros_; }
  ord::ControleCadastro& etapas() const { return *etapas_; }
  // The rows selected in their lists (0: none): what Delete, Add step and
  // a double-click act on.
  qint64 ID_ITEM_ESTRUTURA_ATUAL() const { return estrutura_->idSelecionado(); }
  qint64 ID_ITEM_ESPECIFICACOES_ATUAL() const { return especificacoes_->idSelecionado(); }
  // The routing whose steps are listed, and a new step goes under.
  qint64 ID_ROTEIRO_ATUAL() const { return etapas_->pai(); }
  qint64 ID_ROTEIRO_OPERACAO_ATUAL() const { return etapas_->idSelecionado(); }
  qint64 ID_ITEM_PRODUTO_ESTRUTURA() const { return produtoEstrutura_.id(); }
  qint64 ID_UNIDADE_ESTRUTURA() const { return unidadeEstrutura_.id(); }
  qint64 ID_ENTIDADE_ELABORADO_ATUAL() const { return elaborado_.id(); }
  qint64 ID_ENTIDADE_REVISADO_ATUAL() const { return revisado_.id(); }
  qint64 ID_OPERACAO_ETAPA() const { return operacaoEtapa_.id(); }
  qint64 ID_UNIDADE_ETAPA() const { return unidadeEtapa_.id(); }

  void LIMPA_TEXT_ESTRUTURA() { estrutura_->limparQuadro(); }
  void CARREGA_LISTVIEW_ESTRUTURA() { estrutura_->carregarLista(); }
  void LIMPA_DADOS_PRODUTO_ESTRUTURA();
  void CARREGA_DADOS_PRODUTO_ESTRUTURA();
  void LIMPA_TEXT_ITENS_ESPECIFICACOES() { especificacoes_->limparQuadro(); }
  void CARREGA_LISTVIEW_ITENS_ESPECIFICACOES() { especificacoes_->carregarLista(); }
  // Logical delete of the item specification selected in the list; no control
  // calls it. False, after telling the user of a failure, when nothing was deleted.
  bool EXCLUIR_ITENS_ESPECIFICACOES();
  void LIMPA_TEXT_ROTEIRO() { roteiros_->limparQuadro(); }
  void CARREGA_LISTVIEW_ROTEIRO() { roteiros_->carregarLista(); }
  void LIMPA_TEXT_OPERACOES() { etapas_->limparQuadro(); }
  void CARREGA_LISTVIEW_OPERACOES() { etapas_->carregarLista(); }
  // Save, delete and open for editing as their buttons and double-clicks run
  // them: the frame's required boxes and the question first, then the write,
  // the list refilled and the frame closed.
  void SALVAR_ESTRUTURA() { estrutura_->salvarClick(); }
  void EXCLUIR_ESTRUTURA() { estrutura_->excluirClick(); }
  void CARREGA_ESTRUTURA_EDITANDO() { estrutura_->listaDblClick(); }
  void SALVAR_ITENS_ESPECIFICACOES() { especificacoes_->salvarClick(); }
  void CARREGA_ITENS_ESPECIFICACOES_EDITANDO() { especificacoes_->listaDblClick(); }
  void SALVAR_ROTEIRO() { roteiros_->salvarClick(); }
  void EXCLUIR_ROTEIRO() { roteiros_->excluirClick(); }
  void CARREGA_ROTEIRO_EDITANDO() { roteiros_->listaDblClick(); }
  void SALVAR_OPERACOES() { etapas_->salvarClick(); }
  void CARREGA_OPERACOES_EDITANDO() { etapas_->listaDblClick(); }

 public Q_SLOTS:
  // The goods receipt's entry for a product that is not registered: the
  // receipt opens this screen by name through the screen registry (loaded
  // when it is not open) and calls this slot by name; a new item is started
  // and the receipt's product text becomes its commercial description, which
  // the internal one follows. Nothing is written: the user completes the item
  // and saves it.
  void NOVO_ITEM_RECEBIMENTO(const QString& produto);
  void Form_Load();
  void Form_Activate();
  void lstv_Item_Click() { itens_->listaClick(); }
  void lstv_Item_DblClick();
  void txt_PesquisaItem_Change(const QString& texto);
  void opt_DescricaoInterna_Click() { CARREGA_LISTVIEW_ITEM(); }
  void opt_DescricaoComercial_Click() { CARREGA_LISTVIEW_ITEM(); }
  void Opt_Codigo_Click() { CARREGA_LISTVIEW_ITEM(); }
  void cmd_atualizar_Click() { CARREGA_LISTVIEW_ITEM(); }
  void cmd_EXCLUIR_Click() { itens_->excluirClick(); }
  void cmd_NovoRegistro_Click();
  void cmd_SalvarProduto_Click();
  void cmd_fechar_registro_Click();
  void cmd_FecharFrame_Click();
  void txt_DescricaoComercial_Change(const QString& texto);
  void txt_DesenhoComercial_Change(const QString& texto);
  void cmd_AdicionarPlanoReacao_Click();
  void cmd_SalvarPlanoInspecao_Click();

  // Lookup boxes: a pick keeps the entry's key, an emptied box clears it,
  // typed text changes nothing.
  void cbo_UnMedida_Click(int indice);
  void cbo_UnMedida_Change(const QString& texto) { esvaziada(texto, unidade_); }
  void cbo_Aplicacao_Click(int indice);
  void cbo_Aplicacao_Change(const QString& texto) { esvaziada(texto, segMercado_); }
  void cbo_FinalidadeProduto_Click(int indice);
  void cbo_FinalidadeProduto_Change(const QString& texto) { esvaziada(texto, finalidade_); }
  void cbo_ClasseProduto_Click(int indice);
  void cbo_ClasseProduto_Change(const QString& texto) { esvaziada(texto, grupoCompras_); }
  void cbo_OrigemMaterial_Click(int indice);
  void cbo_OrigemMaterial_Change(const QString& texto) { esvaziada(texto, origem_); }
  void cbo_NCM_Change(const QString& texto);
  void cbo_NCM_LostFocus();
  void cbo_ncm_alias_Change(const QString& texto);
  void cbo_ncm_alias_Click(int indice);

  // The sale price follows the structure price and the markup.
  void txt_Preco_Estrutura_Change();
  void txt_MarkUp_LostFocus();

  void opt_Descr_Click();
  void opt_Descr_Externa_Click() { opt_Descr_Click(); }
  void opt_Descr_Interna_Click() { opt_Descr_Click(); }
  void cmd_AdicionarEstrutura_Click() { estrutura_->adicionarClick(); }
  void cmd_SalvarEstrutura_Click() { SALVAR_ESTRUTURA(); }
  void cmd_fecha_estrutura_Click() { estrutura_->fecharQuadroClick(); }
  void cmd_ExcluirEstrutura_Click() { EXCLUIR_ESTRUTURA(); }
  void lstv_Estrutura_DblClick() { CARREGA_ESTRUTURA_EDITANDO(); }
  void cbo_ProdutoEstrutura_Change(const QString& texto) { cbo_Estrutura_Change(texto); }
  void cbo_codigo_estrutura_Change(const QString& texto) { cbo_Estrutura_Change(texto); }
  void cbo_unidade_estrutura_Change(const QString& texto) { esvaziada(texto, unidadeEstrutura_); }
  void cmd_AdicionarPadroes_Click() { especificacoes_->adicionarClick(); }
  void cmd_SalvarPadraoVisual_Click() { SALVAR_ITENS_ESPECIFICACOES(); }
  void cmd_FecharEspecificacao_Click() { especificacoes_->fecharQuadroClick(); }
  void lstv_Especificacoes_DblClick() { CARREGA_ITENS_ESPECIFICACOES_EDITANDO(); }
  void cmd_AdicionarRoteiro_Click() { roteiros_->adicionarClick(); }
  void cmd_SalvarRoteiro_Click() { SALVAR_ROTEIRO(); }
  void cmd_ExcluirRoteiro_Click() { EXCLUIR_ROTEIRO(); }
  void ListV_RoteiroProducao_DblClick() { CARREGA_ROTEIRO_EDITANDO(); }
  void cmd_SalvarOperacao_Click() { SALVAR_OPERACOES(); }
  void lstv_Operacoes_DblClick() { CARREGA_OPERACOES_EDITANDO(); }
  void cbo_Operacao_nome_Change(const QString& texto) { esvaziada(texto, operacaoEtapa_); }
  void cbo_Operacao_Unidade_Change(const QString& texto) { esvaziada(texto, unidadeEtapa_); }
  void cbo_ProdutoEstrutura_Click(int indice);
  void cbo_codigo_estrutura_Click(int indice);
  void cbo_Estrutura_Change(const QString& texto);
  void cbo_unidade_estrutura_Click(int indice);
  void ListV_RoteiroProducao_Click();
  void ListV_RoteiroProducao_KeyUp() { roteiros_->listaClick(); }
  void cmd_AdicionarOperacao_Click();
  void cmd_fechar_operacoes_Click();
  void cbo_Operacao_nome_Click(int indice);
  void cbo_Operacao_Unidade_Click(int indice);

  void cmd_IMPRIMIR_Click();
  void cmd_ImprimirBarcode_Click();
  void cmd_ImprimirFTP_Click();
  void cmd_ImprimirFolhaProcesso_Click();
  void cmd_ImprimirFTPValorizada_Click();

  void cmd_EDITAR_Carac_Click();
  void cmd_CONFIRMAR_carac_Click();
  void cmd_FECHAR_carac_Click();

 protected:
  void showEvent(QShowEvent* ev) override;
  bool eventFilter(QObject* alvo, QEvent* ev) override;

 private:
  // Hooks of the estrutura_ component.
  class GanchosEstrutura : public ord::GanchosCadastro {
   public:
    explicit GanchosEstrutura(form_ITEM& tela) : t(tela) {}
    void aoAdicionar() override;
    void aoLimpar() override;
    bool valoresDoQuadro(ord::Valores&) override;
    void carregarQuadro(const ord::Linha&) override;

   private:
    form_ITEM& t;
  };
  GanchosEstrutura ganchosEstrutura_{*this};

  // Hooks of the especificacoes_ component.
  class GanchosEspecificacoes : public ord::GanchosCadastro {
   public:
    explicit GanchosEspecificacoes(form_ITEM& tela) : t(tela) {}
    void aoLimpar() override;
    void carregarQuadro(const ord::Linha&) override;
    bool valoresDoQuadro(ord::Valores&) override;
    void antesDeGravar(ord::Banco&) override;
    void gravarJunto(ord::Banco&, qint64) override;

   private:
    form_ITEM& t;
  };
  GanchosEspecificacoes ganchosEspecificacoes_{*this};

  // Hooks of the roteiros_ component.
  class GanchosRoteiros : public ord::GanchosCadastro {
   public:
    explicit GanchosRoteiros(form_ITEM& tela) : t(tela) {}
    void aoClicar(qint64) override;
    bool confirmarExclusao(qint64, const ord::LinhaLista&) override;
    void depoisDeExcluir(qint64) override;

   private:
    form_ITEM& t;
  };
  GanchosRoteiros ganchosRoteiros_{*this};

  // Hooks of the etapas_ component.
  class GanchosEtapas : public ord::GanchosCadastro {
   public:
    explicit GanchosEtapas(form_ITEM& tela) : t(tela) {}
    void aoLimpar() override;
    bool valoresDoQuadro(ord::Valores&) override;
    void gravarJunto(ord::Banco&, qint64) override;
    void carregarQuadro(const ord::Linha&) override;
    void depoisDeSalvar(qint64) override;

   private:
    form_ITEM& t;
  };
  GanchosEtapas ganchosEtapas_{*this};

  // Hooks of the itens_ component.
  class GanchosItens : public ord::GanchosCadastro {
   public:
    explicit GanchosItens(form_ITEM& tela) : t(tela) {}
    QString ordemLista() override;
    std::optional<qint64> limiteLista() override;
    void filtroLista(QString&, ord::Params&) override;
    void aoClicar(qint64) override;
    void aoLimpar() override;
    void carregarQuadro(const ord::Linha&) override;
    bool confirmarExclusao(qint64, const ord::LinhaLista&) override;

   private:
    form_ITEM& t;
  };
  GanchosItens ganchosItens_{*this};

  static void esvaziada(const QString& texto, ord::EscolhaCombo& escolha) {
    if (texto.isEmpty()) escolha.limpar();
  }
  // The finality the box shows: the entry picked, or the entry whose text was
  // typed; 0 when the text is no finality of the list.
  qint64 finalidadeDaCaixa() const;
  void montarCadastro();
  void montarFicha();
  void montarEstrutura();
  void montarEspecificacoes();
  void montarRoteiros();
  // The key for what a participant box shows now; nothing (after telling the
  // user) when its text names no live participant.
  std::optional<qint64> participante(QComboBox* cbo, const ord::EscolhaCombo& p, const QString& rotulo);
  // The technical sheet's lists follow the item open in the edit view (0: none).
  void abrirFicha(qint64 idItem);
  void imprimirFicha(const QString& chave);
  void carregarQuadro(const ord::Linha& linha);
  void mostrarIpi(qint64 idNcm);
  void atualizarContagem();  // the record counter and the count box
  void verificarMaster();    // tab 6 for Master only
  QString ordemLista() const;
  void filtroLista(QString& condicoes, ord::Params& params) const;

  std::unique_ptr<Ui::form_ITEM> ui;
  ord::ControleCadastro* itens_ = nullptr;
  bool carregada_ = false;
  qint64 idItemAtual_ = 0;
  // The keys of the lookup boxes: the entry picked, or the row loaded; the
  // item writes them as held, whatever the box shows.
  ord::EscolhaCombo unidade_, ncm_, segMercado_, finalidade_, grupoCompras_, origem_;

  ord::ControleCadastro* estrutura_ = nullptr;
  ord::ControleCadastro* especificacoes_ = nullptr;
  bool especificacaoEmUso_ = false;  // the frame's "in use" tick, as read for the save
  ord::ControleCadastro* roteiros_ = nullptr;
  ord::ControleCadastro* etapas_ = nullptr;
  // The keys the technical sheet's boxes hold (the participants with the
  // text they went with: a deleted one shows nothing and is kept).
  ord::EscolhaCombo produtoEstrutura_, unidadeEstrutura_;
  bool esquecendoProduto_ = false;
  ord::EscolhaCombo elaborado_, revisado_;
  ord::EscolhaCombo operacaoEtapa_, unidadeEtapa_;
};
