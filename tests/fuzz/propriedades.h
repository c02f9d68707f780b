#pragma once
// What each reader must hold for any input, checked by the fuzz targets as
// they run (tests/fuzz/fuzz_*.cpp) and by the ordinary test that replays the
// inputs they found (tests/fuzz/regress/<target>/). Each answers an empty
// text when the property holds, otherwise what broke.
#include <QByteArray>
#include <QString>

namespace fuzz {

// The input: "secao\0chave\0valor\0" and then the file's bytes. Writing the
// key either is refused (false, and the file keeps every byte) or the key
// reads back (cut at the reader's 254 characters) and every other line keeps
// its bytes.
QString propriedadeIni(const QByteArray& entrada);

// The input is a UTF-8 text. Its tree written and read again is the same
// tree; and a strict JSON text outside the reader's lenient rules (blanks,
// escapes or quotation marks in keys, a key twice, nesting past the reader's
// depth) reads as QJsonDocument reads it (numbers as doubles, key order
// aside).
QString propriedadeJson(const QByteArray& entrada);

// The input is the XML file. Both readers answer only when the file is
// well-formed, has no DTD and its first xMotivo, in document order, is
// exactly "Autorizado o uso da NF-e"; then they answer the first chNFe and
// the first nNF. A refusal shows one message.
QString propriedadeXmlAutorizado(const QByteArray& entrada);

}  // namespace fuzz
