// Warehouse balances set by hand: a counted quantity over one balance row,
// and a quantity moved between two warehouses, exactly and all or nothing.
#include <gtest/gtest.h>

#include <QThread>

#include <thread>

#include "platform/erro.h"
#include "purchasing/mdl_estoque_depositos.h"
#include "support/banco_teste.h"

namespace {

namespace E = MDL_ESTOQUE_DEPOSITOS;

class EstoqueDepositos : public teste::ComBanco {
 protected:
  void SetUp() override {
    ComBanco::SetUp();
    if (IsSkipped()) return;
    item = db().inserir("ITEM", "ID_ITEM", {{"DESCRI_EXT_ITEM", "PARAFUSO M6"}, {"Estoque_Atual", 120}});
    central = deposito("Central");
    filial = deposito("Filial");
  }
  qint64 deposito(const QString& nome) {
    return db().inserir("ESTOQUE_DEPOSITOS", "ID_ESTOQUE_DEPOSITO", {{"Nome_Deposito", nome}});
  }
  void definir(qint64 dep, double q) {
    db().executar("UPDATE ESTOQUE_DEPOSITOS_PROD SET QUANTIDADE = ? WHERE ID_ESTOQUE_DEPOSITO = ? AND ID_ITEM = ?",
                  {q, dep, item});
  }
  double saldo(qint64 dep) { return E::SALDO(db(), dep, item).value_or(-999); }
  int movimentos() { return db().escalar("SELECT COUNT(*) FROM ESTOQUE_MOVIMENTOS").toInt(); }

 public:
  qint64 item = 0, central = 0, filial = 0;
};

TEST_P(EstoqueDepositos, MovimentaExatoOuRecusaAntesDeGravar) {
  struct Caso {
    const char* nome;
    double origem, destino;
    qint64 EstoqueDepositos::*recebe;
    qint64 EstoqueDepositos::*entrega;
    double quantidade;
    bool destinoVivo;
    bool aceita;
    double origemDepois, destinoDepois;
  };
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
    db().executar("UPDATE ESTOQUE_DEPOSITOS_PROD SET EXCLUIDO = 0");
    definir(central, c.origem);
    definir(filial, c.destino);
    if (!c.destinoVivo) {
      db().executar("UPDATE ESTOQUE_DEPOSITOS_PROD SET EXCLUIDO = 1 WHERE ID_ESTOQUE_DEPOSITO = ?", {filial});
    }
    if (c.aceita) {
      E::MOVIMENTACAO_ESTOQUE(db(), item, this->*c.recebe, this->*c.entrega, c.quantidade);
    } else {
      EXPECT_THROW(E::MOVIMENTACAO_ESTOQUE(db(), item, this->*c.recebe, this->*c.entrega, c.quantidade), ord::Erro);
    }
    EXPECT_DOUBLE_EQ(saldo(central), c.origemDepois);
    if (c.destinoVivo) EXPECT_DOUBLE_EQ(saldo(filial), c.destinoDepois);
  }
  EXPECT_EQ(movimentos(), 0);
  EXPECT_THROW(E::MOVIMENTACAO_ESTOQUE(db(), item, filial, 0, 1), ord::Erro);
  EXPECT_DOUBLE_EQ(db().escalar("SELECT Estoque_Atual FROM ITEM WHERE ID_ITEM = ?", {item}).toDouble(), 120);
}

TEST_P(EstoqueDepositos, CorrecaoGravaAContagemSemMovimento) {
  definir(central, 7);
  const qint64 linha = db().escalar("SELECT ID_ESTOQUE_DEPOSITO_PROD FROM ESTOQUE_DEPOSITOS_PROD "
                                    "WHERE ID_ESTOQUE_DEPOSITO = ? AND ID_ITEM = ?",
                                    {central, item})
                           .toLongLong();
  EXPECT_TRUE(E::CORRIGE_SALDO(db(), linha, 1234.5, 7).gravada);
  EXPECT_DOUBLE_EQ(saldo(central), 1234.5);
  EXPECT_EQ(movimentos(), 0);
  // Loaded at another balance: nothing written, what the row holds told back.
  const E::Correcao r = E::CORRIGE_SALDO(db(), linha, 3, 7);
  EXPECT_FALSE(r.gravada);
  EXPECT_DOUBLE_EQ(r.atual, 1234.5);
  EXPECT_DOUBLE_EQ(saldo(central), 1234.5);
  db().executar("UPDATE ESTOQUE_DEPOSITOS_PROD SET EXCLUIDO = 1 WHERE ID_ESTOQUE_DEPOSITO_PROD = ?", {linha});
  EXPECT_THROW(E::CORRIGE_SALDO(db(), linha, 3, 1234.5), ord::Erro);
}

// Two workstations moving from the same row at once: both moves count.
TEST_P(EstoqueDepositos, MovimentosSimultaneosNaoSePerdem) {
  if (GetParam() != ord::Motor::PostgreSQL) GTEST_SKIP() << "duas conexões simultâneas: só no PostgreSQL";
  definir(central, 10);
  definir(filial, 0);
  ord::Transacao t(db());
  E::MOVIMENTACAO_ESTOQUE(db(), item, filial, central, 3);
  std::string falha;
  std::thread outra([&] {
    try {
      auto b = bancoTeste().outraConexao();
      E::MOVIMENTACAO_ESTOQUE(*b, item, central, filial, 1);
    } catch (const std::exception& e) {
      falha = e.what();
    }
  });
  EXPECT_TRUE(teste::esperarSessaoBloqueada(db()));
  t.confirmar();
  outra.join();
  EXPECT_EQ(falha, "");
  EXPECT_DOUBLE_EQ(saldo(central), 8);
  EXPECT_DOUBLE_EQ(saldo(filial), 2);
}

ORDANIX_NOS_DOIS_MOTORES(EstoqueDepositos);

}  // namespace
