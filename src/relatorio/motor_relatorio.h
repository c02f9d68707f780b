#pragma once
// Our report engine, in two passes: the layout pass runs the definition's
// sections over the rows (report header, page headers and footers, groups,
// detail, subreports under their parents, report footer; or one label per
// record on a label sheet) and leaves pages of primitives; one loop then
// paints those pages on any paged device: the print preview, a printer, a
// PDF file, an image.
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

class Relatorio {
 public:
  // Runs the report's query with the selection filter, then each subreport's
  // for the parents' keys only, and lays out the pages. Throws ErroRelatorio
  // (a field the query does not give) or ord::ErroBanco.
  static std::unique_ptr<Relatorio> preparar(Definicao def, const FiltroSql& filtro, const Contexto& ctx);
  // Lays out rows already read: the report's, then one table per subreport
  // (in the definition's order) holding at least its parents' rows.
  Relatorio(Definicao def, Tabela dados, std::vector<Tabela> subdados, const Contexto& ctx);
  ~Relatorio();
  Relatorio(const Relatorio&) = delete;
  Relatorio& operator=(const Relatorio&) = delete;

  const Definicao& definicao() const { return def_; }
  const Tabela& dados() const { return dados_; }
  // The rows read for a subreport, in the definition's order.
  const Tabela& dadosSubrelatorio(std::size_t i) const { return subdados_.at(i); }
  int paginas() const { return static_cast<int>(paginas_.size()); }
  const PaginaRelatorio& pagina(int i) const { return paginas_.at(static_cast<std::size_t>(i)); }
  QPageLayout layoutPagina() const { return def_.pagina.layout(); }

  // Paints one page (0-based) on the painter's device, from its top-left corner.
  void desenharPagina(QPainter& p, int pagina) const;
  // Paints every page, a new page between them. The device's page layout is set first.
  void desenhar(QPagedPaintDevice& dispositivo) const;
  // One page as a picture on white, at the given resolution.
  QImage imagemPagina(int pagina, double dpi) const;
  // Writes the PDF (to a temporary name first). Throws ErroRelatorio.
  void salvarPdf(const QString& caminho) const;

 private:
  class Paginador;
  void validar();
  void desenharPagina(QPainter& p, int pagina, FormasTexto* formas) const;

  Definicao def_;
  Tabela dados_;
  std::vector<Tabela> subdados_;
  std::vector<QHash<QString, std::vector<qint64>>> filhos_;  // per subreport: parent key -> its rows
  std::vector<int> colunaPai_;                               // per subreport: its link column in dados_
  Contexto ctx_;
  Recursos recursos_;
  std::vector<PaginaRelatorio> paginas_;
};

}  // namespace ord::relatorio
