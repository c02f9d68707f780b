#pragma once
// The invoice screen's item list and frame: the frame emptied and loaded, the
// item save with its import declaration and addition, the delete, and the
// adding of a whole sales order. The list and the frame are the itens()
// register component (the invoice as parent); the rows are written through
// MDL_NF_ITENS, the totals and postings by MDL_NF_EFEITOS and the stock
// posting, all inside the save's or the delete's transaction. This part alone
// reads and writes the frame's boxes, each with the label that names it to
// the user (form_faturamento_caixas.cpp).
#include <QHash>

#include "invoicing/form_faturamento_quadro.h"
#include "invoicing/leitura_item_nf.h"
#include "screen_kit/ganchos_do_modulo.h"
#include "screen_kit/vinculo_linha.h"

namespace faturamento {
class ListaNaAba;
}

// The item as the save writes it, read from the boxes before its transaction.
struct GravacaoItemNota {
  MDL_NF_ITENS::Item item{};
  MDL_NF_ITENS::Declaracao di{};
  MDL_NF_ITENS::Adicao adicao{};
};

class QuadroItemNota : public ParteFaturamento, public CaixasDoItem, public ord::GanchosDoModulo<GravacaoItemNota> {
 public:
  QuadroItemNota(QuadroNota& quadro, Ui::Form_FATURAMENTO* controles, EstadoItem& item, const EstadoNota& nota);

  ord::ControleCadastro& componente() const { return *itens_; }

  // ---------------------------------------------------------------- the frame's boxes
  struct Caixa {
    QWidget* caixa = nullptr;
    QWidget* rotulo = nullptr;  // the label that names it, or the check box itself
  };
  const QHash<QString, Caixa>& caixas() const { return caixas_; }
  QWidget* caixa(const QString& nome) const override { return caixas_.value(nome).caixa; }
  // The texts of the item's boxes in CAIXAS_ITEM's order (a check box: "1"
  // when ticked, "0" otherwise), by the typed pointers taken once for it.
  faturamento::TextosNaOrdem textosDoItem() const { return textosNaOrdem(caixasItem_); }
  void definirCaixa(QWidget* w, const QString& texto) override;
  void definirSemSinais(const QString& nome, const QString& texto) override;
  void pintar(const QString& nome, const QColor& cor) override;
  // The box as the user knows it: its label's text, or its name.
  QString rotulo(const QString& nome) const;

  // ---------------------------------------------------------------- clearing and load
  // The item frame emptied as a new item starts (the held IDs zeroed, but the
  // regime; the defaults put back), and the import declaration and addition.
  // Every box is set as typing would set it: its change handler runs.
  void LIMPA_TEXT_NOTA_FISCAL_SAIDA_ITEM();
  void LIMPA_TEXT_NOTA_FISCAL_SAIDA_ITEM_DI();
  void LIMPA_TEXT_NOTA_FISCAL_SAIDA_ITEM_DI_ADICAO();
  void LIMPAR_COR_ALIQUOTAS_ICMS_SITUACOES();
  // The item ID_NF_Saida_Item, its declaration and its addition into the
  // (emptied) frame. False, after telling the user, when the item cannot be
  // read.
  bool CARREGA_NF_SAIDA_ITENS_EDITANDO();
  void CARREGA_NF_SAIDA_ITENS_DI_EDITANDO();
  void CARREGA_NF_SAIDA_ITENS_DI_ADICAO_EDITANDO();
  void CARREGA_LISTVIEW_ITENS_NOTA();
  // The warehouse of a saved item cannot change.
  void BLOQUEANDO_COMBO_DEPOSITOS();

  // ---------------------------------------------------------------- writes
  // The item in the frame written through the component in one transaction
  // by the module's item save (MDL_NF_ITENS::GRAVAR_ITEM): give-back of the
  // edited item, row, declaration and addition, order line, stock and totals;
  // false (the frame open as typed) when nothing was written.
  bool SALVAR_NF_ITENS() { return itens_->salvarEConcluir(); }
  // Deletes the item ID_NF_Saida_Item of the invoice shown with its effects
  // and the invoice's totals in one transaction; false when nothing was
  // deleted (an item of another or a cancelled invoice is refused and told).
  // The delete button sets the key from the list's selection first.
  bool EXCLUIR_NF_SAIDA_ITEM();
  // Every live line of the order as a new item of the invoice, in one
  // transaction; false, after telling the user why, when nothing was added.
  bool ADD_TODOS_ITENS_DO_PED_VENDA(qint64 idPedidoVenda);

  // ---------------------------------------------------------------- handlers
  void cmd_AdicionarItens_Click();
  void LstV_NFItens_Click(qint64 id) { item_.ID_NF_Saida_Item = id; }
  void LstV_NFItens_DblClick();
  bool cmd_SalvarItem_Click();
  void cmd_FecharAdicionarItem_Click();
  void cmd_excluir_item_Click();
  void cmd_add_Itens_Pedido_Click();
  void cmd_add_todos_itens_Click();
  void cmd_fechar_pesq_ped_venda_Click() { ui.frm_busca_pedido_Venda->hide(); }

 private:
  // Hooks of the invoice items component (this class is them).
  void aoClicar(qint64 id) override { LstV_NFItens_Click(id); }
  // A refilled list has no selection: the item clicked before is no longer chosen.
  void aoListar() override { item_.ID_NF_Saida_Item = 0; }
  void aoLimpar() override;
  std::optional<GravacaoItemNota> ler() override;
  qint64 gravar(ord::Banco&, GravacaoItemNota&, qint64, const ord::Carimbo&) override;
  void carregarQuadro(const ord::Linha&) override;
  void depoisDeSalvar(qint64) override;

  static QHash<QString, Caixa> montarCaixas(Ui::Form_FATURAMENTO* ui);
  std::vector<QWidget*> caixasDoMapa(const std::vector<MDL_NF_ITENS::Coluna>& mapa) const;
  static faturamento::TextosNaOrdem textosNaOrdem(const std::vector<QWidget*>& caixas);
  // Each box of a map (but the held keys') bound to its row's field by the
  // module's declaration of the row, with its rule from the map.
  template <class R>
  ord::VinculoLinha<R> vincular(const ord::ColunasLinha<R>& colunas, const std::vector<MDL_NF_ITENS::Campo<R>>& campos,
                                const std::vector<MDL_NF_ITENS::Coluna>& mapa) const;
  ord::ControleCadastro::Campo caixaLigada(const MDL_NF_ITENS::Coluna& regra, const QString& coluna) const;
  // The item of the invoice nota as the frame holds it; nothing, told and its
  // box shown, when a box refuses its text.
  std::optional<MDL_NF_ITENS::Item> lerItemDoQuadro(qint64 nota);
  // The declaration's or the addition's row into its boxes; a missing row
  // leaves them as they are.
  void carregarDeclaracao(const ord::Tabela& t, const std::vector<MDL_NF_ITENS::Coluna>& mapa);
  void abrirQuadroItem();
  void fecharQuadroItem();
  void liberarBotoesAposItem();
  // The first box the read refused, its tab brought to the front.
  void mostrarCaixaRecusada();

  const ControlesItem ui;
  EstadoItem& item_;
  const EstadoNota& nota_;
  QHash<QString, Caixa> caixas_;
  // The boxes of CAIXAS_ITEM in its order (nullptr where a column is a held ID).
  std::vector<QWidget*> caixasItem_;
  // The item, its import declaration and its addition, each bound to its
  // boxes once: the component's boxes, read for the save in this order.
  std::optional<ord::VinculoLinha<MDL_NF_ITENS::Item>> vinculo_;
  std::optional<ord::VinculoLinha<MDL_NF_ITENS::Declaracao>> vinculoDi_;
  std::optional<ord::VinculoLinha<MDL_NF_ITENS::Adicao>> vinculoAdicao_;
  ord::ControleCadastro* itens_ = nullptr;
  // The list read when its tab is shown (the frame's itensPedidos); until
  // then its parent stays the invoice it was last read for.
  faturamento::ListaNaAba* itensNaAba_ = nullptr;
};
