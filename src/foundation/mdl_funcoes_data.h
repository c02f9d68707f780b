#pragma once
// Holidays, date texts and weekday names.
#include <QDate>
#include <QList>
#include <QString>

#include <array>

namespace MDL_Funcoes_Data {

// The fixed-date holidays of the holiday register, as last loaded by
// CARREGA_FERIADOS (only day and month count). Empty until the first load.
inline QList<QDate> LISTA_FERIADOS;

// Replaces LISTA_FERIADOS with the live rows of FERIADOS. On a database
// failure the list stays as it was and ord::ErroBanco is thrown.
void CARREGA_FERIADOS();

// Easter Sunday of the year (Gregorian calendar).
QDate DOMINGO_DE_PASCOA(int ano);
// The holidays that move with Easter, in the given year: Carnival Monday and
// Tuesday, Good Friday, Easter Sunday and Corpus Christi.
std::array<QDate, 5> FERIADOS_MOVEIS(int ano);

// True when the date is one of its own year's movable holidays, or its day and
// month are those of a holiday of LISTA_FERIADOS (a 29/02 holiday only falls
// in leap years). A null date, or a text that is no "dd/mm/yyyy" date, is no
// holiday.
bool VERIFICA_FERIADO(const QDate& data);
bool VERIFICA_FERIADO(const QString& data);

// A typed date: eight digits are read as ddmmyyyy; any other text as a
// day-first date ("25/12/2024", "25-12-2024", "25.12.24", "2024-12-25").
// A null date when the text is no date.
QDate CONVERTE_DATA_TEXTO(const QString& texto);

// "Domingo", "Segunda-Feira", ... "Sábado"; empty for a null date.
QString DIA_DA_SEMANA(const QDate& data);

}  // namespace MDL_Funcoes_Data
