#pragma once
// The warehouse balances set by hand: a balance row overwritten with a
// counted quantity, and a quantity moved from one warehouse to another.
// Neither goes through the stock posting: no movement row is written and the
// item's own stock figure stays as it is. Each runs inside the caller's
// transaction (as a save point when one is open) and throws on failure
// (ord::ErroBanco for the database, ord::Erro for a refusal told as it stands).
#include <QString>

#include <optional>

namespace ord {
class Banco;
}

namespace MDL_ESTOQUE_DEPOSITOS {

// The live balance of the item in the warehouse; nothing when the warehouse
// holds no live balance row for it.
std::optional<double> SALDO(ord::Banco& b, qint64 idDeposito, qint64 idItem);

// The balance row now holds the counted quantity. Refused: a row that is
// gone or deleted.
void CORRIGE_SALDO(ord::Banco& b, qint64 idSaldo, double quantidade);

inline const QString MSG_DEPOSITOS = QStringLiteral("Depósito para lançamento não encontrado.\r\nVerifique os Depósitos.");
inline const QString MSG_QUANTIDADE = QStringLiteral("Digite uma Quantidade maior que Zero.");

// Takes the quantity off the giving warehouse's balance of the item and adds
// it to the receiving one's, both rows locked and moved by the database in
// one transaction, exactly as typed. Refused before anything is written:
// a warehouse missing or both the same, a quantity not above 0, a warehouse
// without a live balance row for the item. The giving balance may go below 0
// (the screen asks first).
void MOVIMENTACAO_ESTOQUE(ord::Banco& b, qint64 idItem, qint64 idRecebe, qint64 idEntrega, double quantidade);

}  // namespace MDL_ESTOQUE_DEPOSITOS
