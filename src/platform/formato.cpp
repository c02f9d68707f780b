#include "platform/formato.h"

#include <QRegularExpression>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace ord {

QString dataBr(const QDate& d) {
  if (!d.isValid()) return {};
  // Written digit by digit: QDate::toString goes through the locale's
  // formatter, which took longer than the rest of a date box's write. Years
  // outside four digits (and before the common era) keep Qt's own form.
  const int ano = d.year();
  if (ano < 1000 || ano > 9999) return d.toString(QStringLiteral("dd/MM/yyyy"));
  const int dia = d.day(), mes = d.month();
  const char16_t t[10] = {char16_t(u'0' + dia / 10), char16_t(u'0' + dia % 10), u'/',
                          char16_t(u'0' + mes / 10), char16_t(u'0' + mes % 10), u'/',
                          char16_t(u'0' + ano / 1000), char16_t(u'0' + ano / 100 % 10),
                          char16_t(u'0' + ano / 10 % 10), char16_t(u'0' + ano % 10)};
  return QString(reinterpret_cast<const QChar*>(t), 10);
}

QDate lerDataBr(const QString& texto) {
  // "dd/MM/yyyy" of a date that exists, the form the program writes (a
  // document's lines each read one): its digits taken here, without Qt's
  // reading of the pattern; every other text as Qt reads it.
  if (texto.size() == 10) {
    const QChar* p = texto.constData();
    const auto digito = [p](int i) { return p[i].unicode() >= u'0' && p[i].unicode() <= u'9'; };
    if (p[2] == u'/' && p[5] == u'/' && digito(0) && digito(1) && digito(3) && digito(4) && digito(6) &&
        digito(7) && digito(8) && digito(9)) {
      const auto numero = [p](int i, int n) {
        int v = 0;
        for (int k = i; k < i + n; ++k) v = v * 10 + (p[k].unicode() - u'0');
        return v;
      };
      const QDate d(numero(6, 4), numero(3, 2), numero(0, 2));
      if (d.isValid()) return d;
    }
  }
  const QString t = texto.trimmed();
  QDate d = QDate::fromString(t, QStringLiteral("dd/MM/yyyy"));
  if (!d.isValid()) d = QDate::fromString(t, QStringLiteral("d/M/yyyy"));
  return d;
}

namespace {

// The powers of ten a double holds exactly (10^22 is the last).
constexpr double kPotencias[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                 1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
constexpr int kMaiorPotencia = 22;
// Below 2^52 units of the last decimal kept, the whole number of units is
// exact, the nearest double to it divided back lies within half a unit, and
// that decimal is what it prints as: no digit the double does not hold.
constexpr double kUnidadesExatas = 4503599627370496.0;  // 2^52
// From 10^15 on a double holds no more than its first 15 significant digits
// for certain; the text shows those and zeros after.
constexpr double kDigitosExatos = 1e15;

// The whole number of units of the last digit kept nearest to x (x >= 0),
// halves away from zero. A nudge of a few units in the last place of x takes
// out binary noise, so that 2.675 (stored as 2.67499999...) rounds as the
// decimal it was typed as. The nudge grows with x but never passes a quarter
// of a unit: from 2.8e14 units on a few units in the last place reach half a
// unit, and 50000 written to 10 decimals would gain a last digit. The
// fraction is taken apart exactly (x - floor(x)), so no sum of the test is
// itself rounded up to the next whole number.
double unidadesArredondadas(double x) {
  const double inteiro = std::floor(x);
  const double empurrao = std::min(x * 8 * std::numeric_limits<double>::epsilon(), 0.25);
  return x - inteiro + empurrao >= 0.5 ? inteiro + 1 : inteiro;
}

}  // namespace

int casasQueCabem(double magnitude, int casas) {
  if (casas > kMaiorPotencia) casas = kMaiorPotencia;
  // Also what is no number or is infinite: no decimal of it is held.
  while (casas > 0 && !(magnitude * kPotencias[casas] < kUnidadesExatas)) --casas;
  return casas;
}

double arredondar(double valor, int casas) {
  const double a = std::fabs(valor);
  if (casas < 0) {
    const double fator = std::pow(10.0, casas);
    return std::copysign(unidadesArredondadas(a * fator) / fator, valor);
  }
  // Past the digits the double holds, a 10-decimal price of 966172365,22
  // would be multiplied beyond 2^53 and divided back into another number.
  const double fator = kPotencias[casasQueCabem(a, casas)];
  return std::copysign(unidadesArredondadas(a * fator) / fator, valor);
}

double centavosArredondados(double valor) {
  return std::copysign(unidadesArredondadas(std::fabs(valor) * 100.0), valor);
}

namespace {

// The digits of a magnitude (already rounded) with `casas` decimals and '.'
// between, none past what the double holds: the decimals beyond
// casasQueCabem are zeros, and a magnitude of 10^15 or more shows its first
// 15 digits, zeros after.
QString digitosExatos(double a, int casas) {
  if (std::isfinite(a) && !(a < kDigitosExatos)) {
    // "d.dddddddddddddde+XX": 15 significant digits and the exponent.
    const QString e = QString::number(a, 'e', 14);
    const qsizetype pe = e.indexOf(QLatin1Char('e'));
    const int expoente = QStringView(e).mid(pe + 1).toInt();
    QString t;
    t.reserve(expoente + casas + 2);
    t += e.at(0);
    t += QStringView(e).mid(2, 14);
    t += QString(expoente - 14, QLatin1Char('0'));
    if (casas > 0) t += QLatin1Char('.') + QString(casas, QLatin1Char('0'));
    return t;
  }
  const int cabem = casasQueCabem(a, casas);
  QString t = QString::number(a, 'f', cabem);
  if (casas > cabem && std::isfinite(a)) {
    if (cabem == 0) t += QLatin1Char('.');
    t += QString(casas - cabem, QLatin1Char('0'));
  }
  return t;
}

}  // namespace

QString formatarNumero(double valor, const QString& padrao) {
  // The pattern: its integer part (a comma asks for thousands separators,
  // each '0' a digit always shown) and its decimals ('0' always, '#' when not zero).
  const qsizetype ponto = padrao.indexOf(QLatin1Char('.'));
  const QStringView inteiro = ponto < 0 ? QStringView(padrao) : QStringView(padrao).left(ponto);
  const QStringView decimais = ponto < 0 ? QStringView() : QStringView(padrao).mid(ponto + 1);
  const bool milhar = inteiro.contains(QLatin1Char(','));
  const int obrigatorias = static_cast<int>(decimais.count(QLatin1Char('0')));
  const int maximas = static_cast<int>(decimais.size());
  const int minimoInteiro = static_cast<int>(inteiro.count(QLatin1Char('0')));

  const double r = arredondar(valor, maximas);
  const QString digitos = digitosExatos(std::fabs(r), maximas);
  const qsizetype separador = maximas > 0 ? digitos.indexOf(QLatin1Char('.')) : digitos.size();
  QString parteInteira = digitos.left(separador);
  QStringView parteDecimal = maximas > 0 ? QStringView(digitos).mid(separador + 1) : QStringView();
  while (parteDecimal.size() > obrigatorias && parteDecimal.endsWith(QLatin1Char('0'))) parteDecimal.chop(1);
  if (parteInteira == QLatin1String("0") && minimoInteiro == 0) parteInteira.clear();
  while (parteInteira.size() < minimoInteiro) parteInteira.prepend(QLatin1Char('0'));
  if (milhar) {
    for (qsizetype i = parteInteira.size() - 3; i > 0; i -= 3) parteInteira.insert(i, QLatin1Char('.'));
  }
  QString out;
  out.reserve(parteInteira.size() + parteDecimal.size() + 2);
  // A value that rounds to zero shows no sign.
  const bool negativo = r < 0 && std::any_of(digitos.cbegin(), digitos.cend(), [](QChar c) {
                          return c >= QLatin1Char('1') && c <= QLatin1Char('9');
                        });
  if (negativo) out += QLatin1Char('-');
  out += parteInteira;
  if (!parteDecimal.isEmpty()) {
    out += QLatin1Char(',');
    out += parteDecimal;
  }
  return out;
}

QString textoSimples(double valor) {
  const double a = std::fabs(valor);
  if (a == 0) return QStringLiteral("0");  // never "-0"
  if (!(a < 1e15)) {  // also what is no number or is infinite
    return QString::number(valor, 'g', 15).replace(QLatin1Char('e'), QLatin1Char('E'));
  }
  // The value's own decimal expansion, exact (a double below 10^15 has at
  // most a hundred-odd decimals, and one of 10^-11 or more, the least that
  // can show, ends well within 120), rounded once, halves away from zero, at
  // 15 significant digits and no more than 10 decimals. Rounding a shorter
  // decimal first would round twice: 98682,550000000046... reads back from
  // "98682.55000000005", whose last 5 would carry a digit the value lacks.
  char buf[160];  // 15 integer digits, the point and 120 decimals
  const char* const ate = std::to_chars(buf, buf + sizeof buf, a, std::chars_format::fixed, 120).ptr;
  const char* const ponto = std::find(static_cast<const char*>(buf), ate, '.');
  const bool soFracao = ponto - buf == 1 && buf[0] == '0';
  // digitos: the integer digits and the decimals kept; expoente: the power
  // of ten of the first digit.
  std::string digitos(static_cast<const char*>(buf), ponto);
  int expoente = static_cast<int>(digitos.size()) - 1;
  const int casas = std::min(10, 15 - static_cast<int>(digitos.size()));
  digitos.append(ponto + 1, static_cast<std::size_t>(casas));
  if (ponto[1 + casas] >= '5') {
    auto i = digitos.size();
    while (i > 0 && digitos[i - 1] == '9') digitos[--i] = '0';
    if (i == 0) {
      digitos.insert(digitos.begin(), '1');
      ++expoente;
    } else {
      ++digitos[i - 1];
    }
  }
  // Leading zeros of a value below 1 go into the exponent.
  if (soFracao) {
    const auto primeiro = digitos.find_first_not_of('0');
    if (primeiro == std::string::npos) return QStringLiteral("0");
    digitos.erase(0, primeiro);
    expoente -= static_cast<int>(primeiro);
  }
  while (digitos.size() > 1 && digitos.back() == '0') digitos.pop_back();

  const auto latin1 = [&digitos](std::size_t de, std::size_t n) {
    return QLatin1String(digitos.data() + de, static_cast<qsizetype>(n));
  };
  QString s;
  s.reserve(static_cast<qsizetype>(digitos.size()) + 16);
  if (valor < 0) s += QLatin1Char('-');
  if (expoente < 0) {
    s += QLatin1String("0,");
    s += QString(-expoente - 1, QLatin1Char('0'));
    s += latin1(0, digitos.size());
    return s;
  }
  const auto noInteiro = static_cast<std::size_t>(expoente) + 1;
  if (digitos.size() <= noInteiro) {
    s += latin1(0, digitos.size());
    s += QString(static_cast<qsizetype>(noInteiro - digitos.size()), QLatin1Char('0'));
  } else {
    s += latin1(0, noInteiro);
    s += QLatin1Char(',');
    s += latin1(noInteiro, digitos.size() - noInteiro);
  }
  return s;
}

namespace {

// arredondar's own steps, stopped at the whole number of hundredths (or
// thousandths...): below 2^52 that number's digits are exactly what
// QString::number would print for it divided back, so they are written
// straight (the files write thousands of amounts); decimals past the digits
// the double holds are written as zeros. The digits end at fim; nullptr
// when the value takes the long way.
char* digitosDecimais(double valor, int casas, char separador, char* fim) {
  if (casas < 0 || casas > 9) return nullptr;
  const double a = std::fabs(valor);
  const int cabem = casasQueCabem(a, casas);
  const double n = unidadesArredondadas(a * kPotencias[cabem]);
  if (!(n < kUnidadesExatas)) return nullptr;  // also NaN
  char* p = fim;
  int escritos = 0;
  for (; escritos < casas - cabem; ++escritos) *--p = '0';
  auto u = static_cast<quint64>(n);
  do {
    if (escritos == casas && casas > 0) *--p = separador;
    *--p = static_cast<char>('0' + u % 10);
    u /= 10;
    ++escritos;
  } while (u > 0 || escritos <= casas);
  if (valor < 0 && n > 0) *--p = '-';
  return p;
}

QString decimaisLongos(double valor, int casas, QChar separador) {
  double r = arredondar(valor, casas);
  if (r == 0.0) r = 0.0;  // -0.00 is shown as 0.00
  QString t = digitosExatos(std::fabs(r), casas);
  if (r < 0) t.prepend(QLatin1Char('-'));
  // Not a number and the infinities print without a decimal point ("nan", "inf").
  if (separador != QLatin1Char('.') && casas > 0 && std::isfinite(r)) t[t.size() - casas - 1] = separador;
  return t;
}

}  // namespace

QString formatarDecimais(double valor, int casas, QChar separador) {
  char buf[40];
  char* fim = buf + sizeof buf;
  if (const char* p = digitosDecimais(valor, casas, separador.toLatin1(), fim)) return QString::fromLatin1(p, fim - p);
  return decimaisLongos(valor, casas, separador);
}

char* escreverDecimais(double valor, int casas, char separador, char* fim) {
  return digitosDecimais(valor, casas, separador, fim);
}

void anexarDecimais(QString& destino, double valor, int casas, QChar separador) {
  char buf[40];
  char* fim = buf + sizeof buf;
  if (const char* p = digitosDecimais(valor, casas, separador.toLatin1(), fim)) {
    anexarLatin1(destino, p, fim - p);
  } else {
    destino += decimaisLongos(valor, casas, separador);
  }
}

void anexarDecimaisAte(QString& destino, double valor, int minimas, int maximas, QChar separador) {
  char buf[40];
  char* fim = buf + sizeof buf;
  if (const char* p = minimas >= 0 && minimas <= maximas
                          ? digitosDecimais(valor, maximas, separador.toLatin1(), fim)
                          : nullptr) {
    // The decimals beyond the ones always shown go while they are zeros, and
    // the separator with them when none is left.
    int decimais = maximas;
    while (decimais > minimas && fim[-1] == '0') {
      --fim;
      --decimais;
    }
    if (decimais == 0 && maximas > 0) --fim;
    anexarLatin1(destino, p, fim - p);
    return;
  }
  QString padrao = QStringLiteral("0");
  if (maximas > 0) {
    padrao += QLatin1Char('.') + QString(minimas, QLatin1Char('0')) + QString(maximas - minimas, QLatin1Char('#'));
  }
  destino += formatarNumero(valor, padrao).replace(QLatin1Char(','), separador);
}

std::optional<double> lerNumeroBr(const QString& texto) {
  static const QRegularExpression re(
      QStringLiteral(R"(^([+-]?)(\d{1,3}(?:\.\d{3})+|\d+)?(?:,(\d+))?$)"));
  const QString t = texto.trimmed();
  const auto m = re.match(t);
  if (!m.hasMatch() || (m.captured(2).isEmpty() && m.captured(3).isEmpty())) return std::nullopt;
  QString canonico = m.captured(1) + (m.captured(2).isEmpty() ? QStringLiteral("0") : m.captured(2));
  canonico.remove(QLatin1Char('.'));
  if (!m.captured(3).isEmpty()) canonico += QLatin1Char('.') + m.captured(3);
  bool ok = false;
  const double v = canonico.toDouble(&ok);
  if (!ok) return std::nullopt;
  return v;
}

}  // namespace ord
