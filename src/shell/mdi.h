#pragma once
// The main window: holds the business screens as child windows and carries
// the menus.
#include <QMainWindow>

#include <functional>
#include <memory>

class QMdiArea;
namespace Ui {
class MDI;
}

class MDI : public QMainWindow {
  Q_OBJECT

 public:
  explicit MDI(QWidget* parent = nullptr);
  ~MDI() override;

  QMdiArea* area() const;

  // Refills the lists of the search dialogs while they stay hidden; runs after
  // every successful login. Subsystems add their loads with registrarCargaListas.
  void carrega_listas();
  static void registrarCargaListas(std::function<void()> carga);

  // Offers to register the first user while the first-access account is logged in.
  void Form_Activate();

 public Q_SLOTS:
  void Login_Click();
  void EndsGame_Click();

 Q_SIGNALS:
  // "LOGIN": the login screen is to be shown again.
  void pedidoLogin();

 protected:
  bool event(QEvent* ev) override;
  void closeEvent(QCloseEvent* ev) override;

 private:
  std::unique_ptr<Ui::MDI> ui;
};
