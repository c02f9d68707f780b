#include "registers/mdl_funcoes_estoque.h"

#include "platform/banco.h"

namespace MDL_FUNCOES_ESTOQUE {

void ATUALIZA_ESTOQUE_DEPOSITO(qint64 idEstoqueDeposito, qint64 idItem, double quantidade, int modo) {
  if (idEstoqueDeposito == 0) return;
  MDL_ESTOQUE::LANCAR(ord::CONEXAO_BANCO(), idEstoqueDeposito, idItem, quantidade, modo);
}

void ATUALIZA_ESTOQUE_DEPOSITO(ord::Banco& b, qint64 idEstoqueDeposito, qint64 idItem, double quantidade, int modo,
                               const Documento& documento) {
  MDL_ESTOQUE::LANCAR(b, idEstoqueDeposito, idItem, quantidade, modo, documento);
}

int ESTORNA_DOCUMENTO(ord::Banco& b, const Documento& documento, int casas) {
  return MDL_ESTOQUE::ESTORNAR_DOCUMENTO(b, documento, casas);
}

QString MSG_SEM_SALDO(qint64 idItem, qint64 idEstoqueDeposito) {
  return MDL_ESTOQUE::MSG_SEM_SALDO(idItem, idEstoqueDeposito);
}

qint64 SALDO_VIVO(ord::Banco& b, qint64 idEstoqueDeposito, qint64 idItem) {
  return MDL_ESTOQUE::SALDO_VIVO(b, idEstoqueDeposito, idItem);
}

bool VERIFICA_SALDO_DEPOSITO(qint64 idEstoqueDeposito) {
  ord::Banco& b = ord::CONEXAO_BANCO();
  return b.primeira(QStringLiteral("SELECT 1 FROM ESTOQUE_DEPOSITOS_PROD WHERE ID_ESTOQUE_DEPOSITO = ? "
                                   "AND QUANTIDADE <> 0 AND EXCLUIDO = 0") +
                        b.limite(1),
                    {idEstoqueDeposito})
      .has_value();
}

bool VERIFICA_SALDO_DEPOSITO(ord::Banco& b, qint64 idEstoqueDeposito) {
  if (b.motor() != ord::Motor::PostgreSQL) return VERIFICA_SALDO_DEPOSITO(idEstoqueDeposito);
  // Every balance row of the warehouse is locked, zero or not, and read as
  // committed after any posting under way. The test of the quantity stays
  // outside the locked rows: as a WHERE it would be pushed down and a
  // balance still 0 for this transaction would be passed over unlocked.
  return b.escalar(QStringLiteral("SELECT COUNT(CASE WHEN QUANTIDADE <> 0 THEN 1 END) FROM (SELECT QUANTIDADE "
                                  "FROM ESTOQUE_DEPOSITOS_PROD WHERE ID_ESTOQUE_DEPOSITO = ? AND EXCLUIDO = 0 "
                                  "FOR UPDATE) S"),
                   {idEstoqueDeposito})
             .toLongLong() > 0;
}

bool VERIFICA_DEPOSITOS() {
  ord::Banco& b = ord::CONEXAO_BANCO();
  return b.primeira(QStringLiteral("SELECT 1 FROM ESTOQUE_DEPOSITOS WHERE EXCLUIDO = 0") + b.limite(1))
      .has_value();
}

qint64 RETORNA_DEPOSITO_PADRAO() { return RETORNA_DEPOSITO_PADRAO(ord::CONEXAO_BANCO()); }

qint64 RETORNA_DEPOSITO_PADRAO(ord::Banco& b) {
  return b.escalar(QStringLiteral("SELECT ID_ESTOQUE_DEPOSITO FROM ESTOQUE_DEPOSITOS WHERE EXCLUIDO = 0 "
                                  "ORDER BY ID_ESTOQUE_DEPOSITO") +
                   b.limite(1))
      .toLongLong();
}

}  // namespace MDL_FUNCOES_ESTOQUE
