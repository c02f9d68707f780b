#pragma once
// The screens the main window opens, registered by name by the subsystems
// that build them. Each screen exists once: opening it again brings it to the front.
#include <QString>
#include <QWidget>
#include <QStringList>

#include <functional>

class QMdiArea;
class QWidget;

namespace ord {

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
  // Forgets every instance (tests).
  static void esquecerInstancias();
  // Forgets every registered screen and action (tests).
  static void esquecerRegistros();
};

}  // namespace ord
