#pragma once
// The warehouse balances set by hand, as the stock screens name them: a
// balance row overwritten with a counted quantity, and a quantity moved from
// one warehouse to another, both done by the stock module (stock/mdl_estoque.h).
// Neither is a posting: no movement row is written and the item's own stock
// figure stays as it is. Each runs inside the caller's transaction (as a save
// point when one is open) and throws on failure (ord::ErroBanco for the
// database, ord::Recusa for a refusal told as it stands).
#include <QString>

#include <optional>

#include "stock/mdl_estoque.h"

namespace MDL_ESTOQUE_DEPOSITOS {

// The live balance of the item in the warehouse; nothing when the warehouse
// holds no live balance row for it.
std::optional<double> SALDO(ord::Banco& b, qint64 idDeposito, qint64 idItem);

// What a count's save found in the balance row.
using Correcao = MDL_ESTOQUE::Contagem;

// A count is written over what the clerk saw: the balance row, locked, must
// still hold `carregado` (the balance the count was loaded with). When it
// holds something else (a posting came in meanwhile) nothing is written and
// the answer says what it holds now; the screen asks, naming both, and saves
// again with that as the loaded balance. A count equal to the balance writes
// nothing. Refused: a row that is gone or deleted, a quantity that is no
// number or below zero.
Correcao CORRIGE_SALDO(ord::Banco& b, qint64 idSaldo, double quantidade, double carregado);

// The question a count meets when the balance changed since it was loaded.
QString MSG_SALDO_MUDOU(double carregado, double atual, double contagem);

// A balance as the count box shows it: the decimals it holds (at least two),
// so a count confirmed unchanged is the stored number.
QString TEXTO_SALDO(double quantidade);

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
