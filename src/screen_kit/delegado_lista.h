#pragma once
// How a register list draws its cells. The style draws a cell's text by
// laying it out three times (its size, whether it must be cut short, the
// drawing), each time shaping it anew; a list repaints the same rows on every
// refill, selection and scroll. This delegate draws a plain cell (one line of
// text, no tick box, no icon, not the focused one) as the style does, from a
// layout made once per text, width and alignment and kept while the font
// stays; any other cell, and any style but the one it mirrors, is drawn by
// the style itself.
#include <QFont>
#include <QPixmap>
#include <QStyleOptionSlider>
#include <QStyledItemDelegate>

#include <memory>
#include <unordered_map>

class QScrollBar;
class QTextLayout;

namespace ord {

class DelegadoLista : public QStyledItemDelegate {
 public:
  explicit DelegadoLista(QObject* parent = nullptr);
  ~DelegadoLista() override;

  void paint(QPainter* pintor, const QStyleOptionViewItem& opcao, const QModelIndex& indice) const override;

  // The style this delegate draws as (its name, as QStyle::name gives it).
  static bool estiloConhecido(const QStyle* estilo);

 private:
  struct Chave {
    QString texto;
    int largura;
    int altura;
    int alinhamento;
    int corte;
    bool operator==(const Chave&) const = default;
  };
  struct Hash {
    size_t operator()(const Chave& k) const noexcept;
  };
  // The text as it is drawn (cut short when it does not fit), laid out, and
  // where its top lies below the top of the cell's text.
  struct Pronto {
    std::unique_ptr<QTextLayout> layout;
    qreal topo = 0;
  };

  const Pronto& pronto(const QStyleOptionViewItem& opcao, const QRect& areaTexto) const;

  mutable std::unordered_map<Chave, Pronto, Hash> prontos_;
  mutable QFont fonte_;
};

// A list's scroll bar drawn from a picture kept while it shows the same
// (its size, range, position, state, palette and style). The style paints the
// bar's groove as a gradient along its whole length, which the raster engine
// splits over Qt's thread pool: every refill of a long list repaints the bar
// and waits for those threads. The picture is the style's own drawing, so the
// bar looks the same; under the mouse, while a button is held, or under any
// other style, the bar paints itself as always.
class BarraGuardada : public QObject {
 public:
  // Watches the bar's paints; it is the bar's child and goes with it.
  static void guardar(QScrollBar* barra);

  bool eventFilter(QObject* objeto, QEvent* evento) override;

 private:
  explicit BarraGuardada(QScrollBar* barra);

  QPixmap imagem_;
  QStyleOptionSlider opcao_;  // what the picture shows
  const QStyle* estilo_ = nullptr;
  qint64 paleta_ = 0;
  qreal escala_ = 0;
};

}  // namespace ord
