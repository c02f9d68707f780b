#pragma once
// What the voucher list shows: the company's live vouchers between two
// dates (both valid, or every date) and of one customer (chosen through the
// participant search, or every customer), read again with the current
// voucher kept selected.
#include "sales/form_vales_quadro.h"

class ListaVales : public ord::ParteDe<QuadroVales> {
 public:
  ListaVales(QuadroVales& quadro, Ui::Form_VALES* controles);
  ~ListaVales() override;

  // The load step: every customer, today's vouchers.
  void iniciarFiltros();
  qint64 clienteDoFiltro() const { return ID_Cliente_Filtro; }
  void filtroLista(QString& condicoes, ord::Params& params);

  void CARREGA_LISTVIEW_VALES();
  // The participant search's hand-back: the list's customer.
  void RECEBE_ID_PESQUISA_VALES(qint64 idEntidade);

  void cmd_atualizar_Click() { CARREGA_LISTVIEW_VALES(); }
  void txt_Pesquisa_Entidade_Change(const QString& texto);
  void cmd_Busca_Entidade_pesquisa_Click();

 private:
  const ControlesListaVales ui;
  qint64 ID_Cliente_Filtro = 0;  // the list's customer; 0 lists every customer
};
