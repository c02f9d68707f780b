#pragma once
#include "sales/form_orcamento_quadro.h"
#include "screen_kit/entrada_produto.h"
#include "screen_kit/ganchos_do_modulo.h"
#include "screen_kit/vinculo_linha.h"

// The open quote's item list and item frame: values, product, seller, tracker.
class ItensOrcamento : public ParteOrcamento, public ItemDoOrcamento, public ord::GanchosDoModulo<MDL_ORCAMENTO::Item> {
 public:
  ItensOrcamento(QuadroOrcamento& quadro, const ControlesItensOrcamento& controles);
  void iniciar();

  ord::ControleCadastro& itens() const override { return *itens_; }
  ord::EntradaProduto& produto() const override { return *produto_; }
  qint64 itemAberto() const override { return itens_->quadroAberto() ? itens_->idEdicao() : 0; }
  void definirOrcamento(qint64 id);

  void LIMPA_TEXT_ORACAMENTO_ITENS() override { itens_->limparQuadro(); }
  bool SALVAR_ORCAMENTO_ITEM() { return itens_->salvar(); }
  bool CARREGA_ORCAMENTO_ITEM_EDITANDO() { return itens_->carregarEditando(); }
  void CARREGA_LISTVIEW_ORCAMENTOS_ITEM() override { itens_->carregarLista(); }
  bool EXCLUIR_ORCAMENTO_ITEM();
  void CALCULA_VALOR_SUBTOTAL_ITEM();
  void txt_vl_Unitario_Original_LostFocus() { CALCULA_VALOR_SUBTOTAL_ITEM(); }
  void CALCULA_SUBTOTAL_ORCAMENTO();
  void GUARDANDO_DADOS_AO_SALVAR();
  void CARREGA_DADOS_SALVOS_ITEM_ORCAMENTO();
  void CARREGA_DADOS_PRODUTO() { produto_->CARREGA_DADOS_PRODUTO(); }

  void cmd_AdicionarItem_Click();
  void cmd_SalvarItemCotacao_Click();
  void cmd_excluir_item_Click();
  void cmd_fecharItem_Click();
  void lstv_Orcamento_Itens_DblClick();
  bool abrirItem(qint64 id) override;
  void cbo_Representante_Click(int indice);
  void cbo_Representante_Change(const QString& texto) { representante_.aoMudarTexto(texto); }
  void cbo_tracker_id_Click(int indice) { rastreio_.escolher(*ui.cbo_tracker_id, indice); }
  void cbo_tracker_id_Change(const QString& texto) { rastreio_.aoMudarTexto(texto); }

  // The frame's item as the item save writes it (the structure saves write
  // the item again in their own transaction, under the key they give it):
  // nothing (after telling the user) when a box refuses.
  std::optional<MDL_ORCAMENTO::Item> itemDoQuadro() override { return ler(); }

 protected:
  bool eventFilter(QObject* alvo, QEvent* ev) override;

 private:
  void aoLimpar() override;
  void carregarQuadro(const ord::Linha&) override;
  std::optional<MDL_ORCAMENTO::Item> ler() override;
  qint64 gravar(ord::Banco&, MDL_ORCAMENTO::Item&, qint64, const ord::Carimbo&) override;
  void depoisDeSalvar(qint64) override;

  void produtoLido(const ord::Linha& item);
  void ofertaEstrutura(qint64 idItem);

  // The item's fields bound to their boxes (the register's boxes, the row read).
  std::optional<ord::VinculoLinha<MDL_ORCAMENTO::Item>> vinculo_;
  ord::ControleCadastro* itens_ = nullptr;
  ord::EntradaProduto* produto_ = nullptr;
  ord::EscolhaCombo representante_, rastreio_;
  // The seller, consumer kind and commission of the last item saved, for
  // the next item of the same quote.
  qint64 orcamentoGuardado_ = 0;
  qint64 vendedorGuardado_ = 0;
  QString consumidorGuardado_;
  QString comissaoGuardada_;
  const ControlesItensOrcamento ui;
};

