/*
 * Creates the hidden dialog holder on demand and uses its control to ask for a picture, so filter
 * and file name persist from one use to the next.
 */
#include "foundation/form_dialog.h"

#include <QPointer>

#include "ui_form_dialog.h"

Form_Dialog::Form_Dialog() : ui(std::make_unique<Ui::Form_Dialog>()) {
  ui->setupUi(this);
  ShowOpen = ui->ShowOpen;
}

Form_Dialog::~Form_Dialog() = default;

Form_Dialog& Form_Dialog::instancia() {
  // Never shown and never closed: it stays until the program ends.
  static QPointer<Form_Dialog> unica;
  if (!unica) unica = new Form_Dialog();
  return *unica;
}

namespace MDL_FUNCOES {

QString SELECIONA_IMAGEM() {
  DialogoComum& d = *Form_Dialog::instancia().ShowOpen;
  // A cancelled dialog keeps FileName, so without this the previous choice would be returned.
  d.FileName.clear();
  d.Filter = QStringLiteral(
      "All Picture Files|*.bmp;*.jpg;*.gif;*.png|JPEG (*.jpg)|*.jpg|Bitmap (*.bmp)|*.bmp|"
      "Graphics Interchange Format (*.gif)|*.gif|Portable Network Graphic (*.png)|*.png");
  d.ShowOpen();
  return d.FileName;
}

}  // namespace MDL_FUNCOES
