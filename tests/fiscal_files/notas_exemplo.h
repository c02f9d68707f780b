#pragma once
// Small invoices, each showing one kind of NF-e file, for the logged-in
// issuer that criarEmitente makes. Each answers its invoice key.
#include <QtGlobal>

namespace teste {

// An internal sale to an ICMS taxpayer: ICMS 00 / 10 / 20, IPI by rate and by
// unit, PIS and COFINS by rate and by quantity, a deleted product, a carrier
// with plate and volumes, a bill with a discount and three titles (one of 0).
// Key 57, number 1520.
qint64 notaVendaInterna();
// An interstate sale to a person who pays no ICMS: "NA" for the item with
// ICMS, an exit date, a bill of 300000.01, no carrier. Key 58, number 1521.
qint64 notaInterestadualNaoContribuinte();
// An imported item: CEST, batch, two import declarations with one addition,
// import tax; a customer with a punctuated CNPJ. Key 59, number 1522.
qint64 notaImportacao();
// CSOSN 101, IPI not taxed, PIS and COFINS "other operations" and by
// substitution, change and export data. Key 60, number 1523.
qint64 notaCsosn101();
// Goods delivered to another address of the customer, notes on two lines.
// Key 61, number 1524.
qint64 notaEntregaOutroEndereco();
// A marketplace sale paid by "99 - Outros", products sent with their own
// codes. Key 62, number 1525.
qint64 notaMarketplace();
// Nearly every column NULL, a product that does not exist, no codes.
// Key 63, number 1526.
qint64 notaNulos();

}  // namespace teste
