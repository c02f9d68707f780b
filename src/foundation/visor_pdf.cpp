/*
 * Lays the pages of a PDF out in one column and paints those in view. mostrar computes a rectangle
 * for each page without drawing any; painting then asks imagemPagina for the pages that meet the
 * exposed area and keeps their images by page index. Rectangles and images belong to the current
 * document, so mostrar replaces all three together.
 */
#include "foundation/visor_pdf.h"

#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>

#include <QtGlobal>

#include <algorithm>
#include <cmath>

#include "foundation/documento_pdf.h"
#include "platform/modulo.h"

namespace {

constexpr int kMargem = 12;        // around and between the pages, in pixels
constexpr int kPaginasGuardadas = 8;

double resolucao(const QWidget* w) { return w->logicalDpiX() > 0 ? w->logicalDpiX() : 96.0; }

}  // namespace

// The surface inside the scrolling area on which the pages are painted.
class VisorPdf::Folhas : public QWidget {
 public:
  explicit Folhas(VisorPdf* visor) : QWidget(visor), visor_(visor) {}

 protected:
  void paintEvent(QPaintEvent* ev) override {
    QPainter p(this);
    p.fillRect(ev->rect(), palette().color(QPalette::Dark));
    for (int i = 0; i < visor_->paginas(); ++i) {
      const QRect& r = visor_->paginas_[static_cast<size_t>(i)];
      // Rectangles run from top to bottom, so no later page can be visible either.
      if (r.top() > ev->rect().bottom()) break;
      if (!r.intersects(ev->rect())) continue;
      const QImage img = visor_->imagemPagina(i);
      if (img.isNull()) {
        p.fillRect(r, Qt::white);
      } else {
        p.drawImage(r, img);
      }
    }
  }

 private:
  VisorPdf* visor_;
};

VisorPdf::VisorPdf(QWidget* parent) : QScrollArea(parent), folhas_(new Folhas(this)) {
  setWidget(folhas_);
  setWidgetResizable(false);
  setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  folhas_->resize(0, 0);
}

VisorPdf::~VisorPdf() = default;

VisorPdf::Documento VisorPdf::ler(const QByteArray& bytes) {
  QString motivo;
  // The module hands back an untyped function, so LerDocumentoPdf must match its real signature.
  const auto lerPdf = reinterpret_cast<LerDocumentoPdf>(ord::funcaoDoModulo(kModuloPdf, kFuncaoLerPdf, &motivo));
  if (!lerPdf) {
    qWarning("PDF: %s", qUtf8Printable(motivo));
    return nullptr;
  }
  return Documento(lerPdf(bytes));
}

void VisorPdf::mostrar(Documento doc) {
  doc_ = std::move(doc);
  desenhadas_.clear();
  paginas_.clear();
  // Page sizes are in points, 72 to the inch: at 96 dpi a page of 595 x 842 becomes 794 x 1123
  // pixels, rounded up.
  const double escala = resolucao(this) / 72.0;
  std::vector<QSize> tamanhos;
  int largura = 0;
  for (int i = 0; doc_ && i < doc_->paginas(); ++i) {
    const QSizeF t = doc_->tamanho(i) * escala;
    tamanhos.emplace_back(static_cast<int>(std::ceil(t.width())), static_cast<int>(std::ceil(t.height())));
    largura = std::max(largura, tamanhos.back().width());
  }
  int topo = kMargem;
  // A second pass, since centring needs the widest page: with 794 as the widest, a page 600 wide
  // starts at 12 + 97 = 109.
  for (const QSize& t : tamanhos) {
    paginas_.emplace_back(kMargem + (largura - t.width()) / 2, topo, t.width(), t.height());
    topo += t.height() + kMargem;
  }
  folhas_->resize(largura + 2 * kMargem, topo);
  folhas_->update();
  verticalScrollBar()->setValue(0);
  horizontalScrollBar()->setValue(0);
}

int VisorPdf::paginas() const { return static_cast<int>(paginas_.size()); }

QImage VisorPdf::imagemPagina(int indice) {
  if (!doc_ || indice < 0 || indice >= paginas()) return {};
  const auto achada = desenhadas_.constFind(indice);
  if (achada != desenhadas_.cend()) return *achada;
  const QImage img = doc_->imagem(indice, resolucao(this));
  // A failed drawing is not kept, so the next paint tries again.
  if (img.isNull()) return {};
  // Keep only the pages around the one asked for.
  if (desenhadas_.size() >= kPaginasGuardadas) {
    // With pages 0 to 7 kept, asking for 8 drops 0 to 3.
    for (auto it = desenhadas_.begin(); it != desenhadas_.end();) {
      it = std::abs(it.key() - indice) > kPaginasGuardadas / 2 ? desenhadas_.erase(it) : std::next(it);
    }
    // Nothing was far enough away to drop, as with 4 to 7 and 9 to 12 kept around 8.
    if (desenhadas_.size() >= kPaginasGuardadas) desenhadas_.clear();
  }
  desenhadas_.insert(indice, img);
  return img;
}
