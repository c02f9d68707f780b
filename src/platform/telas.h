#pragma once
// The screens the main window opens, registered by name by the subsystems
// that build them. Each screen exists once: opening it again brings it to the front.
// Also what the login needs without knowing the main window: the main window
// itself (made by the shell), the list loads run at each login, the windows
// hidden with the main window at "LOGIN" and the holiday load of the
// working-day arithmetic.
#include <QMainWindow>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>

class QMdiArea;
class QWidget;

namespace ord {

// The main window as the login sees it: shown after each successful login,
// it asks for the login screen again by pedidoLogin ("LOGIN").
class JanelaPrincipal : public QMainWindow {
  Q_OBJECT

 public:
  using QMainWindow::QMainWindow;

  // Refills the lists of the search dialogs while they stay hidden; runs after
  // every successful login (Telas::carregarListas).
  void carrega_listas();

 Q_SIGNALS:
  // "LOGIN": the login screen is to be shown again.
  void pedidoLogin();
};

class Telas {
 public:
  struct Registro {
    std::function<QWidget*()> criar;
    // Closed by the main window's "LOGIN" (document screens).
    bool fechaNoLogin = false;
    // A window of its own (search dialogs), not a child of the main window.
    bool janelaPropria = false;
  };

  static void registrar(const QString& nome, Registro registro);
  // A register screen unloaded when it closes (Esc or its close box): the
  // next opening loads it anew, with its lists filled again.
  template <class T>
  static Registro descartavel() {
    return {[] {
              auto* tela = new T;
              tela->setAttribute(Qt::WA_DeleteOnClose);
              return static_cast<QWidget*>(tela);
            },
            false, false};
  }
  // Something to run each time the screen is opened by name, after it is shown.
  static void aoAbrir(const QString& nome, std::function<void(QWidget*)> fn);
  static bool registrada(const QString& nome);
  // Every registered screen, by name, in name order.
  static QStringList nomes();

  // Creates the screen on first use, shows it in the main window and brings it
  // to the front; then calls its public slot `acao` when one is given. A
  // screen not built yet gets a short message instead. Answers the screen or nullptr.
  static QWidget* abrir(const QString& nome, const char* acao = nullptr);
  // The open instance, or nullptr.
  static QWidget* instancia(const QString& nome);

  // Actions other than opening a screen (report entries, exports) are
  // registered by name too, so the main window needs no knowledge of them.
  static void registrarAcao(const QString& nome, std::function<void()> acao);
  static bool acaoRegistrada(const QString& nome);
  // Runs the action; one not built yet gets the same short message as a screen.
  static void executarAcao(const QString& nome);

  // Closes the open screens marked fechaNoLogin, those named in `ordem` first
  // and in that order. A screen that refuses stays open and the others still
  // close; answers false when one refused.
  static bool fecharDoLogin(const QStringList& ordem = {});

  static void definirArea(QMdiArea* area);

  // The main window, made by the shell's registration; nullptr when none is registered.
  static void definirJanelaPrincipal(std::function<JanelaPrincipal*()> criar);
  static JanelaPrincipal* criarJanelaPrincipal();

  // Loads run after every successful login (the lists of the search
  // dialogs); subsystems add theirs in their registration functions.
  static void registrarCargaListas(std::function<void()> carga);
  static void carregarListas();
  // Windows of their own that float above the main window (the search
  // dialogs) are hidden with it by "LOGIN"; subsystems add how to hide
  // theirs in their registration functions.
  static void registrarOcultarComAJanela(std::function<void()> ocultar);
  static void ocultarComAJanela();
  // The holiday list of the working-day arithmetic, (re)loaded by the main
  // window's load step. The subsystem that keeps the holidays sets it;
  // nullptr removes it. carregarFeriados throws what the load throws.
  static void definirCargaFeriados(std::function<void()> carga);
  static void carregarFeriados();
  // Forgets every instance (tests).
  static void esquecerInstancias();
  // Forgets everything the subsystems registered: screens, actions, what runs
  // when a screen opens, the list loads and the windows hidden with the main
  // window (tests).
  static void esquecerRegistros();
};

}  // namespace ord
