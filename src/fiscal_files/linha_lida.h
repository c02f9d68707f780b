#pragma once
// Rows read by the file writers: an explicit column list, so each value is
// reached by its position (a writer reads thousands of rows of a hundred
// columns and a search by name for every value would cost more than the
// statement itself), while the writer's code still names its columns.
#include <QByteArray>
#include <QByteArrayView>
#include <QDate>
#include <QString>
#include <QTime>
#include <QVariant>

#include <cstdint>
#include <cstring>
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
// product or address): then every value is NULL. The cells are kept as the
// engine gave them (whole number, double, UTF-8 bytes), with no QVariant made
// per cell: the writers read rows of a hundred columns by the thousand.
class Fonte {
 public:
  Fonte() = default;
  // The current row's values, read by position straight from the cursor.
  // `primeira`: the list's columns start there (a statement that carries
  // two lists side by side); they end with the list.
  Fonte(const Colunas& colunas, const ord::Cursor& cursor, int primeira = 0);

  bool existe() const { return existe_; }
  // Position of a column of the list (-1 when there is no row).
  int indice(const char* coluna) const { return existe_ ? colunas_->indice(coluna) : -1; }

  // By position (from indice); -1 reads as NULL.
  bool nulo(int i) const { return tipo(i) == Tipo::Nulo; }
  QVariant valor(int i) const;
  QString texto(int i) const;   // NULL: empty
  double numero(int i) const;   // NULL: 0
  qint64 inteiro(int i) const;  // NULL: 0
  bool logico(int i) const;     // NULL: false
  // texto(i) appended to destino.
  void anexarTexto(int i, QString& destino) const;
  // The value "as stored" (see comoArmazenado), appended or made.
  void anexarComoArmazenado(int i, QString& destino) const;
  QString comoArmazenado(int i) const;
  // A text cell's UTF-8 bytes; empty for any other cell.
  QByteArrayView utf8(int i) const;

  // By name.
  QVariant valor(const char* coluna) const { return valor(indice(coluna)); }
  bool nulo(const char* coluna) const { return nulo(indice(coluna)); }
  QString texto(const char* coluna) const { return texto(indice(coluna)); }
  double numero(const char* coluna) const { return numero(indice(coluna)); }
  qint64 inteiro(const char* coluna) const { return inteiro(indice(coluna)); }
  bool logico(const char* coluna) const { return logico(indice(coluna)); }
  QDate data(const char* coluna) const { return data(indice(coluna)); }  // NULL or no date: null date
  QTime hora(const char* coluna) const { return hora(indice(coluna)); }  // NULL or no time: null time
  QDate data(int i) const;
  QTime hora(int i) const;

 private:
  enum class Tipo : quint8 { Nulo, Inteiro, Real, Texto, Outro };
  struct Celula {
    Tipo tipo;
    int tamanho;  // a text's bytes
    union {
      qint64 inteiro;  // a whole number; a text's first byte in dados_; an index in outros_
      double real;
    };
  };
  // Whole numbers and texts straight from the cell; true when it was one of them (or NULL).
  bool anexarDireto(int i, QString& destino) const;
  Celula celula(int i) const {
    Celula c;
    std::memcpy(&c, dados_.constData() + static_cast<qsizetype>(i) * static_cast<qsizetype>(sizeof(Celula)), sizeof c);
    return c;
  }
  Tipo tipo(int i) const { return i < 0 ? Tipo::Nulo : celula(i).tipo; }

  const Colunas* colunas_ = nullptr;
  // The row in one block, shared by every copy: its cells, then the bytes of
  // its text cells one after another. A row is one allocation, and an
  // invoice's items naming the same product share its row.
  QByteArray dados_;
  std::vector<QVariant> outros_;  // cells of other types (dates, booleans...), as the engine reads them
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
