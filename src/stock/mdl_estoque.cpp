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
#include "platform/referencia.h"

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
  return QStringLiteral("SELECT ID_ESTOQUE_DEPOSITO_PROD, ID_ESTOQUE_DEPOSITO, ID_ITEM, QUANTIDADE "
                        "FROM ESTOQUE_DEPOSITOS_PROD "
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
const ord::DominiosDaTabela kDominiosSaldos(QStringLiteral("ESTOQUE_DEPOSITOS_PROD"), {dominioDoSaldo("QUANTIDADE", "Saldo")},
                                           ord::marcas({"EXCLUIDO"}));
const ord::DominiosDaTabela kDominiosMovimentos(QStringLiteral("ESTOQUE_MOVIMENTOS"),
                                               {dominioDoSaldo("QUANTIDADE_ORIGINAL", "Saldo Anterior"),
                                                dominioDoSaldo("QUANTIDADE_ALTERADA", "Saldo Alterado")});

// The balances and movements point to their warehouse and item, and this
// module reads both again (locked) before every new posting, transfer or
// count, refusing a deleted one; the give-back of what a document posted
// still goes into them, so the shared writer's check is not theirs.
const QString kConferidoAqui = QStringLiteral(
    "depósito e item relidos pelo módulo de estoque antes de cada lançamento novo; a devolução do que um documento "
    "lançou entra mesmo num depósito ou item excluído");
const ord::ReferenciasDaTabela kReferenciasSaldos(
    QStringLiteral("ESTOQUE_DEPOSITOS_PROD"), {},
    ord::colunasLivres({"ID_ESTOQUE_DEPOSITO", "ID_ITEM"},
                       QStringLiteral("a linha de cada item em cada depósito é feita pelo banco; ") + kConferidoAqui));
const ord::ReferenciasDaTabela kReferenciasMovimentos(
    QStringLiteral("ESTOQUE_MOVIMENTOS"), {},
    [] {
      std::vector<ord::ColunaLivre> v = ord::colunasLivres({"ID_ESTOQUE_DEPOSITO", "ID_ITEM"}, kConferidoAqui);
      v.push_back({QStringLiteral("ID_DOCUMENTO"),
                   QStringLiteral("a linha do documento que lançou, numa tabela diferente conforme o tipo do "
                                  "movimento: o registro do que foi lançado, lido na devolução")});
      return v;
    }());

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

// ---------------------------------------------------------------- gone registers

// A warehouse or an item deleted at another workstation keeps its balances,
// so that a document can still give back what it posted there; nothing new
// moves into or out of them. Every change reads both rows in its
// transaction, and on PostgreSQL locks them FOR SHARE to its end: a delete
// committed meanwhile is seen, and one that comes later waits for the change
// to be over. They are locked before the balance rows, in the order a
// register's delete takes them (its own row first, then the balances it
// asks about), so the two never wait on each other crosswise.
QString paraCompartilhar(ord::Banco& b) {
  return b.motor() == ord::Motor::PostgreSQL ? QStringLiteral(" FOR SHARE") : QString();
}

// The state of the warehouse and of the item bound to the two parameters,
// as DEPOSITO_EXCLUIDO and ITEM_EXCLUIDO (NULL when the row is missing
// altogether), locked in that order.
QString colunasDeEstado(ord::Banco& b) {
  return QStringLiteral("(SELECT D.EXCLUIDO FROM ESTOQUE_DEPOSITOS D WHERE D.ID_ESTOQUE_DEPOSITO = ?") +
         paraCompartilhar(b) + QStringLiteral(") AS DEPOSITO_EXCLUIDO, (SELECT I.EXCLUIDO FROM ITEM I WHERE I.ID_ITEM = ?") +
         paraCompartilhar(b) + QStringLiteral(") AS ITEM_EXCLUIDO");
}

struct Estado {
  bool depositoVivo = false;
  bool itemVivo = false;
  bool vivos() const { return depositoVivo && itemVivo; }
};

template <class L>
Estado estadoDe(const L& l, int depositoExcluido, int itemExcluido) {
  return {.depositoVivo = !l.nulo(depositoExcluido) && l.inteiro(depositoExcluido) == 0,
          .itemVivo = !l.nulo(itemExcluido) && l.inteiro(itemExcluido) == 0};
}

QString nomeDoDeposito(ord::Banco& b, qint64 idEstoqueDeposito) {
  const auto l = b.primeira(QStringLiteral("SELECT Nome_Deposito FROM ESTOQUE_DEPOSITOS WHERE ID_ESTOQUE_DEPOSITO = ?"),
                            {idEstoqueDeposito});
  const QString nome = l ? l->texto(QStringLiteral("Nome_Deposito")).trimmed() : QString();
  return nome.isEmpty() ? QString::number(idEstoqueDeposito) : QStringLiteral("\"%1\"").arg(nome);
}

QString nomeDoItem(ord::Banco& b, qint64 idItem) {
  const auto l = b.primeira(QStringLiteral("SELECT COALESCE(NULLIF(TRIM(DESCRI_INT_ITEM), ''), "
                                           "NULLIF(TRIM(DESCRI_EXT_ITEM), ''), COD_INT_ITEM) AS NOME "
                                           "FROM ITEM WHERE ID_ITEM = ?"),
                            {idItem});
  const QString nome = l ? l->texto(QStringLiteral("NOME")).trimmed() : QString();
  return nome.isEmpty() ? QString::number(idItem) : QStringLiteral("\"%1\"").arg(nome);
}

[[noreturn]] void recusarEstado(ord::Banco& b, const Estado& e, qint64 idEstoqueDeposito, qint64 idItem) {
  if (!e.depositoVivo) throw ord::Recusa(MSG_DEPOSITO_EXCLUIDO(nomeDoDeposito(b, idEstoqueDeposito)));
  throw ord::Recusa(MSG_ITEM_EXCLUIDO(nomeDoItem(b, idItem)));
}

// Whether a posting of `delta` naming the document gives back what it
// posted in that warehouse and item: toward zero and not past it, by the
// line's own movements there (0 included, the give-back of a line given
// back already); or, for a posting its caller makes as a give-back, any the
// line's row recorded when the line has no movement at all (posted before
// postings named their line). Read inside the caller's transaction, which
// has locked the document.
bool devolveOQueLancou(ord::Banco& b, const Documento& documento, qint64 idEstoqueDeposito, qint64 idItem,
                       double delta, bool devolucao) {
  if (documento.tipo.isEmpty()) return false;
  const auto l = b.primeira(QStringLiteral("SELECT COUNT(*) AS N, "
                                           "SUM(CASE WHEN ID_ESTOQUE_DEPOSITO = ? AND ID_ITEM = ? THEN 1 ELSE 0 END) AS AQUI, "
                                           "SUM(CASE WHEN ID_ESTOQUE_DEPOSITO = ? AND ID_ITEM = ? "
                                           "THEN QUANTIDADE_ALTERADA - QUANTIDADE_ORIGINAL ELSE 0 END) AS MOVIDO "
                                           "FROM ESTOQUE_MOVIMENTOS WHERE TIPO_DOCUMENTO = ? AND ID_DOCUMENTO = ?"),
                            {idEstoqueDeposito, idItem, idEstoqueDeposito, idItem, documento.tipo, documento.id});
  if (!l || l->inteiro(QStringLiteral("N")) == 0) return devolucao;
  if (l->inteiro(QStringLiteral("AQUI")) == 0) return false;
  const double movido = ord::arredondar(l->numero(QStringLiteral("MOVIDO")), ord::kCasasQuantidade);
  const double devolvido = ord::arredondar(delta, ord::kCasasQuantidade);
  return movido * devolvido <= 0 && std::fabs(devolvido) <= std::fabs(movido);
}

// What a change leaves in a balance is checked as what is typed: a balance
// its declaration cannot hold (two postings of the largest quantity) is
// refused, nothing written (the caller's rollback takes back what the same
// statement wrote). Its sign and largest value: its decimals are those of
// the quantities moved, each held to the stock's by its own declaration.
const ord::DominioNumero& dominioDoSaldoDeixado() {
  static const ord::DominioNumero d = [] {
    ord::DominioNumero r = *kDominiosSaldos.de(QStringLiteral("QUANTIDADE"));
    r.arredonda = true;  // decimals not asked here
    return r;
  }();
  return d;
}

// Below it, what the balance may reach (SQLite asks it in the movement's INSERT).
double limiteDoSaldo() {
  const ord::DominioNumero& d = dominioDoSaldoDeixado();
  return d.maximo() + 0.5 * std::pow(10.0, -d.casas);
}

[[noreturn]] void recusarSaldo(ord::Banco& b, qint64 idEstoqueDeposito, qint64 idItem, double depois) {
  const ord::DominioNumero& d = dominioDoSaldoDeixado();
  const QString padrao = QStringLiteral("###,##0.") + QString(d.casas, QLatin1Char('0'));
  throw ord::Recusa(QStringLiteral("O saldo do item %1 no depósito %2 passaria a %3, fora do que um saldo guarda "
                                   "(de -%4 a %4). Nada foi gravado.")
                        .arg(nomeDoItem(b, idItem), nomeDoDeposito(b, idEstoqueDeposito),
                             std::isfinite(depois) ? ord::formatarNumero(depois, padrao) : QStringLiteral("um valor inválido"),
                             ord::formatarNumero(d.maximo(), padrao)));
}

void exigirSaldoNoDominio(ord::Banco& b, qint64 idEstoqueDeposito, qint64 idItem, double depois) {
  const ord::DominioNumero& d = dominioDoSaldoDeixado();
  if (ord::foraDoDominio(d, depois, d.rotulo)) recusarSaldo(b, idEstoqueDeposito, idItem, depois);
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

QString MSG_DEPOSITO_EXCLUIDO(const QString& deposito) {
  return QStringLiteral("O depósito %1 foi excluído em outra estação. Nada foi gravado.").arg(deposito);
}

QString MSG_ITEM_EXCLUIDO(const QString& item) {
  return QStringLiteral("O item %1 foi excluído em outra estação. Nada foi gravado.").arg(item);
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

namespace {

void lancar(ord::Banco& b, qint64 idEstoqueDeposito, qint64 idItem, double quantidade, int modo,
            const Documento& documento, bool devolucao) {
  if (idEstoqueDeposito == 0) return;
  const double delta = comSinal(devolucao ? "DEVOLVER_LANCAMENTO" : "ATUALIZA_ESTOQUE_DEPOSITO", quantidade, modo);
  // Alone it is a transaction of its own: what it wrote is taken back when
  // the balance it leaves is refused. Inside the caller's transaction no
  // save point of its own: a failure after the movement was written reaches
  // the caller, whose rollback takes it back (a save point costs a statement
  // journal on SQLite, a round trip on PostgreSQL, on every posting).
  std::optional<ord::Transacao> t;
  if (b.profundidadeTransacao() == 0) t.emplace(b);

  if (b.motor() == ord::Motor::PostgreSQL) {
    // One statement, one round trip: the warehouse and the item are read and
    // locked FOR SHARE, then the balance row is locked as it is read (what it
    // held before comes from that lock, not from the new value less the
    // quantity, which would not give the stored number back); the balance moves and
    // the movement is written only when both are live, or when the posting
    // is the give-back of the document's own (asked again below). Prepared
    // once per connection: planning the parts costs more than running them.
    struct Lancado {
      Estado estado;
      std::optional<double> depois;  // nothing when nothing was written
    };
    const auto executar = [&](bool liberado) -> std::optional<Lancado> {
      ord::Cursor c = b.cursorPreparado(
          QStringLiteral("WITH REGISTROS AS (SELECT ") + colunasDeEstado(b) +
              QStringLiteral("), SALDO AS (SELECT P.ID_ESTOQUE_DEPOSITO_PROD, P.QUANTIDADE, R.DEPOSITO_EXCLUIDO, "
                             "R.ITEM_EXCLUIDO FROM ESTOQUE_DEPOSITOS_PROD P CROSS JOIN REGISTROS R "
                             "WHERE P.ID_ESTOQUE_DEPOSITO = ? AND P.ID_ITEM = ? AND P.EXCLUIDO = 0 "
                             "ORDER BY P.ID_ESTOQUE_DEPOSITO_PROD LIMIT 1 FOR UPDATE OF P), "
                             "NOVO AS (UPDATE ESTOQUE_DEPOSITOS_PROD P SET QUANTIDADE = P.QUANTIDADE + ? FROM SALDO E "
                             "WHERE P.ID_ESTOQUE_DEPOSITO_PROD = E.ID_ESTOQUE_DEPOSITO_PROD "
                             "AND (? = 1 OR (E.DEPOSITO_EXCLUIDO = 0 AND E.ITEM_EXCLUIDO = 0)) "
                             "RETURNING E.QUANTIDADE AS ANTES, P.QUANTIDADE AS DEPOIS), "
                             "MOVIMENTO AS (INSERT INTO ESTOQUE_MOVIMENTOS (ID_ESTOQUE_DEPOSITO, ID_ITEM, DATA_LANCAMENTO, "
                             "HORA_LANCAMENTO, QUANTIDADE_ORIGINAL, QUANTIDADE_ALTERADA, TIPO_DOCUMENTO, ID_DOCUMENTO) "
                             "SELECT ?, ?, ?, ?, ANTES, DEPOIS, ?, ? FROM NOVO RETURNING QUANTIDADE_ALTERADA) "
                             "SELECT E.DEPOSITO_EXCLUIDO, E.ITEM_EXCLUIDO, (SELECT QUANTIDADE_ALTERADA FROM MOVIMENTO) "
                             "AS DEPOIS FROM SALDO E"),
          {idEstoqueDeposito, idItem, idEstoqueDeposito, idItem, delta, liberado ? 1 : 0, idEstoqueDeposito, idItem,
           MDL_GLOBAIS::DATA_SISTEMA, ord::horaAoSegundo(), tipoOuNulo(documento), idOuNulo(documento)});
      if (!c.proxima()) return std::nullopt;
      return Lancado{.estado = estadoDe(c, 0, 1), .depois = c.nulo(2) ? std::nullopt : std::optional(c.numero(2))};
    };
    std::optional<Lancado> lancado = executar(false);
    if (!lancado) throw ord::Recusa(MSG_SEM_SALDO(idItem, idEstoqueDeposito));
    if (!lancado->depois) {
      if (!devolveOQueLancou(b, documento, idEstoqueDeposito, idItem, delta, devolucao)) {
        recusarEstado(b, lancado->estado, idEstoqueDeposito, idItem);
      }
      lancado = executar(true);
      if (!lancado || !lancado->depois) throw ord::Recusa(MSG_SEM_SALDO(idItem, idEstoqueDeposito));
    }
    exigirSaldoNoDominio(b, idEstoqueDeposito, idItem, *lancado->depois);
    if (t) t->confirmar();
    return;
  }

  // SQLite: the writing transaction holds the whole database (BEGIN
  // IMMEDIATE), so nothing moves the balance or the registers between the
  // two statements. The movement is written first, only when the warehouse
  // and the item are live (or the posting is a give-back, asked again
  // below) and the balance it leaves is in its domain, from the balance as
  // it stands and the same sum the update then stores (one addition of the
  // same two numbers: the "after" is the stored number, bit for bit).
  // Nothing written means no live balance, a register gone or a balance out
  // of its domain, told apart then; nothing has been written.
  const auto executar = [&](bool liberado) {
    return b.executar(
        QStringLiteral("INSERT INTO ESTOQUE_MOVIMENTOS (ID_ESTOQUE_DEPOSITO, ID_ITEM, DATA_LANCAMENTO, "
                       "HORA_LANCAMENTO, QUANTIDADE_ORIGINAL, QUANTIDADE_ALTERADA, TIPO_DOCUMENTO, ID_DOCUMENTO) "
                       "SELECT ?, ?, ?, ?, QUANTIDADE, QUANTIDADE + ?, ?, ? FROM (") +
            selectSaldoVivo(b) +
            QStringLiteral(") S WHERE (? = 1 OR ((SELECT D.EXCLUIDO FROM ESTOQUE_DEPOSITOS D "
                           "WHERE D.ID_ESTOQUE_DEPOSITO = S.ID_ESTOQUE_DEPOSITO) = 0 AND "
                           "(SELECT I.EXCLUIDO FROM ITEM I WHERE I.ID_ITEM = S.ID_ITEM) = 0)) "
                           "AND ABS(QUANTIDADE + ?) < ?"),
        {idEstoqueDeposito, idItem, MDL_GLOBAIS::DATA_SISTEMA, ord::horaAoSegundo(), delta, tipoOuNulo(documento),
         idOuNulo(documento), idEstoqueDeposito, idItem, liberado ? 1 : 0, delta, limiteDoSaldo()});
  };
  if (executar(false) == 0) {
    const auto l = b.primeira(QStringLiteral("SELECT S.QUANTIDADE, ") + colunasDeEstado(b) + QStringLiteral(" FROM (") +
                                  selectSaldoVivo(b) + QStringLiteral(") S"),
                              {idEstoqueDeposito, idItem, idEstoqueDeposito, idItem});
    if (!l) throw ord::Recusa(MSG_SEM_SALDO(idItem, idEstoqueDeposito));
    const Estado e = estadoDe(*l, 1, 2);
    if (!e.vivos() && !devolveOQueLancou(b, documento, idEstoqueDeposito, idItem, delta, devolucao)) {
      recusarEstado(b, e, idEstoqueDeposito, idItem);
    }
    const double depois = l->numero(0) + delta;
    exigirSaldoNoDominio(b, idEstoqueDeposito, idItem, depois);
    if (executar(true) == 0) recusarSaldo(b, idEstoqueDeposito, idItem, depois);
  }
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

}  // namespace

void ATUALIZA_ESTOQUE_DEPOSITO(ord::Banco& b, qint64 idEstoqueDeposito, qint64 idItem, double quantidade, int modo,
                               const Documento& documento) {
  lancar(b, idEstoqueDeposito, idItem, quantidade, modo, documento, false);
}

void DEVOLVER_LANCAMENTO(ord::Banco& b, qint64 idEstoqueDeposito, qint64 idItem, double quantidade, int modo,
                         const Documento& documento) {
  if (documento.tipo.isEmpty()) throw std::invalid_argument("DEVOLVER_LANCAMENTO: o documento não tem tipo");
  lancar(b, idEstoqueDeposito, idItem, quantidade, modo, documento, true);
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
    lancar(b, m.idEstoqueDeposito, m.idItem, m.quantidade, RETIRA, documento, false);
  }
  return static_cast<int>(movidos.size());
}

void DEVOLVER_SEM_MOVIMENTO(ord::Banco& b, qint64 idEstoqueDeposito, qint64 idItem, double quantidade, int modo) {
  if (idEstoqueDeposito == 0) return;
  const double delta = comSinal("DEVOLVER_SEM_MOVIMENTO", quantidade, modo);
  // Only into the live balance, the one the posting moved: a deleted row
  // refuses the give-back as the posting refuses. A give-back, so a warehouse
  // or an item deleted since is no reason to refuse it; the balance it
  // leaves still has to be one a balance holds.
  ord::Transacao t(b);
  const auto l = b.primeira(selectSaldoVivo(b), {idEstoqueDeposito, idItem});
  if (!l) throw ord::Recusa(MSG_SEM_SALDO(idItem, idEstoqueDeposito));
  const double depois = l->numero(QStringLiteral("QUANTIDADE")) + delta;
  exigirSaldoNoDominio(b, idEstoqueDeposito, idItem, depois);
  b.executar(QStringLiteral("UPDATE ESTOQUE_DEPOSITOS_PROD SET QUANTIDADE = ? WHERE ID_ESTOQUE_DEPOSITO_PROD = ?"),
             {depois, l->inteiro(QStringLiteral("ID_ESTOQUE_DEPOSITO_PROD"))});
  t.confirmar();
}

namespace {

// The registers a transfer or a count moves stock of, read and locked
// before their balances: refused, nothing written, when one is gone.
void exigirRegistrosVivos(ord::Banco& b, std::initializer_list<qint64> depositos, qint64 idItem) {
  for (const qint64 deposito : depositos) {
    const auto l = b.primeira(QStringLiteral("SELECT ") + colunasDeEstado(b), {deposito, idItem});
    const Estado e = l ? estadoDe(*l, 0, 1) : Estado{};
    if (!e.vivos()) recusarEstado(b, e, deposito, idItem);
  }
}

// A balance row a transfer or a count moves, locked; nothing when there is none.
struct SaldoTravado {
  qint64 id = 0;
  double quantidade = 0;
  bool excluido = false;
};

std::optional<SaldoTravado> travarSaldo(ord::Banco& b, const QString& condicao, const ord::Params& p) {
  const auto l = b.primeira(QStringLiteral("SELECT ID_ESTOQUE_DEPOSITO_PROD, QUANTIDADE, EXCLUIDO FROM "
                                           "ESTOQUE_DEPOSITOS_PROD WHERE ") +
                                condicao + QStringLiteral(" ORDER BY ID_ESTOQUE_DEPOSITO_PROD") + b.limite(1) +
                                paraAtualizar(b),
                            p);
  if (!l) return std::nullopt;
  return SaldoTravado{.id = l->inteiro(0), .quantidade = l->numero(1), .excluido = l->logico(2)};
}

SaldoTravado saldoParaMover(ord::Banco& b, qint64 idEstoqueDeposito, qint64 idItem) {
  const std::optional<SaldoTravado> r = travarSaldo(
      b, QStringLiteral("ID_ESTOQUE_DEPOSITO = ? AND ID_ITEM = ? AND EXCLUIDO = 0"), {idEstoqueDeposito, idItem});
  if (!r) throw ord::Recusa(MSG_SEM_SALDO(idItem, idEstoqueDeposito));
  return *r;
}

}  // namespace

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
  exigirRegistrosVivos(b, {primeiro, segundo}, idItem);
  const SaldoTravado a = saldoParaMover(b, primeiro, idItem);
  const SaldoTravado c = saldoParaMover(b, segundo, idItem);
  const SaldoTravado& entrega = primeiro == idEntrega ? a : c;
  const SaldoTravado& recebe = primeiro == idRecebe ? a : c;
  // The two balances left are the sums the database makes of the locked rows, checked first.
  const double entregaDepois = entrega.quantidade - quantidade;
  const double recebeDepois = recebe.quantidade + quantidade;
  exigirSaldoNoDominio(b, idEntrega, idItem, entregaDepois);
  exigirSaldoNoDominio(b, idRecebe, idItem, recebeDepois);
  const QString escrever = QStringLiteral("UPDATE ESTOQUE_DEPOSITOS_PROD SET QUANTIDADE = ? WHERE ID_ESTOQUE_DEPOSITO_PROD = ?");
  b.executar(escrever, {entregaDepois, entrega.id});
  b.executar(escrever, {recebeDepois, recebe.id});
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
  // Which warehouse and item the row holds never changes: read before their locks, taken first.
  const auto dono = b.primeira(QStringLiteral("SELECT ID_ESTOQUE_DEPOSITO, ID_ITEM FROM ESTOQUE_DEPOSITOS_PROD "
                                              "WHERE ID_ESTOQUE_DEPOSITO_PROD = ?"),
                               {idSaldo});
  if (!dono) throw ord::Recusa(QStringLiteral("O saldo %1 não existe mais: nada foi gravado.").arg(idSaldo));
  const qint64 idEstoqueDeposito = dono->inteiro(0);
  const qint64 idItem = dono->inteiro(1);
  exigirRegistrosVivos(b, {idEstoqueDeposito}, idItem);
  const std::optional<SaldoTravado> l = travarSaldo(b, QStringLiteral("ID_ESTOQUE_DEPOSITO_PROD = ?"), {idSaldo});
  if (!l) throw ord::Recusa(QStringLiteral("O saldo %1 não existe mais: nada foi gravado.").arg(idSaldo));
  if (l->excluido) throw ord::Recusa(MSG_SEM_SALDO(idItem, idEstoqueDeposito));
  const Contagem r{.gravada = true, .atual = l->quantidade};
  if (r.atual != carregado) return {.gravada = false, .atual = r.atual};
  if (quantidade != r.atual) {
    exigirSaldoNoDominio(b, idEstoqueDeposito, idItem, quantidade);
    b.executar(QStringLiteral("UPDATE ESTOQUE_DEPOSITOS_PROD SET QUANTIDADE = ? WHERE ID_ESTOQUE_DEPOSITO_PROD = ?"),
               {quantidade, idSaldo});
  }
  t.confirmar();
  return r;
}

}  // namespace MDL_ESTOQUE
