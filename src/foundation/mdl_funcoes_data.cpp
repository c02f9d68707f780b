/*
 * Tells whether a date is a holiday and converts between typed texts, dates and weekday names.
 * VERIFICA_FERIADO joins two sources: Easter-based dates, computed again for each check, and the
 * shared LISTA_FERIADOS, which CARREGA_FERIADOS fills from the database. Until that load has run,
 * just the movable holidays are recognised.
 */
#include "foundation/mdl_funcoes_data.h"

#include <QRegularExpression>

#include "platform/banco.h"
#include "platform/formato.h"

namespace MDL_Funcoes_Data {

void CARREGA_FERIADOS() {
  // Filled aside and moved in at the end, so an exception from the query leaves LISTA_FERIADOS
  // untouched.
  QList<QDate> lista;
  const auto linhas = ord::CONEXAO_BANCO().consultar(
      QStringLiteral("SELECT Data_Feriado FROM FERIADOS WHERE EXCLUIDO = ? ORDER BY ID_FERIADO"), {0});
  for (const auto& l : linhas) {
    const QDate d = l.data(QStringLiteral("Data_Feriado"));
    if (d.isValid()) lista.append(d);
  }
  LISTA_FERIADOS = std::move(lista);
}

QDate DOMINGO_DE_PASCOA(int ano) {
  // Anonymous Gregorian algorithm (Meeus/Jones/Butcher).
  const int a = ano % 19, b = ano / 100, c = ano % 100;
  const int d = b / 4, e = b % 4;
  const int f = (b + 8) / 25, g = (b - f + 1) / 3;
  const int h = (19 * a + b - d - g + 15) % 30;
  const int i = c / 4, k = c % 4;
  const int l = (32 + 2 * e + 2 * i - h - k) % 7;
  const int m = (a + 11 * h + 22 * l) / 451;
  // x packs month and day: 2024 gives h = 4, l = 5, m = 0 and x = 123, so month 123 / 31 = 3 and
  // day 123 % 31 + 1 = 31.
  const int x = h + l - 7 * m + 114;
  return QDate(ano, x / 31, x % 31 + 1);
}

std::array<QDate, 5> FERIADOS_MOVEIS(int ano) {
  const QDate pascoa = DOMINGO_DE_PASCOA(ano);
  return {pascoa.addDays(-48), pascoa.addDays(-47), pascoa.addDays(-2), pascoa, pascoa.addDays(60)};
}

bool VERIFICA_FERIADO(const QDate& data) {
  if (!data.isValid()) return false;
  for (const QDate& f : FERIADOS_MOVEIS(data.year())) {
    if (f == data) return true;
  }
  for (const QDate& f : LISTA_FERIADOS) {
    if (f.day() == data.day() && f.month() == data.month()) return true;
  }
  return false;
}

bool VERIFICA_FERIADO(const QString& data) { return VERIFICA_FERIADO(ord::lerDataBr(data)); }

QDate CONVERTE_DATA_TEXTO(const QString& texto) {
  static const QRegularExpression oitoDigitos(QStringLiteral(R"(^(\d\d)(\d\d)(\d{4})$)"));
  // The \2 demands the same separator twice: 25/12-2024 matches no pattern and ends as a null
  // date.
  static const QRegularExpression diaPrimeiro(QStringLiteral(R"(^(\d{1,2})([/.-])(\d{1,2})\2(\d{4}|\d{2})$)"));
  static const QRegularExpression iso(QStringLiteral(R"(^(\d{4})-(\d{1,2})-(\d{1,2})$)"));
  const QString t = texto.trimmed();
  if (const auto m = oitoDigitos.match(t); m.hasMatch()) {
    return QDate(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt());
  }
  if (const auto m = diaPrimeiro.match(t); m.hasMatch()) {
    int ano = m.captured(4).toInt();
    // Two-digit years land in 2000 to 2099, so 25.12.99 is read as 2099.
    if (m.captured(4).size() == 2) ano += 2000;
    return QDate(ano, m.captured(3).toInt(), m.captured(1).toInt());
  }
  if (const auto m = iso.match(t); m.hasMatch()) {
    return QDate(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
  }
  return QDate();
}

QString DIA_DA_SEMANA(const QDate& data) {
  if (!data.isValid()) return QString();
  static const char16_t* const nomes[] = {u"Segunda-Feira", u"Terça-Feira", u"Quarta-Feira", u"Quinta-Feira",
                                          u"Sexta-Feira",   u"Sábado",      u"Domingo"};
  // dayOfWeek runs from 1 (Monday) to 7 (Sunday); a null date's 0 would index before the array,
  // hence the check above.
  return QString::fromUtf16(nomes[data.dayOfWeek() - 1]);
}

}  // namespace MDL_Funcoes_Data
