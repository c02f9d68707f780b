#pragma once
// A PDF viewer control: the pages of a document drawn one below the other in
// a scrolling area. Pages are drawn when they come into view and a few are
// kept drawn, so a long document opens at once.
#include <QByteArray>
#include <QHash>
#include <QImage>
#include <QScrollArea>
#include <QRect>

#include <memory>
#include <vector>

class DocumentoPdf;

class VisorPdf : public QScrollArea {
  Q_OBJECT

 public:
  using Documento = std::shared_ptr<DocumentoPdf>;

  explicit VisorPdf(QWidget* parent = nullptr);
  ~VisorPdf() override;

  // Reads a document from the bytes of a PDF file. Nothing when the bytes are
  // no PDF, the document is locked by a password or has no page (or when the
  // PDF module cannot be loaded: the reason goes to the program's log).
  static Documento ler(const QByteArray& bytes);

  // Shows the document from its first page, replacing the one shown.
  void mostrar(Documento doc);
  int paginas() const;
  // The page as it is drawn on screen; a null image for a page that does not exist.
  QImage imagemPagina(int indice);

 private:
  class Folhas;
  friend class Folhas;

  Documento doc_;
  std::vector<QRect> paginas_;  // where each page is drawn
  QHash<int, QImage> desenhadas_;
  Folhas* folhas_ = nullptr;
};
