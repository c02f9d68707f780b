// The audit's rules of stock: a balance is its base plus its movements; no
// new movement goes into a warehouse or for an item once it is deleted.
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

// Whether a movement of `delta` gives back what its document posted there
// before it (`antes`, the net of the document's earlier movements in the
// same warehouse and item): toward zero, and not past it.
bool devolve(double delta, const QVariant& antes) {
  if (antes.isNull()) return false;
  const double postado = static_cast<double>(std::llround(antes.toDouble() * 10000.0));
  const double devolvido = static_cast<double>(std::llround(delta * 10000.0));
  return postado * devolvido <= 0 && std::fabs(devolvido) <= std::fabs(postado);
}

// A warehouse or an item deleted takes no new movement: one stamped after
// the register's delete (its last change, stamped by the same clock as the
// movements; a movement in the same second counts as before it) is a fault,
// unless it gives back what its document posted there before (the delete of
// a line, the cancel of an invoice: the balances of gone registers stay so
// that this still goes through). The register's last change is taken for
// its delete, as the program stamps it: a delete that does not stamp (a
// plain UPDATE) leaves an earlier change's stamp, and the movements made
// since would be taken for later ones; a register or a movement without
// stamps is not judged. One line each:
// "movimento <key> do item <item> no depósito <depósito>: <o depósito|o item>
// excluído antes".
void movimentosDepoisDaExclusao(QStringList& r) {
  for (const auto& l : b().consultar(QStringLiteral(
           "SELECT M.ID_ESTOQUE_MOVIMENTO, M.ID_ESTOQUE_DEPOSITO, M.ID_ITEM, M.DATA_LANCAMENTO, M.HORA_LANCAMENTO, "
           "M.QUANTIDADE_ALTERADA - M.QUANTIDADE_ORIGINAL AS DELTA, "
           "D.EXCLUIDO AS DEPOSITO_EXCLUIDO, D.DATA_ULT_ALT AS DATA_DEPOSITO, D.HORA_ULT_ALT AS HORA_DEPOSITO, "
           "I.EXCLUIDO AS ITEM_EXCLUIDO, I.DATA_ULT_ALT AS DATA_ITEM, I.HORA_ULT_ALT AS HORA_ITEM, "
           "(SELECT SUM(P.QUANTIDADE_ALTERADA - P.QUANTIDADE_ORIGINAL) FROM ESTOQUE_MOVIMENTOS P "
           "WHERE P.TIPO_DOCUMENTO = M.TIPO_DOCUMENTO AND P.ID_DOCUMENTO = M.ID_DOCUMENTO "
           "AND P.ID_ESTOQUE_DEPOSITO = M.ID_ESTOQUE_DEPOSITO AND P.ID_ITEM = M.ID_ITEM "
           "AND P.ID_ESTOQUE_MOVIMENTO < M.ID_ESTOQUE_MOVIMENTO) AS ANTES "
           "FROM ESTOQUE_MOVIMENTOS M "
           "LEFT JOIN ESTOQUE_DEPOSITOS D ON D.ID_ESTOQUE_DEPOSITO = M.ID_ESTOQUE_DEPOSITO "
           "LEFT JOIN ITEM I ON I.ID_ITEM = M.ID_ITEM "
           "WHERE D.EXCLUIDO <> 0 OR I.EXCLUIDO <> 0 ORDER BY M.ID_ESTOQUE_MOVIMENTO"))) {
    const QDateTime lancado = mudanca(l, QStringLiteral("DATA_LANCAMENTO"), QStringLiteral("HORA_LANCAMENTO"));
    if (!lancado.isValid() || devolve(l.numero("DELTA"), l.valor("ANTES"))) continue;
    const auto depois = [&](const char* excluido, const char* data, const char* hora) {
      if (!l.logico(QString::fromLatin1(excluido))) return false;
      const QDateTime fim = mudanca(l, QString::fromLatin1(data), QString::fromLatin1(hora));
      return fim.isValid() && lancado > fim;
    };
    const bool deposito = depois("DEPOSITO_EXCLUIDO", "DATA_DEPOSITO", "HORA_DEPOSITO");
    const bool item = depois("ITEM_EXCLUIDO", "DATA_ITEM", "HORA_ITEM");
    if (!deposito && !item) continue;
    r << QStringLiteral("movimento %1 do item %2 no depósito %3: %4 excluído antes")
             .arg(l.texto("ID_ESTOQUE_MOVIMENTO"), l.texto("ID_ITEM"), l.texto("ID_ESTOQUE_DEPOSITO"),
                  deposito ? QStringLiteral("o depósito") : QStringLiteral("o item"));
  }
}

}  // namespace

void estoque(QStringList& r, const SemMovimento& base) {
  saldosDeEstoque(r, base);
  movimentosDepoisDaExclusao(r);
}

}  // namespace teste::regras
