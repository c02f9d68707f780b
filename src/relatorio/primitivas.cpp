#include "relatorio/primitivas.h"

#include <QImageReader>
#include <QPainter>
#include <QTextLayout>

#include <cmath>
#include <cstring>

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

namespace {

// A code's lines: broken where a line may break, or anywhere in a piece
// longer than the line.
QTextOption opcaoCodigo(Qt::Alignment a) {
  QTextOption o(a);
  o.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  return o;
}

}  // namespace

// A code that plainly fits its width is one line: a titles' column measures
// thousands of them, and laying each one out to count its lines is the dear
// way to find that. A character that could break the line, or a width near
// the edge, takes the layout.
bool EstiloTexto::umaLinhaCabe(const QString& texto, double largura) const {
  for (const QChar c : texto) {
    const char16_t u = c.unicode();
    if (u < 0x20 || (u >= 0x7F && u <= 0x9F) || u == QChar::LineSeparator || u == QChar::ParagraphSeparator) {
      return false;
    }
  }
  return metricas.horizontalAdvance(texto) <= std::max(1.0, largura) - 1;
}

double EstiloTexto::alturaQuebrado(const QString& texto, double largura) const {
  if (texto.isEmpty()) return 0;
  if (largura == ultimaLargura_ && texto == ultimoTexto_) return ultimaAltura_;
  double h = 0;
  if (codigo && umaLinhaCabe(texto, largura)) {
    h = metricas.height();
  } else if (codigo) {
    QTextLayout layout(texto, fonte);
    layout.setTextOption(opcaoCodigo(alinhamento));
    layout.beginLayout();
    for (QTextLine l = layout.createLine(); l.isValid(); l = layout.createLine()) {
      l.setLineWidth(std::max(1.0, largura));
      h += metricas.height();
    }
    layout.endLayout();
  } else {
    h = metricas.boundingRect(QRectF(0, 0, std::max(1.0, largura), 1e7), Qt::TextWordWrap, texto).height();
  }
  ultimoTexto_ = texto;
  ultimaLargura_ = largura;
  ultimaAltura_ = maxLinhas > 0 ? std::min(h, maxLinhas * metricas.height()) : h;
  return ultimaAltura_;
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

const FormasTexto::Forma& FormasTexto::forma(QPainter& p, const EstiloTexto& estilo, double largura,
                                             const QString& texto) {
  Chave chave{&estilo, largura, texto};
  const auto it = formas_.constFind(chave);
  if (it != formas_.cend()) return *it;
  if (formas_.size() >= kLimite) {
    anteriores_ = std::move(formas_);
    formas_.clear();
  }
  const auto antiga = anteriores_.find(chave);
  if (antiga != anteriores_.end()) {
    Forma f = std::move(*antiga);
    anteriores_.erase(antiga);
    return *formas_.insert(std::move(chave), std::move(f));
  }
  p.setFont(estilo.fonte);
  QTextLayout layout(texto, p.font());
  QTextOption opcao;
  opcao.setWrapMode(QTextOption::ManualWrap);
  opcao.setFlags(QTextOption::IncludeTrailingSpaces);
  layout.setTextOption(opcao);
  layout.beginLayout();
  QTextLine l = layout.createLine();
  l.setLineWidth(std::max(0.0, largura));
  l.setPosition(QPointF(0, 0));
  layout.endLayout();
  Forma f;
  f.largura = l.naturalTextWidth();
  f.avanco = l.horizontalAdvance();
  f.altura = l.ascent() + l.descent();
  f.umaLinha = layout.lineCount() == 1;
  if (f.umaLinha && f.largura <= largura) f.glifos = l.glyphRuns();
  return *formas_.insert(std::move(chave), std::move(f));
}

namespace {

// The font and text one line is drawn with: as styled when it fits; else, for
// a style that shrinks, a smaller size down to kMenorEscala; what still does
// not fit is cut with "…".
std::pair<QFont, QString> ajustarLinha(const EstiloTexto& s, const QString& linha, double largura) {
  const double natural = s.metricas.horizontalAdvance(linha);
  if (natural <= largura) return {s.fonte, linha};
  if (!s.reduzir || largura <= 0) return {s.fonte, s.metricas.elidedText(linha, Qt::ElideRight, largura)};
  QFont menor = s.fonte;
  menor.setPixelSize(
      std::max(1, static_cast<int>(std::floor(s.fonte.pixelSize() * std::max(kMenorEscala, largura / natural)))));
  const QFontMetricsF m(menor);
  return {menor, m.horizontalAdvance(linha) <= largura ? linha : m.elidedText(linha, Qt::ElideRight, largura)};
}

QString umaLinha(QString texto) {
  texto.replace(QLatin1Char('\n'), QLatin1Char(' '));
  return texto;
}

// One primitive of a kept page.
struct Registro {
  float x, y, largura, altura;
  const EstiloTexto* estilo;
  const Traco* traco;
  qint32 recurso;
  quint32 inicio;  // its text: the page's texts from here, this long
  quint32 tamanho;
  Primitiva::Tipo tipo;
  bool totalPaginas;
  bool legenda;
};

// A kept page opened: its records and its texts, in place in the buffer.
struct Aberta {
  QByteArray bruto;
  qsizetype n = 0;
  const Registro* registros() const { return reinterpret_cast<const Registro*>(bruto.constData() + sizeof(qint64)); }
  QStringView textos() const {
    const char* p = bruto.constData() + sizeof(qint64) + n * static_cast<qsizetype>(sizeof(Registro));
    return {reinterpret_cast<const QChar*>(p), (bruto.size() - (p - bruto.constData())) / 2};
  }
  QStringView texto(qsizetype i) const { return textos().mid(registros()[i].inicio, registros()[i].tamanho); }
  QRectF retangulo(qsizetype i) const {
    const Registro& g = registros()[i];
    return {g.x, g.y, g.largura, g.altura};
  }
};

Aberta abrirDados(const QByteArray& dados) {
  Aberta a;
  if (dados.isEmpty()) return a;
  a.bruto = qUncompress(dados);
  qint64 n = 0;
  std::memcpy(&n, a.bruto.constData(), sizeof n);
  a.n = static_cast<qsizetype>(n);
  return a;
}

}  // namespace

QString textoVisivel(const Primitiva& e) {
  if (e.tipo != Primitiva::Tipo::Texto || !e.estilo || e.estilo->quebra) return e.texto;
  return ajustarLinha(*e.estilo, umaLinha(e.texto), e.r.width()).second;
}

PaginaCompacta::PaginaCompacta(const PaginaRelatorio& pagina) {
  qsizetype letras = 0;
  for (const Primitiva& e : pagina) letras += e.texto.size();
  const qint64 n = static_cast<qint64>(pagina.size());
  QByteArray bruto(static_cast<qsizetype>(sizeof n + pagina.size() * sizeof(Registro)) + letras * 2, Qt::Uninitialized);
  char* p = bruto.data();
  std::memcpy(p, &n, sizeof n);
  auto* registros = reinterpret_cast<Registro*>(p + sizeof n);
  auto* textos = reinterpret_cast<QChar*>(p + sizeof n + pagina.size() * sizeof(Registro));
  quint32 inicio = 0;
  for (std::size_t i = 0; i < pagina.size(); ++i) {
    const Primitiva& e = pagina[i];
    const auto tamanho = static_cast<quint32>(e.texto.size());
    registros[i] = {static_cast<float>(e.r.x()), static_cast<float>(e.r.y()), static_cast<float>(e.r.width()),
                    static_cast<float>(e.r.height()), e.estilo, e.traco, e.recurso, inicio, tamanho, e.tipo,
                    e.totalPaginas, e.legenda};
    std::memcpy(textos + inicio, e.texto.constData(), tamanho * sizeof(QChar));
    inicio += tamanho;
  }
  // Rows repeat their columns' places and styles: a page shrinks to a fifth.
  dados_ = qCompress(bruto, 1);
  // qCompress leaves the room of the worst case behind the data.
  dados_.squeeze();
}

PaginaCompacta PaginaCompacta::deBytes(QByteArray bytes) {
  PaginaCompacta p;
  p.dados_ = std::move(bytes);
  return p;
}

PaginaRelatorio PaginaCompacta::abrir(const QString& total) const {
  const Aberta a = abrirDados(dados_);
  PaginaRelatorio r;
  r.reserve(static_cast<std::size_t>(a.n));
  for (qsizetype i = 0; i < a.n; ++i) {
    const Registro& g = a.registros()[i];
    Primitiva p;
    p.tipo = g.tipo;
    p.totalPaginas = g.totalPaginas;
    p.legenda = g.legenda;
    p.r = a.retangulo(i);
    p.texto = a.texto(i).toString();
    if (g.totalPaginas) p.texto.replace(kMarcaTotalPaginas, total);
    p.estilo = g.estilo;
    p.traco = g.traco;
    p.recurso = g.recurso;
    r.push_back(std::move(p));
  }
  return r;
}

PaginaCompacta::Achado PaginaCompacta::procurar(const QString& procura, const QString& total, int de) const {
  const Aberta a = abrirDados(dados_);
  for (qsizetype i = std::max(0, de); i < a.n; ++i) {
    const bool achou = a.registros()[i].totalPaginas
                           ? a.texto(i).toString().replace(kMarcaTotalPaginas, total).contains(procura, Qt::CaseInsensitive)
                           : a.texto(i).contains(procura, Qt::CaseInsensitive);
    if (achou) return {static_cast<int>(i), a.retangulo(i)};
  }
  return {};
}

namespace {

void pintarTexto(QPainter& p, const Primitiva& e, FormasTexto& formas) {
  if (e.texto.isEmpty() || !e.estilo) return;
  const EstiloTexto& s = *e.estilo;
  // The font goes to the painter only where it draws by font: a shaped line
  // carries its own, and giving the painter a font makes a new one for the
  // device at every text.
  p.setPen(s.cor);
  if (s.quebra) {
    p.setFont(s.fonte);
    p.save();
    p.setClipRect(e.r, Qt::IntersectClip);
    if (s.codigo) p.drawText(e.r, e.texto, opcaoCodigo(s.alinhamento));
    else p.drawText(e.r, static_cast<int>(s.alinhamento) | Qt::TextWordWrap, e.texto);
    p.restore();
    return;
  }
  const QString linha = umaLinha(e.texto);
  // The line is shaped once: its width says whether it fits, and the same
  // glyphs are drawn at the place the rectangle's alignment gives it. Only a
  // text that does not fit is measured again, to be shrunk or cut with "…".
  const Qt::Alignment h = s.alinhamento & Qt::AlignHorizontal_Mask;
  if (h == Qt::AlignLeft || h == Qt::AlignRight || h == Qt::AlignHCenter) {
    const FormasTexto::Forma& f = formas.forma(p, s, e.r.width(), linha);
    if (f.largura <= e.r.width() && f.umaLinha) {
      double y = 0;
      if (s.alinhamento & Qt::AlignBottom) y = e.r.height() - f.altura;
      else if (s.alinhamento & Qt::AlignVCenter) y = (e.r.height() - f.altura) / 2;
      double x = 0;
      if (h == Qt::AlignRight) x = e.r.width() - f.avanco;
      else if (h == Qt::AlignHCenter) x = (e.r.width() - f.avanco) / 2;
      const QPointF origem(e.r.x() + x, e.r.y() + y);
      for (const QGlyphRun& g : f.glifos) p.drawGlyphRun(origem, g);
      return;
    }
  }
  const auto [fonte, cabe] = ajustarLinha(s, linha, e.r.width());
  p.setFont(fonte);
  p.drawText(e.r, static_cast<int>(s.alinhamento) | Qt::TextSingleLine, cabe);
}

QPen caneta(const Traco& t) {
  if (t.espessura <= 0) return Qt::NoPen;
  QPen pen(t.cor);
  pen.setWidthF(t.espessura);
  return pen;
}

}  // namespace

void pintarPagina(QPainter& p, const PaginaRelatorio& pagina, const Recursos& recursos, FormasTexto* formas) {
  FormasTexto daPagina;
  FormasTexto& f = formas ? *formas : daPagina;
  for (const Primitiva& e : pagina) {
    switch (e.tipo) {
      case Primitiva::Tipo::Texto:
        pintarTexto(p, e, f);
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
