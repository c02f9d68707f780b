// Check digits of the taxpayer numbers. Kept apart so that a change of the
// federal revenue's rules touches this file only.
#include "foundation/mdl_funcoes.h"

namespace MDL_FUNCOES {

namespace {

bool digito(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }
bool maiuscula(QChar c) { return c >= QLatin1Char('A') && c <= QLatin1Char('Z'); }
// Also serves the letters of an alphanumeric CNPJ: 'A' is 65 - 48 = 17. It checks nothing, so
// callers test the characters first.
int valor(QChar c) { return c.unicode() - '0'; }

// Needs a text that is not empty, as front() reads its first character.
bool todosIguais(const QString& s) { return s.count(s.front()) == s.size(); }

// Modulo 11 over the first n characters with the given weights (CNPJ rule).
int digitoCnpj(const QString& s, const int* pesos, int n) {
  // For 112223330001 the first weights add up to 102; 102 % 11 is 3, so the digit is 8.
  int soma = 0;
  for (int i = 0; i < n; ++i) soma += valor(s.at(i)) * pesos[i];
  const int r = soma % 11;
  return r < 2 ? 0 : 11 - r;
}

int digitoCpf(const QString& s, int n) {
  int soma = 0;
  // The weights fall from n + 1 to 2. For 123456789 the sum is 210, the remainder 1, and 11 - 1 =
  // 10 becomes 0.
  for (int i = 0; i < n; ++i) soma += valor(s.at(i)) * (n + 1 - i);
  const int d = 11 - soma % 11;
  return d >= 10 ? 0 : d;
}

bool raizCnpj(const QString& s) {
  for (QChar c : s) {
    if (!digito(c)) return false;
  }
  // Eight zeros would pass the sum below, with 0 as their right check digit.
  if (todosIguais(s) && s.front() == QLatin1Char('0')) return false;
  int soma = 0;
  for (int i = 0; i < 7; ++i) {
    int v = valor(s.at(i));
    if (i % 2 == 0) v *= 2;  // positions 1, 3, 5 and 7
    // A 7 doubled is 14 and counts 1 + 4 = 5. For 1122233 the sum is 22, so the eighth digit must
    // be 8.
    soma += v >= 10 ? v / 10 + v % 10 : v;
  }
  const int r = soma % 10;
  return valor(s.at(7)) == (r == 0 ? 0 : 10 - r);
}

bool cnpjCompleto(const QString& s) {
  for (int i = 0; i < 12; ++i) {
    if (!digito(s.at(i)) && !maiuscula(s.at(i))) return false;
  }
  if (!digito(s.at(12)) || !digito(s.at(13)) || todosIguais(s)) return false;
  static const int pesos1[] = {5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
  static const int pesos2[] = {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
  // The second digit is computed over 13 characters, the first check digit included.
  return valor(s.at(12)) == digitoCnpj(s, pesos1, 12) && valor(s.at(13)) == digitoCnpj(s, pesos2, 13);
}

}  // namespace

bool VALIDA_CPF(const QString& cpf) {
  if (cpf.size() != 11) return false;
  for (QChar c : cpf) {
    if (!digito(c)) return false;
  }
  // Needed because 11111111111 has both check digits right.
  if (todosIguais(cpf)) return false;
  return valor(cpf.at(9)) == digitoCpf(cpf, 9) && valor(cpf.at(10)) == digitoCpf(cpf, 10);
}

bool VALIDA_CNPJ(const QString& cnpj) {
  if (cnpj.size() == 8) return raizCnpj(cnpj);
  if (cnpj.size() == 14) return cnpjCompleto(cnpj);
  return false;
}

QString FORMATA_CNPJ(const QString& cnpj) {
  QString d;
  for (const QChar c : cnpj) {
    if (c.isDigit() || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))) d += c;
  }
  if (d.isEmpty()) return {};
  // "191" is filled to 00000000000191 and printed as "00.000.000/0001-91"; a text over 14 is not
  // cut.
  d = d.rightJustified(14, QLatin1Char('0'));
  if (d.size() > 14) return d;
  return d.left(2) + QLatin1Char('.') + d.mid(2, 3) + QLatin1Char('.') + d.mid(5, 3) + QLatin1Char('/') +
         d.mid(8, 4) + QLatin1Char('-') + d.mid(12, 2);
}

// A letter anywhere sends the whole text to FORMATA_CNPJ, so an alphanumeric CNPJ is not taken for
// a CPF by its digits alone.
QString FORMATA_CNPJ_CPF(const QString& documento) {
  QString d;
  for (const QChar c : documento) {
    if (digito(c)) d += c;
    else if (c.isLetterOrNumber()) return FORMATA_CNPJ(documento);
  }
  if (d.size() != 11) return FORMATA_CNPJ(documento);
  return d.left(3) + QLatin1Char('.') + d.mid(3, 3) + QLatin1Char('.') + d.mid(6, 3) + QLatin1Char('-') + d.mid(9, 2);
}

}  // namespace MDL_FUNCOES
