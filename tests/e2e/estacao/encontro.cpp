/*
 * Lets two processes wait for each other through the database alone: each writes its point into
 * its own session and finds the other's in pg_stat_activity, by a prefix built from the shared
 * chave.
 */
#include <QThread>

#include "estacao/estacao.h"
#include "platform/banco.h"
#include "platform/erro.h"

namespace estacao {

namespace {
constexpr int kFim = 999999;
}

Encontro::Encontro(const Contexto& ctx)
    : prefixo_(QStringLiteral("ordanix:%1:").arg(ctx.id(QStringLiteral("chave")))), numero_(ctx.numero()) {
  publicar(0);
}

Encontro::~Encontro() {
  try {
    esperar(kFim);
  } catch (const ord::Erro&) {  // leaving anyway: the other copy reads this session's end
  }
}

void Encontro::esperar(int ponto) {
  publicar(ponto);
  const QString outro = prefixo_ + QString::number(3 - numero_) + QLatin1Char(':');
  // 30000 rounds of 2 ms: at least 60 s, plus query time, before the throw.
  for (int i = 0; i < 30000; ++i) {
    const auto l = ord::CONEXAO_BANCO().primeira(
        QStringLiteral("SELECT application_name FROM pg_stat_activity WHERE application_name LIKE ?"),
        {outro + QLatin1Char('%')});
    if (l) {
      // Separates a copy not yet connected, still waited for, from one already gone.
      visto_ = true;
      if (l->texto(QStringLiteral("application_name")).mid(outro.size()).toInt() >= ponto) return;
    } else if (visto_) {
      return;  // the other copy has ended
    }
    QThread::msleep(2);
  }
  throw ord::Erro(QStringLiteral("a outra estação não chegou ao ponto %1").arg(ponto));
}

void Encontro::publicar(int ponto) {
  // false keeps the name for the whole session, not just the current transaction.
  ord::CONEXAO_BANCO().executar(QStringLiteral("SELECT set_config('application_name', ?, false)"),
                                {prefixo_ + QStringLiteral("%1:%2").arg(numero_).arg(ponto)});
}

}  // namespace estacao
