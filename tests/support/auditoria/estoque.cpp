// The audit's rule of stock: a balance is its base plus its movements.
#include "support/auditoria/regras.h"

namespace teste::regras {

namespace {

void saldosDeEstoque(QStringList& r, const QMap<QPair<qint64, qint64>, double>& base) {
  for (const auto& l : b().consultar(
           "SELECT S.ID_ESTOQUE_DEPOSITO, S.ID_ITEM, S.QUANTIDADE, "
           "(SELECT SUM(M.QUANTIDADE_ALTERADA - M.QUANTIDADE_ORIGINAL) FROM ESTOQUE_MOVIMENTOS M "
           "WHERE M.ID_ESTOQUE_DEPOSITO = S.ID_ESTOQUE_DEPOSITO AND M.ID_ITEM = S.ID_ITEM) AS MOVIDO "
           "FROM ESTOQUE_DEPOSITOS_PROD S WHERE S.EXCLUIDO = 0 ORDER BY S.ID_ESTOQUE_DEPOSITO, S.ID_ITEM")) {
    const double esperado = base.value({l.inteiro("ID_ESTOQUE_DEPOSITO"), l.inteiro("ID_ITEM")}) + l.numero("MOVIDO");
    if (difere(l.numero("QUANTIDADE"), esperado)) {
      r << QStringLiteral("saldo do item %1 no depósito %2: %3, base e movimentos dão %4")
               .arg(l.texto("ID_ITEM"), l.texto("ID_ESTOQUE_DEPOSITO"), l.texto("QUANTIDADE"),
                    QString::number(esperado));
    }
  }
}

}  // namespace

void estoque(QStringList& r, const SemMovimento& base) {
  saldosDeEstoque(r, base);
}

}  // namespace teste::regras
