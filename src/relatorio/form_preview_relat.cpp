#include "relatorio/form_preview_relat.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QFontMetrics>
#include <QIntValidator>

#include "platform/arquivo_texto.h"
#include "platform/impressao.h"
#include "platform/prompt.h"
#include "platform/tela.h"
#include "relatorio/exportacao_relatorio.h"
#include "relatorio/motor_relatorio.h"
#include "ui_form_preview_relat.h"

namespace R = ord::relatorio;

namespace {

// Each portion of the layout between the window's events takes about this long.
constexpr qint64 kFatiaMs = 25;

struct Ampulheta {
  Ampulheta() { QApplication::setOverrideCursor(Qt::WaitCursor); }
  ~Ampulheta() { QApplication::restoreOverrideCursor(); }
  Ampulheta(const Ampulheta&) = delete;
  Ampulheta& operator=(const Ampulheta&) = delete;
};

}  // namespace

form_Preview_Relat::form_Preview_Relat(std::unique_ptr<R::Relatorio> relatorio, QWidget* parent)
    : QWidget(parent), ui(std::make_unique<Ui::form_Preview_Relat>()), relatorio_(std::move(relatorio)) {
  ui->setupUi(this);
  ui->CRViewer1->definirRelatorio(relatorio_.get());
  ui->txt_Pagina->setValidator(new QIntValidator(1, 9999999, ui->txt_Pagina));
  // The progress line and the page count grow as pages are laid out: room
  // for the largest count from the start, so the row is laid out once and
  // neither is cut when a count gains a digit.
  const QFontMetrics medida(font());
  ui->lbl_Montagem->setMinimumWidth(medida.horizontalAdvance(QStringLiteral("Montando páginas... 9999999")));
  ui->lbl_Pagina->setMinimumWidth(medida.horizontalAdvance(QStringLiteral("de 9999999...")));
  connect(ui->CRViewer1, &VisorRelatorio::paginaMudou, this, &form_Preview_Relat::atualizarPagina);
  connect(ui->cmd_Imprimir, &QPushButton::clicked, this, &form_Preview_Relat::cmd_Imprimir_Click);
  connect(ui->cmd_SalvarPDF, &QPushButton::clicked, this, &form_Preview_Relat::cmd_SalvarPDF_Click);
  connect(ui->cmd_ExportarPlanilha, &QPushButton::clicked, this, &form_Preview_Relat::cmd_ExportarPlanilha_Click);
  connect(ui->cmd_ExportarCSV, &QPushButton::clicked, this, &form_Preview_Relat::cmd_ExportarCSV_Click);
  connect(ui->cmd_Primeira, &QPushButton::clicked, this, [this] { irParaPagina(1); });
  connect(ui->cmd_Anterior, &QPushButton::clicked, this, [this] { irParaPagina(paginaMostrada() - 1); });
  connect(ui->cmd_Proxima, &QPushButton::clicked, this, [this] { irParaPagina(paginaMostrada() + 1); });
  connect(ui->cmd_Ultima, &QPushButton::clicked, this, [this] {
    {
      Ampulheta ampulheta;
      relatorio_->montarTudo();
      terminarMontagem();
    }
    irParaPagina(relatorio_->paginas());
  });
  connect(ui->txt_Pagina, &QLineEdit::returnPressed, this, [this] { irParaPagina(ui->txt_Pagina->text().toInt()); });
  const auto procurarDigitado = [this] {
    const QString t = ui->txt_Procurar->text().trimmed();
    if (t.isEmpty()) return;
    if (!procurar(t)) {
      ord::aviso(QStringLiteral("O texto \"%1\" não foi encontrado no relatório.").arg(t), ord::Icone::Informacao,
                 QStringLiteral("Procurar"));
    }
  };
  // Enter in the box goes to the next place the text is printed.
  connect(ui->txt_Procurar, &QLineEdit::returnPressed, this, procurarDigitado);
  connect(ui->cmd_Procurar, &QPushButton::clicked, this, procurarDigitado);
  connect(ui->cmd_ZoomMais, &QPushButton::clicked, this, [this] { ui->CRViewer1->aumentar(); });
  connect(ui->cmd_ZoomMenos, &QPushButton::clicked, this, [this] { ui->CRViewer1->diminuir(); });
  connect(ui->cmd_Largura, &QPushButton::clicked, this, [this] { ui->CRViewer1->ajustarLargura(); });
  // Esc closes the preview as it closes every screen; Enter keeps its meaning
  // in the page and search boxes, and a text sought may hold an apostrophe.
  ord::FiltroTeclado::instalar(this, {.enterAvanca = false, .bloqueiaApostrofo = false});
  const QString titulo = relatorio_->definicao().titulo;
  if (!titulo.isEmpty()) setWindowTitle(windowTitle() + QStringLiteral(" - ") + titulo);
  // The rest of the pages are laid out between the window's events.
  montagem_.setInterval(0);
  connect(&montagem_, &QTimer::timeout, this, &form_Preview_Relat::montarMais);
  if (relatorio_->montado()) {
    terminarMontagem();
  } else {
    montagem_.start();
  }
  atualizarPagina();
}

form_Preview_Relat::~form_Preview_Relat() = default;

R::Relatorio& form_Preview_Relat::relatorio() {
  if (!relatorio_->montado()) {
    relatorio_->montarTudo();
    terminarMontagem();
  }
  return *relatorio_;
}

QString form_Preview_Relat::progresso() const { return ui->lbl_Montagem->text(); }

void form_Preview_Relat::montarMais() {
  QElapsedTimer relogio;
  relogio.start();
  while (!relatorio_->montado() && relogio.elapsed() < kFatiaMs) relatorio_->prepararPaginas(1);
  if (relatorio_->montado()) terminarMontagem();
  atualizarPagina();
}

void form_Preview_Relat::terminarMontagem() {
  montagem_.stop();
  // The page shown now knows the page count.
  ui->CRViewer1->redesenhar();
  atualizarPagina();
}

void form_Preview_Relat::atualizarPagina() {
  const int n = relatorio_->paginas();
  ui->lbl_Pagina->setText(relatorio_->montado() ? QStringLiteral("de %1").arg(n) : QStringLiteral("de %1...").arg(n));
  // Also after a page or a text sought ahead, which lay out pages outside the window's events.
  ui->lbl_Montagem->setText(relatorio_->montado() ? QString() : QStringLiteral("Montando páginas... %1").arg(n));
  if (!ui->txt_Pagina->hasFocus()) ui->txt_Pagina->setText(QString::number(paginaMostrada()));
  ui->cmd_Primeira->setEnabled(paginaMostrada() > 1);
  ui->cmd_Anterior->setEnabled(paginaMostrada() > 1);
  ui->cmd_Proxima->setEnabled(paginaMostrada() < n || !relatorio_->montado());
  ui->cmd_Ultima->setEnabled(paginaMostrada() < n || !relatorio_->montado());
}

void form_Preview_Relat::zoom(int porcento) { ui->CRViewer1->definirZoom(porcento / 100.0); }

int form_Preview_Relat::paginaMostrada() const { return ui->CRViewer1->pagina() + 1; }

void form_Preview_Relat::irParaPagina(int n) {
  if (n < 1) n = 1;
  if (n > relatorio_->paginas() && !relatorio_->montado()) {
    Ampulheta ampulheta;
    while (n > relatorio_->paginas() && !relatorio_->prepararPaginas(n - relatorio_->paginas())) {
    }
    if (relatorio_->montado()) terminarMontagem();
  }
  ui->CRViewer1->mostrarPagina(std::min(n, relatorio_->paginas()) - 1);
  atualizarPagina();
}

bool form_Preview_Relat::procurar(const QString& texto) {
  if (texto.compare(procurado_, Qt::CaseInsensitive) != 0) {
    // A new text: from the top of the page shown.
    procurado_ = texto;
    paginaAchado_ = ui->CRViewer1->pagina();
    primitivaAchado_ = -1;
  }
  int pagina = std::max(paginaAchado_, 0);
  const int deInicial = primitivaAchado_ + 1;
  int de = deInicial;
  bool voltou = false;
  const int inicio = pagina;
  // Every page prints the page count, known only once the last page is laid
  // out: pages searched before then are searched again with it.
  QString total = relatorio_->totalPaginas();
  for (;;) {
    if (pagina >= relatorio_->paginas()) {
      if (!relatorio_->montado()) {
        Ampulheta ampulheta;
        if (relatorio_->prepararPaginas(1)) {
          terminarMontagem();
          total = relatorio_->totalPaginas();
          pagina = inicio;
          de = deInicial;
        }
        continue;
      }
      // Past the last page: once more from the first.
      if (voltou) break;
      voltou = true;
      pagina = 0;
      de = 0;
    }
    const R::PaginaCompacta::Achado achado = relatorio_->paginaCompacta(pagina).procurar(texto, total, de);
    if (achado.indice >= 0) {
      paginaAchado_ = pagina;
      primitivaAchado_ = achado.indice;
      ui->CRViewer1->mostrarPagina(pagina);
      ui->CRViewer1->marcar(achado.r);
      atualizarPagina();
      return true;
    }
    if (voltou && pagina > inicio) break;
    ++pagina;
    de = 0;
  }
  paginaAchado_ = ui->CRViewer1->pagina();
  primitivaAchado_ = -1;
  ui->CRViewer1->marcar({});
  return false;
}

QRectF form_Preview_Relat::achado() const { return ui->CRViewer1->marca(); }

ord::PedidoImpressao form_Preview_Relat::pedidoDeImpressao() {
  ord::PedidoImpressao pedido;
  pedido.documento = relatorio_->definicao().titulo;
  pedido.pagina = relatorio_->layoutPagina();
  pedido.paginas = relatorio_->paginas();
  pedido.desenhar = [this](QPagedPaintDevice& impressora, int de, int ate) {
    Ampulheta ampulheta;
    // Laid out again as it prints, a page at a time: the window's own pages stay in its file.
    relatorio_->desenhar(impressora, de, ate);
  };
  return pedido;
}

void form_Preview_Relat::imprimir(QPagedPaintDevice& impressora) {
  ord::imprimirNaImpressora(impressora, pedidoDeImpressao());
}

void form_Preview_Relat::cmd_Imprimir_Click() {
  relatorio();
  try {
    ord::imprimirComDialogo(this, pedidoDeImpressao());
  } catch (const ord::Erro& e) {
    ord::erro(e.texto());
  }
}

std::optional<QString> form_Preview_Relat::arquivoParaSalvar(const QString& titulo, const QString& filtro,
                                                            const QString& extensao) {
  ord::PedidoArquivo pedido;
  pedido.titulo = titulo;
  pedido.filtro = filtro;
  pedido.pasta = ord::pastaAreaTrabalho();
  pedido.nome = QFileInfo(relatorio_->definicao().arquivo).completeBaseName() + extensao;
  const std::optional<QString> escolhido = ord::prompt().salvarArquivo(pedido);
  if (!escolhido || escolhido->trimmed().isEmpty()) return std::nullopt;
  QString caminho = *escolhido;
  if (caminho.endsWith(extensao, Qt::CaseInsensitive)) return caminho;
  // The dialog asked about replacing the name it gave; the name with the
  // extension added is asked about here.
  caminho += extensao;
  if (QFileInfo::exists(caminho) &&
      !ord::pergunta(QStringLiteral("O arquivo %1 já existe.\n\nDeseja substituí-lo?").arg(caminho),
                     QStringLiteral("Atenção"))) {
    return std::nullopt;
  }
  return caminho;
}

void form_Preview_Relat::cmd_SalvarPDF_Click() {
  const auto caminho =
      arquivoParaSalvar(QStringLiteral("Salvar Relatório em PDF"), QStringLiteral("Arquivo PDF|*.pdf"), QStringLiteral(".pdf"));
  if (!caminho) return;
  try {
    Ampulheta ampulheta;
    // As printing: laid out again page by page as the PDF is written, none held.
    relatorio_->salvarPdf(*caminho);
  } catch (const R::ErroRelatorio& e) {
    ord::erro(e.texto());
  }
}

void form_Preview_Relat::exportar(const QString& titulo, const QString& filtro, const QString& extensao,
                                  void (*gravar)(const R::Relatorio&, const QString&)) {
  const auto caminho = arquivoParaSalvar(titulo, filtro, extensao);
  if (!caminho) return;
  try {
    Ampulheta ampulheta;
    gravar(*relatorio_, *caminho);
  } catch (const ord::ErroArquivo& e) {
    ord::erro(e.texto());
  }
}

void form_Preview_Relat::cmd_ExportarPlanilha_Click() {
  exportar(QStringLiteral("Exportar Relatório para Planilha"), QStringLiteral("Planilha do Excel|*.xlsx"),
           QStringLiteral(".xlsx"), &R::exportarPlanilha);
}

void form_Preview_Relat::cmd_ExportarCSV_Click() {
  exportar(QStringLiteral("Exportar Relatório para CSV"), QStringLiteral("Arquivo CSV|*.csv"), QStringLiteral(".csv"),
           &R::exportarCsv);
}
