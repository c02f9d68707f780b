#pragma once
// The current order's lines (ListView_Pedido_Compra_Itens), the line frame
// that types a line by hand or edits one typed so (a line made from a
// quotation is changed there, not here), the line's delete and the order's
// five totals. A register component with the order as parent, lines
// numbered NUM_ITEM within it, each written with the order's totals in one
// transaction.
#include "purchasing/form_pedidocompras_quadro.h"
#include "purchasing/mdl_pedidos_compra.h"
#include "screen_kit/entrada_produto.h"
#include "screen_kit/ganchos_do_modulo.h"
#include "screen_kit/vinculo_linha.h"

class ItensPedidoCompras : public ord::ParteDe<QuadroPedidoCompras>,
                           public ord::GanchosDoModulo<MDL_COMPRAS::ItemPedido> {
 public:
  ItensPedidoCompras(QuadroPedidoCompras& quadro, Ui::Form_PedidoCompras* controles);

  void iniciar();

  void PREENCHER_N_PED_FORNECEDOR();
  void CARREGA_LISTVIEW_ITENS_PEDIDO_COMPRA() { itens_->carregarLista(); }
  void LIMPA_TEXT_PED_COMPRA_ITENS() { itens_->limparQuadro(); }
  void LIMPA_TEXT_VALORES_PEDIDO();
  void CARREGAR_VALORES_PEDIDO_COMPRA();
  bool SALVAR_PEDIDO_COMPRA_ITEM() { return itens_->salvar(); }
  bool CARREGA_PEDIDO_COMPRA_ITEM_EDITANDO() { return itens_->editar(quadro_.ID_PEDIDO_COMPRA_ITEM_ATUAL); }
  // The selected line came from a quotation (it is changed there, not here).
  bool CHECAR_REQUISICAO_PED_COMPRA_ITEM() const {
    return itens_->valorSelecionado(QStringLiteral("ID_COTACAO")).toLongLong() > 0;
  }
  void CALCULA_VALOR_SUBTOTAL();
  void EXCLUIR_PEDIDO_ITEM();

  void ListView_Pedido_Compra_Itens_Click() { itens_->listaClick(); }
  void ListView_Pedido_Compra_Itens_DblClick();
  void cmd_NOVO_PedCompra_item_Click();
  void cmd_salvar_Itens_Click();
  void cmd_FecharAdicionaItens_Click() { itens_->fecharQuadroClick(); }
  void cmd_excluir_Itens_Pedido_Click();
  void txt_Qtde_LostFocus() { CALCULA_VALOR_SUBTOTAL(); }
  void txt_valor_unitario_LostFocus() { CALCULA_VALOR_SUBTOTAL(); }

 protected:
  bool eventFilter(QObject* alvo, QEvent* ev) override;

 private:
  void aoClicar(qint64 id) override { quadro_.ID_PEDIDO_COMPRA_ITEM_ATUAL = id; }
  void aoListar() override { quadro_.ID_PEDIDO_COMPRA_ITEM_ATUAL = 0; }
  void aoLimpar() override;
  void aoAdicionar() override { PREENCHER_N_PED_FORNECEDOR(); }
  void carregarQuadro(const ord::Linha&) override;
  std::optional<MDL_COMPRAS::ItemPedido> ler() override;
  qint64 gravar(ord::Banco&, MDL_COMPRAS::ItemPedido&, qint64, const ord::Carimbo&) override;
  void depoisDeSalvar(qint64) override;

  // Another order is current: its lines and totals shown.
  void pedidoTrocado();
  // The line selected in the list becomes the current line, however it was
  // reached (a line clicked and then left by the arrow keys is not the one
  // opened or deleted); false with the line frame open or no line selected.
  bool seguirLinhaSelecionada();

  const ControlesItensPedidoCompras ui;
  ord::ControleCadastro* itens_ = nullptr;
  ord::EntradaProduto* produto_ = nullptr;
  ord::EscolhaCombo formaPgto_, centroCusto_, moeda_, rastreio_;
  // The line's fields and their boxes, once: the frame's boxes and ler() come from it.
  std::optional<ord::VinculoLinha<MDL_COMPRAS::ItemPedido>> vinculo_;
};
