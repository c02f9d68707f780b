// Ordanix: the program starts with the login screen.
#include <QApplication>
#include <QEvent>
#include <QIcon>
#include <QImageReader>
#include <QLibraryInfo>
#include <QLocale>
#include <QPixmap>
#include <QTranslator>

#include "foundation/form_login.h"
#include "platform/falha_anotada.h"
#include "platform/prompt.h"
#include "platform/tela.h"
#include "shell/registro_telas.h"

int main(int argc, char* argv[]) {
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
  ord::definirFonteDaInterface();
  ord::listasDasCombosInteiras();
  // Read as the PNG it is: a reader left to find the format asks every
  // image plugin whether it reads the file, loading each (SVG, GIF, ICO,
  // JPEG) before the login can paint.
  QImageReader icone(QStringLiteral(":/app/ordanix.png"), "PNG");
  icone.setAutoDetectImageFormat(false);
  QApplication::setWindowIcon(QIcon(QPixmap::fromImage(icone.read())));
  // Closing a hidden login screen or the main window ends the run explicitly.
  QApplication::setQuitOnLastWindowClosed(false);

  // A read a loader passed over is told once its action is over.
  ord::avisarFalhasAnotadas([](const ord::ErroBanco& e) { ord::erro(e.texto()); });
  ord::registrarTodasAsTelas();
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
