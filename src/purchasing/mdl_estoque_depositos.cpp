#include "purchasing/mdl_estoque_depositos.h"

#include <cmath>

#include "platform/banco.h"
#include "platform/erro.h"

namespace MDL_ESTOQUE_DEPOSITOS {

namespace {

QString paraAtualizar(ord::Banco& b) {
  return b.motor() == ord::Motor::PostgreSQL ? QStringLiteral(" FOR UPDATE") : QString();
}

// The live balance row, locked for the rest of the transaction; nothing when none.
std::optional<qint64> linhaSaldo(ord::Banco& b, qint64 idDeposito, qint64 idItem) {
  const auto l = b.primeira(QStringLiteral("SELECT ID_ESTOQUE_DEPOSITO_PROD FROM ESTOQUE_DEPOSITOS_PROD "
                                           "WHERE ID_ESTOQUE_DEPOSITO = ? AND ID_ITEM = ? AND EXCLUIDO = 0 "
                                           "ORDER BY ID_ESTOQUE_DEPOSITO_PROD") +
                                b.limite(1) + paraAtualizar(b),
                            {idDeposito, idItem});
  if (!l) return std::nullopt;
  return l->inteiro(QStringLiteral("ID_ESTOQUE_DEPOSITO_PROD"));
}

}  // namespace

std::optional<double> SALDO(ord::Banco& b, qint64 idDeposito, qint64 idItem) {
  const auto l = b.primeira(QStringLiteral("SELECT QUANTIDADE FROM ESTOQUE_DEPOSITOS_PROD "
                                           "WHERE ID_ESTOQUE_DEPOSITO = ? AND ID_ITEM = ? AND EXCLUIDO = 0 "
                                           "ORDER BY ID_ESTOQUE_DEPOSITO_PROD") +
                                b.limite(1),
                            {idDeposito, idItem});
  if (!l) return std::nullopt;
  return l->numero(QStringLiteral("QUANTIDADE"));
}

void CORRIGE_SALDO(ord::Banco& b, qint64 idSaldo, double quantidade) {
  if (!std::isfinite(quantidade)) throw ord::Erro(QStringLiteral("A quantidade digitada não é um número."));
  ord::Transacao t(b);
  if (b.executar(QStringLiteral("UPDATE ESTOQUE_DEPOSITOS_PROD SET QUANTIDADE = ? "
                                "WHERE ID_ESTOQUE_DEPOSITO_PROD = ? AND EXCLUIDO = 0"),
                 {quantidade, idSaldo}) != 1) {
    throw ord::Erro(QStringLiteral("O saldo %1 não existe mais: nada foi gravado.").arg(idSaldo));
  }
  t.confirmar();
}

void MOVIMENTACAO_ESTOQUE(ord::Banco& b, qint64 idItem, qint64 idRecebe, qint64 idEntrega, double quantidade) {
  if (idRecebe == 0 || idEntrega == 0 || idRecebe == idEntrega || idItem == 0) throw ord::Erro(MSG_DEPOSITOS);
  if (!std::isfinite(quantidade) || quantidade <= 0) throw ord::Erro(MSG_QUANTIDADE);
  ord::Transacao t(b);
  // Locked in warehouse order: two moves between the same pair never wait on each other crosswise.
  const qint64 primeiro = std::min(idRecebe, idEntrega);
  const qint64 segundo = std::max(idRecebe, idEntrega);
  const auto a = linhaSaldo(b, primeiro, idItem);
  const auto c = linhaSaldo(b, segundo, idItem);
  if (!a || !c) {
    throw ord::Erro(QStringLiteral("O item %1 não tem saldo num dos Depósitos: nada foi movimentado.").arg(idItem));
  }
  const qint64 entrega = primeiro == idEntrega ? *a : *c;
  const qint64 recebe = primeiro == idRecebe ? *a : *c;
  b.executar(QStringLiteral("UPDATE ESTOQUE_DEPOSITOS_PROD SET QUANTIDADE = QUANTIDADE - ? "
                            "WHERE ID_ESTOQUE_DEPOSITO_PROD = ?"),
             {quantidade, entrega});
  b.executar(QStringLiteral("UPDATE ESTOQUE_DEPOSITOS_PROD SET QUANTIDADE = QUANTIDADE + ? "
                            "WHERE ID_ESTOQUE_DEPOSITO_PROD = ?"),
             {quantidade, recebe});
  t.confirmar();
}

}  // namespace MDL_ESTOQUE_DEPOSITOS
