#pragma once
// Taxpayer-number check digits, text cleaning and date arithmetic shared by
// the registers, the sales and purchasing screens and the file writers.
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QtGlobal>

namespace MDL_FUNCOES {

// An NF-e number has at most 9 digits: the largest one an invoice, outgoing
// or received, can carry.
constexpr qint64 NUMERO_NFE_MAXIMO = 999999999;

// CPF: exactly 11 digits (0-9 only; a point, blank or letter makes it
// invalid), not all equal, with both check digits right.
bool VALIDA_CPF(const QString& cpf);

// CNPJ, exactly as passed (no punctuation removed):
// - 14 characters: the first 12 are 0-9 or A-Z (the alphanumeric CNPJ; each
//   character is worth its code minus 48, so a digit is worth itself), the
//   last 2 are digits, not all 14 equal, and both check digits are right;
// - 8 digits, not all zeros: a CNPJ root, whose eighth digit is a modulo-10
//   check of the first seven (odd positions doubled, a two-digit product
//   counting as the sum of its digits).
// Any other text is invalid.
bool VALIDA_CNPJ(const QString& cnpj);

// A CNPJ as "00.000.000/0000-00" (the punctuation printed as is): the digits,
// or the characters 0-9 and A-Z of an alphanumeric CNPJ, zeros in front when
// fewer than 14; empty when none; a longer text comes back as its characters.
QString FORMATA_CNPJ(const QString& cnpj);
// A participant's number with the mask its length calls for: exactly 11
// digits (punctuation aside) a CPF, "000.000.000-00"; anything else as
// FORMATA_CNPJ writes it.
QString FORMATA_CNPJ_CPF(const QString& documento);

// Removes punctuation (; ' . - _ / \ , * ( ) + º ª " $ | & :) and the accents
// of Ç, Ã Á À Â, É È Ê, Í Ì Î, Õ Ó Ò Ô, Ú Ù Û (either case; a tilde before E, I
// or U goes with it). texto keeps the cleaned text in its own letter case; the
// answer is that text in upper case. Blanks are kept; other characters
// (ü, ñ, #, %) stay as they are.
QString RETIRA_CARACTERES_ESPECIAIS(QString& texto);

// The same removals and foldings without the semicolon rule, leaving the text
// in its own letter case: the base of the file writers' cleaners.
void RETIRA_PONTUACAO_E_ACENTOS(QString& texto);

// The last day of the date's month (a null date stays null); the time of day
// of a date-time is kept.
QDate ULTIMO_DIA_MES(const QDate& data);
QDateTime ULTIMO_DIA_MES(const QDateTime& data);

// Brazil keeps no daylight-saving time: always false, so files carry "-03:00".
bool VERIFICA_HORARIO_VERAO(const QDate& data);

// The date n working days after the start, a working day being one that is
// neither Saturday, Sunday nor a holiday (MDL_Funcoes_Data::VERIFICA_FERIADO).
// The start itself is not counted: 0 days (or fewer) answer the start unchanged.
QDate SOMA_DIAS_UTEIS(const QDate& inicio, int dias);
// The same on "dd/mm/yyyy" texts. Throws std::invalid_argument when the start
// is no date.
QString SOMA_DIAS_UTEIS(const QString& inicio, int dias);

}  // namespace MDL_FUNCOES
