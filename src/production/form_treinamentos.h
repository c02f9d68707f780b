#pragma once
// Courses and trainings: a layout without data behind it. Its buttons only
// show and hide its two frames; it reads and writes nothing, its lists stay
// empty and its save buttons do nothing.
#include <QWidget>

#include <memory>

namespace Ui {
class Form_Treinamentos;
}

class Form_Treinamentos : public QWidget {
  Q_OBJECT

 public:
  explicit Form_Treinamentos(QWidget* parent = nullptr);
  ~Form_Treinamentos() override;

 public Q_SLOTS:
  void Form_Load();
  void cmd_AdicionarTreinamento_Click();
  void cmd_FecharTreinamento_Click();
  void cmd_AdicionarColaborador_Click();
  void cmd_FECHAR_Click();

 protected:
  void showEvent(QShowEvent* ev) override;

 private:
  std::unique_ptr<Ui::Form_Treinamentos> ui;
  bool carregada_ = false;
};
