/*
 * Shows one page of a report in a scroll area, at a chosen zoom and with an optional highlighted
 * rectangle. The scroll area holds the report, page, zoom and mark; the inner sheet reads them
 * through a reference and paints from a cached picture. A change that the cache cannot detect by
 * page or size has to drop the picture first, and a change of page size also resizes the sheet,
 * which sets the scroll range.
 */
#include "relatorio/visor_relatorio.h"

#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>

#include "relatorio/motor_relatorio.h"

namespace R = ord::relatorio;

namespace {
constexpr int kBorda = 12;  // grey around the sheet
}

// The sheet: paints the page shown, keeping one picture of it at the zoom
// in use, so scrolling does not draw the page again.
class VisorRelatorio::Folha : public QWidget {
 public:
  explicit Folha(VisorRelatorio& v) : QWidget(&v), v_(v) {}

  QSize tamanhoPagina() const {
    if (!v_.relatorio_) return {};
    const QSizeF pontos = v_.relatorio_->layoutPagina().fullRect(QPageLayout::Point).size();
    // A page 595 points wide at zoom 1 and 96 dpi gives 595 * 96 / 72, rounded to 793 pixels.
    return (pontos * v_.zoom_ * logicalDpiX() / 72.0).toSize();
  }
  QImage desenhada() {
    const QSize tam = tamanhoPagina();
    // The size is empty without a report, so testing it first keeps relatorio_ from being used
    // when null.
    if (tam.isEmpty() || v_.pagina_ >= v_.relatorio_->paginas()) return {};
    // Only size and page number are compared; new content under the same two needs esquecer()
    // first.
    if (imagem_.size() == tam && paginaDesenhada_ == v_.pagina_) return imagem_;
    imagem_ = QImage(tam, QImage::Format_RGB32);
    imagem_.setDevicePixelRatio(1);
    imagem_.fill(Qt::white);
    QPainter p(&imagem_);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    // desenharPagina scales decipoints to the device's resolution; the zoom goes on top.
    p.scale(v_.zoom_ * logicalDpiX() / imagem_.logicalDpiX(), v_.zoom_ * logicalDpiY() / imagem_.logicalDpiY());
    v_.relatorio_->desenharPagina(p, v_.pagina_);
    paginaDesenhada_ = v_.pagina_;
    return imagem_;
  }
  void esquecer() { paginaDesenhada_ = -1; }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.fillRect(rect(), QColor(0x80, 0x80, 0x80));
    const QImage img = desenhada();
    if (img.isNull()) return;
    // atualizarTamanho leaves exactly kBorda on each side (a 793 page in an 817 sheet: 24 / 2 =
    // 12), the offset marcar counts on.
    const QPoint canto(std::max(kBorda, (width() - img.width()) / 2), kBorda);
    p.fillRect(QRect(canto + QPoint(3, 3), img.size()), QColor(0x50, 0x50, 0x50));
    p.drawImage(canto, img);
    if (!v_.marca_.isEmpty()) {
      const double escala = v_.zoom_ * logicalDpiX() / (72.0 * R::kDpPorPonto);
      const QRectF r(canto.x() + v_.marca_.x() * escala, canto.y() + v_.marca_.y() * escala,
                     v_.marca_.width() * escala, v_.marca_.height() * escala);
      p.fillRect(r.adjusted(-2, -1, 2, 1), QColor(255, 200, 0, 90));
      p.setPen(QPen(QColor(230, 120, 0), 2));
      p.drawRect(r.adjusted(-2, -1, 2, 1));
    }
  }

 private:
  VisorRelatorio& v_;
  QImage imagem_;
  int paginaDesenhada_ = -1;
};

VisorRelatorio::VisorRelatorio(QWidget* parent) : QScrollArea(parent), folha_(new Folha(*this)) {
  setWidget(folha_);
  setWidgetResizable(false);
  setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  setBackgroundRole(QPalette::Dark);
}

void VisorRelatorio::definirRelatorio(R::Relatorio* r) {
  relatorio_ = r;
  pagina_ = 0;
  marca_ = {};
  folha_->esquecer();
  atualizarTamanho();
}

void VisorRelatorio::mostrarPagina(int i) {
  if (!relatorio_ || i < 0 || i >= relatorio_->paginas()) return;
  // Showing another page drops the mark and scrolls to the top, so a hit's page is shown before
  // marcar is called.
  if (i != pagina_) marca_ = {};
  pagina_ = i;
  folha_->update();
  verticalScrollBar()->setValue(0);
  Q_EMIT paginaMudou(i);
}

void VisorRelatorio::marcar(const QRectF& achado) {
  marca_ = achado;
  if (!achado.isEmpty()) {
    // The hit in view.
    const double escala = zoom_ * folha_->logicalDpiX() / (72.0 * R::kDpPorPonto);
    ensureVisible(static_cast<int>(achado.center().x() * escala) + kBorda,
                  static_cast<int>(achado.center().y() * escala) + kBorda, 50, 80);
  }
  folha_->update();
}

void VisorRelatorio::redesenhar() {
  folha_->esquecer();
  folha_->update();
}

void VisorRelatorio::definirZoom(double fator) {
  zoom_ = std::clamp(fator, 0.1, 8.0);
  folha_->esquecer();
  atualizarTamanho();
}

void VisorRelatorio::ajustarLargura() {
  if (!relatorio_) return;
  const double pontos = relatorio_->layoutPagina().fullRect(QPageLayout::Point).width();
  // The scroll bar's width is set aside even while hidden, so its appearing does not cover the
  // page. With 820 pixels left, 595 points and 96 dpi, the zoom is about 1.03.
  const int util = viewport()->width() - 2 * kBorda - verticalScrollBar()->sizeHint().width();
  definirZoom(util * 72.0 / (pontos * folha_->logicalDpiX()));
}

QImage VisorRelatorio::imagem() const { return folha_->desenhada(); }

void VisorRelatorio::atualizarTamanho() {
  const QSize pagina = folha_->tamanhoPagina();
  folha_->resize(pagina + QSize(2 * kBorda, 2 * kBorda));
  folha_->update();
}
