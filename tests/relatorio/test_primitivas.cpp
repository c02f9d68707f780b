// A one-line text cell is drawn where Qt's own rectangle layout draws it,
// whatever the alignment, and a text wider than its cell is cut with "…".
// The reference is QPainter::drawText on the same rectangle, so the painter's
// shortcut can never move a printed word.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QTextLayout>
#include <QTextOption>

#include <algorithm>
#include <cmath>

#include "relatorio/primitivas.h"

namespace test_primitivas {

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

// Over a run of pages the same texts come back in other cells, widths and
// styles: each is drawn as Qt draws it alone, whatever was drawn before it.
TEST(PrimitivasTexto, TextosRepetidosEmOutrasCelulasSaemComoOQtDesenhaCadaUm) {
  const R::EstiloTexto normal(R::fonteRelatorio(QString(), 9.5), Qt::black, Qt::AlignLeft | Qt::AlignVCenter, false);
  const R::EstiloTexto negrito(R::fonteRelatorio(QString(), 9.5, true), Qt::black, Qt::AlignRight | Qt::AlignVCenter,
                               false);
  const R::EstiloTexto maior(R::fonteRelatorio(QString(), 12), Qt::black, Qt::AlignHCenter | Qt::AlignTop, false);
  struct Celula {
    const R::EstiloTexto* estilo;
    double x, largura;
    const char* texto;
  };
  // Two pages: the second repeats the first's texts in other styles and
  // cells, one of them whole where the first page had to cut it.
  const std::vector<std::vector<Celula>> paginas = {
      {{&normal, 20, 700, "01/03/2022"}, {&normal, 760, 300, "Depósito Central"}, {&negrito, 1700, 600, "12,5000"},
       {&normal, 20, 700, "01/03/2022"}},
      {{&negrito, 20, 700, "01/03/2022"}, {&normal, 760, 900, "Depósito Central"}, {&maior, 1700, 650, "12,5000"},
       {&normal, 20, 700, "01/03/2022"}},
  };
  // On the PDF's own scale and on a preview's, which is not one.
  for (const double escala : {1.0, 0.55}) {
    SCOPED_TRACE(escala);
    R::FormasTexto formas;
    for (const auto& celulas : paginas) {
      R::PaginaRelatorio pagina;
      QImage doQt = folha();
      {
        QPainter p(&doQt);
        p.scale(escala, escala);
        for (const Celula& c : celulas) {
          R::Primitiva e;
          e.r = QRectF(c.x, 40.5, c.largura, 200);
          e.texto = QString::fromUtf8(c.texto);
          e.estilo = c.estilo;
          pagina.push_back(e);
          p.setFont(c.estilo->fonte);
          p.drawText(e.r, static_cast<int>(c.estilo->alinhamento) | Qt::TextSingleLine,
                     c.estilo->metricas.elidedText(e.texto, Qt::ElideRight, e.r.width()));
        }
      }
      QImage nosso = folha();
      {
        QPainter p(&nosso);
        p.scale(escala, escala);
        R::pintarPagina(p, pagina, R::Recursos(), &formas);
      }
      EXPECT_NE(nosso, folha());
      EXPECT_EQ(nosso, doQt);
    }
  }
}

// A style that shrinks draws a text too wide for its cell whole in a smaller
// font, as far as 60 % of its size; past that it is cut like any other.
// A code's height is its lines as a full layout breaks it, in the same
// width: at, just under and just over the width its one line takes, with a
// break inside it, and asked again after another text (the height kept from
// the last one is that text's only).
TEST(PrimitivasTexto, AlturaDeUmCodigoEADasLinhasQueOLayoutFaz) {
  const R::EstiloTexto codigo(R::fonteRelatorio(QString(), 9.5), Qt::black, Qt::AlignLeft | Qt::AlignTop, false, 0,
                              false, true);
  const auto linhas = [&](const QString& texto, double largura) {
    QTextLayout layout(texto, codigo.fonte);
    QTextOption o(codigo.alinhamento);
    o.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(o);
    layout.beginLayout();
    int n = 0;
    for (QTextLine l = layout.createLine(); l.isValid(); l = layout.createLine(), ++n) l.setLineWidth(std::max(1.0, largura));
    layout.endLayout();
    return n * codigo.metricas.height();
  };
  const QStringList textos = {QStringLiteral("T-150000"), QStringLiteral("PARAFUSO-M8X40/INOX"),
                              QStringLiteral("CÓD 7891234567890"), QStringLiteral("A\u2028B"),
                              QStringLiteral("linha\nquebrada")};
  for (const QString& t : textos) {
    const double natural = codigo.metricas.horizontalAdvance(t);
    for (const double largura : {natural + 40, natural + 1.5, natural + 0.5, natural, natural - 0.5, natural - 30,
                                 natural / 3, 0.0}) {
      SCOPED_TRACE(t.toStdString() + " em " + std::to_string(largura));
      EXPECT_DOUBLE_EQ(codigo.alturaQuebrado(t, largura), linhas(t, largura));
      EXPECT_DOUBLE_EQ(codigo.alturaQuebrado(QStringLiteral("outro"), largura), linhas(QStringLiteral("outro"), largura));
      EXPECT_DOUBLE_EQ(codigo.alturaQuebrado(t, largura), linhas(t, largura));
    }
  }
}

TEST(PrimitivasTexto, TextoQueReduzSaiInteiroMenorAteOLimiteDepoisCortado) {
  const R::EstiloTexto reduz(R::fonteRelatorio(QString(), 9.5, true), Qt::black, Qt::AlignLeft | Qt::AlignVCenter, false,
                             0, true);
  const QString texto = QStringLiteral("Qtde. necessária");
  const double natural = reduz.metricas.horizontalAdvance(texto);
  struct Caso {
    double largura;
    bool inteiro;
  };
  for (const Caso c : {Caso{natural + 10, true}, Caso{natural * 0.8, true}, Caso{natural * 0.5, false}}) {
    SCOPED_TRACE(c.largura / natural);
    R::Primitiva e;
    e.r = QRectF(20, 40.5, c.largura, 200);
    e.texto = texto;
    e.estilo = &reduz;
    EXPECT_EQ(R::textoVisivel(e) == texto, c.inteiro);
    if (!c.inteiro) {
      EXPECT_TRUE(R::textoVisivel(e).endsWith(QChar(0x2026)));
    }
    QImage doQt = folha();
    {
      QPainter p(&doQt);
      QFont f = reduz.fonte;
      if (natural > c.largura) {
        f.setPixelSize(static_cast<int>(std::floor(f.pixelSize() * std::max(R::kMenorEscala, c.largura / natural))));
      }
      p.setFont(f);
      p.drawText(e.r, static_cast<int>(reduz.alinhamento) | Qt::TextSingleLine, R::textoVisivel(e));
    }
    QImage nosso = folha();
    {
      QPainter p(&nosso);
      R::pintarPagina(p, {e}, R::Recursos());
    }
    EXPECT_EQ(nosso, doQt);
  }
}

}  // namespace

}  // namespace test_primitivas
