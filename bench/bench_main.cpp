// Benchmarks run with a QApplication on the offscreen platform.
#include <benchmark/benchmark.h>

#include <QApplication>

#include "mundo_grande.h"
#include "platform/modulo.h"
#include "platform/senha.h"

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  ord::senha::usarCustoMinimo(true);
  ord::acrescentarPastaDeModulos(QStringLiteral(ORDANIX_DIR_MODULOS));
  ::benchmark::Initialize(&argc, argv);
  if (::benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  ::benchmark::RunSpecifiedBenchmarks();
  bench::descartarMundos();
  ::benchmark::Shutdown();
  return 0;
}
