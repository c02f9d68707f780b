#pragma once
// Every free text a file writer reads, found from the schema: the text
// columns of the tables (and rows) the writer reads, each stored with a mark
// of its own followed by a tab, U+0001, U+001F and "Cafe" with a combining
// acute, so one file shows which columns reach it, and where.
#include <QString>
#include <QStringList>

#include <vector>

#include "platform/banco.h"

namespace teste {

// What a text column holds after envenenar: its mark, then this.
inline const QString kVeneno = QStringLiteral("Cafe\u0301\t\u0001\u001F");
// A character Windows-1252 does not hold.
inline const QString kEmoji = QStringLiteral("\U0001F600");

struct OrigemTextos {
  const char* tabela;
  const char* chave;  // the table's key column
  const char* linhas;  // the rows the writer reads (a condition), or nullptr for all
};

struct ColunaTexto {
  QString tabela;
  QString chave;
  QString linhas;
  QString nome;
  int tamanho = 0;  // the most characters it holds; 0: no limit
  QString marca;    // "ZQAB": letters, so the writers' cleaning keeps it
};

// The text columns of the tables, less `fora` ("TABELA.COLUNA", upper case:
// columns the writer selects rows by, with the reason beside them in the test).
std::vector<ColunaTexto> colunasTexto(ord::Banco& b, const std::vector<OrigemTextos>& origens,
                                      const QStringList& fora);

// Stores texto (cut to the column's size) in every row of the column, the
// second row on with a letter of its own after it (or in place of its last
// character when the column is full), so unique codes stay unique.
void gravarTexto(ord::Banco& b, const ColunaTexto& c, const QString& texto);
// The column's mark followed by kVeneno, in every column.
void envenenar(ord::Banco& b, const std::vector<ColunaTexto>& colunas);

// Where a column's mark is in a file's lines: the record's tag and the
// field's position after it (1 the first) of its first line; tag empty when
// it is nowhere. What that field holds around the mark is taken from its
// line where the most is (an invoice that adds to the text).
struct Alcance {
  QString tag;
  int campo = 0;
  QString antes;   // what the field holds before the mark
  QString depois;  // and after it
};
Alcance alcance(const QStringList& linhas, const QString& marca, bool barraInicial);

// The bytes of a file: what is wrong with them for a tax office (a control
// byte other than a line's CR LF, a "?"), empty when nothing is.
QString defeitosDoArquivo(const QByteArray& bytes);

}  // namespace teste
