#pragma once
// The picture viewer window of the main window: one picture, stretched to a
// fixed frame whatever the window's size.
#include <QString>
#include <QWidget>

#include <memory>

namespace Ui {
class Form_Preview_Imagem;
}

class Form_Preview_Imagem : public QWidget {
  Q_OBJECT

 public:
  explicit Form_Preview_Imagem(QWidget* parent = nullptr);
  ~Form_Preview_Imagem() override;

  // Shows a picture file in the viewer window (created on first use), brought
  // to the front and maximised. The file is read during the call. A file that
  // cannot be read as a picture is reported to the user and the window keeps
  // what it showed. Answers whether the picture is shown.
  static bool Abre_Imagem(const QString& caminho);

 private:
  std::unique_ptr<Ui::Form_Preview_Imagem> ui;
};
