#pragma once
// The item record in the edit view of the item screen: its boxes in the order
// of MDL_ITEM::COLUNAS (whose rules say what each writes) with the keys its
// lookup boxes hold, the save button's checks, the commercial texts the
// internal ones follow while an item is created, the NCM code and alias, and
// the sale price. The item component is the list part's, reached through the
// frame.
#include "items/form_item_quadro.h"

class RegistroItem : public ord::ParteDe<QuadroItem> {
 public:
  RegistroItem(QuadroItem& quadro, Ui::form_ITEM* controles);

  // The keys picked in the lookup boxes (0: none).
  qint64 ID_UNIDADE_ITEM() const { return unidade_.id(); }
  qint64 ID_NCM_ITEM() const { return ncm_.id(); }
  qint64 ID_FINALIDADE_PROD_ITEM() const { return finalidade_.id(); }

  void LIMPA_TEXT_ITEM() { quadro_.itens().limparQuadro(); }
  // Writes the edit view (insert or update, one transaction); false, after
  // telling the user, when nothing was written.
  bool SALVAR_ITEM();
  // Opens the edit view on ID_ITEM_ATUAL; does nothing for 0.
  bool CARREGA_ITEM_EDITANDO();

  void cmd_SalvarProduto_Click();
  void txt_DescricaoComercial_Change(const QString& texto);
  void txt_DesenhoComercial_Change(const QString& texto);
  void cbo_UnMedida_Click(int indice) { unidade_.escolher(*ui.cbo_UnMedida, indice); }
  void cbo_UnMedida_Change(const QString& texto) { unidade_.aoMudarTexto(texto); }
  void cbo_Aplicacao_Click(int indice) { segMercado_.escolher(*ui.cbo_Aplicacao, indice); }
  void cbo_Aplicacao_Change(const QString& texto) { segMercado_.aoMudarTexto(texto); }
  void cbo_FinalidadeProduto_Click(int indice) { finalidade_.escolher(*ui.cbo_FinalidadeProduto, indice); }
  void cbo_FinalidadeProduto_Change(const QString& texto) { finalidade_.aoMudarTexto(texto); }
  void cbo_ClasseProduto_Click(int indice) { grupoCompras_.escolher(*ui.cbo_ClasseProduto, indice); }
  void cbo_ClasseProduto_Change(const QString& texto) { grupoCompras_.aoMudarTexto(texto); }
  void cbo_OrigemMaterial_Click(int indice) { origem_.escolher(*ui.cbo_OrigemMaterial, indice); }
  void cbo_OrigemMaterial_Change(const QString& texto) { origem_.aoMudarTexto(texto); }
  void cbo_NCM_Change(const QString& texto);
  void cbo_NCM_LostFocus();
  void cbo_ncm_alias_Change(const QString& texto);
  void cbo_ncm_alias_Click(int indice);
  // The sale price follows the structure price at every change of it, and the
  // markup when its box is left (MDL_ITEM::VALOR_VENDA); a sale price typed by
  // hand stays until one of them runs the rule again.
  void txt_Preco_Estrutura_Change();
  void txt_MarkUp_LostFocus() { txt_Preco_Estrutura_Change(); }

 protected:
  bool eventFilter(QObject* alvo, QEvent* ev) override;

 private:
  // Asked by the list part, through the frame.
  std::vector<ord::ControleCadastro::Campo> campos();
  void aoLimpar();
  void carregarQuadro(const ord::Linha& l);
  void comecarNovo();
  // The finality the box shows: the entry picked, or the entry whose text was
  // typed; 0 when the text is no finality of the list.
  qint64 finalidadeDaCaixa() const;
  void mostrarIpi(qint64 idNcm);

  const ControlesRegistroItem ui;
  // The keys of the lookup boxes: the entry picked, or the row loaded; the
  // item writes them as held, whatever the box shows.
  ord::EscolhaCombo unidade_, ncm_, segMercado_, finalidade_, grupoCompras_, origem_;
};
