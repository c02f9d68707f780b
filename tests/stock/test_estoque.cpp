// The stock posting and the warehouse questions the documents and the
// warehouses register ask.

#include <mutex>
#include <set>
#include <stdexcept>
#include <thread>

#include "foundation/mdl_globais.h"
#include "platform/costura.h"
#include "platform/recusa.h"
#include "stock/mdl_estoque.h"
#include "support/banco_teste.h"

namespace test_estoque {

namespace {

namespace E = MDL_ESTOQUE;

// Fixture for the posting tests. Helpers that set a balance write the table directly, so a
// movement row found by a test can only come from the posting itself.
class Estoque : public teste::ComBanco {
 protected:
  void SetUp() override {
    ComBanco::SetUp();
    // A skip raised in the base SetUp only returns from that function, so it has to be checked
    // again here before going on.
    if (IsSkipped()) return;
    // Fixed so the date stamped on a movement can be compared with a known value.
    MDL_GLOBAIS::DATA_SISTEMA = QDate(2024, 3, 5);
  }
  qint64 deposito(const QString& nome, int excluido = 0) {
    return db().inserir("ESTOQUE_DEPOSITOS", "ID_ESTOQUE_DEPOSITO", {{"Nome_Deposito", nome}, {"EXCLUIDO", excluido}});
  }
  qint64 item(const QString& nome) { return db().inserir("ITEM", "ID_ITEM", {{"DESCRI_INT_ITEM", nome}}); }
  // Only updates: the balance row must already exist for the pair. No test inserts it, so creating
  // the warehouse and the item has to be enough.
  void definirSaldo(qint64 dep, qint64 it, double q) {
    db().executar("UPDATE ESTOQUE_DEPOSITOS_PROD SET QUANTIDADE = ? WHERE ID_ESTOQUE_DEPOSITO = ? AND ID_ITEM = ?",
                  {q, dep, it});
  }
  // Leaves deleted balances out, unlike definirSaldo, which writes to them too.
  double saldo(qint64 dep, qint64 it) {
    return db()
        .escalar("SELECT QUANTIDADE FROM ESTOQUE_DEPOSITOS_PROD WHERE ID_ESTOQUE_DEPOSITO = ? AND ID_ITEM = ? "
                 "AND EXCLUIDO = 0",
                 {dep, it})
        .toDouble();
  }
  std::vector<ord::Linha> movimentos() {
    return db().consultar("SELECT * FROM ESTOQUE_MOVIMENTOS ORDER BY ID_ESTOQUE_MOVIMENTO");
  }
};

struct CasoLancamento {
  const char* nome;
  double inicial;
  double quantidade;
  int modo;
  double esperado;
};

TEST_P(Estoque, LancamentosMovemOSaldoEGravamAntesEDepois) {
  // Initial balance, quantity, mode and expected balance. 16777217 is 2^24 + 1, which a 32-bit
  // float rounds to 16777216, so a single-precision step anywhere on the way would fail that case.
  const CasoLancamento casos[] = {
      {"adiciona", 10, 5, E::ADICIONA, 15},
      {"retira", 10, 4, E::RETIRA, 6},
      {"fica negativo", 10, 15, E::RETIRA, -5},
      {"quantidade zero ainda registra", 10, 0, E::ADICIONA, 10},
      {"precisao dupla", 0.1, 0.2, E::ADICIONA, 0.1 + 0.2},
      {"acima da precisao simples", 16777216, 1, E::ADICIONA, 16777217},
      {"fracao de unidade", 2.5, 0.0001, E::RETIRA, 2.5 - 0.0001},
  };
  const qint64 dep = deposito("Central");
  // Holds the same item at 100 throughout, so an update that filtered by item alone would show up.
  const qint64 outro = deposito("Loja");
  const qint64 it = item("Parafuso");
  for (const CasoLancamento& c : casos) {
    SCOPED_TRACE(c.nome);
    // Each case starts with no movements, which lets it expect exactly one row.
    db().executar("DELETE FROM ESTOQUE_MOVIMENTOS");
    definirSaldo(dep, it, c.inicial);
    definirSaldo(outro, it, 100);
    E::ATUALIZA_ESTOQUE_DEPOSITO(db(), dep, it, c.quantidade, c.modo);
    EXPECT_DOUBLE_EQ(saldo(dep, it), c.esperado);
    EXPECT_DOUBLE_EQ(saldo(outro, it), 100);
    const auto m = movimentos();
    // Fatal on purpose: the checks below index m[0].
    ASSERT_EQ(m.size(), 1u);
    EXPECT_EQ(m[0].inteiro("ID_ESTOQUE_DEPOSITO"), dep);
    EXPECT_EQ(m[0].inteiro("ID_ITEM"), it);
    EXPECT_EQ(m[0].data("DATA_LANCAMENTO"), QDate(2024, 3, 5));
    EXPECT_FALSE(m[0].nulo("HORA_LANCAMENTO"));
    EXPECT_DOUBLE_EQ(m[0].numero("QUANTIDADE_ORIGINAL"), c.inicial);
    EXPECT_DOUBLE_EQ(m[0].numero("QUANTIDADE_ALTERADA"), c.esperado);
  }
}

TEST_P(Estoque, DepositoZeroNaoLeNemGravaNada) {
  const qint64 it = item("Parafuso");
  deposito("Central");
  const auto antes = db().escalar("SELECT SUM(QUANTIDADE) FROM ESTOQUE_DEPOSITOS_PROD").toDouble();
  E::ATUALIZA_ESTOQUE_DEPOSITO(db(), 0, it, 5, E::ADICIONA);
  // Mode 7 and an unknown item would each be refused for a real warehouse, so returning quietly
  // shows that warehouse 0 is decided before either is looked at.
  E::ATUALIZA_ESTOQUE_DEPOSITO(db(), 0, 9999, 5, 7);  // whatever the item and the mode
  EXPECT_DOUBLE_EQ(db().escalar("SELECT SUM(QUANTIDADE) FROM ESTOQUE_DEPOSITOS_PROD").toDouble(), antes);
  EXPECT_TRUE(movimentos().empty());
}

TEST_P(Estoque, FalhasChegamAQuemChamaQueDesfazOQueJaGravou) {
  const qint64 dep = deposito("Central");
  const qint64 it = item("Parafuso");
  definirSaldo(dep, it, 10);

  // A balance that does not exist (an item unknown here): nothing written.
  EXPECT_THROW(E::ATUALIZA_ESTOQUE_DEPOSITO(db(), dep, it + 1000, 1, E::ADICIONA), ord::Recusa);
  // An unknown mode is a programming error, told apart from the refusal a user can meet.
  EXPECT_THROW(E::ATUALIZA_ESTOQUE_DEPOSITO(db(), dep, it, 1, 2), std::invalid_argument);
  EXPECT_TRUE(movimentos().empty());

  // The caller's action: its own row, a posting that goes through, then one
  // that fails. Rolling back the caller's transaction takes everything back.
  try {
    // Declared inside the try, so the exception destroys it unconfirmed, and so rolls back, before
    // the handler runs and the checks below read.
    ord::Transacao t(db());
    db().inserir("CCUSTO", "ID_CCusto", {{"Descricao", "escrita de quem chama"}});
    E::ATUALIZA_ESTOQUE_DEPOSITO(db(), dep, it, 3, E::RETIRA);
    E::ATUALIZA_ESTOQUE_DEPOSITO(db(), dep, it + 1000, 3, E::RETIRA);
    t.confirmar();
    FAIL() << "the missing balance should have thrown";
  } catch (const ord::Recusa& e) {
    EXPECT_EQ(e.texto(), E::MSG_SEM_SALDO(it + 1000, dep));
  }
  // The first posting had taken the balance from 10 to 7; 10 again shows it was undone with the
  // caller's row.
  EXPECT_DOUBLE_EQ(saldo(dep, it), 10);
  EXPECT_TRUE(movimentos().empty());
  EXPECT_EQ(db().escalar("SELECT COUNT(*) FROM CCUSTO").toInt(), 0);

  // Inside a transaction that commits, the posting commits with it.
  {
    ord::Transacao t(db());
    E::ATUALIZA_ESTOQUE_DEPOSITO(db(), dep, it, 3, E::RETIRA);
    t.confirmar();
  }
  EXPECT_DOUBLE_EQ(saldo(dep, it), 7);
  EXPECT_EQ(movimentos().size(), 1u);
}

// A statement of the posting that fails after another has written (the
// movement before the balance, say): alone, its own transaction takes all
// back; inside the caller's, the failure reaches the caller, whose rollback
// takes the posting back with the caller's own writes. Every write of the
// posting is made to fail in turn.
TEST_P(Estoque, EscritaDoLancamentoQueFalhaNaoDeixaNadaParaQuemChama) {
  const qint64 dep = deposito("Central");
  const qint64 it = item("Parafuso");
  definirSaldo(dep, it, 10);
  // A clean run counts the posting's writes, so the loop below covers every one of them without a
  // number fixed here.
  ord::costura::contarEscritas();
  E::ATUALIZA_ESTOQUE_DEPOSITO(db(), dep, it, 4, E::RETIRA);
  const int escritas = ord::costura::escritas();
  ord::costura::desarmar();
  // With no write counted the loop would not run and the test would pass without checking
  // anything.
  ASSERT_GE(escritas, 1);
  db().executar("DELETE FROM ESTOQUE_MOVIMENTOS");
  definirSaldo(dep, it, 10);

  const auto falhar = [](int n) {
    throw ord::ErroBanco(QStringLiteral("Falha injetada na escrita %1.").arg(n));
  };
  for (int k = 1; k <= escritas; ++k) {
    for (const bool dentro : {false, true}) {
      SCOPED_TRACE(testing::Message() << "escrita " << k << (dentro ? " na transação de quem chama" : " sozinho"));
      if (dentro) {
        try {
          ord::Transacao t(db());
          db().inserir("CCUSTO", "ID_CCusto", {{"Descricao", "escrita de quem chama"}});
          // Armed after the caller's own insert; earlier, k = 1 would hit that insert instead of
          // the posting's first write.
          ord::costura::armarEscrita(k, falhar);
          E::ATUALIZA_ESTOQUE_DEPOSITO(db(), dep, it, 4, E::RETIRA);
          t.confirmar();
          ADD_FAILURE() << "the failed write should have reached the caller";
        } catch (const ord::ErroBanco& e) {
          EXPECT_TRUE(e.texto().contains("Falha injetada")) << e.texto().toStdString();
        }
      } else {
        ord::costura::armarEscrita(k, falhar);
        EXPECT_THROW(E::ATUALIZA_ESTOQUE_DEPOSITO(db(), dep, it, 4, E::RETIRA), ord::ErroBanco);
      }
      // Disarmed before the checks and the next round, so a leftover trigger cannot fire on an
      // unrelated write.
      ord::costura::desarmar();
      // A depth above 0 would mean a transaction left open, in which later postings would be
      // nested.
      EXPECT_EQ(db().profundidadeTransacao(), 0);
      EXPECT_DOUBLE_EQ(saldo(dep, it), 10);
      EXPECT_TRUE(movimentos().empty());
      EXPECT_EQ(db().escalar("SELECT COUNT(*) FROM CCUSTO").toInt(), 0);
    }
  }
  // The connection goes on posting afterwards.
  E::ATUALIZA_ESTOQUE_DEPOSITO(db(), dep, it, 4, E::RETIRA);
  EXPECT_DOUBLE_EQ(saldo(dep, it), 6);
  ASSERT_EQ(movimentos().size(), 1u);
  EXPECT_DOUBLE_EQ(movimentos()[0].numero("QUANTIDADE_ORIGINAL"), 10);
  EXPECT_DOUBLE_EQ(movimentos()[0].numero("QUANTIDADE_ALTERADA"), 6);
}

TEST_P(Estoque, DuasEstacoesNoMesmoSaldoNaoPerdemLancamento) {
  const qint64 dep = deposito("Central");
  const qint64 it = item("Parafuso");
  constexpr int kPorEstacao = 150;
  std::string falha;
  std::mutex m;
  // Each thread opens its own connection. Exceptions are caught here because one leaving a
  // thread's function would end the whole test program.
  const auto estacao = [&](int modo) {
    try {
      auto conexao = bancoTeste().outraConexao();
      for (int i = 0; i < kPorEstacao; ++i) E::ATUALIZA_ESTOQUE_DEPOSITO(*conexao, dep, it, 2, modo);
    } catch (const std::exception& e) {
      // The threads share falha, so writes to it are serialised; the test reads it only after the
      // joins.
      std::lock_guard<std::mutex> g(m);
      falha = e.what();
    }
  };
  definirSaldo(dep, it, 1000);
  // All three add, so the balance only rises and no starting balance can repeat legitimately;
  // mixing in withdrawals would break the uniqueness check below.
  std::thread a(estacao, E::ADICIONA);
  std::thread b(estacao, E::ADICIONA);
  std::thread c(estacao, E::ADICIONA);
  a.join();
  b.join();
  c.join();
  ASSERT_EQ(falha, "");
  // 3 threads x 150 postings x 2 = 900, so 1900; a lost update would leave less.
  EXPECT_DOUBLE_EQ(saldo(dep, it), 1000 + 3 * 2 * kPorEstacao);
  // Each log row moved the balance it read by exactly 2, and the balances
  // chain: no two postings started from the same balance.
  const auto mov = movimentos();
  ASSERT_EQ(mov.size(), 3u * kPorEstacao);
  std::set<double> antes;
  for (const auto& l : mov) {
    EXPECT_DOUBLE_EQ(l.numero("QUANTIDADE_ALTERADA") - l.numero("QUANTIDADE_ORIGINAL"), 2);
    antes.insert(l.numero("QUANTIDADE_ORIGINAL"));
  }
  EXPECT_EQ(antes.size(), mov.size());
}

TEST_P(Estoque, PerguntasSobreDepositos) {
  // 0 stands for no default warehouse, and a deleted one alone still gives 0.
  EXPECT_EQ(E::RETORNA_DEPOSITO_PADRAO(db()), 0);
  const qint64 apagado = deposito("Antigo", 1);
  EXPECT_EQ(E::RETORNA_DEPOSITO_PADRAO(db()), 0);
  const qint64 central = deposito("Central");
  deposito("Loja");
  // With two live warehouses, the one created first is the default.
  EXPECT_EQ(E::RETORNA_DEPOSITO_PADRAO(db()), central);
  EXPECT_NE(apagado, central);

  const qint64 a = item("A");
  const qint64 b = item("B");
  EXPECT_FALSE(E::VERIFICA_SALDO_DEPOSITO(db(), central));  // every balance 0
  definirSaldo(central, a, 5);
  // Marks item A's balance in both warehouses, leaving the 5 in Central on a deleted row.
  db().executar("UPDATE ESTOQUE_DEPOSITOS_PROD SET EXCLUIDO = 1 WHERE ID_ITEM = ?", {a});
  EXPECT_FALSE(E::VERIFICA_SALDO_DEPOSITO(db(), central));  // only a deleted balance holds stock
  // A negative balance counts as stock too, so a test for above zero would not do.
  definirSaldo(central, b, -1);
  EXPECT_TRUE(E::VERIFICA_SALDO_DEPOSITO(db(), central));
  // A fraction must count: cut to an integer, 0.5 would read as empty.
  definirSaldo(central, b, 0.5);
  EXPECT_TRUE(E::VERIFICA_SALDO_DEPOSITO(db(), central));
}

// The TEST_P bodies above run only once instantiated with their parameter, the database engine.
ORDANIX_NOS_DOIS_MOTORES(Estoque);

}  // namespace

}  // namespace test_estoque
