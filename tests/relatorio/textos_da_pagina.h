#pragma once
// Texts of a laid out report page, found by what they read and where they
// stand, for the tests that check a page's layout from its primitives.
#include <gtest/gtest.h>

#include <QString>

#include <cmath>

#include "relatorio/primitivas.h"

namespace teste {

// The first text that reads exactly t, or nullptr.
inline const ord::relatorio::Primitiva* textoExato(const ord::relatorio::PaginaRelatorio& pagina, const QString& t) {
  for (const ord::relatorio::Primitiva& p : pagina) {
    if (p.tipo == ord::relatorio::Primitiva::Tipo::Texto && p.texto == t) return &p;
  }
  return nullptr;
}

// The nearest text to the right of `de` on its line (the figure beside a
// totals band's caption), or nullptr.
inline const ord::relatorio::Primitiva* textoAoLado(const ord::relatorio::PaginaRelatorio& pagina,
                                                    const ord::relatorio::Primitiva& de) {
  const ord::relatorio::Primitiva* r = nullptr;
  for (const ord::relatorio::Primitiva& p : pagina) {
    if (p.tipo != ord::relatorio::Primitiva::Tipo::Texto || &p == &de || p.r.left() < de.r.right()) continue;
    if (std::abs(p.r.center().y() - de.r.center().y()) >= 1) continue;
    if (!r || p.r.left() < r->r.left()) r = &p;
  }
  return r;
}

// A one-line text drawn at its style's size: its natural width fits its place.
inline bool noSeuTamanho(const ord::relatorio::Primitiva& p) {
  return p.estilo && p.estilo->metricas.horizontalAdvance(p.texto) <= p.r.width();
}

// The figure of the totals band whose caption reads `rotulo`, checked to
// stand in the column captioned `legenda`, beside its caption drawn whole at
// its size; nullptr, with a failure, when the page lacks one of them.
inline const ord::relatorio::Primitiva* figuraConferida(const ord::relatorio::PaginaRelatorio& pagina,
                                                        const QString& rotulo, const QString& legenda) {
  const ord::relatorio::Primitiva* r = textoExato(pagina, rotulo);
  const ord::relatorio::Primitiva* l = textoExato(pagina, legenda);
  const ord::relatorio::Primitiva* figura = r ? textoAoLado(pagina, *r) : nullptr;
  if (!l || !figura) {
    ADD_FAILURE() << "sem \"" << rotulo.toStdString() << "\", a sua figura ou \"" << legenda.toStdString() << "\"";
    return nullptr;
  }
  EXPECT_TRUE(noSeuTamanho(*r));
  EXPECT_GE(figura->r.left(), l->r.left() - 0.01);
  EXPECT_LE(figura->r.right(), l->r.right() + 0.01);
  return figura;
}

}  // namespace teste
