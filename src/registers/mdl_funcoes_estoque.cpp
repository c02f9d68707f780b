#include "registers/mdl_funcoes_estoque.h"

#include <cmath>
#include <optional>
#include <stdexcept>

#include "foundation/mdl_globais.h"
#include "platform/banco.h"
#include "platform/formato.h"
#include "platform/recusa.h"
#include "platform/gravacao.h"

namespace MDL_FUNCOES {

namespace {

// The live balance row of the item in the warehouse, key and quantity, bound
// with the warehouse and then the item: one live row per item and warehouse
// (a unique index), so a deleted row is never taken for it. Locked to the end
// of the transaction on PostgreSQL. The posting reads it inside its own
// statement; the give-backs through SALDO_VIVO.
QString selectSaldoVivo(ord::Banco& b) {
  const bool pg = b.motor() == ord::Motor::PostgreSQL;
  return QStringLiteral("SELECT ID_ESTOQUE_DEPOSITO_PROD, QUANTIDADE FROM ESTOQUE_DEPOSITOS_PROD "
                        "WHERE ID_ESTOQUE_DEPOSITO = ? AND ID_ITEM = ? AND EXCLUIDO = 0 "
                        "ORDER BY ID_ESTOQUE_DEPOSITO_PROD") +
         b.limite(1) + (pg ? QStringLiteral(" FOR UPDATE") : QString());
}

QVariant tipoOuNulo(const Documento& d) {
  return d.tipo.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(d.tipo);
}
QVariant idOuNulo(const Documento& d) {
  return d.tipo.isEmpty() ? QVariant(QMetaType(QMetaType::LongLong)) : QVariant(d.id);
}

}  // namespace

QString MSG_SEM_SALDO(qint64 idItem, qint64 idEstoqueDeposito) {
  return QStringLiteral("O item %1 não tem saldo no depósito %2 (o saldo não existe ou foi excluído): "
                        "nada foi gravado.")
      .arg(idItem)
      .arg(idEstoqueDeposito);
}

qint64 SALDO_VIVO(ord::Banco& b, qint64 idEstoqueDeposito, qint64 idItem) {
  const auto l = b.primeira(selectSaldoVivo(b), {idEstoqueDeposito, idItem});
  if (!l) throw ord::Recusa(MSG_SEM_SALDO(idItem, idEstoqueDeposito));
  return l->inteiro(QStringLiteral("ID_ESTOQUE_DEPOSITO_PROD"));
}

void ATUALIZA_ESTOQUE_DEPOSITO(qint64 idEstoqueDeposito, qint64 idItem, double quantidade, int modo) {
  if (idEstoqueDeposito == 0) return;
  ATUALIZA_ESTOQUE_DEPOSITO(ord::CONEXAO_BANCO(), idEstoqueDeposito, idItem, quantidade, modo);
}

void ATUALIZA_ESTOQUE_DEPOSITO(ord::Banco& b, qint64 idEstoqueDeposito, qint64 idItem, double quantidade, int modo,
                               const Documento& documento) {
  if (idEstoqueDeposito == 0) return;
  if (modo != ESTOQUE_RETIRA && modo != ESTOQUE_ADICIONA) {
    throw std::invalid_argument("ATUALIZA_ESTOQUE_DEPOSITO: modo deve ser 0 (retira) ou 1 (adiciona)");
  }
  if (!std::isfinite(quantidade)) {
    throw std::invalid_argument("ATUALIZA_ESTOQUE_DEPOSITO: quantidade não é um número");
  }
  const double delta = modo == ESTOQUE_ADICIONA ? quantidade : -quantidade;

  if (b.motor() == ord::Motor::PostgreSQL) {
    // One statement, one round trip: the balance row is locked as it is read
    // (what it held before comes from that lock, not from the new value less
    // the quantity, which would not give the stored number back), moved, and
    // the movement written from the two. Alone it is its own transaction;
    // inside the caller's it holds the lock to the caller's end. Prepared
    // once per connection: planning the three parts costs more than running them.
    ord::Cursor lancado = b.cursorPreparado(
        QStringLiteral("WITH SALDO AS (") + selectSaldoVivo(b) +
            QStringLiteral("), "
                       "NOVO AS (UPDATE ESTOQUE_DEPOSITOS_PROD P SET QUANTIDADE = P.QUANTIDADE + ? FROM SALDO S "
                       "WHERE P.ID_ESTOQUE_DEPOSITO_PROD = S.ID_ESTOQUE_DEPOSITO_PROD "
                       "RETURNING S.QUANTIDADE AS ANTES, P.QUANTIDADE AS DEPOIS) "
                       "INSERT INTO ESTOQUE_MOVIMENTOS (ID_ESTOQUE_DEPOSITO, ID_ITEM, DATA_LANCAMENTO, "
                       "HORA_LANCAMENTO, QUANTIDADE_ORIGINAL, QUANTIDADE_ALTERADA, TIPO_DOCUMENTO, ID_DOCUMENTO) "
                       "SELECT ?, ?, ?, ?, ANTES, DEPOIS, ?, ? FROM NOVO RETURNING QUANTIDADE_ALTERADA"),
        {idEstoqueDeposito, idItem, delta, idEstoqueDeposito, idItem, MDL_GLOBAIS::DATA_SISTEMA,
         ord::horaAoSegundo(), tipoOuNulo(documento), idOuNulo(documento)});
    if (!lancado.proxima()) throw ord::Recusa(MSG_SEM_SALDO(idItem, idEstoqueDeposito));
    return;
  }

  // SQLite: the writing transaction holds the whole database (BEGIN
  // IMMEDIATE), so nothing moves the balance between the two statements.
  // The movement is written first, from the balance as it stands and the
  // same sum the update then stores (one addition of the same two numbers:
  // the "after" is the stored number, bit for bit); no row written means no
  // live balance, and nothing has been written. Inside the caller's
  // transaction no save point of its own: a failure of the update is
  // thrown and the caller rolls its whole action back, movement included
  // (a save point there costs a statement journal, a temporary file, on
  // every posting). Alone it is a transaction of its own.
  std::optional<ord::Transacao> t;
  if (b.profundidadeTransacao() == 0) t.emplace(b);
  const int escritos = b.executar(
      QStringLiteral("INSERT INTO ESTOQUE_MOVIMENTOS (ID_ESTOQUE_DEPOSITO, ID_ITEM, DATA_LANCAMENTO, "
                     "HORA_LANCAMENTO, QUANTIDADE_ORIGINAL, QUANTIDADE_ALTERADA, TIPO_DOCUMENTO, ID_DOCUMENTO) "
                     "SELECT ?, ?, ?, ?, QUANTIDADE, QUANTIDADE + ?, ?, ? FROM (") +
          selectSaldoVivo(b) + QStringLiteral(") S"),
      {idEstoqueDeposito, idItem, MDL_GLOBAIS::DATA_SISTEMA, ord::horaAoSegundo(), delta, tipoOuNulo(documento),
       idOuNulo(documento), idEstoqueDeposito, idItem});
  if (escritos == 0) throw ord::Recusa(MSG_SEM_SALDO(idItem, idEstoqueDeposito));
  // One live balance per item and warehouse (a unique index): the row just read.
  const int movidos = b.executar(QStringLiteral("UPDATE ESTOQUE_DEPOSITOS_PROD SET QUANTIDADE = QUANTIDADE + ? "
                                                "WHERE ID_ESTOQUE_DEPOSITO = ? AND ID_ITEM = ? AND EXCLUIDO = 0"),
                                 {delta, idEstoqueDeposito, idItem});
  if (movidos != 1) {
    throw ord::ErroBanco(QStringLiteral("Erro no estoque: o saldo do item %1 no depósito %2 não foi alterado.")
                             .arg(idItem)
                             .arg(idEstoqueDeposito));
  }
  if (t) t->confirmar();
}

int ESTORNA_DOCUMENTO(ord::Banco& b, const Documento& documento, int casas) {
  if (documento.tipo.isEmpty()) {
    throw std::invalid_argument("ESTORNA_DOCUMENTO: o documento não tem tipo");
  }
  // Read whole before posting: the give-backs are movements of the same document.
  const auto movidos = b.consultar(
      QStringLiteral("SELECT ID_ESTOQUE_DEPOSITO, ID_ITEM, SUM(QUANTIDADE_ALTERADA - QUANTIDADE_ORIGINAL) AS MOVIDO "
                     "FROM ESTOQUE_MOVIMENTOS WHERE TIPO_DOCUMENTO = ? AND ID_DOCUMENTO = ? "
                     "GROUP BY ID_ESTOQUE_DEPOSITO, ID_ITEM ORDER BY ID_ESTOQUE_DEPOSITO, ID_ITEM"),
      {documento.tipo, documento.id});
  for (const ord::Linha& m : movidos) {
    ATUALIZA_ESTOQUE_DEPOSITO(b, m.inteiro(QStringLiteral("ID_ESTOQUE_DEPOSITO")), m.inteiro(QStringLiteral("ID_ITEM")),
                              ord::arredondar(m.numero(QStringLiteral("MOVIDO")), casas), ESTOQUE_RETIRA, documento);
  }
  return static_cast<int>(movidos.size());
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

}  // namespace MDL_FUNCOES
