// Test programs run with a QApplication on the offscreen platform and with
// the cheapest password hashing.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLocale>

#include "platform/senha.h"
#include "platform/tela.h"

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen")
                                                                   : qgetenv("QT_QPA_PLATFORM"));
  QApplication app(argc, argv);
  QApplication::setQuitOnLastWindowClosed(false);
  QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
  ord::definirFonteDaInterface();
  ord::listasDasCombosInteiras();
  ord::senha::usarCustoMinimo(true);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
