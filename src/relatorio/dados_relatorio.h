#pragma once
// The rows a report prints, and the one place where the report engine reads
// the database. Every query of a run (the report's own and its subreports')
// goes through lerTabela with its values bound, never written into the SQL.
#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

#include <functional>
#include <vector>

#include "platform/erro.h"
#include "relatorio/formula_relatorio.h"

namespace ord::relatorio {

// A report that cannot run as defined: its file, its fields, its subreports.
class ErroRelatorio : public ord::Erro {
 public:
  using Erro::Erro;
};

// A report's query, as its definition gives it.
struct Consulta {
  QString campos;  // "TABELA.COLUNA AS Nome, ..."
  QString origem;  // tables and joins, under their own names
  QString filtro;  // the report's own selection (optional)
  QString ordem;   // ORDER BY (optional)
};

// The rows of one query, kept as read: values by row and column position.
class Tabela {
 public:
  Tabela() = default;
  // Rows given by the caller (tests, rows read elsewhere).
  Tabela(QStringList nomes, const std::vector<QVariantList>& linhas);

  int colunas() const { return static_cast<int>(nomes_.size()); }
  qint64 linhas() const { return colunas() ? static_cast<qint64>(valores_.size()) / colunas() : 0; }
  // Index of the column (letter case ignored), or -1.
  int indice(const QString& nome) const;
  const QVariant& valor(qint64 linha, int coluna) const {
    return valores_[static_cast<std::size_t>(linha * colunas() + coluna)];
  }
  const QStringList& nomes() const { return nomes_; }
  // Appends the rows of another read of the same query (the same columns).
  void anexar(Tabela&& outra);

  // Runs "SELECT campos FROM origem WHERE ... ORDER BY ..." with the selection
  // filter on CONEXAO_BANCO; each {#HOJE} of the query is `hoje` (today when
  // null), bound. Throws ord::ErroBanco.
  static Tabela consultar(const Consulta& c, const FiltroSql& filtro, const QDate& hoje = {});

 private:
  friend Tabela lerTabela(const QString& sql, const QVariantList& parametros);
  void indexar();
  QStringList nomes_;
  QHash<QString, int> indice_;  // lower-case name -> column
  std::vector<QVariant> valores_;
};

// Runs one query of the engine on CONEXAO_BANCO, `parametros` bound in order.
// Throws ord::ErroBanco.
Tabela lerTabela(const QString& sql, const QVariantList& parametros);

// The SQL text of a report's query with an extra condition (with its own '?').
QString montarSql(const Consulta& c, const QString& condicao);

// The rows of a subreport that belong to the given parent keys: the keys go
// into the query as bound values ("chave IN (?, ?, ...)", in batches), so a
// subreport reads its parents' rows and nothing else. Without keys the query
// still runs, with no row, to give its columns. `chave` is the SQL expression
// of the child's link column.
Tabela lerFilhos(const Consulta& c, const QString& chave, const std::vector<QVariant>& chaves);
// How many keys go into one query of lerFilhos.
inline constexpr int kChavesPorConsulta = 500;

// The SQL expression behind a column of the query's field list: for
// "T.ID_X AS Id, ..." and "Id", "T.ID_X"; for a plain "T.Id", "T.Id".
// Empty when the list does not give that column.
QString expressaoDoCampo(const QString& campos, const QString& nome);

// Tests see every query the engine runs, with its values; an empty function stops it.
void definirObservadorConsultas(std::function<void(const QString& sql, const QVariantList& parametros)> fn);

}  // namespace ord::relatorio
