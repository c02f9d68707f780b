#pragma once
// The page view of the report preview: one page at a time, drawn from the
// report's page records when it is shown (never all pages up front), at a
// zoom in per cent of the page's real size, with a found text marked.
#include <QImage>
#include <QRectF>
#include <QScrollArea>

namespace ord::relatorio {
class Relatorio;
}

class VisorRelatorio : public QScrollArea {
  Q_OBJECT

 public:
  explicit VisorRelatorio(QWidget* parent = nullptr);

  // The report shown (the caller keeps it); shows its first page.
  void definirRelatorio(ord::relatorio::Relatorio* r);
  // The page shown, 0-based; a page not laid out yet is not shown.
  int pagina() const { return pagina_; }
  void mostrarPagina(int i);
  // A text found on the page shown, in decipoints; an empty rectangle marks nothing.
  void marcar(const QRectF& achado);
  const QRectF& marca() const { return marca_; }
  // Draws the page shown again (its page count is now known).
  void redesenhar();

  double zoom() const { return zoom_; }
  void definirZoom(double fator);
  void aumentar() { definirZoom(zoom_ * 1.25); }
  void diminuir() { definirZoom(zoom_ / 1.25); }
  // The zoom that fits the page's width in the view.
  void ajustarLargura();
  // The page shown as drawn on screen (the tests look at it).
  QImage imagem() const;

 Q_SIGNALS:
  void paginaMudou(int pagina);

 private:
  class Folha;
  void atualizarTamanho();

  ord::relatorio::Relatorio* relatorio_ = nullptr;
  Folha* folha_;
  int pagina_ = 0;
  double zoom_ = 1.0;
  QRectF marca_;
};
