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
};

// Builds the world and the quote rows on CONEXAO_BANCO(). Throws on any failure.
MundoRelatoriosOperacoes construirMundoRelatoriosOperacoes();

}  // namespace teste
