#pragma once
// The company's boleto numbers ("Nosso Número"). The proposal the screen
// shows is the newest boleto's number (by key, deleted ones included) + 1;
// when that number is taken, or the newest boleto holds no number, the
// highest + 1; the first boleto gets 1. Numbers are whole 64-bit integers
// written as plain digits.
//
// The proposal reserves nothing: a boleto saved with it untouched is numbered
// again inside the save's transaction, one workstation after the other, and
// the unique index of the company's numbers refuses a repeat.
#include <QString>

#include <optional>

#include "platform/gravacao.h"

namespace ord {
class Banco;
}

namespace MDL_BOLETOS {

// How the company's boleto numbers are drawn.
ord::Numeracao NUMERACAO();

// The number proposed for the company's next boleto, as the box shows it.
QString GERA_NOVO_NOSSO_NUMERO(ord::Banco& banco, qint64 idEmpresa);

// Gives the boleto just written (without a number) the next number of its
// company, inside the caller's transaction; answers the number written.
// Throws ord::ErroBanco.
QString NUMERAR(ord::Banco& banco, qint64 idEmpresa, qint64 idBoleto);

// The largest amount a boleto carries (the banks' amount field: ten digits
// with the cents).
inline constexpr double VALOR_MAXIMO = 99999999.99;

// Why an amount typed in the box `rotulo` of a boleto cannot go to a bank
// (negative, more than two decimals, above VALOR_MAXIMO); nothing when it
// can. An empty box's 0 can: a discount, interest or fine may be none.
std::optional<QString> RECUSA_VALOR(double valor, const QString& rotulo);
// The same for the boleto's own amount, which no bank registers at 0 (nor an
// empty box's 0).
std::optional<QString> RECUSA_VALOR_NOMINAL(double valor, const QString& rotulo);

// The most digits of a "Nosso Número" the boleto file carries: the banks'
// field for the number of a title (twenty positions in the CNAB 240 layout,
// the widest any bank gives it).
inline constexpr int NOSSO_NUMERO_DIGITOS = 20;
// Why a typed "Nosso Número" cannot go to a bank (anything but digits, more
// than NOSSO_NUMERO_DIGITOS of them); nothing when it can. An empty box
// stores no number.
std::optional<QString> RECUSA_NOSSO_NUMERO(const QString& texto);

}  // namespace MDL_BOLETOS
