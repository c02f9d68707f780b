#pragma once
// The elements placed in a report's sections: texts, fields, lines,
// rectangles, images, barcodes, summaries and subreport places. Each kind is
// one class that says how tall it is for a row ("medir") and what it leaves
// on the page ("produzir"), in the primitives of primitivas.h; the layout
// never asks which kind it holds. A new kind is one class here and one line
// in the table of lerElemento.
#include <QDate>
#include <QDateTime>
#include <QDomElement>
#include <QHash>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <optional>
#include <vector>

#include "relatorio/dados_relatorio.h"
#include "relatorio/primitivas.h"

namespace ord::relatorio {

// What a run knows besides its rows.
struct Contexto {
  QString empresa;  // the company's name
  QDate inicio;     // the run's period
  QDate fim;
  QDateTime emissao;  // when it was printed (now, when not given)
  QString logo;       // the company's logo picture file
  bool pagar = false;  // the run asked for payables (else receivables)
  QDate hoje;          // the start-up date: {#HOJE} in the query (today when null)
};

// Formats a value as the report shows it: a numeric pattern of
// ord::formatarNumero, "dd/mm/yyyy", "hh:mm[:ss]", "simnao", "cnpjcpf" (the
// participant's document with its mask), "cep", or as it comes.
QString formatarValor(const QVariant& v, const QString& formato);

// The name of a bar chart's own sum of the groups past the bars it holds: a
// name of its own, so that a group of the rows called "Outros" (a customer, a
// cost centre) is never taken for it.
inline constexpr char kBarraDosDemais[] = "Demais (soma)";

enum class Funcao { Soma, Contagem, Media, Minimo, Maximo, Primeiro, Ultimo };

// Positions [inicio, fim) in the row list of one flow (the report's rows, or
// one parent's rows of a subreport).
struct Faixa {
  qint64 inicio = 0;
  qint64 fim = 0;
  bool vazia() const { return fim <= inicio; }
};

// Sums, counts, averages, least and greatest values over runs of a flow's
// rows, each computed once however many elements ask for it.
class Agregador {
 public:
  Agregador(const Tabela& t, const std::vector<qint64>& linhas) : t_(&t), linhas_(&linhas) {}
  // Contagem counts rows; the others pass over empty values. An average,
  // least, greatest, first or last value of no value is NaN.
  double calcular(Funcao f, int coluna, Faixa faixa);

 private:
  const Tabela* t_;
  const std::vector<qint64>* linhas_;
  QHash<QString, double> memo_;
};

// What an element sees when it measures or produces itself for one band.
struct Ambiente {
  const Tabela* tabela = nullptr;
  const std::vector<qint64>* linhas = nullptr;  // the flow's rows, by position
  qint64 posicao = -1;                          // the band's row; -1: none
  const Contexto* contexto = nullptr;
  const QString* titulo = nullptr;
  const QString* pasta = nullptr;  // the report folder: relative file names start there
  Recursos* recursos = nullptr;
  Agregador* agregador = nullptr;
  int pagina = 1;
  bool continuacao = false;  // a group heading printed again at the top of a page
  Faixa propria;             // the band's own rows: its row, its group, the report, the page
  Faixa pai;                 // the run one level up: the enclosing group, or the report
  Faixa relatorio;
  Faixa paginaAtual;  // rows of the report printed on this page so far
  Faixa acumulado;    // rows of the report printed up to here
  const std::vector<Faixa>* grupos = nullptr;  // open groups, outermost first
  std::size_t nGrupos = 0;                      // how many of them this band is inside
  const std::vector<QString>* nomesGrupos = nullptr;

  qint64 linha() const { return posicao >= 0 && linhas ? (*linhas)[static_cast<std::size_t>(posicao)] : -1; }
  // The value of a column in the band's row (null without a row or column).
  QVariant valor(int coluna) const;
  // A run by its name in a definition: "grupo" (the band's own group),
  // "relatorio", "pagina", "acumulado" or a group's name. Nothing when unknown.
  std::optional<Faixa> escopo(const QString& nome) const;
};

// A text with placeholders: {Campo} or {Campo:formato} take the row's value,
// {#PAGINA}, {#PAGINAS}, {#DATA}, {#HORA}, {#EMISSAO}, {#INICIO}, {#FIM},
// {#HOJE}, {#EMPRESA}, {#TITULO}, {#CONTINUACAO}, {#CONTAS} and
// {#PARTICIPANTE} the run's.
class Modelo {
 public:
  // Throws ErroRelatorio for a {#...} it does not know or a "{" left open.
  explicit Modelo(const QString& texto);
  QString montar(const Ambiente& a) const;
  // True when it reads fields and every one of them is empty in this band.
  bool semValores(const Ambiente& a) const;
  QStringList campos() const;
  // Each field with the literal text printed just before it ("Vale nº " before
  // {Numero_Vale}) and the format it is printed with: how the page captions it.
  struct CampoImpresso {
    QString antes;
    QString campo;
    QString formato;
  };
  std::vector<CampoImpresso> camposImpressos() const;
  bool totalPaginas() const { return totalPaginas_; }
  // Only literal text: a caption, the same on every row.
  bool fixo() const { return partes_.size() == 1 && partes_[0].tipo == Parte::Tipo::Literal; }

 private:
  struct Parte {
    enum class Tipo { Literal, Campo, Especial } tipo;
    QString texto;  // the literal, the field's or the running value's name
    QString formato;
    mutable const Tabela* tabela = nullptr;  // the column found for this table
    mutable int coluna = -1;
  };
  std::vector<Parte> partes_;
  bool totalPaginas_ = false;
};

// The default font of a definition, for elements that name none.
struct Padroes {
  QString familia = QStringLiteral("DejaVu Sans");
  double pontos = 8;
};

class Elemento {
 public:
  explicit Elemento(const QRectF& geometria) : geo_(geometria) {}
  virtual ~Elemento() = default;
  Elemento(const Elemento&) = delete;
  Elemento& operator=(const Elemento&) = delete;

  // Place and size in decipoints, from the top-left corner of its section.
  const QRectF& geometria() const { return geo_; }
  // The columns of the row it reads; the run checks them against the query first.
  virtual QStringList campos() const { return {}; }
  // True when its height depends on the row.
  virtual bool cresce() const { return false; }
  // The height it takes for this band (only asked when it grows).
  virtual double medir(const Ambiente&) const { return geo_.height(); }
  // Adds its primitives to the page, its section's top-left corner at `origem`.
  virtual void produzir(const Ambiente& a, QPointF origem, PaginaRelatorio& pagina) const = 0;
  // The runs of rows it names ("relatorio", a group's name...); the reader checks them.
  virtual QStringList escopos() const { return {}; }
  // The subreport it places, by name; empty for the other kinds.
  virtual QString subrelatorio() const { return {}; }
  // The text it prints, with its marks (texts and fields); null for the other kinds.
  virtual const Modelo* modelo() const { return nullptr; }
  // The elements it places as written, when it places others (a stack of
  // texts); what an export reads of a band in place of it.
  virtual std::vector<const Elemento*> partes() const { return {}; }
  // True when a text it prints can hold the number of pages.
  virtual bool imprimeTotalPaginas() const {
    const Modelo* m = modelo();
    return m && m->totalPaginas();
  }

 protected:
  QRectF geo_;
};

// Builds the element of a definition's XML tag. Throws ErroRelatorio with the
// reason (unknown tag, missing or bad attribute).
std::unique_ptr<Elemento> lerElemento(const QDomElement& e, const Padroes& padroes);

// Elements the list shorthand builds directly, in decipoints.
std::unique_ptr<Elemento> elementoTexto(const QRectF& geo, const QString& modelo, const QFont& fonte,
                                        Qt::Alignment alinhamento, double recuo, bool quebra = false,
                                        int maxLinhas = 0, bool reduzir = false);
// A code's cell (EstiloTexto::codigo): at its size, on as many lines as the
// code needs, never cut; the band grows with it.
std::unique_ptr<Elemento> elementoCodigo(const QRectF& geo, const QString& modelo, const QFont& fonte,
                                         Qt::Alignment alinhamento, double recuo);
// A list's label with values (a group's band, a totals line's name): one
// line when it fits; else at its size on more lines, never smaller nor cut,
// the band and its background (`fundo`, when valid) growing with it.
std::unique_ptr<Elemento> elementoRotulo(const QRectF& geo, const QString& modelo, const QFont& fonte,
                                         Qt::Alignment alinhamento, double recuo, const QColor& fundo = QColor());
// A part of a group's heading printed only where the group opens, `folga`
// under the heading's label `rotulo` (however many lines the label takes),
// with `folga` after it: the heading repeated at the top of a page the group
// goes on to leaves it out, and takes no room for it. `dentro` is placed from
// its own top-left corner.
std::unique_ptr<Elemento> elementoNaAbertura(std::unique_ptr<Elemento> dentro, const Elemento& rotulo, double folga);
// A text with values that prints nothing when every value in it is empty
// (a subtitle "Cliente: {Cliente}" of a report without rows).
std::unique_ptr<Elemento> elementoSubtitulo(const QRectF& geo, const QString& modelo, const QFont& fonte,
                                            Qt::Alignment alinhamento, double recuo);
std::unique_ptr<Elemento> elementoResumo(const QRectF& geo, Funcao f, const QString& campo, const QString& formato,
                                         const QFont& fonte, Qt::Alignment alinhamento, double recuo);
// A share: the band's (or the detail line's) sum of campo over its sum on the
// rows of `sobre` (a group's name, or "relatorio"), with "%".
std::unique_ptr<Elemento> elementoPercentual(const QRectF& geo, const QString& campo, const QString& sobre,
                                             const QString& formato, const QFont& fonte, Qt::Alignment alinhamento,
                                             double recuo);
// The sum of campo over the sum of divisor on the band's rows, times fator
// (nothing when the divisor sums to zero).
std::unique_ptr<Elemento> elementoRazao(const QRectF& geo, const QString& campo, const QString& divisor, double fator,
                                        const QString& formato, const QFont& fonte, Qt::Alignment alinhamento,
                                        double recuo);
std::unique_ptr<Elemento> elementoLinha(const QPointF& de, const QPointF& ate, const QColor& cor, double espessura);
std::unique_ptr<Elemento> elementoRetangulo(const QRectF& geo, const QColor& preenchimento);
std::unique_ptr<Elemento> elementoSubrelatorio(const QRectF& geo, const QString& nome);

// Attribute readers shared by the definition reader (lengths in millimetres,
// returned in decipoints).
namespace atributo {
double comprimento(const QDomElement& e, const QString& nome, double padrao);
bool simNao(const QDomElement& e, const QString& nome, bool padrao);
QColor cor(const QDomElement& e, const QString& nome, const QColor& padrao = QColor());
}  // namespace atributo

}  // namespace ord::relatorio
