/*
 * Passes balance reads, counts and transfers straight to MDL_ESTOQUE, adding only the wording: how
 * a balance is written and what the messages say.
 */
#include "purchasing/mdl_estoque_depositos.h"

#include "platform/formato.h"
#include "platform/recusa.h"

namespace MDL_ESTOQUE_DEPOSITOS {

std::optional<double> SALDO(ord::Banco& b, qint64 idDeposito, qint64 idItem) {
  return MDL_ESTOQUE::SALDO(b, idDeposito, idItem);
}

Correcao CORRIGE_SALDO(ord::Banco& b, qint64 idSaldo, double quantidade, double carregado) {
  return MDL_ESTOQUE::CONTAR(b, idSaldo, quantidade, carregado);
}

QString TEXTO_SALDO(double quantidade) {
  // Two decimals are forced and up to eight more appear only when held: 0.125 keeps three.
  return ord::formatarNumero(quantidade, QStringLiteral("###,##0.00########"));
}

QString MSG_SALDO_MUDOU(double carregado, double atual, double contagem) {
  // Balances differing only in the third decimal still read differently here.
  return QStringLiteral("O saldo deste depósito mudou depois de carregado.\r\nSaldo carregado: %1\r\n"
                        "Saldo atual: %2\r\n\r\nGravar a contagem (%3) no lugar do saldo atual?")
      .arg(TEXTO_SALDO(carregado), TEXTO_SALDO(atual), TEXTO_SALDO(contagem));
}

void MOVIMENTACAO_ESTOQUE(ord::Banco& b, qint64 idItem, qint64 idRecebe, qint64 idEntrega, double quantidade) {
  // Receiver comes before giver; both are qint64, so swapping them compiles and reverses the move.
  MDL_ESTOQUE::TRANSFERIR(b, idItem, idRecebe, idEntrega, quantidade, MSG_DEPOSITOS, MSG_QUANTIDADE);
}

}  // namespace MDL_ESTOQUE_DEPOSITOS
