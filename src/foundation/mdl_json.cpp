#include "foundation/mdl_json.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <stdexcept>
#include <string>

#include <QLocale>

#include "foundation/cstringbuilder.h"

namespace MDL_JSON {

namespace {

__extension__ typedef unsigned __int128 u128;

constexpr u128 LIMITE_96_BITS = u128(1) << 96;
constexpr int ESCALA_MAXIMA = 28;
constexpr int DIGITOS_MAXIMOS = 29;
// Significant digits a double carries; a decimal that would keep fewer than
// this (a tiny number cut by the 28 decimal places) gives way to a double.
constexpr int DIGITOS_DOUBLE = 17;
// Digits of a number text held for conversion; the rest only decide rounding.
constexpr int DIGITOS_GUARDADOS = 40;
// Containers nest at most this deep: a deeper one ends the reading (instead
// of exhausting the stack).
constexpr int PROFUNDIDADE_MAXIMA = 512;
// Objects with more members than this keep a key index.
constexpr qsizetype MEMBROS_SEM_INDICE = 8;

const Valor VALOR_VAZIO;

u128 potenciaDe10(int n) {
  u128 r = 1;
  while (n-- > 0) r *= 10;
  return r;
}

QString digitos(u128 v) {
  char buf[48];
  int i = sizeof buf;
  do {
    buf[--i] = static_cast<char>('0' + static_cast<int>(v % 10));
    v /= 10;
  } while (v != 0);
  return QString::fromLatin1(buf + i, static_cast<qsizetype>(sizeof buf) - i);
}

QString textoDouble(double d) { return QString::number(d, 'g', QLocale::FloatingPointShortest); }

// A double read with "." as the decimal point whatever the locale. A value
// out of the double's range is too large when its leading digit stands at or
// above the units (ordemDeGrandeza >= 0: no number) and too small otherwise
// (zero), however the text spells it.
std::optional<double> leDouble(QStringView t, long ordemDeGrandeza) {
  std::string ascii;
  ascii.reserve(static_cast<size_t>(t.size()));
  for (QChar c : t) {
    if (c != u'+' || !ascii.empty()) ascii.push_back(static_cast<char>(c.unicode()));
  }
  // from_chars takes no sign after the exponent letter other than "-".
  for (size_t i = 1; i < ascii.size(); ++i) {
    if (ascii[i] == '+') ascii.erase(i--, 1);
  }
  double d = 0;
  const auto r = std::from_chars(ascii.data(), ascii.data() + ascii.size(), d);
  if (r.ptr != ascii.data() + ascii.size()) return std::nullopt;
  if (r.ec == std::errc::result_out_of_range) {
    if (ordemDeGrandeza >= 0) return std::nullopt;
    return ascii[0] == '-' ? -0.0 : 0.0;
  }
  if (r.ec != std::errc()) return std::nullopt;
  return d;
}

struct DecimalBruto {
  u128 magnitude = 0;
  int escala = 0;
  bool negativo = false;
};

using Numero = std::variant<DecimalBruto, double>;

// Converts "[+|-]digits[.digits][(e|E)[+|-]digits]" (at least one digit
// before the exponent); an exact decimal when it fits, else a double; nothing
// when the text is no number or too large even for a double.
std::optional<Numero> converteNumero(QStringView t) {
  const qsizetype n = t.size();
  qsizetype i = 0;
  bool negativo = false;
  if (i < n && (t[i] == u'+' || t[i] == u'-')) negativo = t[i++] == u'-';

  char dig[DIGITOS_GUARDADOS];
  int k = 0;              // significant digits held
  bool restoNaoZero = false;  // a nonzero digit beyond those held
  long descartados = 0;   // digits beyond those held
  long fracao = 0;        // digits after the point
  int vistos = 0;
  auto digito = [&](int d) {
    ++vistos;
    if (k == 0 && d == 0) return;
    if (k < DIGITOS_GUARDADOS) {
      dig[k++] = static_cast<char>(d);
    } else {
      ++descartados;
      if (d != 0) restoNaoZero = true;
    }
  };
  while (i < n && t[i] >= u'0' && t[i] <= u'9') digito(t[i++].unicode() - u'0');
  if (i < n && t[i] == u'.') {
    ++i;
    while (i < n && t[i] >= u'0' && t[i] <= u'9') {
      digito(t[i++].unicode() - u'0');
      ++fracao;
    }
  }
  if (vistos == 0) return std::nullopt;
  long expoente = 0;
  if (i < n && (t[i] == u'e' || t[i] == u'E')) {
    ++i;
    bool expNegativo = false;
    if (i < n && (t[i] == u'+' || t[i] == u'-')) expNegativo = t[i++] == u'-';
    const qsizetype inicio = i;
    while (i < n && t[i] >= u'0' && t[i] <= u'9') {
      expoente = std::min(expoente * 10 + (t[i++].unicode() - u'0'), 1000000L);
    }
    if (i == inicio) return std::nullopt;
    if (expNegativo) expoente = -expoente;
  }
  if (i != n) return std::nullopt;
  if (k == 0) return Numero{DecimalBruto{}};

  // The value is D * 10^e10, D being the k digits held.
  const long e10 = expoente - fracao + descartados;
  const auto comoDouble = [&]() -> std::optional<Numero> {
    if (auto d = leDouble(t, e10 + k - 1)) return Numero{*d};
    return std::nullopt;
  };
  DecimalBruto r;
  r.negativo = negativo;
  if (e10 >= 0) {
    if (k + e10 > DIGITOS_MAXIMOS) return comoDouble();
    for (int j = 0; j < k; ++j) r.magnitude = r.magnitude * 10 + static_cast<unsigned>(dig[j]);
    r.magnitude *= potenciaDe10(static_cast<int>(e10));
    if (r.magnitude >= LIMITE_96_BITS) return comoDouble();
    return Numero{r};
  }
  long escala = -e10;
  long cortar = std::max(escala > ESCALA_MAXIMA ? escala - ESCALA_MAXIMA : 0L,
                         static_cast<long>(k) - DIGITOS_MAXIMOS);
  if (cortar > escala) return comoDouble();
  const long mantidos = k - cortar;
  if (mantidos < std::min(k, DIGITOS_DOUBLE)) return comoDouble();
  for (long j = 0; j < mantidos; ++j) r.magnitude = r.magnitude * 10 + static_cast<unsigned>(dig[j]);
  if (cortar > 0) {
    // Half to even on the digits cut off.
    const int primeiro = dig[mantidos];
    bool resto = restoNaoZero;
    for (long j = mantidos + 1; j < k; ++j) resto = resto || dig[j] != 0;
    if (primeiro > 5 || (primeiro == 5 && (resto || (r.magnitude & 1) != 0))) ++r.magnitude;
  }
  escala -= cortar;
  if (r.magnitude >= LIMITE_96_BITS) {
    if (escala == 0) return comoDouble();
    r.magnitude = (r.magnitude + 5) / 10;
    --escala;
  }
  r.escala = static_cast<int>(escala);
  return Numero{r};
}

bool ehBranco(char16_t c) { return c == u'\r' || c == u'\n' || c == u'\t' || c == u' '; }

int valorHex(char16_t c) {
  if (c >= u'0' && c <= u'9') return c - u'0';
  if (c >= u'a' && c <= u'f') return c - u'a' + 10;
  if (c >= u'A' && c <= u'F') return c - u'A' + 10;
  return -1;
}

}  // namespace

// ---------------------------------------------------------------- Decimal

Decimal Decimal::deInteiro(qint64 v) {
  Decimal d;
  d.negativo_ = v < 0;
  const quint64 m = v < 0 ? 0 - static_cast<quint64>(v) : static_cast<quint64>(v);
  d.baixo_ = m;
  return d;
}

std::optional<Decimal> Decimal::deTexto(QStringView texto) {
  const auto n = converteNumero(texto);
  if (!n || !std::holds_alternative<DecimalBruto>(*n)) return std::nullopt;
  const auto& b = std::get<DecimalBruto>(*n);
  return Decimal(static_cast<quint64>(b.magnitude), static_cast<quint32>(b.magnitude >> 64),
                 static_cast<quint8>(b.escala), b.negativo);
}

QString Decimal::texto() const {
  u128 m = (u128(alto_) << 64) | baixo_;
  int escala = escala_;
  while (escala > 0 && m % 10 == 0) {
    m /= 10;
    --escala;
  }
  QString s = digitos(m);
  if (escala > 0) {
    if (s.size() <= escala) s.prepend(QString(escala - s.size() + 1, u'0'));
    s.insert(s.size() - escala, u'.');
  }
  if (negativo_ && m != 0) s.prepend(u'-');
  return s;
}

// A decimal (below 2^96, at most 28 places) is always within the double's range.
double Decimal::toDouble() const { return leDouble(texto(), 0).value_or(0.0); }

// ---------------------------------------------------------------- Valor

Valor Valor::nulo() {
  Valor v;
  v.v_ = Nulo{};
  return v;
}

Valor::Valor(std::shared_ptr<Dicionario> v) {
  if (v) v_ = std::move(v);
}

Valor::Valor(std::shared_ptr<Lista> v) {
  if (v) v_ = std::move(v);
}

Valor::Tipo Valor::tipo() const {
  switch (v_.index()) {
    case 1: return Tipo::Nulo;
    case 2: return Tipo::Logico;
    case 3:
    case 4: return Tipo::Numero;
    case 5: return Tipo::Texto;
    case 6: return std::get<6>(v_) ? Tipo::Objeto : Tipo::Vazio;
    case 7: return std::get<7>(v_) ? Tipo::Lista : Tipo::Vazio;
    default: return Tipo::Vazio;
  }
}

bool Valor::toBool() const {
  const bool* b = std::get_if<bool>(&v_);
  return b && *b;
}

double Valor::toDouble() const {
  if (const auto* d = std::get_if<Decimal>(&v_)) return d->toDouble();
  if (const auto* d = std::get_if<double>(&v_)) return *d;
  return 0.0;
}

std::optional<Decimal> Valor::decimal() const {
  if (const auto* d = std::get_if<Decimal>(&v_)) return *d;
  return std::nullopt;
}

QString Valor::toString() const {
  if (const auto* s = std::get_if<QString>(&v_)) return *s;
  if (const auto* d = std::get_if<Decimal>(&v_)) return d->texto();
  if (const auto* d = std::get_if<double>(&v_)) return textoDouble(*d);
  return QString();
}

std::shared_ptr<Dicionario> Valor::objeto() const {
  if (const auto* p = std::get_if<std::shared_ptr<Dicionario>>(&v_)) return *p;
  return nullptr;
}

std::shared_ptr<Lista> Valor::lista() const {
  if (const auto* p = std::get_if<std::shared_ptr<Lista>>(&v_)) return *p;
  return nullptr;
}

const Valor& Valor::operator[](const QString& chave) const {
  const auto* p = std::get_if<std::shared_ptr<Dicionario>>(&v_);
  return p && *p ? (*p)->Item(chave) : VALOR_VAZIO;
}

const Valor& Valor::operator[](qsizetype indice) const {
  const auto* p = std::get_if<std::shared_ptr<Lista>>(&v_);
  return p && *p ? (*p)->Item(indice) : VALOR_VAZIO;
}

// ---------------------------------------------------------------- containers

qsizetype Dicionario::indice(const QString& chave) const {
  if (!indice_.isEmpty()) return indice_.value(chave, -1);
  for (size_t i = 0; i < itens_.size(); ++i) {
    if (itens_[i].first == chave) return static_cast<qsizetype>(i);
  }
  return -1;
}

bool Dicionario::adiciona(QString chave, Valor valor) {
  if (indice(chave) >= 0) return false;
  if (itens_.empty()) itens_.reserve(MEMBROS_SEM_INDICE);
  itens_.emplace_back(std::move(chave), std::move(valor));
  const qsizetype n = Count();
  if (!indice_.isEmpty()) {
    indice_.insert(itens_.back().first, n - 1);
  } else if (n > MEMBROS_SEM_INDICE) {
    indice_.reserve(n * 2);
    for (qsizetype i = 0; i < n; ++i) indice_.insert(itens_[static_cast<size_t>(i)].first, i);
  }
  return true;
}

void Dicionario::Add(const QString& chave, Valor valor) {
  if (!adiciona(chave, std::move(valor))) {
    throw std::invalid_argument("Chave já existe: " + chave.toStdString());
  }
}

const Valor& Dicionario::Item(const QString& chave) const {
  const qsizetype i = indice(chave);
  return i < 0 ? VALOR_VAZIO : itens_[static_cast<size_t>(i)].second;
}

QStringList Dicionario::Keys() const {
  QStringList r;
  r.reserve(Count());
  for (const auto& [k, v] : itens_) r.append(k);
  return r;
}

const Valor& Lista::Item(qsizetype indice) const {
  return indice < 0 || indice >= Count() ? VALOR_VAZIO : itens_[static_cast<size_t>(indice)];
}

// ---------------------------------------------------------------- reading

// One parse: one text, one current position. Every reading step starts at
// the position and moves it past what it has read.
class Leitor {
 public:
  explicit Leitor(const QString& texto)
      : p_(reinterpret_cast<const char16_t*>(texto.constData())), n_(texto.size()) {}

  Valor raiz() {
    pula();
    if (pos_ < n_ && p_[pos_] == u'{') return Valor(objeto());
    if (pos_ < n_ && p_[pos_] == u'[') return Valor(lista());
    return Valor();
  }

 private:
  // Skips blanks, "(" and ")", line comments ("//" to the end of the line)
  // and block comments ("/*" to "*/"); a lone "/" or "*" is dropped like a
  // blank. The flags decide the exact end of a comment in unusual cases.
  void pula() {
    bool inicioComentario = false, emComentario = false, emBloco = false;
    while (pos_ < n_) {
      const char16_t c = p_[pos_];
      switch (c) {
        case u'\r':
        case u'\n':
          if (!emBloco) inicioComentario = emComentario = false;
          break;
        case u'\t':
        case u' ':
        case u'(':
        case u')':
          break;
        case u'/':
          if (!emBloco) {
            if (inicioComentario) {
              inicioComentario = false;
              emComentario = true;
            } else {
              inicioComentario = true;
              emComentario = emBloco = false;
            }
          } else if (inicioComentario) {
            inicioComentario = emComentario = emBloco = false;
          }
          break;
        case u'*':
          if (inicioComentario) {
            inicioComentario = false;
            emComentario = emBloco = true;
          } else {
            inicioComentario = true;
          }
          break;
        default:
          if (!emComentario) return;
      }
      ++pos_;
    }
  }

  // ok turns false when a number does not convert: the enclosing container
  // then ends with what it has.
  Valor valor(bool& ok) {
    pula();
    if (pos_ >= n_) return numero(ok);
    switch (p_[pos_]) {
      case u'{':
      case u'[':
        // A container past the deepest nesting is malformed: it is not
        // added, and the reading ends there (no container reads on).
        if (profundidade_ >= PROFUNDIDADE_MAXIMA) {
          parar_ = true;
          ok = false;
          return Valor();
        }
        return p_[pos_] == u'{' ? Valor(objeto()) : Valor(lista());
      case u'"':
      case u'\'': return Valor(texto());
      case u't':
      case u'f':
      case u'n': return literal();
      default: return numero(ok);
    }
  }

  std::shared_ptr<Dicionario> objeto() {
    auto d = std::make_shared<Dicionario>();
    ++pos_;
    ++profundidade_;
    while (!parar_) {
      pula();
      if (pos_ >= n_) break;  // the closing brace is missing
      const char16_t c = p_[pos_];
      if (c == u'}') {
        ++pos_;
        break;
      }
      if (c == u',') {
        ++pos_;
        pula();
      }
      QString k = chave();
      bool ok = true;
      Valor v = valor(ok);
      // A failed value or a repeated key ends the object; reading goes on in
      // the enclosing container from here.
      if (!ok || !d->adiciona(std::move(k), std::move(v))) break;
    }
    --profundidade_;
    return d;
  }

  std::shared_ptr<Lista> lista() {
    auto l = std::make_shared<Lista>();
    ++pos_;
    ++profundidade_;
    while (!parar_) {
      pula();
      if (pos_ >= n_) break;  // the closing bracket is missing
      const char16_t c = p_[pos_];
      if (c == u']') {
        ++pos_;
        break;
      }
      if (c == u',') {
        ++pos_;
        pula();
      }
      const qsizetype antes = pos_;
      bool ok = true;
      Valor v = valor(ok);
      if (!ok) break;
      l->itens_.push_back(std::move(v));
      // A misspelt literal reads nothing; reading it again would never end.
      if (pos_ == antes) break;
    }
    --profundidade_;
    return l;
  }

  // Quotation marks switch their flags and are not part of the key; a ":"
  // outside quotation marks ends it; blanks are dropped, even quoted; no
  // escapes. A closing mark not followed by ":" ends the key there.
  QString chave() {
    pula();
    QString k;
    bool aspasDuplas = false, aspasSimples = false;
    qsizetype trecho = pos_;  // start of the run of characters being taken
    auto guardaTrecho = [&] {
      if (pos_ > trecho) {
        if (k.isNull()) {
          k = QString(reinterpret_cast<const QChar*>(p_ + trecho), pos_ - trecho);
        } else {
          k.append(reinterpret_cast<const QChar*>(p_ + trecho), pos_ - trecho);
        }
      }
    };
    while (pos_ < n_) {
      const char16_t c = p_[pos_];
      if (c == u'"' || c == u'\'') {
        guardaTrecho();
        bool& flag = c == u'"' ? aspasDuplas : aspasSimples;
        flag = !flag;
        ++pos_;
        if (!flag) {
          pula();
          if (pos_ >= n_ || p_[pos_] != u':') return k;
        }
        trecho = pos_;
      } else if (c == u':') {
        if (!aspasDuplas && !aspasSimples) {
          guardaTrecho();
          ++pos_;
          return k;
        }
        ++pos_;
      } else if (ehBranco(c)) {
        guardaTrecho();
        trecho = ++pos_;
      } else {
        ++pos_;
      }
    }
    guardaTrecho();
    return k;
  }

  // Between double or single quotation marks; a backslash escapes the next
  // character. Without its closing mark the string runs to the end.
  QString texto() {
    const char16_t delimitador = p_[pos_++];
    const qsizetype inicio = pos_;
    while (pos_ < n_ && p_[pos_] != delimitador && p_[pos_] != u'\\') ++pos_;
    if (pos_ >= n_ || p_[pos_] == delimitador) {
      QString s(reinterpret_cast<const QChar*>(p_ + inicio), pos_ - inicio);
      if (pos_ < n_) ++pos_;
      return s;
    }
    QString s;
    s.reserve(pos_ - inicio + 16);
    s.append(reinterpret_cast<const QChar*>(p_ + inicio), pos_ - inicio);
    while (pos_ < n_) {
      const char16_t c = p_[pos_++];
      if (c == delimitador) return s;
      if (c != u'\\') {
        s.append(QChar(c));
        continue;
      }
      if (pos_ >= n_) break;
      const char16_t e = p_[pos_++];
      switch (e) {
        case u'b': s.append(QChar(8)); break;
        case u'f': s.append(QChar(12)); break;
        case u'n': s.append(QChar(10)); break;
        case u'r': s.append(QChar(13)); break;
        case u't': s.append(QChar(9)); break;
        case u'u': {
          // Four characters read as hexadecimal up to the first non-digit;
          // all four are stepped over in any case.
          const qsizetype fim = std::min(pos_ + 4, n_);
          char16_t codigo = 0;
          for (qsizetype q = pos_; q < fim; ++q) {
            const int h = valorHex(p_[q]);
            if (h < 0) break;
            codigo = static_cast<char16_t>(codigo * 16 + h);
          }
          pos_ = fim;
          s.append(QChar(codigo));
          break;
        }
        default: s.append(QChar(e));  // \" \\ \/ \' and any other character as itself
      }
    }
    return s;
  }

  bool segue(QStringView palavra) const {
    return n_ - pos_ >= palavra.size() &&
           QStringView(reinterpret_cast<const QChar*>(p_ + pos_), palavra.size()) == palavra;
  }

  // "true", "false", "null" exactly; otherwise "t" or "f" gives false and
  // "n" the empty value, without moving.
  Valor literal() {
    if (segue(u"true")) {
      pos_ += 4;
      return Valor(true);
    }
    if (segue(u"false")) {
      pos_ += 5;
      return Valor(false);
    }
    if (segue(u"null")) {
      pos_ += 4;
      return Valor::nulo();
    }
    return p_[pos_] == u'n' ? Valor() : Valor(false);
  }

  // Signs, digits, points and "e" in any order; a number that runs to the
  // end of the text is the empty value.
  Valor numero(bool& ok) {
    const qsizetype inicio = pos_;
    while (pos_ < n_) {
      const char16_t c = p_[pos_];
      if ((c >= u'0' && c <= u'9') || c == u'-' || c == u'+' || c == u'.' || c == u'e' || c == u'E') {
        ++pos_;
      } else {
        break;
      }
    }
    if (pos_ >= n_) return Valor();
    const auto n = converteNumero(QStringView(reinterpret_cast<const QChar*>(p_ + inicio), pos_ - inicio));
    if (!n) {
      ok = false;
      return Valor();
    }
    if (const auto* d = std::get_if<double>(&*n)) return Valor(*d);
    const auto& b = std::get<DecimalBruto>(*n);
    return Valor(Decimal(static_cast<quint64>(b.magnitude), static_cast<quint32>(b.magnitude >> 64),
                         static_cast<quint8>(b.escala), b.negativo));
  }

  const char16_t* p_;
  qsizetype n_;
  qsizetype pos_ = 0;
  int profundidade_ = 0;
  bool parar_ = false;
};

Valor JSON_PARSE(const QString& texto) { return Leitor(texto).raiz(); }

// ---------------------------------------------------------------- writing

class Escritor {
 public:
  explicit Escritor(cStringBuilder& sb) : sb_(sb) {}

  void escreve(const Valor& valor) {
    const auto& v = valor.v_;
    switch (v.index()) {
      case 1: sb_.Append(u"null"); break;
      case 2: sb_.Append(std::get<bool>(v) ? u"true" : u"false"); break;
      case 3: sb_.Append(std::get<Decimal>(v).texto()); break;
      case 4: {
        const double d = std::get<double>(v);
        // JSON has no infinities or NaN.
        sb_.Append(std::isfinite(d) ? textoDouble(d) : QStringLiteral("null"));
        break;
      }
      case 5:
        sb_.Append(u"\"");
        codifica(std::get<QString>(v));
        sb_.Append(u"\"");
        break;
      case 6:
        if (const auto& d = std::get<6>(v)) {
          sb_.Append(u"{");
          bool primeiro = true;
          for (const auto& [k, m] : d->itens()) {
            if (!primeiro) sb_.Append(u",");
            primeiro = false;
            sb_.Append(u"\"");
            sb_.Append(k);
            sb_.Append(u"\":");
            escreve(m);
          }
          sb_.Append(u"}");
        }
        break;
      case 7:
        if (const auto& l = std::get<7>(v)) {
          sb_.Append(u"[");
          bool primeiro = true;
          for (const auto& e : l->itens()) {
            if (!primeiro) sb_.Append(u",");
            primeiro = false;
            escreve(e);
          }
          sb_.Append(u"]");
        }
        break;
      default: break;  // the empty value writes nothing
    }
  }

 private:
  void codifica(const QString& s) {
    const char16_t* p = reinterpret_cast<const char16_t*>(s.constData());
    const qsizetype n = s.size();
    qsizetype trecho = 0;
    for (qsizetype i = 0; i < n; ++i) {
      const char16_t c = p[i];
      if (c >= 32 && c <= 126 && c != u'"' && c != u'\\' && c != u'/') continue;
      sb_.Append(QStringView(p + trecho, i - trecho));
      trecho = i + 1;
      switch (c) {
        case u'"': sb_.Append(u"\\\""); break;
        case u'\\': sb_.Append(u"\\\\"); break;
        case u'/': sb_.Append(u"\\/"); break;
        case 8: sb_.Append(u"\\b"); break;
        case 12: sb_.Append(u"\\f"); break;
        case 10: sb_.Append(u"\\n"); break;
        case 13: sb_.Append(u"\\r"); break;
        case 9: sb_.Append(u"\\t"); break;
        default: {
          static constexpr char16_t HEX[] = u"0123456789ABCDEF";
          const char16_t u[6] = {u'\\', u'u', HEX[(c >> 12) & 15], HEX[(c >> 8) & 15],
                                 HEX[(c >> 4) & 15], HEX[c & 15]};
          sb_.Append(QStringView(u, 6));
        }
      }
    }
    sb_.Append(QStringView(p + trecho, n - trecho));
  }

  cStringBuilder& sb_;
};

QString JSON_TO_STRING(const Valor& valor) {
  cStringBuilder sb;
  Escritor(sb).escreve(valor);
  return sb.toString();
}

}  // namespace MDL_JSON
