#pragma once
// The participant search: lists the live participants, narrowed as the user
// types by legal name, trade name or CNPJ, and hands the double-clicked one
// back to the screen that opened it, after asking about a blocked customer.
#include <memory>

#include "lookups/dialogo_pesquisa.h"

namespace Ui {
class Form_ENTIDADE_PESQUISA;
}

class Form_ENTIDADE_PESQUISA : public ord::DialogoPesquisa {
  Q_OBJECT

 public:
  explicit Form_ENTIDADE_PESQUISA(QWidget* parent = nullptr);
  ~Form_ENTIDADE_PESQUISA() override;

  // Refills the list from the search text and the selected option.
  void CARREGA_LISTVIEW_ENTIDADES_PESQUISA();

 public Q_SLOTS:
  void Form_Activate();
  void lstv_Entidades_busca_Click();
  void lstv_Entidades_busca_DblClick();
  void opt_razaosocial_Click();
  void opt_fantasia_Click();
  void opt_cnpj_Click();
  void txt_pesquisaentidade_Change(const QString& texto);

 protected:
  void aoAtivar() override { Form_Activate(); }
  void aoClicar() override { lstv_Entidades_busca_Click(); }
  void aoClicarDuplo() override { lstv_Entidades_busca_DblClick(); }

 private:
  std::unique_ptr<Ui::Form_ENTIDADE_PESQUISA> ui;
  // The search text of the last search; empty lists every participant.
  QString Pesquisa_Entidae;
};
