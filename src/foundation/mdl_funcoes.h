#pragma once
// Taxpayer-number check digits and text cleaning shared by the registers.
#include <QString>

namespace MDL_FUNCOES {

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

// Removes punctuation (; ' . - _ / \ , * ( ) + º ª " $ | & :) and the accents
// of Ç, Ã Á À Â, É È Ê, Í Ì Î, Õ Ó Ò Ô, Ú Ù Û (either case; a tilde before E, I
// or U goes with it). texto keeps the cleaned text in its own letter case; the
// answer is that text in upper case. Blanks are kept; other characters
// (ü, ñ, #, %) stay as they are.
QString RETIRA_CARACTERES_ESPECIAIS(QString& texto);

}  // namespace MDL_FUNCOES
