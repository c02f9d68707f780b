/*
 * Reads a PDF whole, has VisorPdf parse it, and only then opens the window through ord::Telas and
 * hands the parsed document to its viewer. Each failure on the way to the window is told to the
 * user first, so what is on display changes only for a good document. The viewer is kept at the
 * window's size by hand, on load and on each resize.
 */
#include "foundation/form_preview_pdf.h"

#include <QDir>
#include <QFile>
#include <QMdiSubWindow>

#include "foundation/visor_pdf.h"
#include "platform/prompt.h"
#include "platform/telas.h"
#include "ui_form_preview_pdf.h"

Form_Preview_PDF::Form_Preview_PDF(QWidget* parent) : QWidget(parent), ui(std::make_unique<Ui::Form_Preview_PDF>()) {
  ui->setupUi(this);
  Form_Load();
}

Form_Preview_PDF::~Form_Preview_PDF() = default;

VisorPdf* Form_Preview_PDF::pdfmain() const { return ui->pdfmain; }

void Form_Preview_PDF::Form_Load() { Form_Resize(); }

// The viewer fills the window; its place stays where it is.
void Form_Preview_PDF::Form_Resize() { ui->pdfmain->resize(width(), height()); }

void Form_Preview_PDF::resizeEvent(QResizeEvent* ev) {
  QWidget::resizeEvent(ev);
  Form_Resize();
}

bool Form_Preview_PDF::Abre_PDF(const QString& caminho) {
  const auto falha = [&](const QString& motivo) {
    ord::erro(QStringLiteral("Não foi possível abrir o arquivo PDF:\n%1\n\n%2")
                  .arg(QDir::toNativeSeparators(caminho), motivo));
    return false;
  };
  QFile arquivo(caminho);
  if (!arquivo.open(QIODevice::ReadOnly)) return falha(arquivo.errorString());
  const QByteArray bytes = arquivo.readAll();
  // readAll has no failure result of its own: a read that breaks off just gives fewer bytes, so
  // error() must be asked.
  if (arquivo.error() != QFileDevice::NoError) return falha(arquivo.errorString());
  arquivo.close();
  VisorPdf::Documento doc = VisorPdf::ler(bytes);
  if (!doc) return falha(QStringLiteral("O arquivo não é um PDF válido ou está protegido por senha."));

  auto* tela = qobject_cast<Form_Preview_PDF*>(ord::Telas::abrir(QStringLiteral("Form_Preview_PDF")));
  if (!tela) return false;
  // The document is moved into the viewer; doc must not be used after this.
  tela->ui->pdfmain->mostrar(std::move(doc));
  if (auto* sub = qobject_cast<QMdiSubWindow*>(tela->parentWidget())) {
    sub->showMaximized();
  } else {
    tela->showMaximized();
  }
  return true;
}
