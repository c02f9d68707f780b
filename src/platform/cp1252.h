#pragma once
// Windows code page 1252, the encoding of files exchanged with Windows
// programs (installation files, NF-e TXT, EFD, boleto TX2).
#include <QByteArray>
#include <QString>

namespace ord::cp1252 {

QString decodificar(const QByteArray& bytes);
// Whether the code page holds the character (a UTF-16 unit: never half of a
// character outside the basic plane).
bool contem(char16_t u);
// Characters outside the code page become '?'.
QByteArray codificar(const QString& texto);
// The same bytes, one per character, written from destino on; answers the
// byte after the last.
char* codificar(QStringView texto, char* destino);

}  // namespace ord::cp1252
