// Benchmarks run with a QApplication on the offscreen platform.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QStringList>

#include <cstdio>
#include <cstring>
#include <exception>
#include <memory>

#include <unistd.h>

#include "mundo_grande.h"
#include "platform/modulo.h"
#include "platform/senha.h"

namespace {

// The chosen reporter, and on the error stream each benchmark's whole time
// ("tempo <name> <seconds>"): its own setup (a world built or copied, rows
// loaded) and warm-up included, which the reported times leave out. bench/run
// sums them per pair to tell where a run spends its time.
class ComTempo : public benchmark::BenchmarkReporter {
 public:
  explicit ComTempo(std::unique_ptr<benchmark::BenchmarkReporter> r) : r_(std::move(r)) { relogio_.start(); }
  bool ReportContext(const Context& c) override { return r_->ReportContext(c); }
  void ReportRuns(const std::vector<Run>& runs) override {
    const double s = static_cast<double>(relogio_.nsecsElapsed()) / 1e9;
    relogio_.restart();
    for (const Run& run : runs) std::fprintf(stderr, "tempo %s %.3f\n", run.benchmark_name().c_str(), s);
    std::fflush(stderr);
    r_->ReportRuns(runs);
  }
  void Finalize() override { r_->Finalize(); }

 private:
  std::unique_ptr<benchmark::BenchmarkReporter> r_;
  QElapsedTimer relogio_;
};

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  ord::senha::usarCustoMinimo(true);
  ord::acrescentarPastaDeModulos(QStringLiteral(ORDANIX_DIR_MODULOS));
  // ORDANIX_BENCH_PREPARAR=<engine>:<scale> (0 SQLite, 1 PostgreSQL): only
  // that world's template built and kept for the runs after (bench/run).
  const QStringList preparar = qEnvironmentVariable("ORDANIX_BENCH_PREPARAR").split(QLatin1Char(':'));
  if (preparar.size() == 2) {
    try {
      bench::prepararMundo(static_cast<ord::Motor>(preparar[0].toInt()), preparar[1].toInt());
    } catch (const std::exception& e) {
      std::fprintf(stderr, "mundo não construído: %s\n", e.what());
      return 1;
    } catch (...) {
      std::fprintf(stderr, "mundo não construído\n");
      return 1;
    }
    return 0;
  }
  bool json = false;
  for (int i = 1; i < argc; ++i) json = json || std::strcmp(argv[i], "--benchmark_format=json") == 0;
  ::benchmark::Initialize(&argc, argv);
  if (::benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  std::unique_ptr<benchmark::BenchmarkReporter> mostrar;
  if (json) mostrar = std::make_unique<benchmark::JSONReporter>();
  else mostrar = std::make_unique<benchmark::ConsoleReporter>(isatty(STDOUT_FILENO) ? benchmark::ConsoleReporter::OO_Defaults
                                                                                  : benchmark::ConsoleReporter::OO_Tabular);
  ComTempo comTempo(std::move(mostrar));
  // A business refusal or a database failure inside a benchmark's setup is
  // told with its message, not as a bare abort.
  try {
    ::benchmark::RunSpecifiedBenchmarks(&comTempo);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "benchmark interrompido: %s\n", e.what());
    return 1;
  }
  bench::descartarMundos();
  ::benchmark::Shutdown();
  return 0;
}
