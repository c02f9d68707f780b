#pragma once
#include "sales/form_orcamento_quadro.h"

// The quote list's side: the filters above it (dates, client), the list read
// and moved along, the preview of the items of the quote selected, and the
// opening of a quote from the list, the preview or the follow-up agenda. The
// list itself is the quote register's (CabecalhoOrcamento makes it).
class ListaOrcamentos : public ParteOrcamento, public ListaDoOrcamento {
 public:
  ListaOrcamentos(QuadroOrcamento& quadro, const ControlesListaOrcamentos& controles);
  // The load step: no client filter, the preview empty.
  void iniciar();

  void CARREGA_LISTVIEW_ORCAMENTOS() override { quadro_.cabecalho().orcamentos().carregarLista(); }
  void cmd_AtualizaList_Click() { CARREGA_LISTVIEW_ORCAMENTOS(); }
  void CARREGA_LISTVIEW_ITENS_ORCAMENTO_TELA_INICIAL() override;
  void lstv_Orcamentos_Click() { quadro_.cabecalho().orcamentos().listaClick(); }
  // Opens the quote selected in the list or, when the follow-up agenda
  // handed one over, that quote.
  void lstv_Orcamentos_DblClick();
  void lstv_Orcamentos_KeyUp() override { lstv_Orcamentos_Click(); }
  void cbo_Pesquisa_Entidade_Change(const QString& texto);
  void cmd_Busca_Entidade_2_Click();
  // The item clicked in the list's preview: its quote opened, the item in the frame.
  void ListView_Itens_DblClick();

  void filtroLista(QString& condicoes, ord::Params& params) const override;
  void filtrarPorCliente(qint64 idEntidade) override;

 private:
  bool aberto() const { return quadro_.cabecalho().orcamentos().quadroAberto(); }

  ord::ControleCadastro* previa_ = nullptr;  // the items of the quote clicked in the list
  qint64 clienteFiltro_ = 0;
  const ControlesListaOrcamentos ui;
};
