#pragma once
// PostgreSQL: a read this workstation starts made long. The session's
// statement time-out is cut short, and another workstation holds a table the
// read needs locked until well after that time-out would have cut the read.
// A read that kept the session's time-out fails with it; one that lifted it
// waits for the lock and reads. The time-out the session had comes back at
// the end of the scope.
#include <QString>
#include <QThread>

#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <thread>

#include "platform/banco.h"
#include "support/banco_teste.h"

namespace teste {

class TabelaPresa {
 public:
  static constexpr const char* kTempoCurto = "200ms";

  TabelaPresa(BancoTeste& bt, const QString& tabela) : outra_(bt.outraConexao()) {
    ord::Banco& b = bt.banco();
    antes_ = b.escalar(QStringLiteral("SHOW statement_timeout")).toString();
    b.executar(QStringLiteral("SELECT set_config('statement_timeout', ?, false)"), {QString::fromLatin1(kTempoCurto)});
    std::promise<void> presa;
    std::future<void> pronta = presa.get_future();
    trava_ = std::thread([this, tabela, presa = std::move(presa)]() mutable {
      bool avisada = false;
      try {
        ord::Transacao t(*outra_);
        outra_->executar(QStringLiteral("LOCK TABLE %1 IN ACCESS EXCLUSIVE MODE").arg(tabela));
        presa.set_value();
        avisada = true;
        esperou_ = esperarSessaoBloqueada(*outra_);
        // Five times the cut: a read that kept it has long failed.
        if (esperou_) QThread::msleep(1000);
        t.confirmar();
      } catch (const ord::ErroBanco& e) {
        falha_ = e.texto().toStdString();
        if (!avisada) presa.set_value();
      }
    });
    pronta.wait();
  }
  ~TabelaPresa() {
    if (trava_.joinable()) trava_.join();
  }
  TabelaPresa(const TabelaPresa&) = delete;
  TabelaPresa& operator=(const TabelaPresa&) = delete;

  // After the read: the lock let go, whether the read waited on it, and the
  // session's time-out as the read left it (it must be the short one).
  struct Fim {
    bool esperou;
    std::string falha;
    QString tempoDepois;
  };
  Fim terminar(ord::Banco& b) {
    if (trava_.joinable()) trava_.join();
    Fim f{esperou_.load(), falha_, b.escalar(QStringLiteral("SHOW statement_timeout")).toString()};
    b.executar(QStringLiteral("SELECT set_config('statement_timeout', ?, false)"), {antes_});
    return f;
  }

 private:
  std::unique_ptr<ord::Banco> outra_;
  std::thread trava_;
  std::atomic<bool> esperou_{false};
  std::string falha_;
  QString antes_;
};

}  // namespace teste
