#pragma once
// The holder of the program's one shared open/save file dialog. It is never
// shown; its dialog control, ShowOpen, is set up and opened by the screens
// that choose files, and its properties live as long as the program.
#include <QString>
#include <QWidget>

#include <memory>

#include "foundation/dialogo_comum.h"

namespace Ui {
class Form_Dialog;
}

class Form_Dialog : public QWidget {
  Q_OBJECT

 public:
  // The one holder, created hidden on first use.
  static Form_Dialog& instancia();

  ~Form_Dialog() override;

  // The dialog control (operations ShowOpen and ShowSave).
  DialogoComum* ShowOpen = nullptr;

 private:
  Form_Dialog();
  std::unique_ptr<Ui::Form_Dialog> ui;
};

namespace MDL_FUNCOES {

// Asks for a picture file through the shared dialog; the title and starting
// folder are those the previous use left. Answers the file's full path, or the
// empty text when the user cancelled.
QString SELECIONA_IMAGEM();

}  // namespace MDL_FUNCOES
