/*
 * Tests the JSON reader and writer on arbitrary bytes in two ways: a tree written and read again
 * must stay the same, and strict JSON must read as QJsonDocument reads it. propriedadeJson parses
 * the input once and uses that tree for both checks. escrevivel decides whether the first check
 * applies; numerosFinitos and foraDasRegrasTolerantes decide it for the second. iguais and comoQt
 * walk two trees together and return an empty text, or the path of the first difference, such as
 * raiz.a[2].
 */
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringDecoder>

#include <cmath>
#include <set>
#include <vector>

#include "foundation/mdl_json.h"
#include "propriedades.h"

namespace fuzz {

namespace {

using MDL_JSON::Valor;

// The reader's nesting limit: a deeper value ends the reading.
constexpr int kProfundidadeLida = 512;

// A tree the writer can put into text the reader reads back: no empty value
// inside a container (the writer writes nothing for it) and no key that the
// reader's key rules change (quotation marks and blanks are not kept).
bool escrevivel(const Valor& v) {
  if (const auto d = v.objeto()) {
    for (const auto& [k, m] : d->itens()) {
      for (QChar c : k) {
        if (c == u'"' || c == u'\'' || c == u' ' || c == u'\t' || c == u'\r' || c == u'\n') return false;
      }
      if (m.eVazio() || !escrevivel(m)) return false;
    }
  } else if (const auto l = v.lista()) {
    for (const auto& e : l->itens()) {
      if (e.eVazio() || !escrevivel(e)) return false;
    }
  }
  // Scalars end here, and so does an empty root, because the ban on empty values covers only
  // members and elements.
  return true;
}

// Two doubles one rounding apart (a decimal of 28 digits turned into a
// double rounds twice) count as the same number.
bool mesmoNumero(double a, double b) { return a == b || std::nextafter(a, b) == b; }

QString iguais(const Valor& a, const Valor& b, const QString& onde) {
  // Past this line b has the type of a, which the uses of b.objeto() and b.lista() below depend
  // on.
  if (a.tipo() != b.tipo()) return onde + QStringLiteral(": tipos diferentes");
  switch (a.tipo()) {
    case Valor::Tipo::Logico:
      return a.toBool() == b.toBool() ? QString() : onde + QStringLiteral(": lógico");
    case Valor::Tipo::Numero:
      // When both sides hold a decimal the texts must match exactly; the tolerance of mesmoNumero
      // serves only when one of them has none.
      if (a.decimal() && b.decimal()) {
        return a.decimal()->texto() == b.decimal()->texto() ? QString() : onde + QStringLiteral(": ") + a.toString() +
                                                                               QStringLiteral(" <> ") + b.toString();
      }
      return mesmoNumero(a.toDouble(), b.toDouble())
                 ? QString()
                 : onde + QStringLiteral(": ") + a.toString() + QStringLiteral(" <> ") + b.toString();
    case Valor::Tipo::Texto:
      return a.toString() == b.toString() ? QString() : onde + QStringLiteral(": texto");
    case Valor::Tipo::Objeto: {
      const auto& x = a.objeto()->itens();
      const auto& y = b.objeto()->itens();
      if (x.size() != y.size()) return onde + QStringLiteral(": %1 membros <> %2").arg(x.size()).arg(y.size());
      // Members are paired by position, so the round trip must also keep the order of the keys.
      for (size_t i = 0; i < x.size(); ++i) {
        if (x[i].first != y[i].first) return onde + QStringLiteral(": chave ") + x[i].first;
        if (QString f = iguais(x[i].second, y[i].second, onde + QLatin1Char('.') + x[i].first); !f.isEmpty()) return f;
      }
      return {};
    }
    case Valor::Tipo::Lista: {
      const auto& x = a.lista()->itens();
      const auto& y = b.lista()->itens();
      if (x.size() != y.size()) return onde + QStringLiteral(": %1 elementos <> %2").arg(x.size()).arg(y.size());
      for (size_t i = 0; i < x.size(); ++i) {
        if (QString f = iguais(x[i], y[i], onde + QStringLiteral("[%1]").arg(i)); !f.isEmpty()) return f;
      }
      return {};
    }
    // A type without a case of its own has nothing more to compare once the types match.
    default: return {};
  }
}

QString comoQt(const Valor& a, const QJsonValue& b, const QString& onde) {
  // A lambda, so that the subtree is turned into text only when there is a difference to report.
  const auto diferente = [&] { return onde + QStringLiteral(": lido [") + MDL_JSON::JSON_TO_STRING(a) + QLatin1Char(']'); };
  switch (b.type()) {
    case QJsonValue::Null: return a.eNulo() ? QString() : diferente();
    case QJsonValue::Bool: return a.eLogico() && a.toBool() == b.toBool() ? QString() : diferente();
    case QJsonValue::Double:
      return a.eNumero() && mesmoNumero(a.toDouble(), b.toDouble()) ? QString() : diferente();
    case QJsonValue::String: return a.eTexto() && a.toString() == b.toString() ? QString() : diferente();
    case QJsonValue::Array: {
      const QJsonArray l = b.toArray();
      if (!a.eLista() || a.lista()->Count() != l.size()) return diferente();
      for (qsizetype i = 0; i < l.size(); ++i) {
        if (QString f = comoQt(a[i], l[i], onde + QStringLiteral("[%1]").arg(i)); !f.isEmpty()) return f;
      }
      return {};
    }
    case QJsonValue::Object: {
      const QJsonObject o = b.toObject();
      if (!a.eObjeto() || a.objeto()->Count() != o.size()) return diferente();
      // Members are looked up by key, since QJsonObject does not keep the order of the text. With
      // equal counts, one pass over the keys of a is enough as long as a repeats none; the caller
      // has already left out texts with repeated keys.
      for (const auto& [k, m] : a.objeto()->itens()) {
        if (!o.contains(k)) return onde + QStringLiteral(": chave a mais ") + k;
        if (QString f = comoQt(m, o.value(k), onde + QLatin1Char('.') + k); !f.isEmpty()) return f;
      }
      return {};
    }
    default: return diferente();
  }
}

// Whether a text QJsonDocument accepted stays outside the reader's lenient
// rules: keys without blanks, escapes or quotation marks, no key twice in
// an object, nesting within the reader's depth, numbers within a double.
bool foraDasRegrasTolerantes(const QByteArray& t) {
  // One open container. esperaChave is true while the next string would be a key, and chaves holds
  // the keys already seen in that object.
  struct Nivel {
    bool objeto;
    bool esperaChave;
    std::set<QByteArray> chaves;
  };
  std::vector<Nivel> pilha;
  for (qsizetype i = 0; i < t.size(); ++i) {
    const char c = t[i];
    if (c == '"') {
      // Strings are skipped whole, so braces and commas inside them do not count as structure. A
      // backslash takes the next byte with it, so an escaped quotation mark does not end the
      // string. The index stops on the closing mark and the outer loop steps past it.
      const qsizetype inicio = ++i;
      while (i < t.size() && t[i] != '"') i += t[i] == '\\' ? 2 : 1;
      if (!pilha.empty() && pilha.back().objeto && pilha.back().esperaChave) {
        const QByteArray k = t.mid(inicio, i - inicio);
        for (char x : k) {
          if (x == ' ' || x == '\t' || x == '\r' || x == '\n' || x == '\\' || x == '\'') return false;
        }
        // Comparing raw bytes is enough to find a repeated key, because keys with escapes were
        // refused just above and one key cannot be spelled in two ways.
        if (!pilha.back().chaves.insert(k).second) return false;
        // Strings from here to the next comma of this object are values, which may hold blanks and
        // escapes.
        pilha.back().esperaChave = false;
      }
    } else if (c == '{' || c == '[') {
      pilha.push_back({c == '{', c == '{', {}});
      // A text with 512 containers open at once still passes; the 513th leaves it out of the
      // comparison.
      if (pilha.size() > kProfundidadeLida) return false;
    } else if (c == '}' || c == ']') {
      if (!pilha.empty()) pilha.pop_back();
    } else if (c == ',') {
      // A comma inside an array changes nothing, because the container on top is then the array
      // and not the object around it.
      if (!pilha.empty() && pilha.back().objeto) pilha.back().esperaChave = true;
    }
  }
  return true;
}

// A single number that is not finite, at any depth, takes the whole document out of the
// comparison.
bool numerosFinitos(const QJsonValue& v) {
  if (v.isDouble()) return std::isfinite(v.toDouble());
  if (v.isArray()) {
    for (const auto& e : v.toArray()) {
      if (!numerosFinitos(e)) return false;
    }
  }
  if (v.isObject()) {
    for (const auto& e : v.toObject()) {
      if (!numerosFinitos(e)) return false;
    }
  }
  return true;
}

}  // namespace

QString propriedadeJson(const QByteArray& entrada) {
  // fromUtf8 puts replacement characters in place of malformed bytes, so the round trip is also
  // tried on input that is not valid UTF-8. Only the comparison further down needs valid bytes.
  const Valor arvore = MDL_JSON::JSON_PARSE(QString::fromUtf8(entrada));
  if (escrevivel(arvore)) {
    const QString escrito = MDL_JSON::JSON_TO_STRING(arvore);
    const Valor relida = MDL_JSON::JSON_PARSE(escrito);
    if (QString f = iguais(arvore, relida, QStringLiteral("raiz")); !f.isEmpty()) {
      return QStringLiteral("escrita e lida de novo, a árvore mudou em ") + f + QStringLiteral("; escrito: ") + escrito;
    }
  }

  // Stateless makes a sequence cut off at the end of the input count as an error; otherwise the
  // decoder would hold it and wait for more bytes.
  QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
  [[maybe_unused]] const QString decodificado = utf8.decode(entrada);  // errors show once decoded
  if (utf8.hasError()) return {};
  QJsonParseError erro;
  const QJsonDocument doc = QJsonDocument::fromJson(entrada, &erro);
  // A text that Qt refuses proves nothing, since the reader is more lenient, so it counts as the
  // property holding.
  if (erro.error != QJsonParseError::NoError || !(doc.isObject() || doc.isArray())) return {};
  const QJsonValue qt = doc.isObject() ? QJsonValue(doc.object()) : QJsonValue(doc.array());
  if (!numerosFinitos(qt) || !foraDasRegrasTolerantes(entrada)) return {};
  if (QString f = comoQt(arvore, qt, QStringLiteral("raiz")); !f.isEmpty()) {
    return QStringLiteral("JSON estrito lido de outro modo que o QJsonDocument em ") + f;
  }
  return {};
}

}  // namespace fuzz
