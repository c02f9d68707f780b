#pragma once
// What the layout pass leaves on a page: texts in rectangles, lines,
// rectangles, images and the bars of a barcode, placed in decipoints from the
// page's top-left corner. One loop paints them on any device (the preview, a
// printer, a PDF, an image); the element kinds of the definitions only ever
// produce these five.
//
// Decipoints (1/720 inch) keep fonts in whole "pixels" of one unit, so their
// metrics are the same on the screen, a printer and a PDF.
#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QHash>
#include <QList>
#include <QImage>
#include <QRectF>
#include <QString>

#include <vector>

class QPainter;

namespace ord::relatorio {

inline constexpr double kDpPorPonto = 10;
inline constexpr double kDpPorMm = 720.0 / 25.4;
inline double mm(double milimetros) { return milimetros * kDpPorMm; }

// A font of the reports: the family named by the definition, sized in points.
QFont fonteRelatorio(const QString& familia, double pontos, bool negrito = false, bool italico = false);

struct EstiloTexto {
  EstiloTexto(QFont f, QColor c, Qt::Alignment a, bool q, int linhas = 0, bool reduz = false, bool cod = false)
      : fonte(std::move(f)),
        metricas(fonte),
        cor(std::move(c)),
        alinhamento(a),
        quebra(q || cod),
        maxLinhas(linhas),
        reduzir(reduz && !cod),
        codigo(cod) {}
  QFont fonte;
  QFontMetricsF metricas;
  QColor cor;
  Qt::Alignment alinhamento;
  bool quebra;    // wraps onto more lines; otherwise one line, cut with "…"
  int maxLinhas;  // with quebra: at most this many lines (0: no limit)
  bool reduzir;   // one line that does not fit is drawn smaller, down to kMenorEscala, before being cut
  // A code (a product's, a document's): never smaller and never cut. What
  // does not fit one line goes on to the next at the same size, broken after
  // a blank, '-' or '/' where there is one, anywhere in a piece too long.
  bool codigo;
  // The height a wrapped text takes in this width.
  double alturaQuebrado(const QString& texto, double largura) const;

 private:
  bool umaLinhaCabe(const QString& texto, double largura) const;
  // The last height found: a band is measured and then laid out with the
  // same texts, and measuring a wrapped text is the dear part of both.
  mutable QString ultimoTexto_;
  mutable double ultimaLargura_ = -1;
  mutable double ultimaAltura_ = 0;
};

struct Traco {
  QColor cor = Qt::black;
  double espessura = 0;  // decipoints; 0 draws no outline
  QColor preenchimento;  // invalid: not filled
};

// The bars of one encoded barcode, in a unit square (0..1 across and down).
struct Barras {
  std::vector<QRectF> barras;
};

struct Primitiva {
  enum class Tipo : quint8 { Texto, Linha, Retangulo, Imagem, Barras };
  Tipo tipo = Tipo::Texto;
  bool totalPaginas = false;  // the text holds kMarcaTotalPaginas
  bool legenda = false;       // a fixed text of the definition (a caption), not a value
  QRectF r;                   // Linha: from the top-left to the bottom-right corner
  QString texto;
  const EstiloTexto* estilo = nullptr;
  const Traco* traco = nullptr;
  int recurso = -1;  // Imagem: index into Recursos::imagens; Barras: into Recursos::barras
};

// How far a text that shrinks to fit may shrink.
inline constexpr double kMenorEscala = 0.6;

// The one-line text a text primitive shows: the whole text, or the text cut
// with "…" when it does not fit its rectangle (at the smallest size its style
// allows). A wrapped text is never cut.
QString textoVisivel(const Primitiva& e);

// Stands for the number of pages until the layout knows it.
inline constexpr QChar kMarcaTotalPaginas(0xE000);

// Images and barcodes of one run, each kept once however many times it is printed.
class Recursos {
 public:
  // The image of a file, or -1 when it cannot be read (its place stays empty).
  int imagem(const QString& caminho);
  // Keeps encoded bars under a key of the caller's choosing.
  int barras(const QString& chave, Barras b);
  // The bars kept under a key, or -1.
  int buscarBarras(const QString& chave) const { return indiceBarras_.value(chave, -1); }

  const QImage& imagem(int i) const { return imagens_[static_cast<std::size_t>(i)]; }
  const Barras& barras(int i) const { return barras_[static_cast<std::size_t>(i)]; }

 private:
  std::vector<QImage> imagens_;
  QHash<QString, int> indiceImagens_;
  std::vector<Barras> barras_;
  QHash<QString, int> indiceBarras_;
};

using PaginaRelatorio = std::vector<Primitiva>;

// A laid out page as the report keeps it until it is shown or printed: each
// primitive a small fixed record (float positions, the style and stroke by
// pointer, the text by offset into one string of the page's texts), the whole
// compressed. A report of thousands of pages keeps these in its temporary
// file and opens one into primitives only to paint it or look for a text; no
// page is ever kept as a picture.
class PaginaCompacta {
 public:
  PaginaCompacta() = default;
  explicit PaginaCompacta(const PaginaRelatorio& pagina);
  // A page kept elsewhere as its bytes (guardados()).
  static PaginaCompacta deBytes(QByteArray bytes);
  const QByteArray& guardados() const { return dados_; }
  // The page's primitives, the mark of the page count replaced by `total`.
  PaginaRelatorio abrir(const QString& total) const;
  // Where the first primitive from `de` on whose text holds `procura` stands
  // (letter case ignored), in decipoints, and its index; -1 when none. The
  // page count is read as `total`, as the page prints it.
  struct Achado {
    int indice = -1;
    QRectF r;
  };
  Achado procurar(const QString& procura, const QString& total, int de = 0) const;
  // The memory the page holds.
  std::size_t bytes() const { return sizeof(*this) + static_cast<std::size_t>(dados_.capacity()); }

 private:
  QByteArray dados_;  // compressed: the count, the records, the texts
};

// One-line texts already shaped in one paint run, by style, cell width and
// text: a report's rows repeat names, dates, units and amounts, and shaping
// is most of what drawing a text costs. Kept for one device and one run only
// (the styles are the report's own); past a bound the shapes made so far
// become the older generation and the one before goes, so a run of texts
// that never repeat costs no more memory than a few pages' worth while the
// texts that do repeat (a name, a date) are found again.
class FormasTexto {
 public:
  struct Forma {
    QList<QGlyphRun> glifos;  // relative to the line's top-left corner
    double largura = 0;       // the text's natural width
    double avanco = 0;        // where the next text would start
    double altura = 0;        // ascent plus descent
    bool umaLinha = false;
  };
  // The shape of a text in the style's font on the painter's device, laid
  // out once (the painter takes that font only when the shape is made).
  const Forma& forma(QPainter& p, const EstiloTexto& estilo, double largura, const QString& texto);

 private:
  struct Chave {
    const EstiloTexto* estilo;
    double largura;
    QString texto;
    bool operator==(const Chave&) const = default;
    friend size_t qHash(const Chave& c, size_t semente) {
      return qHashMulti(semente, c.estilo, c.largura, c.texto);
    }
  };
  static constexpr qsizetype kLimite = 1024;
  QHash<Chave, Forma> formas_;
  QHash<Chave, Forma> anteriores_;
};

// Paints a page; the painter's unit must already be the decipoint. A run over
// many pages passes its own FormasTexto so repeated texts are shaped once.
void pintarPagina(QPainter& p, const PaginaRelatorio& pagina, const Recursos& recursos,
                  FormasTexto* formas = nullptr);

}  // namespace ord::relatorio
