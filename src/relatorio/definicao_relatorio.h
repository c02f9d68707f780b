#pragma once
// A report definition: one XML file of ours per report in the report folder,
// with the report's query over the tables and views, its columns and their
// formats, its groups, its totals and the subreports it holds by name.
//
//   <relatorio titulo="..." subtitulo="Período: {INICIO} a {FIM}" orientacao="retrato|paisagem">
//     <consulta>
//       <campos>TABELA.COLUNA AS Nome, ...</campos>
//       <origem>TABELA LEFT JOIN ...</origem>        (tables under their own names)
//       <filtro>TABELA.EXCLUIDO = 0</filtro>          (optional: the report's own selection)
//       <ordem>...</ordem>                            (optional)
//     </consulta>
//     <formula nome="Saldo_Entregar">SQL expression</formula>   ({@Saldo_Entregar} in a formula)
//     <colunas>
//       <coluna campo="Nome" titulo="..." largura="3" formato="###,##0.00|dd/mm/yyyy|hh:mm|simnao"
//               alinhamento="esquerda|centro|direita" quebra="sim"/>
//     </colunas>
//     <grupo campo="Nome" rotulo="Depósito: {Nome}"> <total campo="Q" funcao="soma|contagem"/> </grupo>
//     <totais rotulo="Total geral"> <total .../> </totais>
//     <subrelatorio nome="Outro.rpt" titulo="..." campoPai="ID" campoFilho="ID"> consulta + colunas </subrelatorio>
//   </relatorio>
//
// Column widths are weights: the columns share the width of the page.
#include <QString>

#include <map>
#include <stdexcept>
#include <vector>

#include "platform/erro.h"

namespace ord::relatorio {

class ErroRelatorio : public ord::Erro {
 public:
  using Erro::Erro;
};

enum class Alinhamento { Esquerda, Centro, Direita };

struct Coluna {
  QString campo;
  QString titulo;
  double largura = 1;
  QString formato;
  Alinhamento alinhamento = Alinhamento::Esquerda;
  bool quebra = false;  // long texts wrap onto more lines instead of being cut
};

struct Total {
  enum class Funcao { Soma, Contagem };
  QString campo;  // the column it stands under
  Funcao funcao = Funcao::Soma;
  QString formato;  // defaults to the column's format (soma) or "###,##0" (contagem)
};

struct Grupo {
  QString campo;
  QString rotulo;  // "{Campo}" and "{Campo:formato}" are replaced by the row's values
  std::vector<Total> totais;
  QString rotuloTotal;  // footer label; empty: "Total " + the group's heading
};

struct Consulta {
  QString campos;
  QString origem;
  QString filtro;
  QString ordem;
};

struct SubRelatorio {
  QString nome;
  QString titulo;
  QString campoPai;
  QString campoFilho;
  Consulta consulta;
  std::vector<Coluna> colunas;
};

struct Definicao {
  QString arquivo;
  QString titulo;
  QString subtitulo;
  bool paisagem = false;
  Consulta consulta;
  std::map<QString, QString> formulas;
  std::vector<Coluna> colunas;
  std::vector<Grupo> grupos;
  std::vector<Total> totais;
  QString rotuloTotais;
  std::vector<SubRelatorio> subrelatorios;

  const SubRelatorio* subrelatorio(const QString& nome) const;
};

// Reads a definition file; throws ErroRelatorio with the reason.
Definicao lerDefinicao(const QString& caminho);
// The same from the file's text (tests).
Definicao lerDefinicaoTexto(const QByteArray& xml, const QString& arquivo = QString());

// The extension of our definition files.
inline constexpr const char* EXTENSAO_DEFINICAO = ".relx";

}  // namespace ord::relatorio
