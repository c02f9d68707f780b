#pragma once
// The screen the program starts with: it starts the system (configuration,
// connection, shared state), lets the user pick the company and the user, and
// enters the main window.
#include <QWidget>

#include <memory>

namespace Ui {
class Form_LOGIN;
}
namespace ord {
class JanelaPrincipal;
}

class Form_LOGIN : public QWidget {
  Q_OBJECT

 public:
  explicit Form_LOGIN(QWidget* parent = nullptr);
  ~Form_LOGIN() override;

  // Starts the system. False when it cannot run (the reason was shown): the
  // caller ends the program.
  bool Form_Load();
  // Refills the company list; runs each time the screen becomes active.
  void Form_Activate();
  // Closing the login screen ends the program at once.
  void Form_Unload();

  // The main window, created on the first successful login (the one the
  // shell registered with ord::Telas::definirJanelaPrincipal).
  ord::JanelaPrincipal* mdi() const { return mdi_; }
  qint64 ID_USUARIO_SELECIONADO() const { return idUsuarioSelecionado_; }

 public Q_SLOTS:
  void cbo_Empresa_Change(const QString& texto);
  void cbo_Empresa_Click(int indice);
  void txt_Usuario_Change(const QString& texto);
  void txt_Usuario_Click(int indice);
  void cmd_Entrar_Click();

 protected:
  bool event(QEvent* ev) override;
  void showEvent(QShowEvent* ev) override;
  void closeEvent(QCloseEvent* ev) override;
  bool eventFilter(QObject* alvo, QEvent* ev) override;

 private:
  void limparCampos();
  void entrarNoSistema();
  // Reads the company of the box's entry: the program holds it and lists its
  // users. False, with the reason shown, when it is no longer registered;
  // throws what the reads throw.
  bool lerEmpresa(int indice);
  // The pick whose read failed, read at the user's next step over the
  // connection opened again. False when that read failed too (the reason
  // shown, the box emptied) or found the company gone.
  bool lerEscolhaPendente();

  std::unique_ptr<Ui::Form_LOGIN> ui;
  ord::JanelaPrincipal* mdi_ = nullptr;
  qint64 idUsuarioSelecionado_ = 0;
  // The entry of the company box picked when its read failed (a lost
  // connection): the box keeps showing the user's pick, the program holds no
  // company, and the read is made again at the next step; -1 when none waits.
  int escolhaPorLer_ = -1;
};
