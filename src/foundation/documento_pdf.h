#pragma once
// A PDF document read for viewing: its pages' sizes and their images. The
// reading lives in the module "ordanix_pdf" (poppler), loaded on first use.
#include <QByteArray>
#include <QImage>
#include <QSizeF>

class DocumentoPdf {
 public:
  virtual ~DocumentoPdf() = default;
  virtual int paginas() const = 0;
  // The page's size in points (1/72 inch); an empty size for a page that cannot be read.
  virtual QSizeF tamanho(int indice) const = 0;
  // The page drawn at this resolution; a null image when it cannot be drawn.
  virtual QImage imagem(int indice, double dpi) const = 0;
};

// The module's entry: the document of these bytes, or null when the bytes are
// no PDF, the document is locked by a password or has no page. The caller owns it.
using LerDocumentoPdf = DocumentoPdf* (*)(const QByteArray& bytes);
inline constexpr const char* kModuloPdf = "ordanix_pdf";
inline constexpr const char* kFuncaoLerPdf = "ordanix_ler_pdf";
