#include "foundation/mdl_funcoes.h"

namespace MDL_FUNCOES {

QString RETIRA_CARACTERES_ESPECIAIS(QString& texto) {
  // Applied one after another, in this order: ';' first becomes ',' and the
  // comma is then removed with the rest of the punctuation.
  static const std::pair<const char16_t*, const char16_t*> trocas[] = {
      {u";", u","},  {u"'", u""},  {u".", u""},  {u"-", u""},  {u"_", u""},  {u"/", u""},  {u"\\", u""},
      {u",", u""},   {u"*", u""},  {u"(", u""},  {u")", u""},  {u"+", u""},  {u"º", u""},  {u"ª", u""},
      {u"\"", u""},  {u"$", u""},  {u"|", u""},  {u"&", u""},  {u":", u""},
      {u"Ç", u"C"},  {u"Ã", u"A"}, {u"Á", u"A"}, {u"À", u"A"}, {u"Â", u"A"},
      {u"~E", u"E"}, {u"É", u"E"}, {u"È", u"E"}, {u"Ê", u"E"},
      {u"~I", u"I"}, {u"Í", u"I"}, {u"Ì", u"I"}, {u"Î", u"I"},
      {u"Õ", u"O"},  {u"Ó", u"O"}, {u"Ò", u"O"}, {u"Ô", u"O"},
      {u"~U", u"U"}, {u"Ú", u"U"}, {u"Ù", u"U"}, {u"Û", u"U"},
      {u"ç", u"c"},  {u"ã", u"a"}, {u"á", u"a"}, {u"à", u"a"}, {u"â", u"a"},
      {u"~e", u"e"}, {u"é", u"e"}, {u"è", u"e"}, {u"ê", u"e"},
      {u"~i", u"i"}, {u"í", u"i"}, {u"ì", u"i"}, {u"î", u"i"},
      {u"õ", u"o"},  {u"ó", u"o"}, {u"ò", u"o"}, {u"ô", u"o"},
      {u"~u", u"u"}, {u"ú", u"u"}, {u"ù", u"u"}, {u"û", u"u"},
  };
  for (const auto& [de, para] : trocas) {
    texto.replace(QString::fromUtf16(de), QString::fromUtf16(para), Qt::CaseSensitive);
  }
  return texto.toUpper();
}

}  // namespace MDL_FUNCOES
