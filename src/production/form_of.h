#pragma once
// Production orders and the shop-floor reports of the selected one: a frame
// (form_of_quadro.h) and its part; the screen keeps the load (the activation
// the shell ties to every screen offers the registers added meanwhile).
#include <memory>

#include "production/form_of_quadro.h"

namespace Ui {
class Form_OF;
}

class OrdensOF;

class Form_OF : public QWidget {
  Q_OBJECT

 public:
  explicit Form_OF(QWidget* parent = nullptr);
  ~Form_OF() override;

  qint64 opSelecionada() const { return quadro_->documento(); }
  OrdensOF& ordens() const { return *ordens_; }

 public Q_SLOTS:
  void Form_Load();

 private:
  std::unique_ptr<Ui::Form_OF> ui;
  QuadroOF* quadro_ = nullptr;
  OrdensOF* ordens_ = nullptr;
  bool carregada_ = false;
};
