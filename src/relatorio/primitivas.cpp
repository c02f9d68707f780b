#include "relatorio/primitivas.h"

#include <QImageReader>
#include <QPainter>
#include <QTextLayout>

#include <cmath>

namespace ord::relatorio {

QFont fonteRelatorio(const QString& familia, double pontos, bool negrito, bool italico) {
  QFont f(familia.isEmpty() ? QStringLiteral("DejaVu Sans") : familia);
  f.setStyleHint(QFont::SansSerif);
  f.setPixelSize(std::max(1, static_cast<int>(std::lround(pontos * kDpPorPonto))));
  f.setBold(negrito);
  f.setItalic(italico);
  f.setHintingPreference(QFont::PreferNoHinting);
  return f;
}

double EstiloTexto::alturaQuebrado(const QString& texto, double largura) const {
  if (texto.isEmpty()) return 0;
  const double h =
      metricas.boundingRect(QRectF(0, 0, std::max(1.0, largura), 1e7), Qt::TextWordWrap, texto).height();
  return maxLinhas > 0 ? std::min(h, maxLinhas * metricas.height()) : h;
}

int Recursos::imagem(const QString& caminho) {
  const auto it = indiceImagens_.constFind(caminho);
  if (it != indiceImagens_.cend()) return *it;
  QImageReader leitor(caminho);
  leitor.setAutoTransform(true);
  QImage img = leitor.read();
  int i = -1;
  if (!img.isNull()) {
    imagens_.push_back(std::move(img));
    i = static_cast<int>(imagens_.size()) - 1;
  }
  indiceImagens_.insert(caminho, i);
  return i;
}

int Recursos::barras(const QString& chave, Barras b) {
  barras_.push_back(std::move(b));
  const int i = static_cast<int>(barras_.size()) - 1;
  indiceBarras_.insert(chave, i);
  return i;
}

namespace {

void pintarTexto(QPainter& p, const Primitiva& e) {
  if (e.texto.isEmpty() || !e.estilo) return;
  const EstiloTexto& s = *e.estilo;
  p.setFont(s.fonte);
  p.setPen(s.cor);
  if (s.quebra) {
    p.save();
    p.setClipRect(e.r, Qt::IntersectClip);
    p.drawText(e.r, static_cast<int>(s.alinhamento) | Qt::TextWordWrap, e.texto);
    p.restore();
    return;
  }
  QString linha = e.texto;
  linha.replace(QLatin1Char('\n'), QLatin1Char(' '));
  // The line is shaped once: its width says whether it fits, and the same
  // layout is drawn at the place the rectangle's alignment gives it. Only a
  // text that does not fit is measured again, to be cut with "…".
  const Qt::Alignment h = s.alinhamento & Qt::AlignHorizontal_Mask;
  if (h == Qt::AlignLeft || h == Qt::AlignRight || h == Qt::AlignHCenter) {
    QTextLayout layout(linha, p.font());
    QTextOption opcao;
    opcao.setWrapMode(QTextOption::ManualWrap);
    opcao.setFlags(QTextOption::IncludeTrailingSpaces);
    layout.setTextOption(opcao);
    layout.beginLayout();
    QTextLine l = layout.createLine();
    l.setLineWidth(std::max(0.0, e.r.width()));
    l.setPosition(QPointF(0, 0));
    layout.endLayout();
    const double largura = l.naturalTextWidth();
    if (largura <= e.r.width() && layout.lineCount() == 1) {
      const double altura = l.ascent() + l.descent();
      double y = 0;
      if (s.alinhamento & Qt::AlignBottom) y = e.r.height() - altura;
      else if (s.alinhamento & Qt::AlignVCenter) y = (e.r.height() - altura) / 2;
      double x = 0;
      if (h == Qt::AlignRight) x = e.r.width() - l.horizontalAdvance();
      else if (h == Qt::AlignHCenter) x = (e.r.width() - l.horizontalAdvance()) / 2;
      l.draw(&p, QPointF(e.r.x() + x, e.r.y() + y));
      return;
    }
  }
  const QString cabe = s.metricas.horizontalAdvance(linha) <= e.r.width()
                           ? linha
                           : s.metricas.elidedText(linha, Qt::ElideRight, e.r.width());
  p.drawText(e.r, static_cast<int>(s.alinhamento) | Qt::TextSingleLine, cabe);
}

QPen caneta(const Traco& t) {
  if (t.espessura <= 0) return Qt::NoPen;
  QPen pen(t.cor);
  pen.setWidthF(t.espessura);
  return pen;
}

}  // namespace

void pintarPagina(QPainter& p, const PaginaRelatorio& pagina, const Recursos& recursos) {
  for (const Primitiva& e : pagina) {
    switch (e.tipo) {
      case Primitiva::Tipo::Texto:
        pintarTexto(p, e);
        break;
      case Primitiva::Tipo::Linha:
        p.setPen(caneta(*e.traco));
        p.drawLine(e.r.topLeft(), e.r.bottomRight());
        break;
      case Primitiva::Tipo::Retangulo:
        if (e.traco->preenchimento.isValid()) p.fillRect(e.r, e.traco->preenchimento);
        if (e.traco->espessura > 0) {
          p.setPen(caneta(*e.traco));
          p.setBrush(Qt::NoBrush);
          p.drawRect(e.r);
        }
        break;
      case Primitiva::Tipo::Imagem:
        p.drawImage(e.r, recursos.imagem(e.recurso));
        break;
      case Primitiva::Tipo::Barras: {
        const Barras& b = recursos.barras(e.recurso);
        for (const QRectF& barra : b.barras) {
          p.fillRect(QRectF(e.r.left() + barra.left() * e.r.width(), e.r.top() + barra.top() * e.r.height(),
                            barra.width() * e.r.width(), barra.height() * e.r.height()),
                     Qt::black);
        }
        break;
      }
    }
  }
}

}  // namespace ord::relatorio
