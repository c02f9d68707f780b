/*
 * Runs one scenario in two separate processes against the same PostgreSQL database and collects
 * what each answers. A session-level advisory lock is taken first, the processes are started, and
 * pg_locks is polled until both are queued on it. Releasing the lock sets them off together, and
 * their exit codes and output are then gathered in station order.
 */
#include "apoio_estacoes.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QRandomGenerator>
#include <QThread>

#include <memory>

namespace teste {

// The order of the lines is kept and case matters: with the prefix "mensagem: ", the line
// "mensagem: Salvo" gives "Salvo". No match gives an empty list.
QStringList SaidaEstacao::com(const QString& prefixo) const {
  QStringList r;
  for (const QString& l : linhas) {
    if (l.startsWith(prefixo)) r.push_back(l.mid(prefixo.size()));
  }
  return r;
}

std::string SaidaEstacao::relato() const {
  // The lines and errors go in through one arg call, so a "%3" inside a copy's output isn't taken
  // for a place to fill.
  return QStringLiteral("código %1\n%2\n%3").arg(codigo).arg(linhas.join(QLatin1Char('\n')), erros).toStdString();
}

SaidasEstacoes rodarDuasEstacoes(const BancoTeste& bt, const Mundo& mundo, const QString& cenario,
                                 const QStringList& argumentos, int limiteMs) {
  const ord::ConfigBanco& cfg = bt.config();
  // A key of this run only: other tests' runs share the server.
  const qint64 chave = 7346000000LL + QRandomGenerator::global()->bounded(1000000000);
  // The lock belongs to this connection's session, so porta must stay open until the unlock. It is
  // taken before the processes start, or the first could run ahead alone.
  auto porta = bt.outraConexao();
  porta->executar(QStringLiteral("SELECT pg_advisory_lock(?)"), {chave});

  QStringList base = {QStringLiteral("cenario=") + cenario,
                      QStringLiteral("host=") + cfg.host,
                      QStringLiteral("porta=%1").arg(cfg.porta),
                      QStringLiteral("banco=") + cfg.nome,
                      QStringLiteral("usuario_banco=") + cfg.usuario,
                      QStringLiteral("senha_banco=") + cfg.senha,
                      QStringLiteral("chave=%1").arg(chave),
                      QStringLiteral("usuario=ana"),
                      QStringLiteral("senha=") + mundo.senhaAna,
                      QStringLiteral("empresa=%1").arg(mundo.empresa)};
  // The scenario's own arguments come last and win over the defaults.
  base += argumentos;

  std::array<std::unique_ptr<QProcess>, 2> proc;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  // The copies show screens, and the offscreen platform lets them run without a display.
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  for (int i = 0; i < 2; ++i) {
    proc[i] = std::make_unique<QProcess>();
    proc[i]->setProcessEnvironment(env);
    proc[i]->start(QStringLiteral(ORDANIX_ESTACAO), base + QStringList{QStringLiteral("estacao=%1").arg(i + 1)});
  }

  // Both copies wait on the lock before either is let go, so they run at once.
  const QString esperando = QStringLiteral(
      "SELECT COUNT(*) FROM pg_locks WHERE locktype = 'advisory' AND NOT granted "
      "AND database = (SELECT oid FROM pg_database WHERE datname = current_database()) "
      "AND classid::bigint = ? AND objid::bigint = ?");
  // pg_locks shows a 64-bit key in two halves, the high one in classid and the low one in objid:
  // 7346000000 appears as 1 and 3051032704.
  const ord::Params k = {static_cast<qint64>(chave >> 32), static_cast<qint64>(chave & 0xffffffffLL)};
  // Up to 3000 pauses of 20 ms, about a minute, ending early if a copy is no longer running.
  for (int i = 0; i < 3000; ++i) {
    if (porta->escalar(esperando, k).toInt() >= 2) break;
    if (proc[0]->state() == QProcess::NotRunning || proc[1]->state() == QProcess::NotRunning) break;
    QThread::msleep(20);
  }
  // Reached however the loop ended, so a copy still waiting isn't left blocked.
  porta->executar(QStringLiteral("SELECT pg_advisory_unlock(?)"), {chave});

  SaidasEstacoes r;
  for (int i = 0; i < 2; ++i) {
    if (!proc[i]->waitForFinished(limiteMs)) {
      proc[i]->kill();
      proc[i]->waitForFinished(5000);
    } else if (proc[i]->exitStatus() == QProcess::NormalExit) {
      // Set after a normal exit alone; a killed or crashed copy keeps -1.
      r[i].codigo = proc[i]->exitCode();
    }
    r[i].linhas = QString::fromUtf8(proc[i]->readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    r[i].erros = QString::fromUtf8(proc[i]->readAllStandardError());
  }
  return r;
}

}  // namespace teste
