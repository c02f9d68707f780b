#include "stock/mdl_estoque.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <stdexcept>

#include "foundation/mdl_globais.h"
#include "platform/banco.h"
#include "platform/dominio_numero.h"
#include "platform/formato.h"
#include "platform/gravacao.h"
#include "platform/recusa.h"

namespace MDL_ESTOQUE {

namespace {

QString paraAtualizar(ord::Banco& b) {
  return b.motor() == ord::Motor::PostgreSQL ? QStringLiteral(" FOR UPDATE") : QString();
}

// The live balance row of the item in the warehouse, key and quantity, bound
// with the warehouse and then the item: one live row per item and warehouse
// (a unique index), so a deleted row is never taken for it. Locked to the end
// of the transaction on PostgreSQL.
QString selectSaldoVivo(ord::Banco& b, bool travar = true) {
  return QStringLiteral("SELECT ID_ESTOQUE_DEPOSITO_PROD, QUANTIDADE FROM ESTOQUE_DEPOSITOS_PROD "
                        "WHERE ID_ESTOQUE_DEPOSITO = ? AND ID_ITEM = ? AND EXCLUIDO = 0 "
                        "ORDER BY ID_ESTOQUE_DEPOSITO_PROD") +
         b.limite(1) + (travar ? paraAtualizar(b) : QString());
}

QVariant tipoOuNulo(const Documento& d) {
  return d.tipo.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(d.tipo);
}
QVariant idOuNulo(const Documento& d) {
  return d.tipo.isEmpty() ? QVariant(QMetaType(QMetaType::LongLong)) : QVariant(d.id);
}

// The stock's numbers. A balance, and the balances before and after that a
// movement logs, hold quantities at the stock's decimals: 11 integer digits,
// 4 decimals, what every document's quantity is held to, so a balance moved
// and given back is the number it was. Their sign is any: "the balance of an
// item in a warehouse may go below zero" (a document takes what it takes,
// with or without stock on hand; the negative balance is what the stock
// screens show to be counted).
const QString kSaldoPodeFicarAbaixoDeZero = QStringLiteral("o saldo de um item num depósito pode ficar abaixo de zero");
ord::DominioNumero dominioDoSaldo(const char* coluna, const char* rotulo) {
  ord::DominioNumero d = ord::dominioQuantidade(QString::fromLatin1(coluna), QString::fromUtf8(rotulo), ord::Sinal::Qualquer);
  d.excecao = kSaldoPodeFicarAbaixoDeZero;
  return d;
}
const ord::DominiosDaTabela kDominiosSaldos(QStringLiteral("ESTOQUE_DEPOSITOS_PROD"), {dominioDoSaldo("QUANTIDADE", "Saldo")});
const ord::DominiosDaTabela kDominiosMovimentos(QStringLiteral("ESTOQUE_MOVIMENTOS"),
                                               {dominioDoSaldo("QUANTIDADE_ORIGINAL", "Saldo Anterior"),
                                                dominioDoSaldo("QUANTIDADE_ALTERADA", "Saldo Alterado")});

// What one posting moves: at most what a quantity holds, either way (a
// negative approved quantity of a shop-floor report takes back an earlier
// one). Its decimals are the document's, held to the stock's by each
// document's own declaration.
const ord::DominioNumero& dominioDoLancamento() {
  static const ord::DominioNumero d = [] {
    ord::DominioNumero r = ord::dominioQuantidade(QStringLiteral("QUANTIDADE"), QStringLiteral("Quantidade"), ord::Sinal::Qualquer);
    r.arredonda = true;
    return r;
  }();
  return d;
}

double comSinal(const char* quem, double quantidade, int modo) {
  if (modo != RETIRA && modo != ADICIONA) {
    throw std::invalid_argument(std::string(quem) + ": modo deve ser 0 (retira) ou 1 (adiciona)");
  }
  if (!std::isfinite(quantidade)) throw std::invalid_argument(std::string(quem) + ": quantidade não é um número");
  if (const std::optional<QString> m = ord::foraDoDominio(dominioDoLancamento(), quantidade, dominioDoLancamento().rotulo)) {
    throw ord::Recusa(*m + QStringLiteral("\nNada foi gravado."));
  }
  return modo == ADICIONA ? quantidade : -quantidade;
}

}  // namespace

const ord::DominioNumero& DOMINIO_CONTAGEM() {
  // The count box left empty is read as 0, "the warehouse holds none of the
  // item": a count of nothing is a count, not a box forgotten.
  static const ord::DominioNumero d = [] {
    ord::DominioNumero r = ord::dominioQuantidade(QStringLiteral("QUANTIDADE"), QStringLiteral("Quantidade (Inventário)"),
                                                  ord::Sinal::NaoNegativo);
    r.excecao = QStringLiteral("a contagem vazia é lida como 0");
    return r;
  }();
  return d;
}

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

std::optional<double> SALDO(ord::Banco& b, qint64 idEstoqueDeposito, qint64 idItem) {
  const auto l = b.primeira(selectSaldoVivo(b, false), {idEstoqueDeposito, idItem});
  if (!l) return std::nullopt;
  return l->numero(QStringLiteral("QUANTIDADE"));
}

bool VERIFICA_SALDO_DEPOSITO(ord::Banco& b, qint64 idEstoqueDeposito) {
  if (b.motor() != ord::Motor::PostgreSQL) {
    return b.primeira(QStringLiteral("SELECT 1 FROM ESTOQUE_DEPOSITOS_PROD WHERE ID_ESTOQUE_DEPOSITO = ? "
                                     "AND QUANTIDADE <> 0 AND EXCLUIDO = 0") +
                          b.limite(1),
                      {idEstoqueDeposito})
        .has_value();
  }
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

qint64 RETORNA_DEPOSITO_PADRAO(ord::Banco& b) {
  return b.escalar(QStringLiteral("SELECT ID_ESTOQUE_DEPOSITO FROM ESTOQUE_DEPOSITOS WHERE EXCLUIDO = 0 "
                                  "ORDER BY ID_ESTOQUE_DEPOSITO") +
                   b.limite(1))
      .toLongLong();
}

QString TEXTO_SALDO(double quantidade) {
  return ord::formatarNumero(quantidade, QStringLiteral("###,##0.00########"));
}

QString MSG_SALDO_MUDOU(double carregado, double atual, double contagem) {
  return QStringLiteral("O saldo deste depósito mudou depois de carregado.\r\nSaldo carregado: %1\r\n"
                        "Saldo atual: %2\r\n\r\nGravar a contagem (%3) no lugar do saldo atual?")
      .arg(TEXTO_SALDO(carregado), TEXTO_SALDO(atual), TEXTO_SALDO(contagem));
}

void ATUALIZA_ESTOQUE_DEPOSITO(ord::Banco& b, qint64 idEstoqueDeposito, qint64 idItem, double quantidade, int modo,
                               const Documento& documento) {
  if (idEstoqueDeposito == 0) return;
  const double delta = comSinal("ATUALIZA_ESTOQUE_DEPOSITO", quantidade, modo);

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

std::vector<Movido> MOVIDO_DOCUMENTO(ord::Banco& b, const Documento& documento, int casas) {
  if (documento.tipo.isEmpty()) throw std::invalid_argument("MOVIDO_DOCUMENTO: o documento não tem tipo");
  std::vector<Movido> r;
  for (const ord::Linha& m : b.consultar(
           QStringLiteral("SELECT ID_ESTOQUE_DEPOSITO, ID_ITEM, SUM(QUANTIDADE_ALTERADA - QUANTIDADE_ORIGINAL) AS MOVIDO "
                          "FROM ESTOQUE_MOVIMENTOS WHERE TIPO_DOCUMENTO = ? AND ID_DOCUMENTO = ? "
                          "GROUP BY ID_ESTOQUE_DEPOSITO, ID_ITEM ORDER BY ID_ESTOQUE_DEPOSITO, ID_ITEM"),
           {documento.tipo, documento.id})) {
    r.push_back({.idEstoqueDeposito = m.inteiro(QStringLiteral("ID_ESTOQUE_DEPOSITO")),
                 .idItem = m.inteiro(QStringLiteral("ID_ITEM")),
                 .quantidade = ord::arredondar(m.numero(QStringLiteral("MOVIDO")), casas)});
  }
  return r;
}

int ESTORNAR_DOCUMENTO(ord::Banco& b, const Documento& documento, int casas) {
  if (documento.tipo.isEmpty()) throw std::invalid_argument("ESTORNAR_DOCUMENTO: o documento não tem tipo");
  // Read whole before posting: the give-backs are movements of the same document.
  const std::vector<Movido> movidos = MOVIDO_DOCUMENTO(b, documento, casas);
  for (const Movido& m : movidos) {
    ATUALIZA_ESTOQUE_DEPOSITO(b, m.idEstoqueDeposito, m.idItem, m.quantidade, RETIRA, documento);
  }
  return static_cast<int>(movidos.size());
}

void DEVOLVER_SEM_MOVIMENTO(ord::Banco& b, qint64 idEstoqueDeposito, qint64 idItem, double quantidade, int modo) {
  if (idEstoqueDeposito == 0) return;
  const double delta = comSinal("DEVOLVER_SEM_MOVIMENTO", quantidade, modo);
  // Only into the live balance, the one the posting moved: a deleted row
  // refuses the give-back as the posting refuses.
  const qint64 saldo = SALDO_VIVO(b, idEstoqueDeposito, idItem);
  b.executar(QStringLiteral("UPDATE ESTOQUE_DEPOSITOS_PROD SET QUANTIDADE = COALESCE(QUANTIDADE, 0) + ? "
                            "WHERE ID_ESTOQUE_DEPOSITO_PROD = ?"),
             {delta, saldo});
}

void TRANSFERIR(ord::Banco& b, qint64 idItem, qint64 idRecebe, qint64 idEntrega, double quantidade) {
  if (idRecebe == 0 || idEntrega == 0 || idRecebe == idEntrega || idItem == 0) throw ord::Recusa(MSG_DEPOSITOS);
  if (!std::isfinite(quantidade) || quantidade <= 0) throw ord::Recusa(MSG_QUANTIDADE);
  // What the two balances hold: no more than a quantity, at the stock's decimals.
  static const ord::DominioNumero transferido =
      ord::dominioQuantidade(QStringLiteral("QUANTIDADE"), QStringLiteral("Quantidade"));
  if (const std::optional<QString> m = ord::foraDoDominio(transferido, quantidade, transferido.rotulo)) {
    throw ord::Recusa(*m + QStringLiteral("\nNada foi gravado."));
  }
  ord::Transacao t(b);
  // Locked in warehouse order: two moves between the same pair never wait on each other crosswise.
  const qint64 primeiro = std::min(idRecebe, idEntrega);
  const qint64 segundo = std::max(idRecebe, idEntrega);
  const qint64 a = SALDO_VIVO(b, primeiro, idItem);
  const qint64 c = SALDO_VIVO(b, segundo, idItem);
  const qint64 entrega = primeiro == idEntrega ? a : c;
  const qint64 recebe = primeiro == idRecebe ? a : c;
  b.executar(QStringLiteral("UPDATE ESTOQUE_DEPOSITOS_PROD SET QUANTIDADE = QUANTIDADE - ? "
                            "WHERE ID_ESTOQUE_DEPOSITO_PROD = ?"),
             {quantidade, entrega});
  b.executar(QStringLiteral("UPDATE ESTOQUE_DEPOSITOS_PROD SET QUANTIDADE = QUANTIDADE + ? "
                            "WHERE ID_ESTOQUE_DEPOSITO_PROD = ?"),
             {quantidade, recebe});
  t.confirmar();
}

Contagem CONTAR(ord::Banco& b, qint64 idSaldo, double quantidade, double carregado) {
  if (!std::isfinite(quantidade)) throw ord::Recusa(QStringLiteral("A quantidade digitada não é um número."));
  if (quantidade < 0) throw ord::Recusa(QStringLiteral("Uma contagem não fica abaixo de zero: nada foi gravado."));
  // A count confirmed as shown is the stored balance itself, whatever an older version stored.
  if (quantidade != carregado) {
    if (const std::optional<QString> m = ord::foraDoDominio(DOMINIO_CONTAGEM(), quantidade, DOMINIO_CONTAGEM().rotulo)) {
      throw ord::Recusa(*m + QStringLiteral("\nNada foi gravado."));
    }
  }
  ord::Transacao t(b);
  const auto l = b.primeira(QStringLiteral("SELECT ID_ESTOQUE_DEPOSITO, ID_ITEM, QUANTIDADE, EXCLUIDO "
                                           "FROM ESTOQUE_DEPOSITOS_PROD WHERE ID_ESTOQUE_DEPOSITO_PROD = ?") +
                                paraAtualizar(b),
                            {idSaldo});
  if (!l) throw ord::Recusa(QStringLiteral("O saldo %1 não existe mais: nada foi gravado.").arg(idSaldo));
  if (l->logico(QStringLiteral("EXCLUIDO"))) {
    throw ord::Recusa(MSG_SEM_SALDO(l->inteiro(QStringLiteral("ID_ITEM")),
                                    l->inteiro(QStringLiteral("ID_ESTOQUE_DEPOSITO"))));
  }
  const Contagem r{.gravada = true, .atual = l->numero(QStringLiteral("QUANTIDADE"))};
  if (r.atual != carregado) return {.gravada = false, .atual = r.atual};
  if (quantidade != r.atual) {
    b.executar(QStringLiteral("UPDATE ESTOQUE_DEPOSITOS_PROD SET QUANTIDADE = ? WHERE ID_ESTOQUE_DEPOSITO_PROD = ?"),
               {quantidade, idSaldo});
  }
  t.confirmar();
  return r;
}

}  // namespace MDL_ESTOQUE
