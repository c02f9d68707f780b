#include "purchasing/mdl_estoque_depositos.h"

#include <cmath>

#include "platform/banco.h"
#include "platform/erro.h"
#include "platform/formato.h"
#include "platform/recusa.h"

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

Correcao CORRIGE_SALDO(ord::Banco& b, qint64 idSaldo, double quantidade, double carregado) {
  if (!std::isfinite(quantidade)) throw ord::Recusa(QStringLiteral("A quantidade digitada não é um número."));
  ord::Transacao t(b);
  const auto l = b.primeira(QStringLiteral("SELECT QUANTIDADE FROM ESTOQUE_DEPOSITOS_PROD "
                                           "WHERE ID_ESTOQUE_DEPOSITO_PROD = ? AND EXCLUIDO = 0") +
                                paraAtualizar(b),
                            {idSaldo});
  if (!l) throw ord::Recusa(QStringLiteral("O saldo %1 não existe mais: nada foi gravado.").arg(idSaldo));
  const Correcao r{.gravada = true, .atual = l->numero(QStringLiteral("QUANTIDADE"))};
  if (r.atual != carregado) return {.gravada = false, .atual = r.atual};
  if (quantidade != r.atual) {
    b.executar(QStringLiteral("UPDATE ESTOQUE_DEPOSITOS_PROD SET QUANTIDADE = ? WHERE ID_ESTOQUE_DEPOSITO_PROD = ?"),
               {quantidade, idSaldo});
  }
  t.confirmar();
  return r;
}

QString TEXTO_SALDO(double quantidade) {
  return ord::formatarNumero(quantidade, QStringLiteral("###,##0.00########"));
}

QString MSG_SALDO_MUDOU(double carregado, double atual, double contagem) {
  return QStringLiteral("O saldo deste depósito mudou depois de carregado.\r\nSaldo carregado: %1\r\n"
                        "Saldo atual: %2\r\n\r\nGravar a contagem (%3) no lugar do saldo atual?")
      .arg(TEXTO_SALDO(carregado), TEXTO_SALDO(atual), TEXTO_SALDO(contagem));
}

void MOVIMENTACAO_ESTOQUE(ord::Banco& b, qint64 idItem, qint64 idRecebe, qint64 idEntrega, double quantidade) {
  if (idRecebe == 0 || idEntrega == 0 || idRecebe == idEntrega || idItem == 0) throw ord::Recusa(MSG_DEPOSITOS);
  if (!std::isfinite(quantidade) || quantidade <= 0) throw ord::Recusa(MSG_QUANTIDADE);
  ord::Transacao t(b);
  // Locked in warehouse order: two moves between the same pair never wait on each other crosswise.
  const qint64 primeiro = std::min(idRecebe, idEntrega);
  const qint64 segundo = std::max(idRecebe, idEntrega);
  const auto a = linhaSaldo(b, primeiro, idItem);
  const auto c = linhaSaldo(b, segundo, idItem);
  if (!a || !c) {
    throw ord::Recusa(QStringLiteral("O item %1 não tem saldo num dos Depósitos: nada foi movimentado.").arg(idItem));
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
