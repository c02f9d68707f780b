#pragma once
// The sales-order screen's items: the order page's item list and the item
// frame (one register component, the items under the order shown, numbered
// NUM_ITEM within it), the delete of the item selected and its manual
// write-off (its undelivered remainder recorded as written off by hand, so
// that nothing of it is open any more; the order's totals do not depend on
// it), and the price-list picker over the item frame. The row, its number
// and the order's totals are written by MDL_PEDIDO_VENDA inside the save's
// or the delete's transaction.
#include "sales/form_pedidovendas_quadro.h"
#include "sales/mdl_pedido_venda.h"
#include "screen_kit/entrada_produto.h"
#include "screen_kit/ganchos_do_modulo.h"
#include "screen_kit/vinculo_linha.h"

class ItensPedido : public PartePedido, public ord::GanchosDoModulo<MDL_PEDIDO_VENDA::Item> {
 public:
  ItensPedido(QuadroPedido& quadro, Ui::Form_PedidoVendas* controles);

  ord::ControleCadastro& itens() const { return *itens_; }
  void carregarProdutos();
  void carregarVendedoresERastreios();

  void LIMPA_TEXT_PEDIDO_ITEM() { itens_->limparQuadro(); }
  bool SALVAR_PEDIDO_VENDA_ITEM() { return itens_->salvar(); }
  bool CARREGA_PEDIDO_VENDA_ITEM_EDITANDO() { return itens_->carregarEditando(); }
  void CALCULA_SUBTOTAL_ITEM();
  qint64 GERAR_PROXIMO_NUM_ITEM(qint64 idPedidoVenda) {
    return MDL_PEDIDO_VENDA::GERAR_PROXIMO_NUM_ITEM(ord::CONEXAO_BANCO(), idPedidoVenda);
  }
  void CARREGA_LISTVIEW_PEDIDOS_ITEM() { itens_->carregarLista(); }
  // The item selected in the list; false when nothing was deleted.
  bool EXCLUIR_PEDIDO_VENDA_ITEM() { return itens_->excluir(itens_->idSelecionado()); }
  // The item selected in the list; false, after telling the user why, when
  // nothing was written.
  bool BAIXA_ITEM_PEDIDO_MANUALMENTE();
  void CARREGA_DADOS_PRODUTO() { produto_->CARREGA_DADOS_PRODUTO(); }
  void CARREGA_UNIDADE_MEDIDA_PRODUTO() { produto_->CARREGA_UNIDADE_MEDIDA_PRODUTO(); }
  void LIMPA_DADOS_PRODUTO() { produto_->LIMPA_DADOS_PRODUTO(); }
  void CARREGA_LISTVIEW_PRODUTOS_LISTA_PRECO() { precos_->carregarLista(); }

  void cmd_AdicionarItens_Click();
  void cmd_SalvarItem_Click();
  void cmd_FecharAdicionarItem_Click();
  void cmd_excluir_pedido_item_Click() { itens_->excluirClick(); }
  void cmd_baixa_manual_Click();
  void cmd_abrir_lista_precos_Click();
  void cmd_FECHAR_lista_precos_Click() { ui.frm_Lista_Precos->hide(); }
  // The product part connects these boxes itself.
  void cbo_NCM_LostFocus() { produto_->ncmLostFocus(); }
  void cbo_Produtos_Click(int indice) { produto_->produtoClick(ui.cbo_Produtos, indice); }
  void cbo_Produtos_Codigo_Click(int indice) { produto_->produtoClick(ui.cbo_Produtos_Codigo, indice); }
  void cbo_Produtos_Change() { produto_->produtoChange(); }
  void cbo_Unidade_Click(int indice) { produto_->unidadeClick(indice); }
  void cbo_Unidade_Change(const QString& texto) { produto_->unidadeChange(texto); }
  void cbo_Representante_Click(int indice);
  void cbo_Representante_Change(const QString& texto) { representante_.aoMudarTexto(texto); }
  void cbo_tracker_id_Click(int indice) { rastreio_.escolher(*ui.cbo_tracker_id, indice); }
  void cbo_tracker_id_Change(const QString& texto) { rastreio_.aoMudarTexto(texto); }
  void LstV_PedidoVendasItens_Click() { itens_->listaClick(); }
  void LstV_PedidoVendasItens_DblClick() { itens_->listaDblClick(); }
  void LstV_PedidoVendasItens_KeyUp() { itens_->listaTeclaSolta(); }

 protected:
  // Leaving one of the subtotal's boxes recomputes it.
  bool eventFilter(QObject* alvo, QEvent* ev) override;

 private:
  void aoLimpar() override;
  void carregarQuadro(const ord::Linha&) override;
  std::optional<MDL_PEDIDO_VENDA::Item> ler() override;
  qint64 gravar(ord::Banco&, MDL_PEDIDO_VENDA::Item&, qint64, const ord::Carimbo&) override;
  void excluirJunto(ord::Banco& b, qint64) override {
    MDL_PEDIDO_VENDA::ATUALIZA_TOTAIS_PEDIDO_VENDA(b, itens_->pai());
  }
  void depoisDeSalvar(qint64) override { Q_EMIT quadro_.itensMudaram(); }
  // The header shows the new totals only after a delete that happened: a No
  // or a refusal leaves what was typed in it.
  void depoisDeExcluir(qint64) override { Q_EMIT quadro_.itensMudaram(); }
  std::optional<ord::MensagemTela> recusaExclusao(ord::Banco&, qint64) override;
  bool confirmarExclusao(qint64, const ord::LinhaLista&) override;

  // The price-list picker over the item frame: the company's prices valid
  // from today on, of its live lists, newest validity first. A reference
  // view: choosing a row copies nothing into the item.
  struct GanchosPrecos : ord::GanchosCadastro {
    void filtroLista(QString& condicoes, ord::Params& params) override;
  };
  GanchosPrecos ganchosPrecos_;

  const ControlesItensPedido ui;
  // The item's row bound to its boxes: the frame's boxes, the row the save writes.
  std::optional<ord::VinculoLinha<MDL_PEDIDO_VENDA::Item>> vinculo_;
  ord::ControleCadastro* itens_ = nullptr;
  ord::ControleCadastro* precos_ = nullptr;
  ord::EntradaProduto* produto_ = nullptr;  // product, unit and NCM of the item frame
  ord::EscolhaCombo representante_;        // cbo_Representante: ID_Representante
  ord::EscolhaCombo rastreio_;             // cbo_tracker_id: ID_Rastreio_Item
  // The delivered quantity as the item frame loaded it: the save writes the
  // box only when the user changed it, so what invoicing moved meanwhile stays.
  QString entregueCarregado_;
};
