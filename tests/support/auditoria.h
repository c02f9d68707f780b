#pragma once
// What must always hold in the data where nobody edits by hand, checked after
// every step of the sale road (and of any later road): each broken rule is one
// line of the answer, with the rows it names.
// - invoice numbers are unique per company and series among live invoices;
// - a title's Valor_Pago is the sum of its live settlements and its
//   Valor_Saldo is Valor_Final less that (never below 0);
// - no settlement without its title;
// - no live title of a cancelled or deleted invoice, goods receipt or voucher;
// - a sales-order line's Quantidade_Entregue is the sum of the live items
//   with a warehouse of the live, not cancelled invoices that take from it;
// - a stock balance is its base plus the sum of its movements; the base
//   starts at 0 (opening stock is posted with a movement) and takes the
//   changes a rule makes without a movement (the give-back of an edited or
//   deleted goods-receipt item), each told to the audit with aceitarSemMovimento;
// - an invoice's stored totals are those the totals module computes again
//   (in a transaction rolled back), and the simple ones are the sums of their
//   items' stored amounts, each taken to the cent;
// - one stored cash balance per company and day, and each computed one the
//   balance carried into its day plus that day's settlements;
// - no requisition is both sent to quotation and cancelled, and each live
//   quotation's stored unit price and subtotal are what its factors give;
// - a quote that points to a sales order (N_Pedido_Venda above 0) points to a
//   live one with live lines;
// - a quote item with structure rows holds in VALOR_TT_ESTRUTURA the sum of
//   its live rows, 0 when negative (a copied item keeps its value without rows);
// - a live quote's stored total is the sum of its live items' stored
//   subtotals, to the cent.
// - a live production order's stored totals are the sums of its live reports
//   without a step or on a routing's last step; a sales-order item is in at
//   most one live planning entry, and one marked as taken names its live entry;
// - the stock movements naming a shop-floor report net to its approved
//   quantity while it lives and to zero once deleted, and name a report that exists;
// - a live item with a warehouse of a live goods receipt has a stock
//   movement naming it, the latest putting its stored quantity into its
//   warehouse, and no movement names a receipt item that does not exist;
// - the stock movements naming an outgoing-invoice item net to its stored
//   quantity taken from its warehouse while it is live on a live, not
//   cancelled invoice (a live item with a warehouse has one), and to zero
//   once the item is deleted or its invoice cancelled; no movement names an
//   item that does not exist;
// - a live goods receipt's live payables, once generated after its last item
//   or header change, add up to the instalment rule's total of its amount to pay;
// - no amount, weight or count stored in a goods receipt's or an invoice's
//   header is below zero;
// - no stored number lies outside its declared domain (sign, largest value,
//   decimals: platform/dominio_numero.h), over every table with declarations;
// - no document total is below zero (voucher, sales order, quote, purchase
//   order, invoice, goods receipt, a title's final value and open balance);
// - no live line was written into a document after it was deleted: a deleted
//   sales order or production order has no live line at all (their delete
//   takes the lines, or is refused while there is one), and a live line of a
//   deleted voucher, quote or goods receipt (whose delete leaves the lines)
//   was last changed no later than the delete; the same over every declared
//   reference to a document (platform/referencia.h): no live row pointing to
//   it changed after its end (a price list's lines, a quote's order...);
// - no stock movement went into a warehouse, or for an item, after it was
//   deleted (the movement stamped after the register's last change), but
//   the give-back of what the movement's document posted there before.
// A later subsystem adds its rules in its own file of auditoria/, named in
// the list of auditoria.cpp.
#include <QMap>
#include <QPair>
#include <QStringList>

namespace teste {

class Auditoria {
 public:
  // Every rule over CONEXAO_BANCO(); empty when all hold.
  QStringList conferir();
  // A balance change that the rules make without a movement row.
  void aceitarSemMovimento(qint64 deposito, qint64 item, double quantidade) {
    base_[{deposito, item}] += quantidade;
  }

 private:
  QMap<QPair<qint64, qint64>, double> base_;
};

}  // namespace teste
