#pragma once
// The finance screen's title list: the company's titles filtered by kind,
// participant (through the participant search), due period, settlement
// status and title number, with the totals of the titles listed.
#include <QDate>

#include "finance/form_financeiro_quadro.h"

class ListaFinanceiro : public ord::ParteDe<QuadroFinanceiro>, public ListaDosTitulos {
 public:
  ListaFinanceiro(QuadroFinanceiro& quadro, Ui::Form_Financeiro* controles);
  ~ListaFinanceiro() override;

  void definirHoje(std::function<QDate()> hoje) { hoje_ = std::move(hoje); }
  // The load step: the default period, no title searched.
  void iniciar();

  void CARREGA_LISTVIEW_FINANCEIRO() override;
  void RECEBE_ID_PESQUISA(qint64 idEntidade);

  void cmd_PESQUISAR_Click() { CARREGA_LISTVIEW_FINANCEIRO(); }
  void cmd_Busca_entidade_Click();
  void txt_Entidade_Change(const QString& texto);
  void cmd_limpar_Click();
  void lstv_Financeiro_Click() { quadro_.titulos().listaClick(); }
  void lstv_Financeiro_DblClick() { quadro_.titulos().listaDblClick(); }

  void descreverLista(ord::ControleCadastro::Descricao& d) override;
  void filtrar(QString& condicoes, ord::Params& params) const override;
  void somarTitulo(const ord::LinhaLista& l) override;
  void mostrarTotais() override;
  void mostrarParticipante() override;

 private:
  const ControlesLista ui;
  EstadoFinanceiro& estado_;
  std::function<QDate()> hoje_ = [] { return QDate::currentDate(); };
  // The balances of the titles listed so far by the list's fill.
  double somaReceber_ = 0;
  double somaPagar_ = 0;
};
