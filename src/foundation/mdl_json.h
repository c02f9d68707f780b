#pragma once
// Reading and writing the JSON answers of the web services.
//
// JSON_PARSE turns a text into a tree of shared containers and values;
// JSON_TO_STRING writes a tree back as compact JSON. The reader is lenient:
// it accepts comments, single-quoted strings, unquoted keys and missing
// commas, and never reports an error; on malformed input it stops where it is
// and hands back what it has built (see mdl_json.cpp for the exact rules).
//
// Objects are ordered dictionaries: keys in the order they were added, letter
// case counting, no key twice. Numbers are exact decimals of up to 28-29
// significant digits; a number outside the decimal range is kept as a double.
#include <QHash>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <memory>
#include <optional>
#include <utility>
#include <variant>
#include <vector>

namespace MDL_JSON {

// An exact decimal number: a 96-bit magnitude scaled by a power of ten from
// 0 to 28, with a sign.
class Decimal {
 public:
  Decimal() = default;  // zero
  static Decimal deInteiro(qint64 v);
  // "[+|-]digits[.digits][(e|E)[+|-]digits]", "." as the decimal point
  // whatever the locale; nothing when the text is no number or its value does
  // not fit (more than 29 integer digits, or significant digits lost below 28
  // decimal places).
  static std::optional<Decimal> deTexto(QStringView texto);

  // Plain digits, "." as the decimal point, no exponent, no trailing zeros.
  QString texto() const;
  double toDouble() const;
  bool negativo() const { return negativo_; }
  int escala() const { return escala_; }

  friend bool operator==(const Decimal& a, const Decimal& b) { return a.texto() == b.texto(); }

 private:
  friend class Leitor;
  Decimal(quint64 baixo, quint32 alto, quint8 escala, bool negativo)
      : baixo_(baixo), alto_(alto), escala_(escala), negativo_(negativo) {}
  quint64 baixo_ = 0;  // magnitude, low 64 bits
  quint32 alto_ = 0;   // magnitude, high 32 bits
  quint8 escala_ = 0;  // decimal places
  bool negativo_ = false;
};

class Dicionario;
class Lista;

// A value of the tree. Containers are held by shared reference: copying a
// Valor that holds a container shares the container.
class Valor {
 public:
  enum class Tipo { Vazio, Nulo, Logico, Numero, Texto, Objeto, Lista };

  // The empty value: a misspelt null, a number cut off by the end of the text,
  // or no tree at all (JSON_PARSE of a text without an object or array).
  Valor() = default;
  static Valor nulo();
  Valor(bool v) : v_(v) {}
  Valor(int v) : v_(Decimal::deInteiro(v)) {}
  Valor(qint64 v) : v_(Decimal::deInteiro(v)) {}
  Valor(double v) : v_(v) {}
  Valor(const Decimal& v) : v_(v) {}
  Valor(QString v) : v_(std::move(v)) {}
  Valor(const char16_t* v) : v_(QString::fromUtf16(v)) {}
  Valor(const char* v) : v_(QString::fromUtf8(v)) {}
  Valor(std::shared_ptr<Dicionario> v);
  Valor(std::shared_ptr<Lista> v);

  Tipo tipo() const;
  bool eVazio() const { return tipo() == Tipo::Vazio; }
  bool eNulo() const { return tipo() == Tipo::Nulo; }
  bool eLogico() const { return tipo() == Tipo::Logico; }
  bool eNumero() const { return tipo() == Tipo::Numero; }
  bool eTexto() const { return tipo() == Tipo::Texto; }
  bool eObjeto() const { return tipo() == Tipo::Objeto; }
  bool eLista() const { return tipo() == Tipo::Lista; }

  // false unless a Boolean true.
  bool toBool() const;
  // A number's value; 0 for anything else.
  double toDouble() const;
  // A number held as an exact decimal (numbers kept as doubles and other
  // values give nothing).
  std::optional<Decimal> decimal() const;
  // A text's characters, or a number as JSON writes it; empty otherwise.
  QString toString() const;

  std::shared_ptr<Dicionario> objeto() const;  // null unless an object
  std::shared_ptr<Lista> lista() const;        // null unless a list

  // A member of an object or an element (from 0) of a list; the empty value
  // when there is none.
  const Valor& operator[](const QString& chave) const;
  const Valor& operator[](const char16_t* chave) const { return (*this)[QString::fromUtf16(chave)]; }
  const Valor& operator[](qsizetype indice) const;
  const Valor& operator[](int indice) const { return (*this)[qsizetype(indice)]; }

 private:
  struct Nulo {};
  using Conteudo = std::variant<std::monostate, Nulo, bool, Decimal, double, QString,
                                std::shared_ptr<Dicionario>, std::shared_ptr<Lista>>;
  Conteudo v_;
  friend class Escritor;
};

// An object: keys with letter case counting, in the order they were added.
class Dicionario {
 public:
  qsizetype Count() const { return static_cast<qsizetype>(itens_.size()); }
  bool Exists(const QString& chave) const { return indice(chave) >= 0; }
  // Throws std::invalid_argument when the key is already present.
  void Add(const QString& chave, Valor valor);
  // The member's value, the empty value when absent.
  const Valor& Item(const QString& chave) const;
  QStringList Keys() const;
  const std::vector<std::pair<QString, Valor>>& itens() const { return itens_; }

 private:
  friend class Leitor;
  // Adds unless the key is present; false when it was.
  bool adiciona(QString chave, Valor valor);
  qsizetype indice(const QString& chave) const;

  std::vector<std::pair<QString, Valor>> itens_;
  // Key -> position, kept only once the object grows past a few members.
  QHash<QString, qsizetype> indice_;
};

class Lista {
 public:
  qsizetype Count() const { return static_cast<qsizetype>(itens_.size()); }
  void Add(Valor valor) { itens_.push_back(std::move(valor)); }
  // The element at indice (from 0), the empty value outside the list.
  const Valor& Item(qsizetype indice) const;
  const std::vector<Valor>& itens() const { return itens_; }

 private:
  friend class Leitor;
  std::vector<Valor> itens_;
};

// An object for a text whose first significant character is "{", a list for
// "[", otherwise the empty value. Whatever follows the first object or array
// is ignored.
Valor JSON_PARSE(const QString& texto);

// Compact JSON (no blanks or line breaks); empty for the empty value.
// Keys are written as they are; texts are escaped, every character outside
// 32..126 as \uXXXX.
QString JSON_TO_STRING(const Valor& valor);

}  // namespace MDL_JSON
