// The start: the program from its launch to the login window painted, beside
// a Qt window of the login's size drawing a label and a line edit in the
// interface's font, shown and painted (judged: "inicio_escrito"), and beside
// a bare window that draws no text (reported: "inicio"); each a process of
// its own, run to its end. Offscreen and, when ORDANIX_BENCH_DISPLAY names a
// real X server (Xvfb), under it too ("inicio_xvfb", "inicio_xvfb_escrito").
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <string>
#include <utility>
#include <vector>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "bench_apoio.h"
#include "platform/banco.h"
#include "platform/migracoes.h"
#include "support/fabrica.h"

namespace bench_inicio {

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
  // A workstation starts every day on a database that holds its company: made
  // here as the program makes a new one, with one company, so the pair times
  // that start and not an empty installation's (whose login first raises its
  // "no company" notice, a message box of its own).
  try {
    ord::ConfigBanco cfg;
    cfg.arquivo = dir.filePath(QStringLiteral("ordanix.db"));
    ord::definirConexao(ord::abrirAtualizado(cfg));
    teste::criarEmpresa(QStringLiteral("Empresa do Início Ltda"), QStringLiteral("Início"), QStringLiteral("SP"));
    ord::definirConexao(nullptr);
  } catch (const ord::Erro& e) {
    ord::definirConexao(nullptr);
    state.SkipWithError(e.texto().toStdString().c_str());
    return;
  }
  QProcessEnvironment offscreen = QProcessEnvironment::systemEnvironment();
  offscreen.insert(QStringLiteral("ORDANIX_SAIR_APOS_PINTAR"), QStringLiteral("1"));
  QProcessEnvironment x = offscreen;
  offscreen.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  std::vector<std::pair<const char*, QProcessEnvironment>> modos{{"inicio", offscreen}};
  const QString tela = qEnvironmentVariable("ORDANIX_BENCH_DISPLAY");
  if (!tela.isEmpty()) {
    x.insert(QStringLiteral("DISPLAY"), tela);
    x.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    modos.emplace_back("inicio_xvfb", x);
  }
  QString erro;
  bool ok = true;
  bool seguinte = false;
  // A window that draws no text never loads a font's engine, which the
  // login's first text does, as any window of the program would: that pair
  // is reported, the start judged against the window that draws text.
  const QStringList tamanho{QStringLiteral("420"), QStringLiteral("290")};
  const std::pair<const char*, QStringList> pisos[] = {{"", tamanho},
                                                       {"_escrito", tamanho + QStringList{QStringLiteral("texto")}}};
  for (const auto& modo : modos) {
    const QProcessEnvironment& amb = modo.second;
    for (const auto& [sufixo, args] : pisos) {
      const std::string nome = std::string(modo.first) + sufixo;
      const bool julgado = *sufixo != '\0';
      bench::razaoPar(
          state, nome.c_str(), [&] { ok = ok && rodar(programa, {}, amb, &erro); },
          [&] {
            ok = ok && rodar(QStringLiteral(ORDANIX_JANELA_NUA), args, amb, &erro);
            return qint64{0};
          },
          julgado ? 1.5 : 0, bench::pequeno() ? 1 : 15, seguinte);
      if (!julgado) bench::relatar(state, nome.c_str());
      seguinte = true;
    }
  }
  if (!ok) state.SkipWithError(erro.toStdString().c_str());
}
BENCHMARK(BM_Inicio_Razao)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace

}  // namespace bench_inicio
