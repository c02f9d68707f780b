/*
 * Turns a record-selection formula into a SQL condition and the list of values bound to it. The
 * text is first cut into tokens, which end in an end marker. A recursive descent then walks them,
 * one method per precedence level, all sharing the token list and one position that moves forward.
 * Each level hands back a node with its SQL fragment, its parameters in the order of their
 * question marks, and a kind that tells whether it can serve as a condition or as a value. An
 * error in either stage throws, so the caller never gets half a filter.
 */
#include "relatorio/formula_relatorio.h"

#include <QDate>
#include <QRegularExpression>

#include <vector>

namespace ord::relatorio {


namespace {

enum class T { Campo, CampoFormula, Numero, Texto, Data, Palavra, Simbolo, Fim };

// The end marker is a default-built token, so Fim must stay the default kind.
struct Token {
  T tipo = T::Fim;
  QString texto;  // field name, word (lower case), symbol or text value
  QVariant valor;  // number or date
  // 0-based offset of the token's first character in the formula; falhar adds 1 when it shows it.
  qsizetype pos = 0;
};

// Field names go into the SQL text unquoted, so this check is what keeps spaces, quotes and
// operators out of it.
bool identificador(const QString& s) {
  static const QRegularExpression re(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
  return re.match(s).hasMatch();
}

class Leitor {
 public:
  // Cuts the whole formula at once, so the constructor itself can throw ErroFormula. f_ must be
  // set before tokenizar runs.
  Leitor(const QString& formula, const CamposFormula& campos) : f_(formula), campos_(campos) { tokenizar(); }

  // Meant for one call per reader, as p_ is not set back. For example, "{T.A} >= 10 and not {T.B}"
  // gives "(T.A >= ? AND (NOT (T.B <> 0)))" with the one parameter 10.
  FiltroSql ler() {
    // A lone token is the end marker: the formula is empty or all spaces.
    if (toks_.size() == 1) falhar(QStringLiteral("a fórmula está vazia"), 0);
    No n = ou();
    // Catches what the grammar left unread, such as the second "=" in "{T.A} = 1 = 2", since a
    // comparison takes one operator.
    if (atual().tipo != T::Fim) falhar(QStringLiteral("texto inesperado"), atual().pos);
    n = comoPredicado(std::move(n), 0);
    return {n.sql, n.params};
  }

 private:
  // Logico is a bare True or False, and Campo a bare field; both can still become a condition or
  // stay a value, depending on what stands around them. Predicado and Valor are settled.
  enum class K { Predicado, Campo, Logico, Valor };
  struct No {
    QString sql;
    QVariantList params;
    K tipo = K::Valor;
  };

  // The noreturn mark lets value-returning methods and switch cases end in this call without a
  // return or break.
  [[noreturn]] void falhar(const QString& motivo, qsizetype pos) const {
    throw ErroFormula(QStringLiteral("Fórmula de seleção não reconhecida (%1, na posição %2):\n%3")
                          .arg(motivo)
                          .arg(pos + 1)
                          .arg(f_));
  }

  // ---- tokens ----
  void tokenizar() {
    qsizetype i = 0;
    const qsizetype n = f_.size();
    while (i < n) {
      const QChar c = f_[i];
      if (c.isSpace()) {
        ++i;
        continue;
      }
      Token t;
      t.pos = i;
      if (c == QLatin1Char('{')) {
        const qsizetype fim = f_.indexOf(QLatin1Char('}'), i);
        if (fim < 0) falhar(QStringLiteral("campo sem '}'"), i);
        const QString dentro = f_.mid(i + 1, fim - i - 1).trimmed();
        if (dentro.startsWith(QLatin1Char('@'))) {
          t.tipo = T::CampoFormula;
          t.texto = dentro.mid(1).trimmed();
          if (!identificador(t.texto)) falhar(QStringLiteral("nome de fórmula inválido"), i);
        } else {
          const QStringList partes = dentro.split(QLatin1Char('.'));
          if (partes.size() != 2 || !identificador(partes[0].trimmed()) || !identificador(partes[1].trimmed())) {
            falhar(QStringLiteral("campo inválido {%1}").arg(dentro), i);
          }
          t.tipo = T::Campo;
          t.texto = partes[0].trimmed() + QLatin1Char('.') + partes[1].trimmed();
        }
        i = fim + 1;
      } else if (c == QLatin1Char('#')) {
        const qsizetype fim = f_.indexOf(QLatin1Char('#'), i + 1);
        if (fim < 0) falhar(QStringLiteral("data sem '#' de fechamento"), i);
        const QString texto = f_.mid(i + 1, fim - i - 1).trimmed();
        static const QRegularExpression re(QStringLiteral(R"(^(\d{1,2})/(\d{1,2})/(\d{4})$)"));
        const auto m = re.match(texto);
        // The month comes first: #03/05/2022# is 5 March 2022. QDate also refuses days that don't
        // exist, such as #02/30/2022#, which the pattern lets through.
        const QDate d = m.hasMatch() ? QDate(m.captured(3).toInt(), m.captured(1).toInt(), m.captured(2).toInt())
                                     : QDate();
        if (!d.isValid()) falhar(QStringLiteral("data inválida #%1#").arg(texto), i);
        t.tipo = T::Data;
        t.valor = d;
        i = fim + 1;
      } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
        QString v;
        qsizetype j = i + 1;
        bool fechado = false;
        // The quote that opened the text is the one that closes it; the other kind is an ordinary
        // character. 'a''b' gives a'b, and '' gives an empty text.
        while (j < n) {
          if (f_[j] == c) {
            if (j + 1 < n && f_[j + 1] == c) {  // doubled quote inside the text
              v += c;
              j += 2;
              continue;
            }
            fechado = true;
            break;
          }
          v += f_[j++];
        }
        if (!fechado) falhar(QStringLiteral("texto sem aspas de fechamento"), i);
        t.tipo = T::Texto;
        t.texto = v;
        i = j + 1;
      } else if (c.isDigit() || (c == QLatin1Char('.') && i + 1 < n && f_[i + 1].isDigit())) {
        qsizetype j = i;
        while (j < n && f_[j].isDigit()) ++j;
        bool decimal = false;
        if (j < n && f_[j] == QLatin1Char('.')) {
          decimal = true;
          ++j;
          while (j < n && f_[j].isDigit()) ++j;
        }
        // Refuses "12abc" or "1e5" here instead of splitting it into a number and a word.
        if (j < n && (f_[j].isLetter() || f_[j] == QLatin1Char('_'))) falhar(QStringLiteral("número inválido"), i);
        const QString num = f_.mid(i, j - i);
        bool ok = false;
        t.tipo = T::Numero;
        if (decimal) {
          t.valor = num.toDouble(&ok);
        } else {
          // Whole numbers stay 64-bit integers; one too large for that clears ok and is refused
          // below.
          t.valor = num.toLongLong(&ok);
        }
        if (!ok) falhar(QStringLiteral("número inválido"), i);
        i = j;
      } else if (c.isLetter()) {
        qsizetype j = i;
        while (j < n && (f_[j].isLetterOrNumber() || f_[j] == QLatin1Char('_'))) ++j;
        const QString palavra = f_.mid(i, j - i).toLower();
        // A word that the grammar tests through palavra must also be in this list, in lower case.
        static const QStringList conhecidas = {QStringLiteral("and"), QStringLiteral("or"), QStringLiteral("not"),
                                               QStringLiteral("in"), QStringLiteral("true"),
                                               QStringLiteral("false")};
        if (!conhecidas.contains(palavra)) falhar(QStringLiteral("palavra desconhecida \"%1\"").arg(f_.mid(i, j - i)), i);
        t.tipo = T::Palavra;
        t.texto = palavra;
        i = j;
      } else {
        static const QStringList duplos = {QStringLiteral("<>"), QStringLiteral("<="), QStringLiteral(">=")};
        const QString dois = f_.mid(i, 2);
        // Two-character operators are tried first; otherwise "<=" would be read as "<" followed by
        // "=".
        if (duplos.contains(dois)) {
          t.texto = dois;
          i += 2;
        } else if (QStringLiteral("=<>+-*/()[],").contains(c)) {
          t.texto = c;
          ++i;
        } else {
          falhar(QStringLiteral("caractere inesperado '%1'").arg(c), i);
        }
        t.tipo = T::Simbolo;
      }
      toks_.push_back(std::move(t));
    }
    // The marker keeps atual() within the list: p_ moves on only past a token matched as some
    // other kind.
    Token fim;
    fim.pos = n;
    toks_.push_back(fim);
  }

  const Token& atual() const { return toks_[p_]; }
  bool simbolo(const char* s) const { return atual().tipo == T::Simbolo && atual().texto == QLatin1String(s); }
  bool palavra(const char* s) const { return atual().tipo == T::Palavra && atual().texto == QLatin1String(s); }
  void exigir(const char* s) {
    if (!simbolo(s)) falhar(QStringLiteral("esperava '%1'").arg(QLatin1String(s)), atual().pos);
    ++p_;
  }

  // ---- the grammar: or > and > not > comparison > + - > * / > unary > primary ----
  No comoPredicado(No n, qsizetype pos) const {
    switch (n.tipo) {
      case K::Predicado:
        return n;
      case K::Campo:
        n.sql = QStringLiteral("(%1 <> 0)").arg(n.sql);
        break;
      case K::Logico:
        n.sql = n.params.front().toLongLong() != 0 ? QStringLiteral("(1 = 1)") : QStringLiteral("(1 = 0)");
        // The constant's "?" is gone from the SQL, so its parameter must go too, or later values
        // would bind to the wrong marks.
        n.params.clear();
        break;
      case K::Valor:
        falhar(QStringLiteral("esperava uma condição"), pos);
    }
    n.tipo = K::Predicado;
    return n;
  }

  No juntar(const QString& op, No a, No b) const {
    No r;
    // The arg call with several strings fills all the places in one pass, so a percent sign and
    // digit inside a fragment are not taken for a place. The parentheses fix the grouping whatever
    // the SQL precedence.
    r.sql = QStringLiteral("(%1 %2 %3)").arg(a.sql, op, b.sql);
    r.params = a.params + b.params;
    r.tipo = K::Predicado;
    return r;
  }

  // The left side is turned into a condition only once an "or" follows. Parentheses also come
  // through here, and the value in "(1 + 2) * 3" has to pass unchanged.
  No ou() {
    qsizetype pos = atual().pos;
    No a = e();
    while (palavra("or")) {
      a = comoPredicado(std::move(a), pos);
      ++p_;
      pos = atual().pos;
      a = juntar(QStringLiteral("OR"), std::move(a), comoPredicado(e(), pos));
    }
    return a;
  }

  No e() {
    qsizetype pos = atual().pos;
    No a = nao();
    while (palavra("and")) {
      a = comoPredicado(std::move(a), pos);
      ++p_;
      pos = atual().pos;
      a = juntar(QStringLiteral("AND"), std::move(a), comoPredicado(nao(), pos));
    }
    return a;
  }

  // Takes a whole comparison, so "not {T.A} = 1" negates the result of the comparison and not the
  // field.
  No nao() {
    if (palavra("not")) {
      ++p_;
      const qsizetype pos = atual().pos;
      No n = comoPredicado(nao(), pos);
      n.sql = QStringLiteral("(NOT %1)").arg(n.sql);
      return n;
    }
    return comparacao();
  }

  // Refuses a finished condition where an operand is needed, as in "({T.A} = 1) + 2". Fields and
  // True/False pass.
  No valor(No n, qsizetype pos) const {
    if (n.tipo == K::Predicado) falhar(QStringLiteral("esperava um valor"), pos);
    return n;
  }

  No comparacao() {
    const qsizetype posA = atual().pos;
    No a = soma();
    static const QStringList ops = {QStringLiteral("="), QStringLiteral("<>"), QStringLiteral("<"),
                                    QStringLiteral("<="), QStringLiteral(">"), QStringLiteral(">=")};
    if (atual().tipo == T::Simbolo && ops.contains(atual().texto)) {
      const QString op = atual().texto;
      ++p_;
      const qsizetype posB = atual().pos;
      No b = valor(soma(), posB);
      a = valor(std::move(a), posA);
      No r;
      r.sql = QStringLiteral("%1 %2 %3").arg(a.sql, op, b.sql);
      // Left before right, the order of the question marks in the SQL.
      r.params = a.params + b.params;
      r.tipo = K::Predicado;
      return r;
    }
    if (palavra("in")) {
      ++p_;
      a = valor(std::move(a), posA);
      exigir("[");
      No r;
      r.params = a.params;
      QStringList marcas;
      // "{T.A} in [1, 2]" gives "T.A IN (?, ?)" with 1 and 2. After a comma another member is
      // required, so "[1,]" fails in primario.
      if (!simbolo("]")) {
        for (;;) {
          const qsizetype pos = atual().pos;
          No m = valor(soma(), pos);
          marcas << m.sql;
          r.params += m.params;
          if (!simbolo(",")) break;
          ++p_;
        }
      }
      exigir("]");
      r.tipo = K::Predicado;
      // An empty list selects nothing.
      r.sql = marcas.isEmpty() ? QStringLiteral("(1 = 0)")
                               : QStringLiteral("%1 IN (%2)").arg(a.sql, marcas.join(QStringLiteral(", ")));
      // The left side is no longer in the SQL, so its parameters are dropped as well: "{T.A} + 1
      // in []" would otherwise leave a 1 with no mark.
      if (marcas.isEmpty()) r.params.clear();
      return r;
    }
    return a;
  }

  No aritmetica(const QString& op, No a, No b) const {
    No r;
    r.sql = QStringLiteral("(%1 %2 %3)").arg(a.sql, op, b.sql);
    r.params = a.params + b.params;
    r.tipo = K::Valor;
    return r;
  }

  // Groups from the left: "10 - 3 - 2" gives "((? - ?) - ?)". With no operator the operand keeps
  // its kind, so a bare field can still become a condition.
  No soma() {
    const qsizetype pos = atual().pos;
    No a = produto();
    while (simbolo("+") || simbolo("-")) {
      const QString op = atual().texto;
      ++p_;
      const qsizetype posB = atual().pos;
      a = aritmetica(op, valor(std::move(a), pos), valor(produto(), posB));
    }
    return a;
  }

  No produto() {
    const qsizetype pos = atual().pos;
    No a = unario();
    while (simbolo("*") || simbolo("/")) {
      const QString op = atual().texto;
      ++p_;
      const qsizetype posB = atual().pos;
      a = aritmetica(op, valor(std::move(a), pos), valor(unario(), posB));
    }
    return a;
  }

  No unario() {
    if (simbolo("-")) {
      ++p_;
      const qsizetype pos = atual().pos;
      No n = valor(unario(), pos);
      // The parentheses keep two minus signs apart: "- -5" gives "(-(-?))", where "--" would start
      // a SQL comment.
      n.sql = QStringLiteral("(-%1)").arg(n.sql);
      n.tipo = K::Valor;
      return n;
    }
    return primario();
  }

  No primario() {
    const Token t = atual();
    No n;
    switch (t.tipo) {
      case T::Campo:
        ++p_;
        n.sql = t.texto;
        n.tipo = K::Campo;
        return n;
      case T::CampoFormula: {
        ++p_;
        // Without a callback a formula field counts as undefined and is refused.
        const std::optional<QString> expr = campos_ ? campos_(t.texto) : std::nullopt;
        if (!expr || expr->trimmed().isEmpty()) {
          falhar(QStringLiteral("o relatório não define a fórmula {@%1}").arg(t.texto), t.pos);
        }
        // The report's expression enters the SQL text as it stands, in parentheses so that its
        // operators don't mix with those around it.
        n.sql = QStringLiteral("(%1)").arg(expr->trimmed());
        n.tipo = K::Valor;
        return n;
      }
      case T::Numero:
      case T::Data:
        ++p_;
        n.sql = QStringLiteral("?");
        n.params << t.valor;
        n.tipo = K::Valor;
        return n;
      case T::Texto:
        ++p_;
        n.sql = QStringLiteral("?");
        n.params << t.texto;
        n.tipo = K::Valor;
        return n;
      case T::Palavra:
        if (t.texto == QLatin1String("true") || t.texto == QLatin1String("false")) {
          ++p_;
          n.sql = QStringLiteral("?");
          // As a value the constant stays a parameter: "{T.A} = True" gives "T.A = ?" with 1.
          n.params << QVariant(qint64{t.texto == QLatin1String("true") ? 1 : 0});
          n.tipo = K::Logico;
          return n;
        }
        falhar(QStringLiteral("esperava um valor ou uma condição"), t.pos);
      case T::Simbolo:
        if (t.texto == QLatin1String("(")) {
          ++p_;
          No dentro = ou();
          exigir(")");
          // A field or True/False in parentheses keeps its kind and needs no wrapping, so
          // "({T.A})" still works as a condition.
          if (dentro.tipo == K::Predicado || dentro.tipo == K::Valor) dentro.sql = QStringLiteral("(%1)").arg(dentro.sql);
          return dentro;
        }
        falhar(QStringLiteral("'%1' fora de lugar").arg(t.texto), t.pos);
      case T::Fim:
        falhar(QStringLiteral("a fórmula termina no meio de uma condição"), t.pos);
    }
    falhar(QStringLiteral("texto inesperado"), t.pos);
  }

  QString f_;
  CamposFormula campos_;
  std::vector<Token> toks_;
  // Index in toks_ of the next token to read; the grammar never steps back.
  std::size_t p_ = 0;
};

}  // namespace

// Each call builds its own reader, so nothing carries over between formulas.
FiltroSql lerFormula(const QString& formula, const CamposFormula& campos) {
  Leitor l(formula, campos);
  return l.ler();
}

}  // namespace ord::relatorio
