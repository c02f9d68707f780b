#pragma once
// The read of a report's rows before its first page, kept off the window:
// the rows are read on a thread of their own, on a connection of their own
// to the same database, while the window's thread goes on with its events
// (the windows repaint, timers run). After a moment a small window shows
// the rows read so far and a "Cancelar" button. It is modal over the whole
// program, so the other windows take no click or key (no second report, no
// edit, no close) while they still repaint. Cancelar stops the statement
// the database is running (SQLite interrupts it; PostgreSQL's server is asked
// to cancel it) and the read ends leaving nothing: the rows read so far go
// with their temporary file, the connection is closed, no preview opens.
// Inside a transaction the report must see the transaction's own rows, which
// another connection cannot: the read runs on the program's connection, on
// the window's thread, to its end, with no event let through (no events in
// the middle of a write).
#include <QElapsedTimer>
#include <QString>

#include <functional>
#include <memory>

class QProgressDialog;

namespace ord {
class Banco;
}

namespace ord::relatorio {

class ProgressoLeitura {
 public:
  explicit ProgressoLeitura(const QString& titulo);
  ~ProgressoLeitura();
  ProgressoLeitura(const ProgressoLeitura&) = delete;
  ProgressoLeitura& operator=(const ProgressoLeitura&) = delete;

  // Runs `leitura`, which reads through lerTabela (dados_relatorio.h) and
  // touches no widget, and returns when it is done. Outside a transaction it
  // runs on a thread of its own, on a connection opened with the program's
  // settings (the same file on SQLite), read-only and in one read
  // transaction, so the report sees one state of the database however many
  // queries it runs; this thread handles its events until the read ends.
  // Throws LeituraCancelada when Cancelar was pressed (once the read has
  // ended and left nothing behind), or what the read threw (ord::ErroBanco,
  // ErroRelatorio): a failed read is never an empty one.
  void ler(const std::function<void()>& leitura);

  // How long a read runs before the window shows, and how often the window
  // tells the rows read (ms); tests set them to 0. Negative gives back the
  // defaults.
  static void definirTempos(int esperaMs, int intervaloMs);
  // For tests: runs on the read's thread, with the read's connection, at
  // each notice of rows read (0 before each query, then every
  // kLinhasPorAviso rows of it), before the read goes on; what it throws is
  // the read's failure. It makes a read slow or makes it fail where it runs.
  // An empty function stops it.
  static void definirGanchoLeitura(std::function<void(ord::Banco& conexao, qint64 linhas)> gancho);

 private:
  struct Estado;
  void mostrar(qint64 linhas);

  QString titulo_;
  std::unique_ptr<QProgressDialog> janela_;
  QElapsedTimer desde_;  // since the read began
  bool seta_ = false;    // the wait cursor is lifted over the window
};

}  // namespace ord::relatorio
