#pragma once
// Rows read by the file writers: an explicit column list, so each value is
// reached by its position (a writer reads thousands of rows of a hundred
// columns and a search by name for every value would cost more than the
// statement itself), while the writer's code still names its columns.
#include <QDate>
#include <QString>
#include <QTime>
#include <QVariant>

#include <cstdint>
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
  int indice(const char* nome) const {
    // A column is named by a literal: after its first search it is found by
    // the address of its text, in a small table probed from the address.
    std::size_t h = (reinterpret_cast<std::uintptr_t>(nome) >> 3) & (kEnderecos - 1);
    for (std::size_t k = 0; k < kEnderecos; ++k, h = (h + 1) & (kEnderecos - 1)) {
      if (porEndereco_[h].nome == nome) return porEndereco_[h].indice;
      if (!porEndereco_[h].nome) break;
    }
    return procurar(nome);
  }
  std::size_t tamanho() const { return nomes_.size(); }

 private:
  int procurar(const char* nome) const;

  static constexpr std::size_t kEnderecos = 1024;  // a power of two, well above the columns a writer names
  struct Endereco {
    const char* nome = nullptr;
    int indice = 0;
  };
  std::vector<const char*> nomes_;
  std::unordered_map<std::string_view, int> indices_;
  mutable std::vector<Endereco> porEndereco_;
  mutable std::size_t ocupados_ = 0;
};

// One row read with a column list, or no row at all (a missing participant,
// product or address): then every value is NULL.
class Fonte {
 public:
  Fonte() = default;
  // The current row's values, read by position straight from the cursor.
  Fonte(const Colunas& colunas, const ord::Cursor& cursor);

  bool existe() const { return existe_; }
  // A null value when there is no row.
  const QVariant& valor(const char* coluna) const;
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
