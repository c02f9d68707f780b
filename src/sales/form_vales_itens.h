#pragma once
// The lines of the voucher shown: their list, the line frame (product with
// its unit, plate, quantity, unit price, subtotal) and its buttons. A line is
// written by MDL_VALES::GRAVAR_ITEM under the voucher its frame was opened
// for, with the voucher's total, the voucher held first.
#include "sales/form_vales_quadro.h"
#include "sales/mdl_vales.h"
#include "screen_kit/ganchos_do_modulo.h"
#include "screen_kit/entrada_produto.h"
#include "screen_kit/vinculo_linha.h"

class ItensVale : public ord::ParteDe<QuadroVales>, public ord::GanchosDoModulo<MDL_VALES::Item> {
 public:
  ItensVale(QuadroVales& quadro, Ui::Form_VALES* controles);

  // The load step: the product and unit boxes.
  void carregarCombos();

  // The line frame's boxes, product and unit.
  void LIMPA_TEXT_ITENS() { itens_->limparQuadro(); }
  bool SALVAR_VALE_ITEM() { return itens_->salvar(); }
  bool CARREGA_VALE_ITEM_EDITANDO() { return itens_->carregarEditando(); }
  void CARREGA_LISTVIEW_VALES_ITENS() { itens_->carregarLista(); }
  // Deletes the line selected in the line list; no question.
  bool EXCLUIR_VALE_ITEM() { return itens_->excluir(itens_->idSelecionado()); }
  void CALCULA_SUB_TOTAL_FRETE();

  void lstV_ValesItens_Click() { itens_->listaClick(); }
  void lstV_ValesItens_DblClick() { itens_->listaDblClick(); }
  void cmd_AdicionarItens_Click();
  void cmd_SalvarItem_Click();
  void cmd_fecharItem_Click();
  void cmd_ExcluirItem_Click();
  // The product part connects these boxes itself.
  void cbo_Produto_Click(int indice) { produto_->produtoClick(ui.cbo_Produto, indice); }
  void cbo_Unidade_Click(int indice) { produto_->unidadeClick(indice); }
  void cbo_Unidade_Change(const QString& texto) { produto_->unidadeChange(texto); }
  void txt_Quantidade_LostFocus() { CALCULA_SUB_TOTAL_FRETE(); }
  void txt_ValorUnitario_LostFocus() { CALCULA_SUB_TOTAL_FRETE(); }

 protected:
  bool eventFilter(QObject* alvo, QEvent* ev) override;

 private:
  void aoLimpar() override { produto_->limpar(); }
  std::optional<MDL_VALES::Item> ler() override;
  qint64 gravar(ord::Banco&, MDL_VALES::Item&, qint64, const ord::Carimbo&) override;
  void depoisDeSalvar(qint64) override;
  std::optional<ord::MensagemTela> recusaExclusao(ord::Banco&, qint64) override;
  void excluirJunto(ord::Banco& b, qint64) override { MDL_VALES::CALCULA_TOTAL_VALE(b, itens_->pai()); }

  // The voucher's titles exist: its lines are neither added, saved nor deleted.
  void travarEdicao(bool travar);
  // The closed line frame gave the voucher list back; the voucher frame still covers it.
  void travarListaDosVales();

  const ControlesItensVale ui;
  ord::ControleCadastro* itens_ = nullptr;
  ord::EntradaProduto* produto_ = nullptr;  // the line's product and unit
  // The line's fields and their boxes, once: the frame's boxes and ler() come from it.
  std::optional<ord::VinculoLinha<MDL_VALES::Item>> vinculo_;
};
