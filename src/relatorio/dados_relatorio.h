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

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "relatorio/deposito_relatorio.h"
#include "relatorio/erro_relatorio.h"
#include "relatorio/formula_relatorio.h"

namespace ord::relatorio {

// A report's query, as its definition gives it.
struct Consulta {
  QString campos;  // "TABELA.COLUNA AS Nome, ..."
  QString origem;  // tables and joins, under their own names
  QString filtro;  // the report's own selection (optional)
  QString ordem;   // ORDER BY (optional)
};

// The rows of one query, kept by column: a report reads hundreds of
// thousands of them and keeps them for its whole run (summaries, groups,
// subreports, exports), so a cell is a one-byte kind and eight bytes of
// value (a number, a day, the place of a text), not a QVariant of its own.
// Texts go one after the other into one buffer; an ISO date read as text
// (SQLite) is kept as its day, and a decimal read as text (PostgreSQL's
// NUMERIC, to the last digit) as its digits and scale. valor() gives back the value as read: the
// same type, the same text, the same null.
//
// The rows go in blocks of kLinhasPorBloco to a temporary file (Deposito) as
// they are read; only the two blocks read last stay in memory, so what a
// report holds does not grow with its rows. Rows are read mostly in order
// (the layout, the summaries of a group, the exports), a block at a time.
// A copy shares the file.
class Tabela {
 public:
  Tabela() = default;
  // Rows given by the caller (tests, rows read elsewhere).
  Tabela(QStringList nomes, const std::vector<QVariantList>& linhas);

  int colunas() const { return static_cast<int>(nomes_.size()); }
  qint64 linhas() const { return linhas_; }
  // Index of the column (letter case ignored), or -1.
  int indice(const QString& nome) const;
  QVariant valor(qint64 linha, int coluna) const;
  // valor(a, coluna) == valor(b, coluna), mostly without making the values.
  bool iguais(qint64 a, qint64 b, int coluna) const;
  const QStringList& nomes() const { return nomes_; }
  // What the rows hold in memory, in bytes (for the measurements).
  qint64 bytes() const;
  // What they take in the temporary file, in bytes.
  qint64 bytesGuardados() const;
  // Appends the rows of another read of the same query (the same columns).
  void anexar(Tabela&& outra);

  // Runs "SELECT campos FROM origem WHERE ... ORDER BY ..." with the selection
  // filter on CONEXAO_BANCO; each {#HOJE} of the query is `hoje` (today when
  // null), bound. Throws ord::ErroBanco.
  static Tabela consultar(const Consulta& c, const FiltroSql& filtro, const QDate& hoje = {});

  static constexpr qint64 kLinhasPorBloco = 4096;

 private:
  friend Tabela lerTabela(const QString& sql, const QVariantList& parametros);
  // The kinds of cell; anything else is kept whole in outros_.
  enum Tipo : quint8 {
    Invalido, Nulo, Inteiro, InteiroSemSinal, Inteiro32, Real, Texto, TextoData, TextoDecimal, Data, Logico, Outro
  };
  // One column of the block being filled.
  struct Coluna {
    std::vector<quint8> tipos;  // empty while every cell is of tipoUnico
    quint8 tipoUnico = Invalido;
    std::vector<qint64> dados;  // the value, the day, the text's number, or the QVariant's place
    qint64 ultimoTexto = -1;    // the last text of the column (the row above shares it)
  };
  // The block being filled, its texts numbered from 0.
  struct Novo {
    std::vector<Coluna> colunas;
    std::vector<char16_t> textos;
    std::vector<qint64> inicios{0};  // text i is textos[inicios[i], inicios[i + 1])
    qint64 linhas = 0;
    QStringView texto(qint64 i) const;
  };
  // A block read back from the file: its bytes, read in place.
  struct Lido {
    QByteArray bytes;
    qint64 primeira = 0;
    qint64 linhas = 0;
    bool contem(qint64 linha) const { return linha >= primeira && linha < primeira + linhas; }
    Tipo tipo(qint64 linha, int coluna) const;
    qint64 dado(qint64 linha, int coluna) const;
    QStringView texto(qint64 i) const;
  };
  void iniciar(QStringList nomes);
  // Appends one cell to a column (cells go in row by row, each row closed by fimDaLinha).
  void acrescentar(int coluna, const QVariant& v);
  void fimDaLinha();
  void marcar(Coluna& c, Tipo t, qint64 dado);
  // Writes the block being filled to the file.
  void fecharBloco();
  // The block that holds a row, read back when it is not one of the last two.
  const std::shared_ptr<const Lido>& bloco(qint64 linha) const;
  QVariant valorDe(const Lido& b, qint64 linha, int coluna) const;

  QStringList nomes_;
  QHash<QString, int> indice_;  // lower-case name -> column
  qint64 linhas_ = 0;
  Novo novo_;
  std::shared_ptr<Deposito> deposito_;
  std::vector<Deposito::Lugar> blocos_;
  std::vector<qint64> primeiras_;  // the first row of each block
  std::vector<QVariant> outros_;
  mutable std::shared_ptr<const Lido> lidos_[2];
  mutable int trocar_ = 0;  // the one of lidos_ read longer ago
};

// Runs one query of the engine on CONEXAO_BANCO (the calling thread's: see
// ord::ConexaoDaThread, platform/conexao_da_thread.h), `parametros` bound in order.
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

// The rows a read has taken so far, told as it goes: once before the query
// runs (0) and then every kLinhasPorAviso rows, so a window can answer
// between them (or a read on a thread of its own can tell the window and
// stop when asked). For the reads of the calling thread only. The function
// may throw (LeituraCancelada) to stop the read. An empty function stops it.
void definirAcompanhamentoLeitura(std::function<void(qint64 linhas)> fn);
inline constexpr qint64 kLinhasPorAviso = 1024;

// Tests see every query the engine runs, with its values; an empty function stops it.
void definirObservadorConsultas(std::function<void(const QString& sql, const QVariantList& parametros)> fn);

}  // namespace ord::relatorio
