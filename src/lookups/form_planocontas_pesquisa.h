#pragma once
// The chart-account search: the first accounts of one company (the logged-in
// company, or the one the opening screen names for that opening), searched on
// refresh by account code, description or reduced account; hands the
// double-clicked account back to the screen that opened it.
#include <memory>

#include "lookups/dialogo_pesquisa.h"

namespace Ui {
class Form_PlanoContas_PESQUISA;
}

class Form_PlanoContas_PESQUISA : public ord::DialogoPesquisa {
  Q_OBJECT

 public:
  explicit Form_PlanoContas_PESQUISA(QWidget* parent = nullptr);
  ~Form_PlanoContas_PESQUISA() override;

  // Refills the list from the count box, the company, the search text and the
  // selected option, then the total box.
  void CARREGA_LISTVIEW_PLANO_CONTAS_PESQUISA();
  // The number of live accounts of the company, as text; empty when it cannot be read.
  QString MOSTRAR_QTDE_REGISTROS();

  // The company whose accounts this opening lists, kept until the dialog
  // hands an account back or hides; 0 for the logged-in company. The list is
  // reloaded when it shows another company.
  void usarEmpresa(qint64 idEmpresa);
  // The company the list and the count use now.
  qint64 empresaEmVigor() const;

 public Q_SLOTS:
  void Form_Activate();
  void cmd_atualizar_list_Click();
  void txt_pesquisaentidade_Change(const QString& texto);
  void lstv_PlanodeContas_Pesquisa_Click();
  void lstv_PlanodeContas_Pesquisa_DblClick();

 protected:
  void aoAtivar() override { Form_Activate(); }
  void aoClicar() override { lstv_PlanodeContas_Pesquisa_Click(); }
  void aoClicarDuplo() override { lstv_PlanodeContas_Pesquisa_DblClick(); }
  void hideEvent(QHideEvent* ev) override;

 private:
  std::unique_ptr<Ui::Form_PlanoContas_PESQUISA> ui;
  QString Pesquisa_Entidae;
  qint64 idEmpresaAbertura_ = 0;
  qint64 idEmpresaCarregada_ = -1;  // the company of the rows listed; -1 before the first load
};
