#pragma once
// A chart read back from a laid-out page: the primitives inside its
// rectangle, and every place where one of its texts is drawn over another
// text, over a bar or a point, or across a line.
#include <QFontMetricsF>
#include <QLineF>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <vector>

#include "relatorio/primitivas.h"

namespace teste {

// Where a text's letters are: its visible text's width (no wider than its
// rectangle, where a text too long is drawn smaller) and height (its lines,
// when it wraps) at the place its alignment gives it.
inline QRectF tintaDoTexto(const ord::relatorio::Primitiva& p) {
  const QString visivel = ord::relatorio::textoVisivel(p);
  const QFontMetricsF& m = p.estilo->metricas;
  const QRectF quebrado = m.boundingRect(QRectF(0, 0, p.r.width(), 1e7), Qt::TextWordWrap, visivel);
  const double w = std::min(p.estilo->quebra ? quebrado.width() : m.horizontalAdvance(visivel), p.r.width());
  const double h = std::min(p.estilo->quebra ? quebrado.height() : m.height(), p.r.height());
  const Qt::Alignment a = p.estilo->alinhamento;
  double x = p.r.left();
  if (a & Qt::AlignRight) x = p.r.right() - w;
  else if (a & Qt::AlignHCenter) x = p.r.left() + (p.r.width() - w) / 2;
  double y = p.r.top();
  if (a & Qt::AlignBottom) y = p.r.bottom() - h;
  else if (a & Qt::AlignVCenter) y = p.r.top() + (p.r.height() - h) / 2;
  return {x, y, w, h};
}

// Whether the segment crosses the rectangle's inside (its ends inside, or
// through one of its sides).
inline bool cruzaRetangulo(const QLineF& s, const QRectF& r) {
  const QRectF dentro = r.adjusted(0.01, 0.01, -0.01, -0.01);
  if (dentro.contains(s.p1()) || dentro.contains(s.p2())) return true;
  const QLineF lados[] = {{dentro.topLeft(), dentro.topRight()},
                          {dentro.topRight(), dentro.bottomRight()},
                          {dentro.bottomRight(), dentro.bottomLeft()},
                          {dentro.bottomLeft(), dentro.topLeft()}};
  for (const QLineF& l : lados) {
    if (s.intersects(l, nullptr) == QLineF::BoundedIntersection) return true;
  }
  return false;
}

struct PecasDoGrafico {
  std::vector<const ord::relatorio::Primitiva*> textos;      // non-empty texts
  std::vector<const ord::relatorio::Primitiva*> linhas;      // the axis and the line's segments
  std::vector<const ord::relatorio::Primitiva*> retangulos;  // bars and points
  QStringList fora;  // texts that start inside the chart and end outside it
};

// The primitives of the page that lie in the chart's rectangle.
inline PecasDoGrafico pecasDoGrafico(const ord::relatorio::PaginaRelatorio& pagina, const QRectF& area) {
  using T = ord::relatorio::Primitiva::Tipo;
  PecasDoGrafico g;
  const QRectF folgada = area.adjusted(-0.5, -0.5, 0.5, 0.5);
  for (const auto& p : pagina) {
    if (!p.r.normalized().intersects(area) && !area.contains(p.r.topLeft())) continue;
    if (p.tipo == T::Texto && !p.texto.isEmpty()) {
      g.textos.push_back(&p);
      if (!folgada.contains(tintaDoTexto(p))) g.fora << p.texto;
    } else if (p.tipo == T::Linha) {
      g.linhas.push_back(&p);
    } else if (p.tipo == T::Retangulo) {
      g.retangulos.push_back(&p);
    }
  }
  return g;
}

// Every text of the chart drawn over another, over a bar or a point, or
// across a line, described for the failure message.
inline QStringList sobreposicoes(const PecasDoGrafico& g) {
  QStringList r;
  for (std::size_t i = 0; i < g.textos.size(); ++i) {
    const QRectF a = tintaDoTexto(*g.textos[i]);
    for (std::size_t j = i + 1; j < g.textos.size(); ++j) {
      if (a.intersects(tintaDoTexto(*g.textos[j]))) {
        r << QStringLiteral("\"%1\" sobre \"%2\"").arg(g.textos[i]->texto, g.textos[j]->texto);
      }
    }
    for (const auto* l : g.linhas) {
      if (cruzaRetangulo(QLineF(l->r.topLeft(), l->r.bottomRight()), a)) {
        r << QStringLiteral("\"%1\" cortado por uma linha").arg(g.textos[i]->texto);
      }
    }
    for (const auto* b : g.retangulos) {
      if (b->r.normalized().intersects(a)) r << QStringLiteral("\"%1\" sobre uma marca").arg(g.textos[i]->texto);
    }
  }
  return r;
}

}  // namespace teste
