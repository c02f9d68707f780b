// The start: the program from its launch to the login window painted, beside
// a bare Qt window of the login's size shown and painted; each a process of
// its own, run to its end. Under a real X server (Xvfb) when
// ORDANIX_BENCH_DISPLAY names one, offscreen otherwise.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "bench_apoio.h"

namespace {

bool rodar(const QString& programa, const QStringList& args, const QProcessEnvironment& amb, QString* erro) {
  QProcess p;
  p.setProcessEnvironment(amb);
  p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  p.start(programa, args);
  if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
    *erro = QStringLiteral("%1 falhou (%2): %3").arg(programa).arg(p.exitCode()).arg(QString::fromLocal8Bit(p.readAll()));
    return false;
  }
  return true;
}

void BM_Inicio_Razao(benchmark::State& state) {
  // The program reads its configuration beside itself: a link to it in a
  // folder of its own, with an embedded database there.
  QTemporaryDir dir;
  const QString programa = dir.filePath(QStringLiteral("Ordanix"));
  if (::link(ORDANIX_PROGRAMA, QFile::encodeName(programa).constData()) != 0 &&
      !QFile::copy(QStringLiteral(ORDANIX_PROGRAMA), programa)) {
    state.SkipWithError("não foi possível pôr o programa na pasta temporária");
    return;
  }
  QFile ini(dir.filePath(QStringLiteral("Ordanix_Config.INI")));
  if (!ini.open(QIODevice::WriteOnly) ||
      ini.write("[Servidor_SQL_Server]\r\nProvedor=SQLite\r\nSERVIDOR_SQL=\r\nNome_Banco=ordanix.db\r\n"
                "[Usuario_SQL]\r\nUsuario=\r\nSenha=\r\n") < 0) {
    state.SkipWithError("não foi possível escrever a configuração");
    return;
  }
  ini.close();
  QProcessEnvironment amb = QProcessEnvironment::systemEnvironment();
  const QString tela = qEnvironmentVariable("ORDANIX_BENCH_DISPLAY");
  if (!tela.isEmpty()) {
    amb.insert(QStringLiteral("DISPLAY"), tela);
    amb.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
  } else if (!amb.contains(QStringLiteral("QT_QPA_PLATFORM"))) {
    amb.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  }
  amb.insert(QStringLiteral("ORDANIX_SAIR_APOS_PINTAR"), QStringLiteral("1"));
  // The first start creates the database; the pair's own warm-up run does it.
  QString erro;
  bool ok = true;
  bench::razaoPar(
      state, "inicio", [&] { ok = ok && rodar(programa, {}, amb, &erro); },
      [&] {
        ok = ok && rodar(QStringLiteral(ORDANIX_JANELA_NUA), {QStringLiteral("420"), QStringLiteral("290")}, amb, &erro);
        return qint64{0};
      },
      1.5, bench::pequeno() ? 1 : 15);
  if (!ok) state.SkipWithError(erro.toStdString().c_str());
}
BENCHMARK(BM_Inicio_Razao)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
