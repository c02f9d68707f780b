#include "support/processo_teste.h"

#include <QApplication>
#include <QLocale>

#include "platform/modulo.h"
#include "platform/senha.h"
#include "platform/tela.h"

namespace teste {

void plataformaForaDaVista() {
  qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen")
                                                                   : qgetenv("QT_QPA_PLATFORM"));
}

void ajustarAplicacaoDeTeste() {
  QApplication::setQuitOnLastWindowClosed(false);
  QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
  ord::definirFonteDaInterface();
  ord::listasDasCombosInteiras();
  ord::senha::usarCustoMinimo(true);
  // The test programs live in their own folders, away from the build's modules.
  ord::acrescentarPastaDeModulos(QStringLiteral(ORDANIX_DIR_MODULOS));
}

}  // namespace teste
