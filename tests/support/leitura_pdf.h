#pragma once
// Reading back what a report printed, as a person would check it: the text of
// a PDF (pdftotext from poppler-utils), each word with its place on its page,
// and the barcodes of a page image (zbarimg from zbar-tools), so a wrong bar
// pattern fails a test.
#include <QImage>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <vector>

namespace teste {

// The PDF's text laid out as on the page ("pdftotext -layout"), pages
// separated by form feeds; "<pdftotext falhou>" when it cannot be read.
QString textoDoPdf(const QString& arquivo);

struct Palavra {
  int pagina = 0;  // from 0
  QString texto;
  QRectF r;        // in points (1/72 inch) from the page's top-left corner
};
std::vector<Palavra> palavrasDoPdf(const QString& arquivo);
// The first word with this text on the page, or nullptr.
const Palavra* acharPalavra(const std::vector<Palavra>& palavras, const QString& texto, int pagina = -1);

// The barcodes zbarimg finds in the image, as "EAN-13:7891234567895" or
// "CODE-128:ABC-123", sorted.
QStringList codigosDeBarras(const QImage& imagem);

// Millimetres in points.
inline double pontos(double mm) { return mm * 72.0 / 25.4; }

}  // namespace teste
