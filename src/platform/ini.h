#pragma once
// Profile files ("[Secao]" / "Chave=Valor"), read and written the way the
// Windows profile functions do, so installation files written on Windows
// (CRLF, code page 1252) keep working.
#include <QString>
#include <QStringList>

namespace MDL_INI {

// Longest value returned: a longer value is cut to its first 254 characters.
inline constexpr int TAMANHO_MAXIMO_VALOR = 254;

// Value of the key, or empty text when the file, the section or the key is
// missing. Section and key are matched without regard to letter case.
QString LE_INI(const QString& secao, const QString& chave, const QString& arquivo);
// The values of several keys of one section, in their order, from one
// reading of the file.
QStringList LE_INI_CHAVES(const QString& secao, const QStringList& chaves, const QString& arquivo);

// Writes one key, adding the section or the key when missing; every other
// line keeps its bytes. A file is read and written in the encoding (UTF-8 or
// Windows-1252) it was first read in during the run. A value with blanks at
// its ends, or between quotation marks, is written between quotation marks
// so that it reads back as it was. Answers false, writing nothing, when the
// file could not be written, the value holds a line break, a character
// cannot be written in the file's encoding, or the section or key could not
// be read back (a line break; "]" in the section; "=" in the key, or a key
// that is empty or starts with ";" or "[").
bool GRAVA_INI(const QString& secao, const QString& chave, const QString& valor,
               const QString& arquivo);

}  // namespace MDL_INI
