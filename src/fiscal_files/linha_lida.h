#pragma once
// Rows read by the file writers: an explicit column list, so each value is
// reached by its position (a writer reads thousands of rows of a hundred
// columns and a search by name for every value would cost more than the
// statement itself), while the writer's code still names its columns.
#include <QDate>
#include <QString>
#include <QTime>
#include <QVariant>

#include <initializer_list>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/banco.h"

namespace arquivos_fiscais {

class Colunas {
 public:
  Colunas(std::initializer_list<const char*> nomes);
  // "A, B, C", or "X.A, X.B, X.C" with a table alias.
  QString lista(const QString& alias = {}) const;
  // Position of a column of the list; a column left out of the list is a
  // fault of the writer and throws ord::Erro naming it.
  int indice(const char* nome) const;

 private:
  std::vector<const char*> nomes_;
  std::unordered_map<std::string_view, int> indices_;
  // The same names by the address of the text the writer passes: a column is
  // named by a literal, so after its first search it is found without hashing its text.
  mutable std::unordered_map<const void*, int> porEndereco_;
};

// One row read with a column list, or no row at all (a missing participant,
// product or address): then every value is NULL.
class Fonte {
 public:
  Fonte() = default;
  // The row's values, taken out of the row once (each read of a row's value
  // by the data layer copies its field description).
  Fonte(const Colunas& colunas, const ord::Linha& linha);

  bool existe() const { return existe_; }
  QVariant valor(const char* coluna) const;
  bool nulo(const char* coluna) const { return valor(coluna).isNull(); }
  QString texto(const char* coluna) const;  // NULL: empty
  double numero(const char* coluna) const;  // NULL: 0
  qint64 inteiro(const char* coluna) const; // NULL: 0
  bool logico(const char* coluna) const;    // NULL: false
  QDate data(const char* coluna) const;     // NULL or no date: null date
  QTime hora(const char* coluna) const;     // NULL or no time: null time

 private:
  const Colunas* colunas_ = nullptr;
  std::vector<QVariant> valores_;
  bool existe_ = false;
};

// Every row of a statement whose columns are the list's, in order.
std::vector<Fonte> lerFontes(ord::Banco& b, const Colunas& colunas, const QString& sql, const ord::Params& p = {});
// The first row, or a Fonte without a row.
Fonte lerFonte(ord::Banco& b, const Colunas& colunas, const QString& sql, const ord::Params& p = {});

// Conversions of a value as the engines give it back (SQLite keeps dates and
// times as ISO text).
QDate paraData(const QVariant& v);
QTime paraHora(const QVariant& v);
// A value "as stored": texts unchanged, whole numbers in decimal, other
// numbers with a point and no more digits than they need, dates "YYYY-MM-DD".
QString comoArmazenado(const QVariant& v);

}  // namespace arquivos_fiscais
