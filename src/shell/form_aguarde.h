#pragma once
// The wait window of the updates: a picture under the caption "ATUALIZANDO....",
// shown without blocking while an update works and closed by it.
#include <QWidget>
#include <memory>

namespace Ui {
class Form_Aguarde;
}

class Form_Aguarde : public QWidget {
  Q_OBJECT

 public:
  explicit Form_Aguarde(QWidget* parent = nullptr);
  ~Form_Aguarde() override;

 public Q_SLOTS:
  // Fixed border without buttons (only the update closes it), centred in the main window.
  void Form_Load();

 private:
  std::unique_ptr<Ui::Form_Aguarde> ui;
  bool carregada_ = false;
};
