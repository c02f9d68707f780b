#pragma once
// The customer-notice window: the commercial notice of the participant in
// ID_ENTIDADE_AVISO, read again each time the window is shown, so a window
// left open and shown for another customer shows that customer's notice.
// A window of its own, not a child of the main window; read only.
#include <QWidget>

#include <memory>

#include "entities/mdl_funcoes_entidade.h"

namespace Ui {
class Form_Avisos;
}

class Form_Avisos : public QWidget {
  Q_OBJECT

 public:
  explicit Form_Avisos(QWidget* parent = nullptr);
  ~Form_Avisos() override;

  // Fills the notice from ID_ENTIDADE_AVISO: empty for a participant without
  // one or missing; a deleted participant's notice still shows.
  void CARREGA_AVISO_CLIENTE();
  // Shows the window in front of the others with the notice read again.
  void mostrar();

 public Q_SLOTS:
  void Form_Load();

 protected:
  void showEvent(QShowEvent* ev) override;

 private:
  std::unique_ptr<Ui::Form_Avisos> ui;
  bool carregada_ = false;
};
