#pragma once
// Purchase orders made from quotations, without widgets: the generation of
// one order per supplier from the approved quotations of a set of
// requisitions, the order totals and the next line number. Failures are
// thrown as ord::ErroBanco; every action runs inside the caller's transaction
// (or opens its own), so a failure leaves nothing written.
#include <QString>

#include <vector>

#include "platform/banco.h"
#include "platform/gravacao.h"

namespace MDL_COMPRAS {

// The order header and its lines; a line's NUM_ITEM is the highest live
// number of its order + 1, drawn when it is inserted.
const ord::Tabela& TABELA_PEDIDO();
const ord::Tabela& TABELA_PEDIDO_ITENS();

// What a generation did: the orders it created (ascending supplier key),
// the quotations that became lines and those another workstation ordered
// first (passed over).
struct Geracao {
  std::vector<qint64> pedidos;
  int linhas = 0;
  int puladas = 0;
};

// Turns every live, approved (Gerar_Pedido), not yet ordered quotation of the
// requisitions into a line of a new order of its supplier (one order per
// supplier, lines numbered 1, 2, ... in quotation key order), appends each
// requisition's customer reference to its order's notes (item description,
// " - ", reference; lines joined by CR LF), marks each quotation ordered in
// its order, computes the orders' totals and marks every requisition given
// as ordered, even when nothing was left to order. One transaction.
Geracao GERAR_PEDIDOS(ord::Banco& b, const std::vector<qint64>& requisicoes, qint64 idEmpresa,
                      const ord::Carimbo& c);

// The order totals over its live lines, stored without stamps: each line's
// subtotal, IPI and ICMS amounts rounded to the cent and summed; the order
// total is products + IPI + freight (ICMS is not added). Key 0 does nothing.
struct TotaisPedido {
  double produtos = 0;
  double icms = 0;
  double ipi = 0;
  double frete = 0;
  double pedido = 0;
};
TotaisPedido CALCULA_VALOR_PEDIDO_COMPRA(ord::Banco& b, qint64 idPedido);

}  // namespace MDL_COMPRAS

namespace MDL_FUNCOES {

// The number the next line of the order gets: its highest live NUM_ITEM + 1
// (1 without live lines); 0 for the key 0.
qint64 RETORNA_PROXIMO_ITEM_PEDIDO_COMPRA(ord::Banco& b, qint64 idPedido);

}  // namespace MDL_FUNCOES
