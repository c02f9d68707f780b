#pragma once
// Brazilian formats for what the user sees, whatever the machine's locale,
// and the one rounding rule for money and quantities.
#include <QDate>
#include <QString>

#include <optional>

namespace ord {

// "dd/mm/yyyy"; empty text for a null date.
QString dataBr(const QDate& d);
// Reads "dd/mm/yyyy" (or "d/m/yyyy"); a null date when the text is no date.
QDate lerDataBr(const QString& texto);

// Rounds half away from zero to the given decimals (money: 2), never past
// the digits a double holds: 966172365,22 at 10 decimals stays 966172365,22
// (multiplied out to its tenth decimal it would pass 2^53 and come back
// another number); rounded at casasQueCabem decimals.
double arredondar(double valor, int casas = 2);
// How many of `casas` decimals a value of this magnitude holds exactly: as
// many as keep its units of the last decimal below 2^52, some 15 significant
// digits (2 for 9.999.999.999.999,99, 3 for 999.999.999.999, 6 for
// 966.172.365,22); 0 for what is no number or is infinite.
int casasQueCabem(double magnitude, int casas);
// The same rounding of an amount, as the whole number of cents it rounds to
// (what the databases' ORD_CENTAVOS answers): taken from the units
// themselves, not from the rounded amount times 100, which from some 10^13
// on is a unit off the whole number and may round to the next cent.
double centavosArredondados(double valor);

// Formats with a numeric pattern of the screens: "###,##0.00" (money),
// "###,##0.0000" (quantities), "###,##0.00#######" (unit prices), "#,##0.00",
// "0.00"... A comma in the integer part asks for thousands separators; each
// '0' after the point is a decimal always shown, each '#' one shown only when
// not zero. Output uses '.' for thousands and ',' for decimals. No digit
// past what the double holds is shown: decimals beyond casasQueCabem are
// zeros, and so are the integer digits of 10^15 and more after the 15th.
QString formatarNumero(double valor, const QString& padrao);
// The patterns "0.00", "0.000"... of files for other programs: at least one
// integer digit, exactly `casas` decimals after the given separator, no
// thousands separator, rounded by arredondar; a value that rounds to zero
// shows no sign.
QString formatarDecimais(double valor, int casas, QChar separador);
// Latin-1 bytes appended to destino, written straight into its room (the
// file writers append a few characters at a time, by the hundred thousand).
inline void anexarLatin1(QString& destino, const char* p, qsizetype n) {
  const qsizetype k = destino.size();
  destino.resize(k + n);
  char16_t* d = reinterpret_cast<char16_t*>(destino.data()) + k;
  for (qsizetype j = 0; j < n; ++j) d[j] = static_cast<unsigned char>(p[j]);
}

// The same text appended to destino (no text of its own made).
void anexarDecimais(QString& destino, double valor, int casas, QChar separador);
// The same text's characters written to end just before fim, answering
// where they begin; nullptr (nothing written) for a value too large or not
// a number, whose text only formatarDecimais makes. Lets a writer put its
// own characters after the number and append them all at once.
char* escreverDecimais(double valor, int casas, char separador, char* fim);
// formatarNumero's text for a pattern of `minimas` decimals always shown and
// up to `maximas` ("#####0.00######": 2 and 8), no thousands separator, with
// the given decimal separator, appended to destino.
void anexarDecimaisAte(QString& destino, double valor, int minimas, int maximas, QChar separador);
inline QString formatarMoeda(double valor) { return formatarNumero(valor, QStringLiteral("###,##0.00")); }

// A number as a computed box shows it when no pattern is asked for: up to 15
// significant digits and 10 decimals, decimal comma, no thousands separator,
// no trailing zeros (900; 2050,615; 7,6; -0,5). What lies beyond is binary
// noise of the arithmetic and goes: the value itself is rounded there once,
// half away from zero, so 0.1 + 0.2 reads "0,3", 0.3 - 0.1 - 0.2 reads "0"
// and a total of amounts reads as their decimal sum, never a digit more
// (898100.52 - 799417.97 reads "98682,55"). Only numbers of 10^15 and more
// take the exponent form ("1E+15").
QString textoSimples(double valor);

// Reads a number typed the Brazilian way: "1.234,56", "1234,56", "17,5",
// "-3". Thousands points must stand in groups of three ("17.5" is no number:
// nothing is read as 175). Blanks around are ignored. Nothing when it is no number.
std::optional<double> lerNumeroBr(const QString& texto);

}  // namespace ord
