#pragma once
// The company's issued invoices, highest number first, narrowed by the
// customer's name or the beginning of its CNPJ; a double-click opens the
// invoice in the invoice screen, alone in its navigation list. Writes nothing.
#include <memory>

#include "screen_kit/tela_cadastro.h"

namespace Ui {
class Form_Consulta_NFe;
}

class Form_Consulta_NFe : public ord::TelaCadastro {
  Q_OBJECT

 public:
  explicit Form_Consulta_NFe(QWidget* parent = nullptr);
  ~Form_Consulta_NFe() override;

  void CARREGA_LISTVIEW_NOTASEMITIDAS() { carregarLista(); }

 public Q_SLOTS:
  void txt_pesquisa_Change(const QString& texto);
  void opt_razaosocial_Click() { CARREGA_LISTVIEW_NOTASEMITIDAS(); }
  void opt_cnpj_Click() { CARREGA_LISTVIEW_NOTASEMITIDAS(); }
  void lstv_NFe_Emitidas_DblClick();
  void cmd_Emitir_NFe_Click();

 private:
  void filtroLista(QString&, ord::Params&) override;

  std::unique_ptr<Ui::Form_Consulta_NFe> ui;
  QString pesquisa_;
};
