/*
 * Cleans texts for comparison or export and does the calendar arithmetic. The cleaners change the
 * caller's own text through a replacement table built on the first call and only read afterwards.
 * In the date functions the QDate overload holds the rule, and the date-time or text overload
 * converts and calls it.
 */
#include "foundation/mdl_funcoes.h"

#include <algorithm>
#include <stdexcept>
#include <utility>
#include <vector>

#include "foundation/mdl_funcoes_data.h"
#include "platform/formato.h"

namespace MDL_FUNCOES {

// The order shows in the result: in "~-E" the hyphen goes first, leaving "~E", which a later pass
// turns into "E". A tilde before any other letter stays.
void RETIRA_PONTUACAO_E_ACENTOS(QString& texto) {
  // Applied one after another, in this order, each over the whole text.
  static const std::pair<const char16_t*, const char16_t*> trocas[] = {
      {u"'", u""},   {u".", u""},  {u"-", u""},  {u"_", u""},  {u"/", u""},  {u"\\", u""},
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
  static const auto pares = [] {
    std::vector<std::pair<QString, QString>> r;
    for (const auto& [de, para] : trocas) r.emplace_back(QString::fromUtf16(de), QString::fromUtf16(para));
    return r;
  }();
  // Every character that begins a replacement: a text without any (a unit,
  // a code) is left as it is without the passes.
  static const QString iniciais = [] {
    QString r;
    for (const auto& [de, para] : pares) {
      // The tilde begins six pairs but is kept once.
      if (!r.contains(de.front())) r += de.front();
    }
    return r;
  }();
  if (std::none_of(texto.cbegin(), texto.cend(), [](QChar c) { return iniciais.contains(c); })) return;
  for (const auto& [de, para] : pares) texto.replace(de, para, Qt::CaseSensitive);
}

QString RETIRA_CARACTERES_ESPECIAIS(QString& texto) {
  // The semicolon first becomes a comma, which then goes with the rest.
  texto.replace(QLatin1Char(';'), QLatin1Char(','));
  // Only the answer is in upper case: "a;b-ç" leaves "abc" in texto and returns "ABC".
  RETIRA_PONTUACAO_E_ACENTOS(texto);
  return texto.toUpper();
}

QDate ULTIMO_DIA_MES(const QDate& data) {
  if (!data.isValid()) return data;
  return QDate(data.year(), data.month(), data.daysInMonth());
}

QDateTime ULTIMO_DIA_MES(const QDateTime& data) {
  if (!data.isValid()) return data;
  QDateTime fim = data;
  // Only the date moves: 10/02/2024 14:30 becomes 29/02/2024 14:30.
  fim.setDate(ULTIMO_DIA_MES(data.date()));
  return fim;
}

bool VERIFICA_HORARIO_VERAO(const QDate&) { return false; }

QDate SOMA_DIAS_UTEIS(const QDate& inicio, int dias) {
  QDate d = inicio;
  if (!d.isValid()) return d;
  for (int n = 0; n < dias; ++n) {
    // Steps before testing, so the start is never counted, even when it is a working day. From a
    // Friday, one day passes over Saturday and Sunday and lands on Monday, or later if that is a
    // holiday.
    do {
      d = d.addDays(1);
    } while (d.dayOfWeek() >= Qt::Saturday || MDL_Funcoes_Data::VERIFICA_FERIADO(d));
  }
  return d;
}

QString SOMA_DIAS_UTEIS(const QString& inicio, int dias) {
  const QDate d = ord::lerDataBr(inicio);
  // Thrown here because the QDate overload would hand an invalid date back unchanged.
  if (!d.isValid()) throw std::invalid_argument("Data inválida: " + inicio.toStdString());
  return ord::dataBr(SOMA_DIAS_UTEIS(d, dias));
}

}  // namespace MDL_FUNCOES
