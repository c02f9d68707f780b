#pragma once
// The sale road's world with the rows the sales reports read, around the
// period 05/03/2022 to 31/03/2022: orders and vouchers on both boundary days
// that every key of its family keeps (amounts adding to 1.234,56), and
// decoys each key must leave out, each with an item named for why: outside
// the period ("FORA"), deleted ("EXCLUIDO"), of company 2 ("EMPRESA 2"),
// cancelled ("CANCELADO"), closed ("ENCERRADO"), an order line fully
// delivered or written off ("ENTREGUE"), and an invoice line whose CFOP makes
// no revenue ("REMESSA", 100,00). The first product is made of a raw
// material ("MP-01", 2 a piece, 5 in stock).
#include <QDate>

#include "support/mundo.h"

namespace teste {

struct MundoRelatoriosVendas {
  Mundo m;
  QDate inicio = QDate(2022, 3, 5), fim = QDate(2022, 3, 31);
  qint64 pedido1 = 0, pedido2 = 0;  // 05/03 to the contributor, 31/03 to the final consumer
  qint64 vale1 = 0, vale2 = 0;      // nº 101 on 05/03, nº 102 on 31/03
  qint64 nota1 = 0, nota2 = 0;      // NF-e 1001 on 05/03, 1002 on 31/03
};

MundoRelatoriosVendas construirMundoRelatoriosVendas();

}  // namespace teste
