#pragma once
// The invoice item's entry: the product (by description, code or the item
// search), its unit and NCM, and the CFOP with its situations, through the
// item frames' product part (ord::EntradaProduto), which holds their keys;
// on top of it the rates the product and the CFOP bring, the sales-order
// line, and the item's other combo boxes, whose keys it holds.
#include "invoicing/form_faturamento_quadro.h"
#include "screen_kit/entrada_produto.h"

class EntradaItemNota : public ParteFaturamento, public EntradaDoItem {
 public:
  EntradaItemNota(QuadroNota& quadro, Ui::Form_FATURAMENTO* controles, EstadoItem& item);

  ord::EntradaProduto& produto() const override { return *produto_; }
  EscolhasItem& escolhas() override { return escolhas_; }
  // The item's held keys: the product part's (product, unit, NCM, CFOP) and
  // the boxes' put into the item slice; what the item module takes.
  const MDL_NF_ITENS::IdsItem& ids() override;
  // An opened item's keys, taken from its row into the item slice (before its
  // boxes are loaded), the boxes' and the product part; produtoCarregado,
  // after the boxes were loaded, ties the product's and the unit's keys to
  // their texts.
  void carregarIds(const ord::Linha& l) override;
  // Every key let go but the regime's, which the item clearing keeps.
  void limparIds() override;
  void produtoCarregado() override;

  // The product held into the frame: NCM, unit, rates not imposed by the
  // CFOP, description and code; LIMPA_DADOS_PRODUTO empties them.
  void CARREGA_DADOS_PRODUTO() { produto_->CARREGA_DADOS_PRODUTO(); }
  void LIMPA_DADOS_PRODUTO();
  void RECEBE_ID_PESQUISA_ITEM();
  // The CFOP held: its origin, situations, CELI and imposed rates.
  void CARREGA_DADOS_CFOP() { produto_->CARREGA_DADOS_CFOP(); }
  void LIMPA_DADOS_CFOP() { produto_->LIMPA_DADOS_CFOP(); }
  bool VERIFICA_CFOP_OPERACAO_INTERNA();
  // The invoice's template CFOP put into the item, as a pick of it.
  void ADICIONANDO_CFOP_PADRAO_PELO_MODELO(qint64 idNota) override;
  void CARREGA_DADOS_PEDIDO_VENDA() override;
  // The fields an order line fills stay editable: there is nothing to lock.
  void TRAVA_CAMPOS_COM_PEDIDO_VENDA() {}

  void cmd_load_item_pesquisa_Click() { produto_->pesquisaClick(); }
  void cbo_Produtos_Click(int indice) { produto_->produtoClick(ui.cbo_Produtos, indice); }
  void cbo_Produtos_Codigo_Click(int indice) { produto_->produtoClick(ui.cbo_Produtos_Codigo, indice); }
  void cbo_Produtos_Change();
  void cbo_Produtos_Codigo_Change() { cbo_Produtos_Change(); }
  void cbo_CFOP_Item_Click(int indice);
  void cbo_CFOP_Item_Change(const QString& texto);
  void cbo_Pedido_Click(int indice);
  void cbo_Pedido_Change(const QString& texto);
  void cbo_Item_pedido_Click(int indice);
  void cbo_Item_pedido_Change(const QString& texto);
  void cbo_Item_pedido_LostFocus();
  void cbo_CRT_Click(int indice);
  void cbo_CELI_Click(int indice);
  void cbo_CELI_Change(const QString& texto);
  void cbo_Vendedor_Comissao_Click(int indice);
  void cbo_NCM_LostFocus() { produto_->ncmLostFocus(); }

 private:
  void definirCaixa(QWidget* w, const QString& texto);
  // What the invoice does on top of the product part.
  void produtoLido(const ord::Linha& item);
  void cfopLido(const ord::SituacaoCfop& s);
  void cfopLimpo();
  void aposCfop();  // what a CFOP pick does after its load
  void comercioExterior(const QString& cfop);

  const ControlesItem ui;
  EstadoItem& item_;
  EscolhasItem escolhas_;
  ord::EntradaProduto* produto_ = nullptr;
};
