#include "finance/mdl_titulos.h"

#include "foundation/mdl_globais.h"
#include "platform/formato.h"

namespace MDL_TITULOS {

double CALCULA_VALOR_FINAL(double valor, double desconto, double acrescimo) {
  return ord::arredondar(valor - desconto + acrescimo);
}

double CALCULA_SALDO(double valorFinal, double valorPago) { return ord::arredondar(valorFinal - valorPago); }

// Rounded first, so that what is left of a sum of settlements in binary
// (a balance of 1e-14) counts as the zero it is.
bool VERIFICA_ABERTO(double saldo) { return ord::arredondar(saldo) > 0; }

bool VERIFICA_BAIXADO(double saldo) { return ord::arredondar(saldo) <= 0; }

bool VERIFICA_ATRASADO(double saldo, const QDate& vencimento, const QDate& hoje) {
  return VERIFICA_ABERTO(saldo) && vencimento.isValid() && hoje.isValid() && vencimento < hoje;
}

bool VERIFICA_ATRASADO(double saldo, const QDate& vencimento) {
  return VERIFICA_ATRASADO(saldo, vencimento, MDL_GLOBAIS::DATA_SISTEMA);
}

}  // namespace MDL_TITULOS
