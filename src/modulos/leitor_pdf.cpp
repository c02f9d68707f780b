// The module "ordanix_pdf": PDF documents read and drawn by poppler.
#include <poppler-qt6.h>

#include <memory>

#include "foundation/documento_pdf.h"

namespace {

class DocumentoPoppler final : public DocumentoPdf {
 public:
  explicit DocumentoPoppler(std::unique_ptr<Poppler::Document> doc) : doc_(std::move(doc)) {}
  int paginas() const override { return doc_->numPages(); }
  QSizeF tamanho(int indice) const override {
    const std::unique_ptr<Poppler::Page> pagina = doc_->page(indice);
    return pagina ? pagina->pageSizeF() : QSizeF();
  }
  QImage imagem(int indice, double dpi) const override {
    const std::unique_ptr<Poppler::Page> pagina = doc_->page(indice);
    return pagina ? pagina->renderToImage(dpi, dpi) : QImage();
  }

 private:
  std::unique_ptr<Poppler::Document> doc_;
};

}  // namespace

extern "C" Q_DECL_EXPORT DocumentoPdf* ordanix_ler_pdf(const QByteArray& bytes) {
  // Poppler's own complaints about a damaged file are of no use on a console:
  // the user is told that the file could not be opened.
  static const bool silenciado = [] {
    Poppler::setDebugErrorFunction([](const QString&, const QVariant&) {}, QVariant());
    return true;
  }();
  (void)silenciado;
  std::unique_ptr<Poppler::Document> doc = Poppler::Document::loadFromData(bytes);
  if (!doc || doc->isLocked() || doc->numPages() <= 0) return nullptr;
  doc->setRenderHint(Poppler::Document::Antialiasing, true);
  doc->setRenderHint(Poppler::Document::TextAntialiasing, true);
  return new DocumentoPoppler(std::move(doc));
}
