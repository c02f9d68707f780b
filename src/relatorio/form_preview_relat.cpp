#include "relatorio/form_preview_relat.h"

#include <QDir>
#include <QFileInfo>
#include <QPrintDialog>
#include <QPrinter>
#include <QStandardPaths>

#include "platform/prompt.h"
#include "relatorio/motor_relatorio.h"
#include "ui_form_preview_relat.h"

form_Preview_Relat::form_Preview_Relat(std::unique_ptr<ord::relatorio::Relatorio> relatorio, QWidget* parent)
    : QWidget(parent), ui(std::make_unique<Ui::form_Preview_Relat>()), relatorio_(std::move(relatorio)) {
  ui->setupUi(this);
  ui->CRViewer1->setOrientation(relatorio_->layoutPagina().orientation());
  connect(ui->CRViewer1, &QPrintPreviewWidget::paintRequested, this, &form_Preview_Relat::desenhar);
  connect(ui->CRViewer1, &QPrintPreviewWidget::previewChanged, this, &form_Preview_Relat::atualizarPagina);
  connect(ui->cmd_Imprimir, &QPushButton::clicked, this, &form_Preview_Relat::cmd_Imprimir_Click);
  connect(ui->cmd_SalvarPDF, &QPushButton::clicked, this, &form_Preview_Relat::cmd_SalvarPDF_Click);
  connect(ui->cmd_Anterior, &QPushButton::clicked, this, [this] {
    ui->CRViewer1->setCurrentPage(ui->CRViewer1->currentPage() - 1);
    atualizarPagina();
  });
  connect(ui->cmd_Proxima, &QPushButton::clicked, this, [this] {
    ui->CRViewer1->setCurrentPage(ui->CRViewer1->currentPage() + 1);
    atualizarPagina();
  });
  connect(ui->cmd_ZoomMais, &QPushButton::clicked, ui->CRViewer1, [this] { ui->CRViewer1->zoomIn(); });
  connect(ui->cmd_ZoomMenos, &QPushButton::clicked, ui->CRViewer1, [this] { ui->CRViewer1->zoomOut(); });
  connect(ui->cmd_Largura, &QPushButton::clicked, ui->CRViewer1, [this] { ui->CRViewer1->fitToWidth(); });
  const QString titulo = relatorio_->definicao().titulo;
  if (!titulo.isEmpty()) setWindowTitle(windowTitle() + QStringLiteral(" - ") + titulo);
}

form_Preview_Relat::~form_Preview_Relat() = default;

void form_Preview_Relat::desenhar(QPrinter* impressora) { relatorio_->desenhar(*impressora); }

void form_Preview_Relat::atualizarPagina() {
  ui->lbl_Pagina->setText(
      QStringLiteral("Página %1 de %2").arg(ui->CRViewer1->currentPage()).arg(relatorio_->paginas()));
}

void form_Preview_Relat::zoom(int porcento) {
  ui->CRViewer1->setZoomMode(QPrintPreviewWidget::CustomZoom);
  ui->CRViewer1->setZoomFactor(porcento / 100.0);
}

void form_Preview_Relat::cmd_Imprimir_Click() {
  QPrinter impressora(QPrinter::HighResolution);
  impressora.setDocName(relatorio_->definicao().titulo);
  QPrintDialog dialogo(&impressora, this);
  if (dialogo.exec() != QDialog::Accepted) return;
  relatorio_->desenhar(impressora);
}

void form_Preview_Relat::cmd_SalvarPDF_Click() {
  ord::PedidoArquivo pedido;
  pedido.titulo = QStringLiteral("Salvar Relatório em PDF");
  pedido.filtro = QStringLiteral("Arquivo PDF|*.pdf");
  pedido.pasta = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
  pedido.nome = QFileInfo(relatorio_->definicao().arquivo).completeBaseName() + QStringLiteral(".pdf");
  const std::optional<QString> escolhido = ord::prompt().salvarArquivo(pedido);
  if (!escolhido || escolhido->trimmed().isEmpty()) return;
  QString caminho = *escolhido;
  if (!caminho.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive)) caminho += QStringLiteral(".pdf");
  try {
    relatorio_->salvarPdf(caminho);
  } catch (const ord::relatorio::ErroRelatorio& e) {
    ord::erro(e.texto());
  }
}
