#pragma once
// What every part of the invoice screen holds: the screen it belongs to (the
// other parts are reached through it) and the screen's typed controls. A part
// is a child of the screen and lives as long as it.
#include <QObject>

namespace Ui {
class Form_FATURAMENTO;
}
class Form_FATURAMENTO;

class ParteFaturamento : public QObject {
 protected:
  ParteFaturamento(Form_FATURAMENTO& tela, Ui::Form_FATURAMENTO* ui);

  Form_FATURAMENTO& tela_;
  Ui::Form_FATURAMENTO* ui;
};
