#pragma once
// Our report engine, in two passes: the layout pass runs the definition's
// sections over the rows (report header, page headers and footers, groups,
// detail, subreports under their parents, report footer; or one label per
// record on a label sheet) and leaves pages of primitives, kept compact; one
// loop then paints those pages on any paged device: the preview, a printer,
// a PDF file, an image. The layout can go in portions, so a preview shows its
// first page while the rest is still being laid out.
#include <QHash>
#include <QImage>
#include <QPageLayout>
#include <QString>

#include <memory>
#include <vector>

#include "relatorio/dados_relatorio.h"
#include "relatorio/definicao_relatorio.h"
#include "relatorio/elementos.h"
#include "relatorio/formula_relatorio.h"
#include "relatorio/primitivas.h"

class QPainter;
class QPagedPaintDevice;

namespace ord::relatorio {

// How much a new report lays out before it is handed over: every page (a
// PDF, a printout, the tests), or the first page only, the rest in portions
// asked for by prepararPaginas (the preview, between the window's events);
// or none, each page laid out as it is drawn and not kept (a report drawn
// once, without a window: no page to show or look for afterwards).
// Pages kept go to the report's temporary file (Deposito), not to memory.
// Only a report laid out Inteira draws the pages it keeps; the others are
// laid out again as they are drawn (a PDF, a printout from the preview), so
// drawing holds one page at a time.
enum class Montagem { Inteira, AosPoucos, AoDesenhar };

// The rows a report prints: its own, then one table per subreport (in the
// definition's order).
struct LinhasLidas {
  Tabela dados;
  std::vector<Tabela> subdados;
};

class Relatorio {
 public:
  // Runs the report's query with the selection filter, then each subreport's
  // for the parents' keys only, and lays out the pages. Throws ErroRelatorio
  // (a field the query does not give) or ord::ErroBanco.
  static std::unique_ptr<Relatorio> preparar(Definicao def, const FiltroSql& filtro, const Contexto& ctx,
                                             Montagem montagem = Montagem::Inteira);
  // The reading half of preparar, without the layout: it touches no widget
  // or font, so it may run on a thread of its own (ProgressoLeitura), on
  // that thread's connection.
  static LinhasLidas ler(const Definicao& def, const FiltroSql& filtro, const Contexto& ctx);
  // Lays out rows already read: the report's, then one table per subreport
  // (in the definition's order) holding at least its parents' rows.
  Relatorio(Definicao def, Tabela dados, std::vector<Tabela> subdados, const Contexto& ctx,
            Montagem montagem = Montagem::Inteira);
  ~Relatorio();
  Relatorio(const Relatorio&) = delete;
  Relatorio& operator=(const Relatorio&) = delete;

  const Definicao& definicao() const { return def_; }
  const Contexto& contexto() const { return ctx_; }
  const Tabela& dados() const { return dados_; }
  // The rows read for a subreport, in the definition's order.
  const Tabela& dadosSubrelatorio(std::size_t i) const { return subdados_.at(i); }
  // The rows of subreport i (its table's) that belong to a row of the report, in order.
  const std::vector<qint64>& linhasDoPai(std::size_t i, qint64 linhaPai) const;
  // The pages laid out so far: all of them once montado(). AoDesenhar: the
  // pages the last drawing laid out (none is kept).
  int paginas() const { return aoDesenhar_ ? desenhadas_ : static_cast<int>(paginas_.size()); }
  bool montado() const { return !paginador_; }
  // Lays out at least `n` more pages (fewer at the end). True when every page is laid out.
  bool prepararPaginas(int n);
  // Lays out the pages that are left.
  void montarTudo();
  // A laid out page (0-based), as kept (read back from the temporary file).
  PaginaCompacta paginaCompacta(int i) const;
  // What the kept pages take in the temporary file, in bytes.
  qint64 bytesPaginas() const;
  // Its primitives, the page count written in.
  PaginaRelatorio pagina(int i) const;
  // The page count as the pages print it ("…" while pages are still to come).
  QString totalPaginas() const;
  QPageLayout layoutPagina() const { return def_.pagina.layout(); }

  // Paints one laid out page (0-based) on the painter's device, from its top-left corner.
  void desenharPagina(QPainter& p, int pagina) const;
  // Paints the pages [de, ate] (0-based, all when ate < 0), a new page between
  // them; the device's page layout is set first. Made Inteira, from the pages
  // kept; otherwise each page laid out again as it is drawn, and dropped (the
  // page count, when the layout has not counted it yet, by a first pass).
  void desenhar(QPagedPaintDevice& dispositivo, int de = 0, int ate = -1);
  // One page as a picture on white, at the given resolution.
  QImage imagemPagina(int pagina, double dpi) const;
  // Writes the PDF (to a temporary name first), laying out what is left
  // first. Throws ErroRelatorio.
  void salvarPdf(const QString& caminho);

 private:
  class Paginador;
  void validar();
  void desenharPagina(QPainter& p, int pagina, FormasTexto* formas) const;
  void pintarNaEscala(QPainter& p, const PaginaRelatorio& pagina, FormasTexto* formas) const;
  void desenharAoMontar(QPagedPaintDevice& dispositivo, int de, int ate);
  void guardarPagina(const PaginaRelatorio& pagina);

  Definicao def_;
  Tabela dados_;
  std::vector<Tabela> subdados_;
  std::vector<QHash<QString, std::vector<qint64>>> filhos_;  // per subreport: parent key -> its rows
  std::vector<int> colunaPai_;                               // per subreport: its link column in dados_
  Contexto ctx_;
  Recursos recursos_;
  Deposito paginasGuardadas_;
  std::vector<Deposito::Lugar> paginas_;
  std::unique_ptr<Paginador> paginador_;  // while pages are left to lay out
  bool aoDesenhar_ = false;               // Montagem::AoDesenhar: no page kept
  bool inteira_ = true;                   // Montagem::Inteira: drawn from the pages kept
  int desenhadas_ = 0;
};

}  // namespace ord::relatorio
