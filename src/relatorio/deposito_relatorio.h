#pragma once
// Where a report keeps what grows with its rows (the rows read, the pages
// laid out) while it is open: blocks of bytes written one after the other to
// a temporary file of the system's temporary folder, without a name in the
// folder, gone when the report goes (window closed, program ended or
// killed). A report of a million rows holds in memory only the blocks it is
// reading; the file's pages sit in the system's file cache, which is not the
// program's own memory and is given back under pressure.
#include <QByteArray>
#include <QTemporaryFile>

#include <memory>

namespace ord::relatorio {

class Deposito {
 public:
  // Where a block was put: a range of the file, or the bytes themselves when
  // the file could not be made or written (a full or read-only temporary
  // folder: the report then keeps its blocks in memory, as it did before).
  struct Lugar {
    qint64 inicio = 0;
    qint64 tamanho = 0;
    QByteArray emMemoria;
  };
  Deposito();
  Deposito(const Deposito&) = delete;
  Deposito& operator=(const Deposito&) = delete;

  Lugar guardar(const QByteArray& bloco);
  // The bytes of a block put here. Throws ErroRelatorio when the file does
  // not give them back whole.
  QByteArray ler(const Lugar& lugar) const;
  // The bytes written to the file so far.
  qint64 tamanho() const { return fim_; }

 private:
  mutable QTemporaryFile arquivo_;
  qint64 fim_ = 0;
  bool aberto_ = false;
  bool falhou_ = false;
};

}  // namespace ord::relatorio
