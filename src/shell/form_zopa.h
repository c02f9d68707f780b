#pragma once
// The valve data sheet: the data of one industrial valve on one screen
// (plant, place of installation, TAG, serial number, service or sales order,
// seat, fluid, pressures and temperature, actuator and positioner, packing,
// cage, leakage class, failure mode, maintenance factor), its documents and
// pictures, its maintenance history, and the search by serial number or
// QR-code ID. A prototype without data behind it: "ADICIONAR" (cmd_NOVO)
// shows the frame of one maintenance, and no other control acts.
#include <QWidget>

#include <memory>

namespace Ui {
class Form_ZOPA;
}

class Form_ZOPA : public QWidget {
  Q_OBJECT

 public:
  explicit Form_ZOPA(QWidget* parent = nullptr);
  ~Form_ZOPA() override;

 public Q_SLOTS:
  void Form_Load();
  void cmd_NOVO_Click();

 protected:
  void showEvent(QShowEvent* ev) override;

 private:
  std::unique_ptr<Ui::Form_ZOPA> ui;
  bool carregada_ = false;
};
