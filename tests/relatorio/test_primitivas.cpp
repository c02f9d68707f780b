// A one-line text cell is drawn where Qt's own rectangle layout draws it,
// whatever the alignment, and a text wider than its cell is cut with "…".
// The reference is QPainter::drawText on the same rectangle, so the painter's
// shortcut can never move a printed word.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "relatorio/primitivas.h"

namespace {

namespace R = ord::relatorio;

QImage folha() {
  QImage img(2400, 300, QImage::Format_RGB32);
  img.fill(Qt::white);
  return img;
}

TEST(PrimitivasTexto, LinhaUnicaCaiOndeOQtADesenhaEmCadaAlinhamento) {
  struct Caso {
    const char* texto;
    Qt::Alignment alinhamento;
    double largura;
    bool negrito;
  };
  const Caso casos[] = {
      {"Parafuso sextavado M8 x 40", Qt::AlignLeft | Qt::AlignVCenter, 1900, false},
      {"1.234.567,89", Qt::AlignRight | Qt::AlignVCenter, 1500, false},
      {"Página 3 de 12", Qt::AlignHCenter | Qt::AlignVCenter, 1700, true},
      {"Açúcar cristal  ", Qt::AlignRight | Qt::AlignTop, 1200, false},
      {"  recuo à esquerda", Qt::AlignLeft | Qt::AlignBottom, 1400, true},
      {"quebra\nvira espaço", Qt::AlignHCenter | Qt::AlignBottom, 1600, false},
      {"Descrição longa demais para caber na sua coluna do relatório", Qt::AlignLeft | Qt::AlignVCenter, 900, false},
      {"Total geral do período 98.765,43", Qt::AlignRight | Qt::AlignVCenter, 700, true},
      {"cabe exatamente?", Qt::AlignHCenter | Qt::AlignTop, 0, false},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.texto);
    const R::EstiloTexto estilo(R::fonteRelatorio(QString(), 9.5, c.negrito), Qt::black, c.alinhamento, false);
    const QString texto = QString::fromUtf8(c.texto);
    const QRectF r(40.3, 30.7, c.largura > 0 ? c.largura : estilo.metricas.horizontalAdvance(texto), 230);

    QImage nosso = folha();
    {
      QPainter p(&nosso);
      R::Primitiva e;
      e.r = r;
      e.texto = texto;
      e.estilo = &estilo;
      R::pintarPagina(p, {e}, R::Recursos());
    }
    QImage doQt = folha();
    {
      QPainter p(&doQt);
      p.setFont(estilo.fonte);
      QString linha = texto;
      linha.replace(QLatin1Char('\n'), QLatin1Char(' '));
      p.drawText(r, static_cast<int>(c.alinhamento) | Qt::TextSingleLine,
                 estilo.metricas.elidedText(linha, Qt::ElideRight, r.width()));
    }
    EXPECT_NE(nosso, folha());
    EXPECT_EQ(nosso, doQt);
  }
}

}  // namespace
