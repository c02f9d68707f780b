#include "relatorio/progresso_leitura.h"

#include <QApplication>
#include <QEventLoop>
#include <QProgressDialog>
#include <QPushButton>
#include <QThread>
#include <QTimer>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <atomic>
#include <exception>
#include <mutex>

#include "platform/banco.h"
#include "platform/conexao_propria.h"
#include "platform/formato.h"
#include "platform/leitura_longa.h"
#include "relatorio/dados_relatorio.h"

namespace ord::relatorio {

namespace {

// A read shorter than this shows no window; the window tells the rows this often.
constexpr int kEsperaMs = 400;
constexpr int kIntervaloMs = 40;

int& espera() {
  static int ms = kEsperaMs;
  return ms;
}
int& intervalo() {
  static int ms = kIntervaloMs;
  return ms;
}

using Gancho = std::function<void(Banco&, qint64)>;
Gancho& gancho() {
  static Gancho g;
  return g;
}

// The read transaction of the read's own connection: it writes nothing, and
// sees one state of the database from its first query to its last (SQLite's
// read transaction holds its view of the file; PostgreSQL is asked for it).
// Ended by confirmar(), rolled back otherwise; the connection is closed just
// after, so a failure to end it is not the read's.
class TransacaoDaLeitura {
 public:
  explicit TransacaoDaLeitura(Banco& b) : b_(b) {
    if (b_.motor() == Motor::SQLite) {
      b_.executar(QStringLiteral("PRAGMA query_only = ON"));
      b_.executar(QStringLiteral("BEGIN"));
    } else {
      b_.executar(QStringLiteral("BEGIN ISOLATION LEVEL REPEATABLE READ, READ ONLY"));
    }
  }
  ~TransacaoDaLeitura() {
    if (fim_ || b_.conexaoPerdida()) return;
    try {
      b_.executar(QStringLiteral("ROLLBACK"));
    } catch (const ErroBanco& e) {
      // The read's own connection closes next, so nothing of the read stays;
      // the failure is only noted, from a destructor on the reading thread.
      qWarning("Ordanix: leitura do relatório não desfeita: %s", qUtf8Printable(e.texto()));
    }
  }
  TransacaoDaLeitura(const TransacaoDaLeitura&) = delete;
  TransacaoDaLeitura& operator=(const TransacaoDaLeitura&) = delete;
  void confirmar() {
    b_.executar(QStringLiteral("COMMIT"));
    fim_ = true;
  }

 private:
  Banco& b_;
  bool fim_ = false;
};

}  // namespace

// What the window's thread and the read's share.
struct ProgressoLeitura::Estado {
  std::mutex trava;                      // over interrupcao
  Interrupcao* interrupcao = nullptr;    // of the read's connection, while it is open
  std::atomic<bool> cancelada{false};
  std::atomic<bool> terminou{false};
  std::atomic<qint64> linhas{0};     // read so far, all queries together
  std::exception_ptr falha;          // what the read threw (written before terminou)

  // Asks the read's connection to stop the statement it runs, if any.
  void interromper() {
    const std::lock_guard<std::mutex> l(trava);
    if (interrupcao != nullptr) interrupcao->interromper();
  }

  // The read's thread: its connection opened, used and closed there.
  void ler(const ConfigBanco& cfg, const std::function<void()>& leitura, const Gancho& g) {
    try {
      const std::unique_ptr<Banco> b = Banco::abrir(cfg);
      // Given to the window's thread for a cancel, and taken back before the connection closes.
      struct Registro {
        Estado& e;
        Interrupcao i;
        Registro(Estado& estado, Banco& b) : e(estado), i(b) {
          const std::lock_guard<std::mutex> l(e.trava);
          e.interrupcao = &i;
        }
        ~Registro() {
          const std::lock_guard<std::mutex> l(e.trava);
          e.interrupcao = nullptr;
        }
      } registro(*this, *b);
      if (cancelada) throw LeituraCancelada();
      const ConexaoDaThread propria(*b);
      const LeituraLonga longa(*b);
      TransacaoDaLeitura transacao(*b);
      qint64 total = 0, anterior = 0;
      definirAcompanhamentoLeitura([&](qint64 n) {
        // Each query starts again from 0: the rows of the ones before it count too.
        if (n < anterior) total += anterior;
        anterior = n;
        linhas = total + n;
        if (g) g(*b, n);
        if (cancelada) throw LeituraCancelada();
      });
      struct Fim {
        ~Fim() { definirAcompanhamentoLeitura({}); }
      } fim;
      leitura();
      transacao.confirmar();
    } catch (...) {
      falha = std::current_exception();
    }
    terminou = true;
  }
};

void ProgressoLeitura::definirTempos(int esperaMs, int intervaloMs) {
  espera() = esperaMs < 0 ? kEsperaMs : esperaMs;
  intervalo() = intervaloMs < 0 ? kIntervaloMs : intervaloMs;
}

void ProgressoLeitura::definirGanchoLeitura(std::function<void(Banco&, qint64)> g) { gancho() = std::move(g); }

ProgressoLeitura::ProgressoLeitura(const QString& titulo) : titulo_(titulo) { desde_.start(); }

ProgressoLeitura::~ProgressoLeitura() {
  if (seta_) QApplication::restoreOverrideCursor();
}

void ProgressoLeitura::mostrar(qint64 linhas) {
  if (!janela_) {
    // Made without its own cancel button: the one given below is the only
    // one, and so is its Esc (two would make the key ambiguous, and do nothing).
    janela_ = std::make_unique<QProgressDialog>(QString(), QString(), 0, 0);
    janela_->setObjectName(QStringLiteral("form_Progresso_Leitura"));
    janela_->setWindowTitle(titulo_);
    janela_->setWindowModality(Qt::ApplicationModal);
    auto* cancelar = new QPushButton(QStringLiteral("Cancelar"));
    cancelar->setObjectName(QStringLiteral("cmd_Cancelar"));
    janela_->setCancelButton(cancelar);
    janela_->setRange(0, 0);  // no total known before the last row
    janela_->setMinimumDuration(0);
    janela_->setMinimumWidth(360);
    QApplication::setOverrideCursor(Qt::ArrowCursor);
    seta_ = true;
  }
  janela_->setLabelText(QStringLiteral("Lendo os dados do relatório...\n%1 linhas lidas")
                            .arg(formatarNumero(static_cast<double>(linhas), QStringLiteral("###,##0"))));
  if (!janela_->isVisible()) janela_->show();
}

void ProgressoLeitura::ler(const std::function<void()>& leitura) {
  // Without a connection the read fails as it does anywhere; inside a
  // transaction it must see the transaction's rows: here, to the end.
  if (!conexaoAberta() || CONEXAO_BANCO().profundidadeTransacao() > 0) {
    leitura();
    return;
  }
  const auto estado = std::make_shared<Estado>();
  const ConfigBanco cfg = configuracaoDe(CONEXAO_BANCO());
  const std::unique_ptr<QThread> thread(
      QThread::create([estado, cfg, &leitura, g = gancho()] { estado->ler(cfg, leitura, g); }));
  thread->setObjectName(QStringLiteral("ordanix-leitura-relatorio"));

  QEventLoop laco;
  QObject::connect(thread.get(), &QThread::finished, &laco, &QEventLoop::quit, Qt::QueuedConnection);
  QTimer passo;
  passo.setInterval(std::max(intervalo(), 1));
  QObject::connect(&passo, &QTimer::timeout, &laco, [&] {
    if (estado->terminou) return laco.quit();
    // Asked again until the read ends: a statement begun just after the
    // first request would not have heard it.
    if (estado->cancelada) return estado->interromper();
    if (desde_.elapsed() < espera()) return;
    const bool primeira = !janela_;
    mostrar(estado->linhas);
    if (primeira) {
      QObject::connect(janela_.get(), &QProgressDialog::canceled, &laco, [&] {
        estado->cancelada = true;
        estado->interromper();
        laco.quit();  // back without the user's input until the read has ended
      });
      laco.quit();  // back with the user's input, which the modal window takes
    }
  });
  thread->start();
  passo.start();
  // Until the window shows (and after a cancel) the user's clicks and keys
  // wait: the other windows must not take them while the report is read.
  while (!estado->terminou || thread->isRunning()) {
    const bool entrada = janela_ && janela_->isVisible() && !estado->cancelada;
    laco.exec(entrada ? QEventLoop::AllEvents : QEventLoop::ExcludeUserInputEvents);
    if (estado->terminou) break;
  }
  passo.stop();
  thread->wait();
#ifdef __GLIBC__
  // The read's thread allocated from an arena of its own, which keeps what
  // the thread freed (the blocks of rows it filled, the engine's sort) after
  // it ends: given back to the system now, before the window is laid out.
  malloc_trim(0);
#endif
  if (janela_) janela_->hide();
  if (estado->cancelada || (janela_ && janela_->wasCanceled())) throw LeituraCancelada();
  if (estado->falha) std::rethrow_exception(estado->falha);
}

}  // namespace ord::relatorio
