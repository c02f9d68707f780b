#pragma once
// The rows the report tests read, grown from the sale road's world: for each
// driving table, rows inside the period, on both of its boundary days,
// outside it, deleted, of company 2 and cancelled. The rows a report must
// leave out carry a marker in their visible text ("FORA", "EXCLUIDO",
// "EMPRESA 2", "CANCELADO" where the report shows cancelled rows marked), so
// a test only has to say which markers may not appear.
#include <QDate>

#include "support/mundo.h"

namespace teste {

struct MundoRelatorios {
  Mundo m;
  QDate inicio{2026, 3, 1};   // the period every dated key is asked for
  QDate fim{2026, 3, 31};
  QDate hoje{2026, 3, 20};    // the start-up date: titles due before it are late
  qint64 fornecedor = 0;      // "Aços Paulista Ltda", the payables' participant
  qint64 banco = 0, ccusto = 0;
};

// Builds the world and the report rows on CONEXAO_BANCO(). Throws on any failure.
MundoRelatorios construirMundoRelatorios();

}  // namespace teste
