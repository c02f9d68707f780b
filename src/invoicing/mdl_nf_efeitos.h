#pragma once
// What an outgoing invoice's items move outside their own rows: the invoice's
// 28 TT_ totals, the delivered quantity of the sales-order lines they come
// from, the warehouse balances, and on cancellation the invoice's titles.
//
// How a screen calls them: every function takes the open connection and runs
// inside the caller's transaction (as a save point when one is open, in one
// of its own otherwise), so the item save or delete opens one transaction,
// writes the item, calls the effects it needs and the totals last, and
// commits; any failure throws (ord::ErroBanco, or ord::Erro for a bad
// argument) and the caller rolls the whole action back and shows the text.
// Nothing here touches a widget or shows a message.
//
// The item save of an edited item with a warehouse:
//   devolvida = ESTORNAR_PEDIDO_VENDA_ITEM_DBL_CLICK(b, idItem);  // old quantity off its order line
//   ESTORNAR_ESTOQUE_ITEM_DBL_CLICK(b, idItem);                   // what it holds back into the balance
//   ... write the item row ...
//   ATUALIZA_SALDO_PEDIDO_VENDA(b, idPedVendaItem, qtd, PEDIDO_ADICIONA, idPedVendaItem == devolvida);
//   MDL_ESTOQUE::ATUALIZA_ESTOQUE_DEPOSITO(b, idDeposito, idItem, qtd, MDL_ESTOQUE::RETIRA,
//                                          DOCUMENTO_ITEM(idItem));
//   CALCULA_VALOR_TOTAL_NOTA_FISCAL(b, idNfSaida);
//
// Quantities move in the database (SET x = x ± ?), so two workstations
// posting on the same balance or order line never lose one another's change.
#include <QtGlobal>

#include <optional>
#include <vector>

#include "finance/mdl_parcelas.h"
#include "stock/mdl_estoque.h"

namespace ord {
class Banco;
}

namespace MDL_NF_EFEITOS {

// Kinds of ATUALIZA_SALDO_PEDIDO_VENDA.
constexpr int PEDIDO_ADICIONA = 0;
constexpr int PEDIDO_SUBTRAI = 1;

// Recomputes the 28 TT_ totals of the invoice from its live items, in key
// order, and sets VALOR_TRIB to 0 on every live item whose ID_CRT is not 3.
// - Every item amount is taken to the cent before it is added and every total
//   is stored to the cent, so the invoice total is the sum of its parts as
//   the NF-e file states them.
// - TT_VALOR_NOTA: products (items with IND_TOT_FAZ_PARTE) + IPI + freight +
//   insurance + other + ICMS-ST - discount - desonerated ICMS; for an import
//   invoice (any item with a CFOP beginning with "3") the sum of the ICMS base
//   before reduction of the items with ID_CRT 3 instead.
// - TT_VALOR_FATURA: TT_VALOR_NOTA less the subtotal of the items whose CFOP
//   generates no revenue; 0 for the purposes "3 ..." and "4 ..." and for the
//   payment means "90 - Sem Pagamento".
// - An item whose CFOP row is missing counts as neither import nor
//   non-revenue: a CFOP removed from the register must not change old invoices.
// - TT_VALOR_IPI_DEVOL (typed on the header) is left as it is.
// Throws ord::ErroBanco when the invoice does not exist or a statement fails.
// `JaTravado`: the caller's transaction has locked the header (an item save
// does before it writes the item), so the totals do not lock it again.
enum class Cabecalho { Travar, JaTravado };
void CALCULA_VALOR_TOTAL_NOTA_FISCAL(ord::Banco& b, qint64 idNfSaida, Cabecalho cabecalho = Cabecalho::Travar);

// Moves Quantidade_Entregue of a sales-order line: PEDIDO_ADICIONA adds the
// quantity, PEDIDO_SUBTRAI takes it off; the result never goes below 0.
// - A new delivery (PEDIDO_ADICIONA) goes to a live line only: a line deleted
//   meanwhile refuses the item. `linhaDevolvida` is the exception: an edited
//   item's quantity posted again to the line the same save has just given
//   its old quantity back to, which keeps counting it whatever became of it.
// - A give-back (PEDIDO_SUBTRAI: an item deleted, an invoice cancelled)
//   reaches the line even when it is marked deleted: lines with invoiced
//   quantity are no longer deleted, but older data holds such lines, and
//   their invoices must still be cancelled and their items deleted.
// An id of 0 (an item from no order) changes nothing. Throws ord::ErroBanco
// when the line is missing (or deleted, for a new delivery), ord::Erro for
// another kind or a quantity that is no number.
void ATUALIZA_SALDO_PEDIDO_VENDA(ord::Banco& b, qint64 idPedVendaItem, double quantidade, int tipoMovimento,
                                 bool linhaDevolvida = false);

// A deleted item, or one of a cancelled invoice: its stored quantity off its
// order line (PEDIDO_SUBTRAI, floored at 0; a line marked deleted too). A
// quantity below 0 (older data) gives nothing: it never counted as delivered.
void DEVOLVER_PEDIDO_ITEM(ord::Banco& b, qint64 idPedVendaItem, double quantidade);

// Before an edited item is written again: the quantity it was saved with
// comes off its order line, without the floor (the posting of the new
// quantity that follows floors it); a line marked deleted gets it too (see
// above). A quantity below 0 (older data) comes off as 0: it never counted as
// delivered. Answers that line's key, 0 for an item from no order (nothing
// changes). Throws ord::ErroBanco when the invoice item or its order line is missing.
qint64 ESTORNAR_PEDIDO_VENDA_ITEM_DBL_CLICK(ord::Banco& b, qint64 idNfSaidaItem);

// The invoice item as the document its stock movements name.
MDL_ESTOQUE::Documento DOCUMENTO_ITEM(qint64 idNfSaidaItem);

// What an item's postings took from stock and still hold, as what its
// give-back puts back, warehouse by warehouse: what the movements naming the
// item net to (MDL_ESTOQUE::MOVIDO_DOCUMENTO), whatever the sign of the
// quantity stored; nothing once they net to zero (given back). Two kinds of
// older rows are read from the row itself (its quantity, warehouse and item):
// an item posted before postings named their line (`semMovimentos`), and one
// whose movements took more than the quantity it stores, edited while an
// edit gave the old quantity back without a movement. Nothing when the item
// does not exist.
struct Lancado {
  qint64 idDeposito = 0;
  qint64 idItem = 0;
  double quantidade = 0;  // put back by the give-back (below 0: taken out)
};
struct ItemLancado {
  std::vector<Lancado> partes;
  bool semMovimentos = false;
};
std::optional<ItemLancado> ITEM_LANCADO(ord::Banco& b, qint64 idNfSaidaItem);

// Before an edited item is written again: what its postings hold
// (ITEM_LANCADO) goes back into those balances, each with a movement naming
// the item, so that its movements net to what it holds once the new quantity
// is posted. An item posted before postings named their line gets it back
// without a movement (its posting named nothing), into the live row
// (MDL_ESTOQUE::SALDO_VIVO). Nothing held, nothing given. Throws
// ord::Recusa (MDL_ESTOQUE::MSG_SEM_SALDO) when the warehouse holds no
// live balance row for the item, or when the invoice item is missing.
void ESTORNAR_ESTOQUE_ITEM_DBL_CLICK(ord::Banco& b, qint64 idNfSaidaItem);

// A deleted item, or one of a cancelled invoice: what its postings hold
// (ITEM_LANCADO) goes back, each part with a movement naming the item; its
// movements then net to zero. Throws as above.
void DEVOLVER_ESTOQUE_ITEM(ord::Banco& b, qint64 idNfSaidaItem);

// Cancellation: for every live item of the invoice that names a warehouse, in
// key order, what its postings hold goes back (DEVOLVER_ESTOQUE_ITEM) and its
// quantity off its order line (floored at 0; a line marked deleted too; a
// quantity below 0 gives nothing). Throws on the first item whose balance or
// order line is missing; the caller's transaction undoes the rest.
void ESTORNAR_ESTOQUE_SALDOS_TODOS_ITENS(ord::Banco& b, qint64 idNfSaida);

// Cancellation: every live title of the invoice is marked CANCELADA and
// EXCLUIDO, without last-change stamps; settlements stay as they are.
void CANCELAR_TITULOS_AO_CANCELAR_NOTA(ord::Banco& b, qint64 idNfSaida);

// Cancellation, first step inside its transaction: locks the invoice's row
// until the transaction ends and answers whether it is cancelled already (so
// a second press, or another workstation, gives nothing back twice). Throws
// ord::ErroBanco when the invoice does not exist.
bool NOTA_JA_CANCELADA(ord::Banco& b, qint64 idNfSaida);

// The invoice's receivables from its stored amount (TT_VALOR_FATURA), exit
// date and payment term, by the instalment writer (MDL_PARCELAS), inside the
// caller's transaction. Where the writer finds nothing worth a title (an
// amount of 0,00: a return, "90 - Sem Pagamento"), the invoice's old titles
// go too, unless one of them has a settlement: the invoice then has no titles,
// as it bills nothing. Shows nothing; the questions come before it.
MDL_PARCELAS::ResultadoGeracao GERAR_CONTAS_RECEBER(ord::Banco& b, qint64 idNfSaida);

}  // namespace MDL_NF_EFEITOS
