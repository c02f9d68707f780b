// Ordanix: the program starts with the login screen.
#include <QApplication>
#include <QEvent>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <fontconfig/fontconfig.h>

#include <functional>
#include <future>
#include <latch>
#include <thread>

#include "shell/form_login.h"
#include "foundation/mdl_abre_banco.h"
#include "platform/falha_anotada.h"
#include "platform/prompt.h"
#include "platform/tela.h"
#include "shell/registro_telas.h"

int main(int argc, char* argv[]) {
  // fontconfig reads its configuration (some fifty XML files and the font
  // caches) the first time Qt measures a text, which the login's first box
  // does. Read here, on a thread of its own, while Qt starts and the icon and
  // the screens' registry are made; the login is built once it is done, so Qt
  // finds it read and does not read it again. The database opens on a third
  // thread, beside the fonts rather than after them: its schema's parse costs
  // about what the fonts' reading does, and after the fonts it was the last
  // thing the login waited for. On two cores the three share them, and the
  // login, which waits for both, gets them sooner than one after the other.
  std::latch fontesLidas(1);
  std::promise<std::function<void()>> pedidoDeAbertura;
  std::jthread fontes([&fontesLidas] {
    FcInit();
    fontesLidas.count_down();
  });
  std::jthread abertura([abrir = pedidoDeAbertura.get_future()]() mutable {
    if (const std::function<void()> f = abrir.get()) f();
  });
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Ordanix"));
  QApplication::setApplicationVersion(QStringLiteral("%1.%2.%3")
                                          .arg(ORDANIX_VERSAO_MAIOR)
                                          .arg(ORDANIX_VERSAO_MENOR)
                                          .arg(ORDANIX_VERSAO_REVISAO));
  QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
  // Qt's own dialogs (file choice, input boxes) speak Portuguese too.
  QTranslator traducaoQt;
  if (traducaoQt.load(QLocale(QLocale::Portuguese, QLocale::Brazil), QStringLiteral("qtbase"), QStringLiteral("_"),
                      QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    QApplication::installTranslator(&traducaoQt);
  }
  // Given before anything here can return, so the thread never waits for it
  // in vain; after the locale and the translation, which the opening's
  // messages use.
  pedidoDeAbertura.set_value(MDL_ABRE_BANCO::ANTECIPA_ABERTURA_DO_BANCO());
  ord::definirFonteDaInterface();
  ord::listasDasCombosInteiras();
  ord::caixasSemCaracteresDeControle();
  // A window's icon is drawn at most 64 pixels wide (taskbars, window lists;
  // the installed 256-pixel icon is the desktop's), and a 64-pixel image is
  // a sixteenth of the decoding.
  QApplication::setWindowIcon(QIcon(ord::imagemPng(QStringLiteral(":/app/ordanix_64.png"))));
  // Closing a hidden login screen or the main window ends the run explicitly.
  QApplication::setQuitOnLastWindowClosed(false);

  // A read a loader passed over is told once its action is over.
  ord::avisarFalhasAnotadas([](const ord::ErroBanco& e) { ord::erro(e.texto()); });
  ord::registrarTodasAsTelas();
  fontesLidas.wait();
  // The login's load takes the connection the thread opens, or tells why
  // there is none.
  Form_LOGIN login;
  if (!login.Form_Load()) return 1;
#ifdef ORDANIX_SONDA_PARTIDA
  // Test builds only (the start benchmark, the package check): the run ends
  // once the login window is painted.
  if (qEnvironmentVariableIsSet("ORDANIX_SAIR_APOS_PINTAR")) {
    struct AoPintar : QObject {
      bool eventFilter(QObject* o, QEvent* ev) override {
        if (ev->type() == QEvent::Paint) QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
        return QObject::eventFilter(o, ev);
      }
    };
    login.installEventFilter(new AoPintar);
  }
#endif
  login.show();
  login.activateWindow();
  return QApplication::exec();
}
