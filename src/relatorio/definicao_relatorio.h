#pragma once
// A report definition: one XML file of ours per report in the report folder
// (docs/reports.md describes the format, with an example of each element).
// It holds the report's query, its page setup, its sections (report header
// and footer, page header and footer, group headers and footers at any number
// of levels, detail, "no rows"), the elements placed in each section, and the
// subreports it holds by name. The list shorthand of the older files
// (<colunas>, <grupo rotulo=...>, <totais>, <subrelatorio> with <colunas>)
// is read into the same sections.
#include <QColor>
#include <QPageLayout>
#include <QPageSize>
#include <QString>

#include <map>
#include <memory>
#include <vector>

#include "relatorio/dados_relatorio.h"
#include "relatorio/elementos.h"

namespace ord::relatorio {

struct Secao {
  bool existe = false;  // the definition has it
  double altura = 0;    // decipoints; wrapped texts may make a band taller
  // With subreports: starts on the next page rather than split from them,
  // when the whole fits on a page. On a group header: the whole group.
  bool manterJunto = false;
  bool novaPaginaAntes = false;
  bool novaPaginaDepois = false;
  bool repetir = false;           // group header: again at the top of each page its group goes on to
  bool aoPe = false;              // report footer: at the foot of the last page
  bool soComLinhas = false;       // report footer: left out when the report has no row
  bool naPrimeiraPagina = true;   // page header: also on the first page
  std::unique_ptr<Traco> fundoAlternado;  // detail: the background of every other row
  std::vector<std::unique_ptr<Elemento>> elementos;

  // Its elements that place subreports, top first.
  std::vector<const Elemento*> subrelatorios() const;
  // Its elements as written, those of a stack in its place: what the band prints.
  std::vector<const Elemento*> impressos() const;
};

// A list's total under one of its columns (<total> of a group or of <totais>).
struct TotalLista {
  QString campo;  // the column it stands under (and, but for a ratio, the field it reads)
  Funcao funcao = Funcao::Soma;
  QString formato;
  // A ratio: the sum of `numerador` over the sum of `divisor`, times `fator`.
  QString numerador;
  QString divisor;
  double fator = 1;
};

struct Grupo {
  QString nome;   // for summaries and shares ("escopo", "sobre")
  QString campo;  // a new group starts where this column's value changes
  QString rotulo;  // lists: the heading's text with its marks, the group's value in a spreadsheet
  QString legenda;  // lists: the caption of the group's column in a spreadsheet, when its label opens with none
  // Lists: the label and the totals of the group's totals line (a summary's
  // lines in a spreadsheet).
  QString rotuloTotal;
  std::vector<TotalLista> totais;
  Secao cabecalho;
  Secao rodape;
};

// The sections of a report or of a subreport, over the rows of its query.
struct Corpo {
  Consulta consulta;
  Secao cabecalhoRelatorio;
  std::vector<Grupo> grupos;  // outermost first
  Secao detalhe;
  Secao semDados;  // printed instead of the rows when there is none
  Secao rodapeRelatorio;
};

struct SubRelatorio : Corpo {
  QString nome;        // as the catalogue opens it: "Vale_Sub_Novo.rpt"
  QString campoPai;    // the parent's column that links it
  QString campoFilho;  // its own column that holds the parent's value
  QString chaveFilho;  // the SQL expression of campoFilho, where the parents' keys are bound
  bool imprimirVazio = false;  // prints its header and footer for a parent without rows
};

// Label sheets: one record per label, left to right, then top to bottom.
struct Etiquetas {
  int colunas = 0;
  int linhas = 0;
  double passoHorizontal = 0;  // decipoints from one label's left edge to the next one's
  double passoVertical = 0;
  QString campoCopias;  // a column with how many labels each record gets (optional)
  bool ativas() const { return colunas > 0 && linhas > 0; }
};

struct ConfigPagina {
  QPageSize tamanho{QPageSize::A4};
  bool paisagem = false;
  double margemEsquerda = 0;  // decipoints
  double margemDireita = 0;
  double margemSuperior = 0;
  double margemInferior = 0;
  Etiquetas etiquetas;

  QPageLayout layout() const;
  double largura() const;  // decipoints, oriented
  double altura() const;
  double larguraUtil() const { return largura() - margemEsquerda - margemDireita; }
};

// A column of the report taken as a table (spreadsheet, CSV): the lists'
// columns as their files give them.
struct ColunaTabela {
  QString campo;
  QString titulo;   // may hold {#...} marks
  QString formato;  // as the report prints it: a number pattern, a date, or nothing
  // A share column: the line's sum of `campo` over its sum on the rows of
  // `sobre` (a group's name, or "relatorio"), in %.
  bool percentual = false;
  QString sobre;
};

struct Definicao : Corpo {
  QString arquivo;  // the file's name
  QString pasta;    // its folder: relative picture files are found there
  QString titulo;
  ConfigPagina pagina;
  Secao cabecalhoPagina;
  Secao rodapePagina;
  std::map<QString, QString> formulas;  // {@Nome} of a selection formula -> SQL expression
  std::vector<SubRelatorio> subrelatorios;
  std::vector<ColunaTabela> colunasTabela;  // lists only; empty for a report given by sections

  const SubRelatorio* subrelatorio(const QString& nome) const;
};

// Reads a definition file; throws ErroRelatorio with the reason.
Definicao lerDefinicao(const QString& caminho);
// The same from the file's text (tests).
Definicao lerDefinicaoTexto(const QByteArray& xml, const QString& arquivo = QString(), const QString& pasta = QString());

// The extension of our definition files.
inline constexpr const char* EXTENSAO_DEFINICAO = ".relx";

}  // namespace ord::relatorio
