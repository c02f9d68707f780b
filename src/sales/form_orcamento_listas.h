#pragma once
#include "sales/form_orcamento_quadro.h"

// The import panel: every product of a price list into the quote.
class ListasPrecoOrcamento : public ParteOrcamento, public ord::GanchosCadastro {
 public:
  ListasPrecoOrcamento(QuadroOrcamento& quadro, const ControlesListasPrecoOrcamento& controles);
  void iniciar() { listas_->iniciar(); }

  void CARREGA_LISTVIEW_LISTA_PRECO() { listas_->carregarLista(); }
  void cmd_ImportarItens_Click();
  void cmd_fecharBusca_LP_Click() { ui.frame_Lista_Precos->hide(); }
  void txt_pesquisa_Nome_lista_Change(const QString& texto);
  void listview_ListaPrecos_DblClick();
  // Every live row of the price list becomes an item of the quote; false
  // (after telling the user) when nothing was written.
  bool importarLista(qint64 idOrcamento, qint64 idListaPreco);

 private:
  // The lists whose name holds the text typed.
  void filtroLista(QString&, ord::Params&) override;

  ord::ControleCadastro* listas_ = nullptr;
  QString textoPesquisa_;
  const ControlesListasPrecoOrcamento ui;
};
