#pragma once
// The service-order screen: the order number, the customer, the place of
// work, the start and the planned end, the project's budgeted lines, hours,
// materials and expenses in four tabs, and its totals (project value and
// hours, realised values and hours, balance of hours and of value). A window
// of its own without data behind it: nothing on it acts.
#include <QWidget>

#include <memory>

namespace Ui {
class Form_OS;
}

class Form_OS : public QWidget {
  Q_OBJECT

 public:
  explicit Form_OS(QWidget* parent = nullptr);
  ~Form_OS() override;

 private:
  std::unique_ptr<Ui::Form_OS> ui;
};
