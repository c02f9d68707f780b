#pragma once
// The invoice item's entry: the product (by description, code or the item
// search), the CFOP with its situations and imposed rates, the sales-order
// line, and the item's other combo boxes with their held IDs. Works on the
// item slice (EstadoItem); writes the frame's boxes through the item frame
// part and recomputes through the taxes part.
#include <QString>

#include "invoicing/estado_faturamento.h"
#include "invoicing/form_faturamento_controles.h"
#include "invoicing/form_faturamento_parte.h"

class EntradaItemNota : public ParteFaturamento {
 public:
  EntradaItemNota(Form_FATURAMENTO& tela, Ui::Form_FATURAMENTO* controles, EstadoItem& item);

  // The product ID_ITEM into the frame: NCM, unit, rates not imposed by the
  // CFOP, description and code; LIMPA_DADOS_PRODUTO empties them.
  void CARREGA_DADOS_PRODUTO();
  void LIMPA_DADOS_PRODUTO();
  void RECEBE_ID_PESQUISA_ITEM();
  // The CFOP ID_CFOP's origin, situations, CELI and imposed rates.
  void CARREGA_DADOS_CFOP();
  void LIMPA_DADOS_CFOP();
  bool VERIFICA_CFOP_OPERACAO_INTERNA();
  // The invoice's template CFOP put into the item, as a pick of it.
  void ADICIONANDO_CFOP_PADRAO_PELO_MODELO(qint64 idNota);
  // The sales-order line ID_PEDIDO_VENDA_ITEM's values into the frame.
  void CARREGA_DADOS_PEDIDO_VENDA();
  // The fields an order line fills stay editable.
  void TRAVA_CAMPOS_COM_PEDIDO_VENDA() {}

  void cmd_load_item_pesquisa_Click();
  void cbo_Produtos_Click(int indice);
  void cbo_Produtos_Codigo_Click(int indice);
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
  void cbo_NCM_LostFocus();

 private:
  void definirCaixa(QWidget* w, const QString& texto);

  const ControlesItem ui;
  EstadoItem& item_;
};
