#pragma once
// The road's world with the rows the quote, purchasing, cash-flow and machine
// reports read, each family around its own period, with the decoys its keys
// must leave out named for why in their visible text, as the sales reports'
// world does: outside the period ("FORA"), deleted ("EXCLUIDO"), of company 2
// ("EMPRESA 2") where the key keeps to one company.
#include <QDate>

#include "support/mundo.h"

namespace teste {

struct MundoRelatoriosOperacoes {
  Mundo m;
  // Quotes: the road's quote (01/03/2024, 155,00) and a second one on the
  // period's last day (31/03/2024, 100,00) of the final consumer.
  QDate inicioOrcamentos{2024, 3, 1}, fimOrcamentos{2024, 3, 31};
  qint64 orcamento2 = 0;
  qint64 vendedor = 0;  // "Carlos Vendedor", 5 % on the road quote's first item
  // Purchasing, in April 2024: two requisitions of company 1 (01/04 pending,
  // 30/04 in quotation) and one of company 2; an order to the first supplier
  // (05/04, 149,69 + IPI 12,50 = 162,19) and one to the second (30/04, 30,00,
  // received); company 2's order (15/04, 20,00).
  QDate inicioCompras{2024, 4, 1}, fimCompras{2024, 4, 30};
  qint64 requisicao1 = 0, requisicao2 = 0, requisicaoEmpresa2 = 0;
  qint64 pedidoCompra1 = 0, pedidoCompra2 = 0;
  // Cash flow, 02/05/2024 to 04/05/2024 of company 1: 1.000,00 received and
  // 400,00 paid on the 2nd (closing 600,00), a balance of 5.000,00 typed by
  // hand on the 3rd, 5.000,00 carried on the 4th. Beside them the decoys'
  // balances: 111,11 the day before, 222,22 the day after, 333,33 deleted,
  // 444,44 of company 2 on the 2nd.
  QDate inicioFluxo{2024, 5, 2}, fimFluxo{2024, 5, 4};
  // Machines: the road's lathe (company 1) stopped 3,50 h on 01/06/2024 and
  // 2,00 h on 30/06/2024, 4,00 h on 31/05 and 1,00 h on 01/07 ("FORA"); a
  // press of company 2 stopped 1,50 h on 10/06; a deleted stoppage of 9 h.
  QDate inicioMaquinas{2024, 6, 1}, fimMaquinas{2024, 6, 30};
  // Goods receipt, July 2024, company 1: NF-e 5001 of the first supplier
  // (issued 01/07, in on 02/07): 100 of the first product at 2,50 (ICMS
  // 45,00, IPI 25,00, cost centre "Produção") and 40 of the second at 1,25
  // (ICMS 9,00, "Manutenção"); NF-e 5002 of the second supplier (31/07): 300
  // of the second at 1,20 (360,00), no cost centre. Company 2's NF-e 5001 (15/07,
  // 20,00) shows where a key lists every company.
  QDate inicioRecebimento{2024, 7, 1}, fimRecebimento{2024, 7, 31};
  // Production, August 2024: shop-floor reports of the first product (01/08
  // Ana 40 + 2 scrap "Rebarba", 31/08 Bruno 50 + 3 "Dimensional") and of the
  // second (01/08 Bruno 30). Planning waiting for an order: 20 and 5 of the
  // first product, 7 of the second.
  QDate inicioProducao{2024, 8, 1}, fimProducao{2024, 8, 31};
  // The order of 100 of the first product, whose bill of materials is the
  // road's line (2 of the second product) beside a deleted line.
  qint64 ordemProducao = 0;
};

// Builds the world and the quote rows on CONEXAO_BANCO(). Throws on any failure.
MundoRelatoriosOperacoes construirMundoRelatoriosOperacoes();

}  // namespace teste
