#include "relatorio/deposito_relatorio.h"

#include <QCoreApplication>
#include <QDir>
#include <QThread>

#include <cerrno>
#include <cstring>

#include <unistd.h>

#include "relatorio/erro_relatorio.h"

namespace ord::relatorio {

Deposito::Deposito() {
  // The file belongs to the program's main thread, where the report lives,
  // whatever thread filled it first (a report's rows are read on a thread of
  // their own): it is used and closed there afterwards.
  const QCoreApplication* app = QCoreApplication::instance();
  if (app != nullptr && arquivo_.thread() != app->thread()) arquivo_.moveToThread(app->thread());
}

Deposito::Lugar Deposito::guardar(const QByteArray& bloco) {
  if (!aberto_ && !falhou_) {
    // Qt makes the file without a name where the system allows it (O_TMPFILE):
    // nothing is left in the folder even when the program is killed.
    arquivo_.setFileTemplate(QDir::tempPath() + QStringLiteral("/ordanix-relatorio-XXXXXX"));
    aberto_ = arquivo_.open();
    falhou_ = !aberto_;
  }
  if (!falhou_) {
    const int fd = arquivo_.handle();
    qint64 escrito = 0;
    while (escrito < bloco.size()) {
      const ssize_t n = ::pwrite(fd, bloco.constData() + escrito, static_cast<std::size_t>(bloco.size() - escrito),
                                 static_cast<off_t>(fim_ + escrito));
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      escrito += n;
    }
    if (escrito == bloco.size()) {
      const Lugar l{fim_, bloco.size(), {}};
      fim_ += bloco.size();
      return l;
    }
    // What did not fit stays in memory, and so does what comes after it.
    falhou_ = true;
  }
  return {0, bloco.size(), bloco};
}

QByteArray Deposito::ler(const Lugar& lugar) const {
  if (!lugar.emMemoria.isNull()) return lugar.emMemoria;
  QByteArray r(lugar.tamanho, Qt::Uninitialized);
  qint64 lido = 0;
  while (lido < lugar.tamanho) {
    const ssize_t n = ::pread(arquivo_.handle(), r.data() + lido, static_cast<std::size_t>(lugar.tamanho - lido),
                              static_cast<off_t>(lugar.inicio + lido));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      throw ErroRelatorio(
          QStringLiteral("Não foi possível ler o arquivo temporário do relatório: %1")
              .arg(QString::fromLocal8Bit(std::strerror(errno))));
    }
    lido += n;
  }
  return r;
}

}  // namespace ord::relatorio
