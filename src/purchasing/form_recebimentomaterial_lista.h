#pragma once
// The goods receipt's list of received invoices: the search by supplier name
// or CNPJ, the issue-date range and the supplier filter it is read with, the
// row clicked (the invoice shown) and the row opened. The list itself is the
// header's component (QuadroRecebimento::cabecalho().notas()), which asks
// this part for its conditions (filtroLista).
#include "purchasing/form_recebimentomaterial_quadro.h"

class ListaRecebimento : public ParteRecebimento {
 public:
  ListaRecebimento(QuadroRecebimento& quadro, const ControlesListaRecebimento& controles);

  // Both dates or none, the search text as typed (bound), the supplier picked.
  void filtroLista(QString& condicoes, ord::Params& params);

  void CARREGA_LISTVIEW_NOTA_FISCAL_ENTRADA();
  // From the first day of last month (the workstation's clock) to the system date.
  void IMPUT_DATA();
  // The screen's load: no supplier picked in the filter.
  void soltarFornecedor() { idEntidadeBusca_ = 0; }

  void cmd_atualizar_Click() { CARREGA_LISTVIEW_NOTA_FISCAL_ENTRADA(); }
  void opt_razaosocial_Click() { CARREGA_LISTVIEW_NOTA_FISCAL_ENTRADA(); }
  void opt_cnpj_Click() { CARREGA_LISTVIEW_NOTA_FISCAL_ENTRADA(); }
  void txt_pesquisa_Change(const QString& texto);
  void cbo_Entidade_Busca_Click(int indice);
  void cbo_Entidade_Busca_Change(const QString& texto);
  void lstv_NFeRecebimento_Click();
  void lstv_NFeRecebimento_DblClick();

 private:
  void mostrar(bool lista);

  const ControlesListaRecebimento ui;
  qint64 idEntidadeBusca_ = 0;
  QString pesquisa_;
};
