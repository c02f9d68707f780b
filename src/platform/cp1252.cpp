/*
 * Converts between UTF-16 text and code page 1252, one unit to one byte, with a table for
 * 0x80..0x9F and equal numbers elsewhere. contem and codificar both ask byteDe, so they agree on
 * which characters fit.
 */
#include "platform/cp1252.h"

#include <array>

namespace {

// 0x80..0x9F differ from Latin-1; 0 marks the five unassigned bytes.
constexpr std::array<char16_t, 32> kFaixa80 = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// The byte of a character the code page holds; -1 for any other.
int byteDe(char16_t u) {
  if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) return u;
  // The table read backwards: 0x20AC sits at index 0, so it gives 0x80.
  for (std::size_t i = 0; i < kFaixa80.size(); ++i) {
    if (kFaixa80[i] != 0 && kFaixa80[i] == u) return static_cast<int>(0x80 + i);
  }
  return -1;
}

}  // namespace

namespace ord::cp1252 {

QString decodificar(const QByteArray& bytes) {
  QString s;
  s.reserve(bytes.size());
  for (const char c : bytes) {
    // A plain char may be signed, and 0x80 and up would then compare as negative.
    const auto b = static_cast<unsigned char>(c);
    if (b >= 0x80 && b <= 0x9F && kFaixa80[b - 0x80] != 0) {
      s.append(QChar(kFaixa80[b - 0x80]));
    } else {
      s.append(QChar(b));
    }
  }
  return s;
}

bool contem(char16_t u) { return byteDe(u) >= 0; }

char* codificar(QStringView texto, char* destino) {
  for (const QChar ch : texto) {
    const int b = byteDe(ch.unicode());
    *destino++ = b < 0 ? '?' : static_cast<char>(b);
  }
  return destino;
}

QByteArray codificar(const QString& texto) {
  QByteArray out(texto.size(), Qt::Uninitialized);
  codificar(QStringView(texto), out.data());
  return out;
}

}  // namespace ord::cp1252
