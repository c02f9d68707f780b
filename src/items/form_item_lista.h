#pragma once
// The item list and the two views of the item screen: the list of live items
// with its count box, record counter, search box and options, the choice and
// opening of an item, the closing of the edit view, the new-item button, the
// logical delete, the tab for Master only, the buttons of the tabs that keep
// nothing, and the print options (the stock labels, of every live item or of
// the item chosen, and its technical sheets). The list and the edit view are
// one register component over ITEM (the list part makes it and hands it to
// the frame); what the edit view's boxes hold is the record part's, asked
// through the frame.
#include "items/form_item_quadro.h"

class ListaItens : public ord::ParteDe<QuadroItem>, public ord::GanchosCadastro {
 public:
  ListaItens(QuadroItem& quadro, Ui::form_ITEM* controles);

  // The search text of the list; empty: no search.
  QString Pesquisa_Item;
  void carregar();
  void Form_Activate();

  void CARREGA_LISTVIEW_ITEM() { itens_->carregarLista(); }
  // The number of live items as text; empty when it cannot be read.
  QString MOSTRAR_QTDE_REGISTROS();
  // Logically deletes the item (stamps and EXCLUIDO); false when nothing was deleted.
  bool EXCLUIR_ITEM(qint64 idItem) { return itens_->excluir(idItem); }
  void TRAVA_BOTOES() { quadro_.habilitarBotoesDoDocumento(quadro_.Alterando()); }
  void LIMPA_LIST_ADICIONAIS();

  void lstv_Item_Click() { itens_->listaClick(); }
  void lstv_Item_DblClick();
  void txt_PesquisaItem_Change(const QString& texto);
  void opt_DescricaoInterna_Click() { CARREGA_LISTVIEW_ITEM(); }
  void opt_DescricaoComercial_Click() { CARREGA_LISTVIEW_ITEM(); }
  void Opt_Codigo_Click() { CARREGA_LISTVIEW_ITEM(); }
  void cmd_atualizar_Click() { CARREGA_LISTVIEW_ITEM(); }
  void cmd_EXCLUIR_Click() { itens_->excluirClick(); }
  void cmd_NovoRegistro_Click();
  void cmd_fechar_registro_Click();
  void cmd_AdicionarPlanoReacao_Click();
  void cmd_SalvarPlanoInspecao_Click();
  void cmd_IMPRIMIR_Click();
  void cmd_ImprimirBarcode_Click();
  void cmd_ImprimirFTP_Click() { imprimirFicha(QStringLiteral("FichaTecnicaItem")); }
  void cmd_ImprimirFolhaProcesso_Click() { imprimirFicha(QStringLiteral("FichaTecnicaItemProcesso")); }
  void cmd_ImprimirFTPValorizada_Click() { imprimirFicha(QStringLiteral("Ficha_Tecnica_Estrutura_Valorizado")); }

 private:
  QString ordemLista() override;
  std::optional<qint64> limiteLista() override;
  void filtroLista(QString&, ord::Params&) override;
  void aoClicar(qint64 id) override { quadro_.definirDocumento(id); }
  void aoLimpar() override { quadro_.limparRegistro(); }
  void carregarQuadro(const ord::Linha& l) override { quadro_.carregarRegistro(l); }
  bool confirmarExclusao(qint64, const ord::LinhaLista&) override;

  void atualizarContagem();  // the record counter and the count box
  void verificarMaster();    // tab 6 for Master only
  void imprimirFicha(const QString& chave);
  // "Selecione um ITEM" when no item is chosen.
  bool itemEscolhido();

  const ControlesListaItens ui;
  ord::ControleCadastro* itens_ = nullptr;
};
