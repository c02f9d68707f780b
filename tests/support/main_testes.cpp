// Test programs run with a QApplication on the offscreen platform and with
// the cheapest password hashing.
#include <gtest/gtest.h>

#include <QApplication>

#include "support/processo_teste.h"

int main(int argc, char** argv) {
  teste::plataformaForaDaVista();
  QApplication app(argc, argv);
  teste::ajustarAplicacaoDeTeste();
  teste::registrarTestesAoIniciar();
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
