#pragma once
// The goods receipt's tab "Itens": the invoice's items, their entry frame
// with the product part (ord::EntradaProduto: product, code, unit, NCM,
// CFOP), the cost centre, the warehouse and the amounts, the item save and
// delete, and the purchase-order import (every question asked before anything
// is written, the lines taken in one transaction). The rows, their stock and
// the invoice's totals are written by MDL_RECEBIMENTO (GRAVAR_ITEM, EXCLUIR_ITEM,
// IMPORTAR_LINHAS_PEDIDO) inside the action's transaction; the stock moves
// only through the stock module.
#include "purchasing/form_recebimentomaterial_quadro.h"
#include "purchasing/mdl_recebimento.h"
#include "screen_kit/entrada_produto.h"
#include "screen_kit/ganchos_do_modulo.h"
#include "screen_kit/vinculo_linha.h"

// An item as its frame holds it, with the invoice's freight and insurance
// checked before its save and spread by it.
struct GravacaoItemRecebimento {
  MDL_RECEBIMENTO::Item item{};
  double frete = 0;
  double seguro = 0;
};

class ItensRecebimento : public ParteRecebimento, public ord::GanchosDoModulo<GravacaoItemRecebimento> {
 public:
  ItensRecebimento(QuadroRecebimento& quadro, const ControlesItensRecebimento& controles);

  ord::ControleCadastro& componente() const { return *itens_; }
  qint64 pedidoCompra() const { return idPedidoCompra_; }

  void LIMPA_TEXT_RECEBIMENTO_NFE_ITEM() { itens_->limparQuadro(); }
  bool SALVAR_RECEBIMENTO_NOTA_ITEM() { return itens_->salvar(); }
  bool CARREGA_NOTA_FISCAL_ENTRADA_EDITANDO_ITEM() { return itens_->carregarEditando(); }
  void CARREGA_LISTVIEW_NOTA_FISCAL_ENTRADA_ITEM() { itens_->carregarLista(); }
  // The item idItemNf deleted with its stock and purchase-order line given
  // back and the totals recomputed (MDL_RECEBIMENTO::EXCLUIR_ITEM); false, told, when refused.
  bool EXCLUIR_NOTA_FISCAL_ENTRADA_ITEM(qint64 idItemNf, const std::pair<double, double>& freteSeguro);
  void CALCULA_VALOR_SUBTOTAL_ITEM();
  void RECEBE_ID_PESQUISA_ITEM(qint64 idItem) { produto_->recebePesquisa(idItem); }
  void CARREGA_DADOS_PRODUTO() { produto_->CARREGA_DADOS_PRODUTO(); }
  void LIMPA_DADOS_PRODUTO() { produto_->LIMPA_DADOS_PRODUTO(); }
  void CARREGA_COMBO_PEDIDOS() { CARREGA_COMBO_PEDIDOS(*ui.cbo_PedidoCompra); }
  // The orders received into the box, what it shows kept.
  static void CARREGA_COMBO_PEDIDOS(QComboBox& cbo);
  // The open lines of an order into the invoice shown, all of them or those the clerk accepts.
  void IMPORTAR_ITENS_DO_PEDIDO_DE_COMPRA(qint64 idPedidoCompra, bool todos);

  void cmd_AdicionarItemManual_Click();
  void cmd_SalvarItem_Click() { itens_->salvarClick(); }
  void cmd_fechar_item_Click() { itens_->fecharQuadroClick(); }
  void cmd_excluir_item_Click();
  void Lstv_Produtos_NFe_DblClick() { itens_->listaDblClick(); }
  void cbo_CentroCusto_Click(int indice) { ccusto_.escolher(*ui.cbo_CentroCusto, indice); }
  void cbo_CentroCusto_Change(const QString& texto) { recebimento::soltar(ccusto_, texto); }
  void cbo_deposito_prod_Click(int indice) { deposito_.escolher(*ui.cbo_deposito_prod, indice); }
  void cbo_deposito_prod_Change(const QString& texto) { recebimento::soltar(deposito_, texto); }
  void cbo_PedidoCompra_Change(const QString& texto) { if (texto.isEmpty()) idPedidoCompra_ = 0; }
  void cbo_PedidoCompra_Click(int indice) { idPedidoCompra_ = ui.cbo_PedidoCompra->itemText(indice).toLongLong(); }
  void cmd_ConfirmaPedidoCompra_Click();

 protected:
  // The amounts follow the boxes they come from as the focus leaves them.
  bool eventFilter(QObject* alvo, QEvent* ev) override;

 private:
  void aoLimpar() override;
  void carregarQuadro(const ord::Linha&) override;
  std::optional<GravacaoItemRecebimento> ler() override;
  qint64 gravar(ord::Banco&, GravacaoItemRecebimento&, qint64, const ord::Carimbo&) override;
  void depoisDeSalvar(qint64) override;

  void cfopPadraoNoItem();
  // How many of the invoice's items moved no stock (no warehouse), when any did.
  void avisarItensSemDeposito();
  // The item frame emptied or the import cancelled: no order chosen.
  void soltarPedido();

  const ControlesItensRecebimento ui;
  // Each field of the item bound to its box once: the boxes, the row read and the row loaded.
  std::optional<ord::VinculoLinha<MDL_RECEBIMENTO::Item>> vinculo_;
  ord::ControleCadastro* itens_ = nullptr;
  ord::EntradaProduto* produto_ = nullptr;
  ord::EscolhaCombo ccusto_, deposito_;
  qint64 idPedidoCompra_ = 0;
};
