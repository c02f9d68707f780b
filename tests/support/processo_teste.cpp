/*
 * Prepares the process in two steps around the QApplication, and keeps a list of registration
 * functions filled during static initialisation and run later from main.
 */
#include "support/processo_teste.h"

#include <QApplication>
#include <QLocale>

#include <vector>

#include "platform/modulo.h"
#include "platform/senha.h"
#include "platform/tela.h"

namespace teste {

void plataformaForaDaVista() {
  // Qt reads this variable while constructing the QApplication; an empty value counts as unset.
  qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen")
                                                                   : qgetenv("QT_QPA_PLATFORM"));
}

void ajustarAplicacaoDeTeste() {
  QApplication::setQuitOnLastWindowClosed(false);
  QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
  ord::definirFonteDaInterface();
  ord::listasDasCombosInteiras();
  ord::caixasSemCaracteresDeControle();
  ord::senha::usarCustoMinimo(true);
  // The test programs live in their own folders, away from the build's modules.
  ord::acrescentarPastaDeModulos(QStringLiteral(ORDANIX_DIR_MODULOS));
}

namespace {
std::vector<void (*)()>& registrosAoIniciar() {
  // Built on first use, so static initialisers in other source files can register whatever order
  // they run in.
  static std::vector<void (*)()> r;
  return r;
}
}  // namespace

bool registrarAoIniciar(void (*registrar)()) {
  registrosAoIniciar().push_back(registrar);
  return true;
}

void registrarTestesAoIniciar() {
  for (const auto registrar : registrosAoIniciar()) registrar();
}

}  // namespace teste
