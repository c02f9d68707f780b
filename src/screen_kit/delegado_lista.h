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
#include <QStyledItemDelegate>

#include <memory>
#include <unordered_map>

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

}  // namespace ord
