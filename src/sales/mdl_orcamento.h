#pragma once
// The value rules of a sales quote, without widgets: an item's discounted
// unit value and total from its base price, discount and quantity; a
// structure row's total; the quote's totals from its stored items; the
// item count of the quote list; the item delete. The quote screen calls
// them from its boxes and inside the transactions of its saves and deletes.
#include <QString>

#include <optional>

#include "platform/banco.h"
#include "platform/erro.h"
#include "platform/gravacao.h"
#include "platform/recusa.h"
#include "sales/mdl_orcamento_operacoes.h"

namespace MDL_ORCAMENTO {

// The quote tables, the agenda's hand-over (ID_ORCAMENTO_FOLLOWUP) and the
// quote-wide operations are in mdl_orcamento_operacoes.h.

// What the item frame's value boxes hold; a box that is not a number counts as 0.
struct EntradaValoresItem {
  std::optional<double> base;        // unit price before the discount
  std::optional<double> desconto;    // percent
  std::optional<double> quantidade;
};

struct ValoresItem {
  double unitario = 0;  // the discounted unit value, unrounded
  double total = 0;     // unitario x quantidade, unrounded
  // The total as stored and shown: rounded to cents, 0 when not above 0.
  double subtotal() const;
  QString textoUnitario() const;  // plain, decimal comma, no fixed decimals ("8,4915", "50")
  QString textoTotal() const;     // "###,##0.00"; "0,00" when not above 0
};

// A discount above 0 takes base x discount / 100 off the base; 0, a negative
// or no discount leaves the base.
ValoresItem CALCULA_VALOR_SUBTOTAL_ITEM(const EntradaValoresItem& e);

// A structure row's total as the frame shows it: "###,##0.00", or "0,00"
// when not above 0 (the value is CALCULA_VALOR_SUBTOTAL_ITEM_ESTRUTURA's).
QString TEXTO_VALOR_ESTRUTURA(double valor);

// Holds the quote row until the end of the caller's transaction (PostgreSQL),
// so that item saves and deletes of one quote total one after the other.
void TRAVA_ORCAMENTO(ord::Banco& b, qint64 idOrcamento);

struct TotaisOrcamento {
  double total = 0;  // the live items' stored subtotals
  double frete = 0;  // the live items' freight
};
// Sums the live items (any status) and writes Valor_Total and Valor_Frete,
// neither below 0, into the quote row; in the caller's transaction. A quote
// of 0 writes nothing.
TotaisOrcamento CALCULA_SUBTOTAL_ORCAMENTO(ord::Banco& b, qint64 idOrcamento);

// The quote's live items, whatever their status.
qint64 QUANTIDADE_ITENS_NO_ORCAMENTO(ord::Banco& b, qint64 idOrcamento);

// A delete asked for an item that is not one of the quote shown.
using ItemDeOutroOrcamento = ord::Recusa;
// Marks the item deleted (with the last-change stamps) and recomputes the
// quote's totals, in the caller's transaction. Throws ItemDeOutroOrcamento
// when the item is not a live item of that quote.
void EXCLUIR_ORCAMENTO_ITEM(ord::Banco& b, qint64 idOrcamento, qint64 idOrcamentoItem, const ord::Carimbo& c);

// The sum of the item's live structure rows (may be negative).
double SOMA_ESTRUTURA(ord::Banco& b, qint64 idOrcamentoItem);
// What a structure total makes of the item: the base price is the sum, and
// the unit value and total follow from the item's own discount and quantity.
// VALOR_TT_ESTRUTURA keeps the sum, 0 when negative.
struct ItemComEstrutura {
  double soma = 0;
  double valorTtEstrutura = 0;
  double base = 0;
  ValoresItem valores;
};
ItemComEstrutura VALORES_COM_ESTRUTURA(double soma, std::optional<double> desconto, std::optional<double> quantidade);

}  // namespace MDL_ORCAMENTO
