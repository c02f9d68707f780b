#pragma once
// Our report engine: runs a definition's query with the selection filter,
// lays the rows out on pages (page heading with the company, title and
// column titles; group headings and totals; subreport blocks under each row;
// grand totals; "Página X de Y") and paints the pages on any paged device:
// the print preview, a printer or a PDF file.
#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QPageLayout>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <vector>

#include "relatorio/definicao_relatorio.h"
#include "relatorio/formula_relatorio.h"

class QPainter;
class QPagedPaintDevice;

namespace ord::relatorio {

struct Contexto {
  QString empresa;  // the company's name in the page heading
  QDate inicio;     // {INICIO} and {FIM} in the subtitle
  QDate fim;
  QDateTime emissao;
};

// The rows of one query, kept as read.
class Tabela {
 public:
  int colunas() const { return static_cast<int>(nomes_.size()); }
  qint64 linhas() const { return colunas() ? static_cast<qint64>(valores_.size()) / colunas() : 0; }
  // Index of the column (letter case ignored), or -1.
  int indice(const QString& nome) const;
  const QVariant& valor(qint64 linha, int coluna) const {
    return valores_[static_cast<std::size_t>(linha * colunas() + coluna)];
  }
  // Runs "SELECT campos FROM origem WHERE ... ORDER BY ..." on CONEXAO_BANCO.
  // Throws ord::ErroBanco.
  static Tabela consultar(const Consulta& c, const FiltroSql& filtro);

  QStringList nomes_;
  std::vector<QVariant> valores_;
};

// Formats a value as the report shows it: a numeric pattern of
// ord::formatarNumero, "dd/mm/yyyy", "hh:mm[:ss]", "simnao", or as it comes.
QString formatarValor(const QVariant& v, const QString& formato);

class Relatorio {
 public:
  // Runs the queries and lays out the pages. Throws ErroRelatorio (a column
  // the query does not give) or ord::ErroBanco.
  static std::unique_ptr<Relatorio> preparar(Definicao def, const FiltroSql& filtro, const Contexto& ctx);
  // Lays out rows already read (the main table, then one per subreport).
  Relatorio(Definicao def, Tabela dados, std::vector<Tabela> subdados, const Contexto& ctx);
  ~Relatorio();

  const Definicao& definicao() const { return def_; }
  const Tabela& dados() const { return dados_; }
  int paginas() const { return static_cast<int>(paginas_.size()); }
  QPageLayout layoutPagina() const;

  // Paints one page (0-based) on the painter's device, from its top-left corner.
  void desenharPagina(QPainter& p, int pagina) const;
  // Paints every page, a new page between them. The device's page layout is set first.
  void desenhar(QPagedPaintDevice& dispositivo) const;
  // Writes the PDF (to a temporary name first). Throws ErroRelatorio.
  void salvarPdf(const QString& caminho) const;

  struct Elemento;
  struct Rodape;

 private:
  void paginar();
  QString textoCelula(const Tabela& t, qint64 linha, int coluna, const Coluna& c) const;
  QString rotuloGrupo(int nivel, qint64 linha) const;

  Definicao def_;
  Tabela dados_;
  std::vector<Tabela> subdados_;
  Contexto ctx_;
  // Column indexes of the main table and of each subreport's table.
  std::vector<int> idxColunas_;
  std::vector<int> idxGrupos_;
  std::vector<std::vector<int>> idxSub_;
  std::vector<int> idxPai_;
  std::vector<QHash<QString, std::vector<qint64>>> filhos_;  // per subreport: link value -> child rows
  // Column places across the page: left edges and widths, main table and subreports.
  std::vector<double> xCol_, wCol_;
  std::vector<std::vector<double>> xSub_, wSub_;
  double larguraPagina_ = 0, alturaPagina_ = 0, yConteudo_ = 0;
  std::vector<std::vector<Elemento>> paginas_;
  std::vector<Rodape> rodapes_;
};

}  // namespace ord::relatorio
