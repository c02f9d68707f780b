// Warehouse balances set by hand: a counted quantity over one balance row,
// and a quantity moved between two warehouses, exactly and all or nothing.
#include <gtest/gtest.h>

#include <functional>
#include <thread>

#include "foundation/mdl_globais.h"
#include "invoicing/mdl_nf_itens.h"
#include "platform/erro.h"
#include "platform/recusa.h"
#include "purchasing/mdl_recebimento.h"
#include "stock/mdl_estoque.h"
#include "support/banco_teste.h"
#include "purchasing/apoio_compras.h"

namespace test_estoque_depositos {

namespace {

namespace E = MDL_ESTOQUE;

// Sets warehouse balances to known values, moves or counts them through MDL_ESTOQUE, and reads
// back both the balances and the movement table. The fixture makes the item before its two
// warehouses, and definir only updates, so it relies on the balance rows that exist once both are
// there. Refused calls are checked for leaving no trace as well as for throwing. The last test
// takes a deleted balance row through the invoice and receipt modules, which must answer with the
// same refusal.
class EstoqueDepositos : public teste::ComBanco {
 protected:
  void SetUp() override {
    ComBanco::SetUp();
    if (IsSkipped()) return;
    teste::compras::empresasDeTeste(db());
    teste::compras::registrosDeTeste(db(), QStringLiteral("ENTIDADE"), QStringLiteral("ID_ENTIDADE"), {3});
    // The item's own total of 120 matches no sum of balances used here, so a transfer that
    // recalculated or changed it would show.
    item = db().inserir("ITEM", "ID_ITEM", {{"DESCRI_EXT_ITEM", "PARAFUSO M6"}, {"Estoque_Atual", 120}});
    central = deposito("Central");
    filial = deposito("Filial");
  }
  qint64 deposito(const QString& nome) {
    return db().inserir("ESTOQUE_DEPOSITOS", "ID_ESTOQUE_DEPOSITO", {{"Nome_Deposito", nome}});
  }
  // Writes the balance directly, without a movement, so that movimentos() counts only what the
  // code under test posts.
  void definir(qint64 dep, double q) {
    db().executar("UPDATE ESTOQUE_DEPOSITOS_PROD SET QUANTIDADE = ? WHERE ID_ESTOQUE_DEPOSITO = ? AND ID_ITEM = ?",
                  {q, dep, item});
  }
  // -999 stands for no balance found; it is none of the expected values, so a missing row fails
  // the comparison instead of passing as 0.
  double saldo(qint64 dep) { return E::SALDO(db(), dep, item).value_or(-999); }
  int movimentos() { return db().escalar("SELECT COUNT(*) FROM ESTOQUE_MOVIMENTOS").toInt(); }

 public:
  // Public because the table of cases takes pointers to these members. The test body is a class
  // derived from this one, and C++ does not let it form &EstoqueDepositos::filial for a protected
  // member.
  qint64 item = 0, central = 0, filial = 0;
};

TEST_P(EstoqueDepositos, MovimentaExatoOuRecusaAntesDeGravar) {
  struct Caso {
    const char* nome;
    double origem, destino;
    // Pointers to members instead of ids, resolved on the running test with this->*. The order
    // follows TRANSFERIR: the receiving warehouse first, then the giving one.
    qint64 EstoqueDepositos::*recebe;
    qint64 EstoqueDepositos::*entrega;
    double quantidade;
    bool destinoVivo;
    bool aceita;
    double origemDepois, destinoDepois;
  };
  // A transfer may overdraw: 10 - 15 leaves -5. Amounts are not rounded to two places, as 2.345 -
  // 1 = 1.345 shows. The same warehouse on both sides, a quantity of zero or below, and a deleted
  // destination row are refused.
  const Caso casos[] = {
      {"o saldo todo", 10, 0, &EstoqueDepositos::filial, &EstoqueDepositos::central, 10, true, true, 0, 10},
      {"acima do saldo", 10, 0, &EstoqueDepositos::filial, &EstoqueDepositos::central, 15, true, true, -5, 15},
      {"sem arredondar", 1000000.05, 1000000.05, &EstoqueDepositos::filial, &EstoqueDepositos::central, 0.01, true,
       true, 1000000.04, 1000000.06},
      {"tres casas ficam", 2.345, 1, &EstoqueDepositos::filial, &EstoqueDepositos::central, 1, true, true, 1.345, 2},
      {"mesmo deposito", 10, 0, &EstoqueDepositos::central, &EstoqueDepositos::central, 1, true, false, 10, 0},
      {"quantidade zero", 10, 0, &EstoqueDepositos::filial, &EstoqueDepositos::central, 0, true, false, 10, 0},
      {"quantidade negativa", 10, 0, &EstoqueDepositos::filial, &EstoqueDepositos::central, -3, true, false, 10, 0},
      {"sem saldo no destino", 10, 0, &EstoqueDepositos::filial, &EstoqueDepositos::central, 4, false, false, 10, 0},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    // Brings back any balance row an earlier case marked deleted, so the cases do not depend on
    // their order.
    db().executar("UPDATE ESTOQUE_DEPOSITOS_PROD SET EXCLUIDO = 0");
    definir(central, c.origem);
    definir(filial, c.destino);
    if (!c.destinoVivo) {
      db().executar("UPDATE ESTOQUE_DEPOSITOS_PROD SET EXCLUIDO = 1 WHERE ID_ESTOQUE_DEPOSITO = ?", {filial});
    }
    if (c.aceita) {
      E::TRANSFERIR(db(), item, this->*c.recebe, this->*c.entrega, c.quantidade);
    } else {
      EXPECT_THROW(E::TRANSFERIR(db(), item, this->*c.recebe, this->*c.entrega, c.quantidade), ord::Erro);
    }
    // Checked for refused transfers too: with the destination deleted the origin must still hold
    // 10, so nothing was taken out before the failure.
    EXPECT_DOUBLE_EQ(saldo(central), c.origemDepois);
    if (c.destinoVivo) {
      EXPECT_DOUBLE_EQ(saldo(filial), c.destinoDepois);
    }
  }
  // Accepted transfers post no movement either: they only shift quantity between balance rows.
  EXPECT_EQ(movimentos(), 0);
  EXPECT_THROW(E::TRANSFERIR(db(), item, filial, 0, 1), ord::Erro);
  EXPECT_DOUBLE_EQ(db().escalar("SELECT Estoque_Atual FROM ITEM WHERE ID_ITEM = ?", {item}).toDouble(), 120);
}

TEST_P(EstoqueDepositos, CorrecaoGravaAContagemSemMovimento) {
  definir(central, 7);
  const qint64 linha = db().escalar("SELECT ID_ESTOQUE_DEPOSITO_PROD FROM ESTOQUE_DEPOSITOS_PROD "
                                    "WHERE ID_ESTOQUE_DEPOSITO = ? AND ID_ITEM = ?",
                                    {central, item})
                           .toLongLong();
  // The arguments are the balance row, the counted quantity and the balance the user saw when it
  // was loaded. The count is written because the row still holds that 7.
  EXPECT_TRUE(E::CONTAR(db(), linha, 1234.5, 7).gravada);
  EXPECT_DOUBLE_EQ(saldo(central), 1234.5);
  EXPECT_EQ(movimentos(), 0);
  // Loaded at another balance: nothing written, what the row holds told back.
  const E::Contagem r = E::CONTAR(db(), linha, 3, 7);
  // The call passed 7 again while the row already held 1234.5, so the count was made over an
  // outdated balance and is not written.
  EXPECT_FALSE(r.gravada);
  EXPECT_DOUBLE_EQ(r.atual, 1234.5);
  EXPECT_DOUBLE_EQ(saldo(central), 1234.5);
  // Nothing counted is below zero.
  EXPECT_THROW(E::CONTAR(db(), linha, -1, 1234.5), ord::Recusa);
  EXPECT_DOUBLE_EQ(saldo(central), 1234.5);
  db().executar("UPDATE ESTOQUE_DEPOSITOS_PROD SET EXCLUIDO = 1 WHERE ID_ESTOQUE_DEPOSITO_PROD = ?", {linha});
  // The balance passed is the one the row holds, so the deleted mark is what makes this throw.
  EXPECT_THROW(E::CONTAR(db(), linha, 3, 1234.5), ord::Erro);
}

// Two workstations moving from the same row at once: both moves count.
TEST_P(EstoqueDepositos, MovimentosSimultaneosNaoSePerdem) {
  if (GetParam() != ord::Motor::PostgreSQL) GTEST_SKIP() << "duas conexões simultâneas: só no PostgreSQL";
  definir(central, 10);
  definir(filial, 0);
  // Held open so that the first transfer's locks last until confirmar, which makes the other
  // session wait on the same rows.
  ord::Transacao t(db());
  E::TRANSFERIR(db(), item, filial, central, 3);
  std::string falha;
  // The thread uses a connection of its own and catches its exceptions, since one that escaped a
  // std::thread would end the whole program.
  std::thread outra([&] {
    try {
      auto b = bancoTeste().outraConexao();
      E::TRANSFERIR(*b, item, central, filial, 1);
    } catch (const std::exception& e) {
      falha = e.what();
    }
  });
  // Commits only after the other session is seen waiting. Otherwise the first transfer could be
  // finished before the second began, and the two would never overlap.
  EXPECT_TRUE(teste::esperarSessaoBloqueada(db()));
  // Must come before join: the other transfer waits for these locks, so joining first would leave
  // both sides waiting.
  t.confirmar();
  outra.join();
  // Read after join, when the thread can no longer be writing to it.
  EXPECT_EQ(falha, "");
  // 10 - 3 + 1 = 8 here and 0 + 3 - 1 = 2 in the other warehouse, so the total of 10 is kept.
  EXPECT_DOUBLE_EQ(saldo(central), 8);
  EXPECT_DOUBLE_EQ(saldo(filial), 2);
}

// The item's balance row in the warehouse marked deleted: the invoice item's
// edit (its give-back), its delete (the posting) and the receipt item's delete
// (its give-back) all refuse with the one text, as a refusal, and write
// nothing; the deleted row never takes the quantity.
TEST_P(EstoqueDepositos, SaldoExcluidoRecusadoIgualPorTodosOsCaminhos) {
  MDL_GLOBAIS::DATA_SISTEMA = QDate(2024, 3, 5);
  const ord::Carimbo carimbo{QDate(2024, 3, 5), QTime(10, 11, 12), QStringLiteral("ana")};
  // The invoice's company is a row of its own, as the invoice's writer requires.
  const qint64 empresa = db().inserir("EMPRESAS", "ID_EMPRESA", {{"ID_ENTIDADE", 0}});
  const qint64 saida =
      db().inserir("NOTA_FISCAL_SAIDA", "ID_NOTA_FISCAL_SAIDA", {{"ID_EMPRESA", empresa}, {"NUMERO_NFe", 7}});
  // Both invoice items are inserted directly with quantity 4 and post nothing themselves, which
  // leaves the movement table empty for the checks below.
  const qint64 itemSaida = db().inserir("NOTA_FISCAL_SAIDA_ITENS", "ID_NOTA_FISCAL_SAIDA_ITEM",
                                        {{"ID_NOTA_FISCAL_SAIDA", saida}, {"ID_ITEM", item},
                                         {"ID_ESTOQUE_DEPOSITO", central}, {"QUANTIDADE", 4}});
  const qint64 entrada = db().inserir("NOTA_FISCAL_ENTRADA", "ID_NOTA_FISCAL_ENTRADA",
                                      {{"ID_EMPRESA", 1}, {"ID_ENTIDADE", 3}, {"NUMERO_NFe", 8}});
  const qint64 itemEntrada = db().inserir("NOTA_FISCAL_ENTRADA_ITENS", "ID_NOTA_FISCAL_ENTRADA_ITEM",
                                          {{"ID_NOTA_FISCAL_ENTRADA", entrada}, {"ID_ITEM", item},
                                           {"ID_ESTOQUE_DEPOSITO", central}, {"QUANTIDADE", 4}});
  definir(central, 10);
  definir(filial, 3);
  db().executar("UPDATE ESTOQUE_DEPOSITOS_PROD SET EXCLUIDO = 1 WHERE ID_ESTOQUE_DEPOSITO = ?", {central});

  // Runs the invoice module's calls inside a transaction opened here. A refusal leaves by
  // exception before confirmar, so the action is never committed.
  const auto naNota = [&](const std::function<void(ord::Banco&)>& acao) {
    ord::Transacao t(db());
    acao(db());
    t.confirmar();
  };
  const std::pair<const char*, std::function<void()>> caminhos[] = {
      {"edição do item da nota",
       [&] {
         naNota([&](ord::Banco& b) {
           MDL_NF_ITENS::GRAVAR_ITEM(b,
                                     {.idNota = saida,
                                      .idItemNota = itemSaida,
                                      .ID_ITEM = item,
                                      .ID_ESTOQUE_DEPOSITO = central,
                                      .QUANTIDADE = 2},
                                     nullptr, nullptr, carimbo);
         });
       }},
      {"exclusão do item da nota",
       [&] { naNota([&](ord::Banco& b) { MDL_NF_ITENS::EXCLUIR_NF_SAIDA_ITEM(b, saida, itemSaida, carimbo); }); }},
      {"exclusão do item recebido", [&] { MDL_RECEBIMENTO::EXCLUIR_ITEM(db(), entrada, itemEntrada, carimbo); }},
  };
  // Includes the deleted rows and sorts by key, so the lists before and after can be compared
  // position by position.
  const auto quantidades = [&] {
    return db().consultar("SELECT ID_ESTOQUE_DEPOSITO_PROD, QUANTIDADE, EXCLUIDO FROM ESTOQUE_DEPOSITOS_PROD "
                          "ORDER BY ID_ESTOQUE_DEPOSITO_PROD");
  };
  const auto antes = quantidades();
  for (const auto& [nome, acao] : caminhos) {
    SCOPED_TRACE(nome);
    // Caught by hand instead of with EXPECT_THROW because the message matters too. An ord::Erro
    // that is not a Recusa is not caught here and fails the test.
    try {
      acao();
      ADD_FAILURE() << "a deleted balance row must refuse";
    } catch (const ord::Recusa& e) {
      EXPECT_EQ(e.texto(), MDL_ESTOQUE::MSG_SEM_SALDO(item, central));
    }
    const auto depois = quantidades();
    // An ASSERT, since the loop below indexes depois by the size of antes.
    ASSERT_EQ(depois.size(), antes.size());
    for (size_t i = 0; i < antes.size(); ++i) {
      EXPECT_DOUBLE_EQ(depois[i].numero("QUANTIDADE"), antes[i].numero("QUANTIDADE"));
      EXPECT_EQ(depois[i].inteiro("EXCLUIDO"), antes[i].inteiro("EXCLUIDO"));
    }
    EXPECT_EQ(movimentos(), 0);
    // One check covers both invoice paths: the edit would have left a quantity of 2, and the
    // delete would have set EXCLUIDO.
    EXPECT_EQ(db().escalar("SELECT COUNT(*) FROM NOTA_FISCAL_SAIDA_ITENS WHERE EXCLUIDO = 0 AND QUANTIDADE = 4")
                  .toInt(),
              1);
    EXPECT_EQ(db().escalar("SELECT COUNT(*) FROM NOTA_FISCAL_ENTRADA_ITENS WHERE EXCLUIDO = 0").toInt(), 1);
  }
}

ORDANIX_NOS_DOIS_MOTORES(EstoqueDepositos);

}  // namespace

}  // namespace test_estoque_depositos
