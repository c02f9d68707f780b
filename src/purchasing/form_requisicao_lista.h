#pragma once
// The requisition screen's list face: the range of requisition dates, the
// view (waiting, sent to quotation, cancelled; the waiting ones with tick
// boxes), and the actions on the current requisition and the ticked ones:
// send to quotation, cancel, delete. The state changes are MDL_COMPRAS
// rules, each action one transaction whose updates skip rows another
// workstation has acted on since the list was read.
#include "purchasing/form_requisicao_quadro.h"

class ListaRequisicoes : public ord::ParteDe<QuadroRequisicao> {
 public:
  ListaRequisicoes(QuadroRequisicao& quadro, Ui::form_Requisicao* controles);

  // The load step: this month's range, the waiting view with its tick boxes.
  void iniciar();
  void filtroLista(QString& condicoes, ord::Params& params);
  // Waiting: the earliest need first; the others: the newest first.
  QString ordemLista();

  void CARREGA_LISTVIEW_REQUSICOES();
  void EXCLUIR_REQUISICAO();
  // Whether the requisition has already been sent or cancelled; nothing when
  // it cannot be read (the failure is told).
  std::optional<bool> VERIFICAR_REQUISICAO_PENDENDTE(qint64 idRequisicao);
  void AGLUTINAR_IDs_REQUISICOES() { Index_IDs = quadro_.requisicoes().modelo()->idsMarcados(); }
  void APROVAR_REQUISICAO() { agirSobreMarcadas(Acao::Enviar); }
  void CANCELAR_REQUISICAO() { agirSobreMarcadas(Acao::Cancelar); }
  void LIMPAR_REQUISICOES_SELECIONADA();
  void IMPUT_DATA();

  void cmd_atualizar_Click() { CARREGA_LISTVIEW_REQUSICOES(); }
  void opt_pendente_Click() { CARREGA_LISTVIEW_REQUSICOES(); }
  void opt_aprovadas_Click();
  void opt_canceladas_Click() { opt_aprovadas_Click(); }
  void cmd_aprovar_Req_Click() { APROVAR_REQUISICAO(); }
  void cmd_cancelar_req_Click() { CANCELAR_REQUISICAO(); }
  void cmd_excluir_req_Click();

 private:
  enum class Acao { Enviar, Cancelar };
  // "Enviar para Cotação" and "X": the same steps with their own texts and writes.
  void agirSobreMarcadas(Acao acao);
  // Whether the current requisition may be acted on: none, or a waiting one
  // (told otherwise, and when it cannot be read).
  bool atualPendente();

  const ControlesListaRequisicoes ui;
  std::vector<qint64> Index_IDs;  // the ticked rows, in list order
};
