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
// The tabs of routings, bill of materials and process sheet hold their
// controls; their lists and frames are emptied, hidden and locked here
// (LIMPA_LIST_ADICIONAIS, FECHAR_FRAMES_ADICIONAIS, TRAVA_BOTOES) but filled
// by their own procedures, which are not part of this screen yet.
#include <QString>
#include <QWidget>

#include <memory>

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

  // The goods receipt's entry for a product that is not registered: the
  // screen opens through the main window (loaded when it is not open), a new
  // item is started and the receipt's product text becomes its commercial
  // description, which the internal one follows. Nothing is written: the user
  // completes the item and saves it. Answers the screen, or nullptr when it
  // could not be opened.
  static form_ITEM* NOVO_ITEM_RECEBIMENTO(const QString& produto);

  // ---------------------------------------------------------------- state

  QString Pesquisa_Item;  // the search text of the list; empty: no search
  // The item chosen in the list or open in the edit view; 0 for none.
  qint64 ID_ITEM_ATUAL() const { return idItemAtual_; }
  // The edit view holds a saved item (a save updates it).
  bool Alterando() const { return itens_->alterando(); }
  // The keys picked in the lookup boxes (0: none).
  qint64 ID_UNIDADE_ITEM() const { return idUnidade_; }
  qint64 ID_NCM_ITEM() const { return idNcm_; }
  qint64 ID_SEG_MERCADO_ITEM() const { return idSegMercado_; }
  qint64 ID_FINALIDADE_PROD_ITEM() const { return idFinalidade_; }
  qint64 ID_GRUPO_COMPRAS_ITEM() const { return idGrupoCompras_; }
  qint64 ID_ORIGEM_ITEM() const { return idOrigem_; }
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
  void LIMPA_TEXT_ROTEIRO();
  void LOAD_COMBO_ITEM_ESTRUTURA();
  void CARREGA_LBL_CARAC();
  void CARREGA_TXT_CARAC_EDITANDO();
  // Writes the three captions; false, after telling the user, when nothing was written.
  bool SALVA_CARAC();

 public Q_SLOTS:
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
  void cbo_UnMedida_Change(const QString& texto) { esvaziada(texto, idUnidade_); }
  void cbo_Aplicacao_Click(int indice);
  void cbo_Aplicacao_Change(const QString& texto) { esvaziada(texto, idSegMercado_); }
  void cbo_FinalidadeProduto_Click(int indice);
  void cbo_FinalidadeProduto_Change(const QString& texto) { esvaziada(texto, idFinalidade_); }
  void cbo_ClasseProduto_Click(int indice);
  void cbo_ClasseProduto_Change(const QString& texto) { esvaziada(texto, idGrupoCompras_); }
  void cbo_OrigemMaterial_Click(int indice);
  void cbo_OrigemMaterial_Change(const QString& texto) { esvaziada(texto, idOrigem_); }
  void cbo_NCM_Change(const QString& texto);
  void cbo_NCM_LostFocus();
  void cbo_ncm_alias_Change(const QString& texto);
  void cbo_ncm_alias_Click(int indice);

  // The sale price follows the structure price and the markup.
  void txt_Preco_Estrutura_Change();
  void txt_MarkUp_LostFocus();

  void cmd_EDITAR_Carac_Click();
  void cmd_CONFIRMAR_carac_Click();
  void cmd_FECHAR_carac_Click();

 protected:
  void showEvent(QShowEvent* ev) override;
  bool eventFilter(QObject* alvo, QEvent* ev) override;

 private:
  static void escolher(const QComboBox& cbo, int indice, qint64& id);
  static void esvaziada(const QString& texto, qint64& id) {
    if (texto.isEmpty()) id = 0;
  }
  void montarCadastro();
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
  qint64 idUnidade_ = 0;
  qint64 idNcm_ = 0;
  qint64 idSegMercado_ = 0;
  qint64 idFinalidade_ = 0;
  qint64 idGrupoCompras_ = 0;
  qint64 idOrigem_ = 0;
};
