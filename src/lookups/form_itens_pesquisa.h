#pragma once
// The item search: the first items of a count box, searched by item code as
// the user types, or by external description or code on refresh; hands the
// double-clicked item back to the screen that opened it.
#include <memory>

#include "lookups/dialogo_pesquisa.h"

namespace Ui {
class Form_ITENS_PESQUISA;
}

class Form_ITENS_PESQUISA : public ord::DialogoPesquisa {
  Q_OBJECT

 public:
  explicit Form_ITENS_PESQUISA(QWidget* parent = nullptr);
  ~Form_ITENS_PESQUISA() override;

  // Refills the list from the count box, the search text and the selected option.
  void CARREGA_LISTVIEW_ITENS();
  // The number of live items, as text; empty when it cannot be read.
  QString MOSTRAR_QTDE_REGISTROS();

 public Q_SLOTS:
  void Form_Activate();
  void cmd_atualizar_list_Click();
  void txt_pesquisaentidade_Change(const QString& texto);
  void lstv_ITENS_Pesquisa_Click();
  void lstv_ITENS_Pesquisa_DblClick();

 protected:
  void aoAtivar() override { Form_Activate(); }
  void aoClicar() override { lstv_ITENS_Pesquisa_Click(); }
  void aoClicarDuplo() override { lstv_ITENS_Pesquisa_DblClick(); }

 private:
  std::unique_ptr<Ui::Form_ITENS_PESQUISA> ui;
  QString Pesquisa_Item;
};
