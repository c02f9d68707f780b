#pragma once
// While a report's rows are read before its first page: after a moment, a
// small window with the rows read so far and a "Cancelar" button. It is
// modal over the whole program, so the other windows take no click or key
// (no second report, no edit, no close) while they still repaint; the read
// lets the events through every few rows. Cancelar stops the read: the rows
// read so far go with their temporary file and no preview opens.
// Inside a transaction nothing is let through (no events in the middle of a
// write): the read goes on to its end, as before.
#include <QElapsedTimer>
#include <QString>

#include <memory>

class QProgressDialog;

namespace ord::relatorio {

class ProgressoLeitura {
 public:
  explicit ProgressoLeitura(const QString& titulo);
  ~ProgressoLeitura();
  ProgressoLeitura(const ProgressoLeitura&) = delete;
  ProgressoLeitura& operator=(const ProgressoLeitura&) = delete;

  // How long a read runs before the window shows, and how often the events
  // go through (ms); tests set them to 0. Negative gives back the defaults.
  static void definirTempos(int esperaMs, int intervaloMs);

 private:
  void passo(qint64 linhas);

  QString titulo_;
  std::unique_ptr<QProgressDialog> janela_;
  QElapsedTimer desde_;   // since the read began
  QElapsedTimer ultimo_;  // since the events last went through
  qint64 total_ = 0;      // rows of the queries already read
  qint64 anterior_ = 0;   // the rows the current query had told
  bool seta_ = false;     // the wait cursor is lifted over the window
};

}  // namespace ord::relatorio
