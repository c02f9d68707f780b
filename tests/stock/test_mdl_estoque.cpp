// The stock module: every way a balance changes, from one starting state,
// with what each writes and what each refuses.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <thread>

#include "foundation/mdl_globais.h"
#include "platform/recusa.h"
#include "stock/mdl_estoque.h"
#include "support/banco_teste.h"

namespace test_mdl_estoque {

namespace {

namespace E = MDL_ESTOQUE;

class ModuloEstoque : public teste::ComBanco {
 protected:
  void SetUp() override {
    ComBanco::SetUp();
    if (IsSkipped()) return;
    MDL_GLOBAIS::DATA_SISTEMA = QDate(2024, 3, 5);
    item = db().inserir("ITEM", "ID_ITEM", {{"DESCRI_INT_ITEM", "Parafuso"}});
    central = db().inserir("ESTOQUE_DEPOSITOS", "ID_ESTOQUE_DEPOSITO", {{"Nome_Deposito", "Central"}});
    filial = db().inserir("ESTOQUE_DEPOSITOS", "ID_ESTOQUE_DEPOSITO", {{"Nome_Deposito", "Filial"}});
  }
  qint64 linha(qint64 dep) {
    return db()
        .escalar("SELECT ID_ESTOQUE_DEPOSITO_PROD FROM ESTOQUE_DEPOSITOS_PROD WHERE ID_ESTOQUE_DEPOSITO = ? "
                 "AND ID_ITEM = ?",
                 {dep, item})
        .toLongLong();
  }
  double saldo(qint64 dep) {
    return db().escalar("SELECT QUANTIDADE FROM ESTOQUE_DEPOSITOS_PROD WHERE ID_ESTOQUE_DEPOSITO_PROD = ?",
                        {linha(dep)})
        .toDouble();
  }
  // What the movements naming the document moved, all warehouses.
  double movidoPor(const E::Documento& d) {
    return db()
        .escalar("SELECT COALESCE(SUM(QUANTIDADE_ALTERADA - QUANTIDADE_ORIGINAL), 0) FROM ESTOQUE_MOVIMENTOS "
                 "WHERE TIPO_DOCUMENTO = ? AND ID_DOCUMENTO = ?",
                 {d.tipo, d.id})
        .toDouble();
  }
  int movimentos() { return db().escalar("SELECT COUNT(*) FROM ESTOQUE_MOVIMENTOS").toInt(); }

 public:
  qint64 item = 0, central = 0, filial = 0;
};

TEST_P(ModuloEstoque, CadaMudancaDeSaldoPeloModulo) {
  const E::Documento linhaNota{.tipo = QStringLiteral("NOTA_FISCAL_ENTRADA_ITENS"), .id = 41};
  const E::Documento outraLinha{.tipo = QStringLiteral("NOTA_FISCAL_ENTRADA_ITENS"), .id = 42};
  struct Caso {
    const char* nome;
    std::function<void()> preparar;  // after the start: central 10, filial 0, no movements
    std::function<void()> acao;
    double central, filial;  // the balances afterwards
    int movimentos;          // how many movement rows afterwards
    bool recusa;             // the action refused with MSG_SEM_SALDO, nothing written by it
  };
  const auto lancar = [&](qint64 dep, double q, int modo, const E::Documento& d) {
    return [&, dep, q, modo, d] { E::ATUALIZA_ESTOQUE_DEPOSITO(db(), dep, item, q, modo, d); };
  };
  const auto excluirSaldo = [&](qint64 dep) {
    return [&, dep] { db().executar("UPDATE ESTOQUE_DEPOSITOS_PROD SET EXCLUIDO = 1 WHERE ID_ESTOQUE_DEPOSITO_PROD = ?",
                                    {linha(dep)}); };
  };
  const auto nada = [] {};
  const Caso casos[] = {
      {"lançamento que entra nomeando a linha", nada, lancar(central, 2.5, E::ADICIONA, linhaNota), 12.5, 0, 1, false},
      {"lançamento que sai", nada, lancar(filial, 4, E::RETIRA, linhaNota), 10, -4, 1, false},
      {"estorno volta onde lançou, mudado o depósito padrão",
       [&] {
         E::ATUALIZA_ESTOQUE_DEPOSITO(db(), central, item, 3, E::ADICIONA, linhaNota);
         E::ATUALIZA_ESTOQUE_DEPOSITO(db(), filial, item, 2, E::ADICIONA, linhaNota);
         E::ATUALIZA_ESTOQUE_DEPOSITO(db(), filial, item, 7, E::ADICIONA, outraLinha);
         // The default warehouse is now the other one: what was posted still goes back where it went.
         db().executar("UPDATE ESTOQUE_DEPOSITOS SET EXCLUIDO = 1 WHERE ID_ESTOQUE_DEPOSITO = ?", {central});
       },
       [&] { EXPECT_EQ(E::ESTORNAR_DOCUMENTO(db(), linhaNota, 4), 2); }, 10, 7, 5, false},
      {"estorno do que nada lançou", nada, [&] { EXPECT_EQ(E::ESTORNAR_DOCUMENTO(db(), linhaNota, 4), 0); }, 10, 0,
       0, false},
      {"devolução sem movimento", nada,
       [&] { E::DEVOLVER_SEM_MOVIMENTO(db(), central, item, 3, E::RETIRA); }, 7, 0, 0, false},
      {"transferência exata, sem movimento", nada,
       [&] { E::TRANSFERIR(db(), item, filial, central, 0.1); }, 9.9, 0.1, 0, false},
      {"contagem sobre o saldo carregado", nada,
       [&] { EXPECT_TRUE(E::CONTAR(db(), linha(central), 6, 10).gravada); }, 6, 0, 0, false},
      {"contagem sobre um saldo que mudou depois de carregado",
       [&] { E::ATUALIZA_ESTOQUE_DEPOSITO(db(), central, item, 1, E::ADICIONA); },
       [&] {
         const E::Contagem r = E::CONTAR(db(), linha(central), 6, 10);
         EXPECT_FALSE(r.gravada);
         EXPECT_DOUBLE_EQ(r.atual, 11);
       },
       11, 0, 1, false},
      {"lançamento em saldo excluído", excluirSaldo(central), lancar(central, 1, E::ADICIONA, linhaNota), 10, 0, 0,
       true},
      {"lançamento sem saldo", nada,
       [&] { E::ATUALIZA_ESTOQUE_DEPOSITO(db(), central, item + 1000, 1, E::ADICIONA); }, 10, 0, 0, true},
      {"estorno em saldo excluído",
       [&] {
         E::ATUALIZA_ESTOQUE_DEPOSITO(db(), central, item, 3, E::ADICIONA, linhaNota);
         excluirSaldo(central)();
       },
       [&] { E::ESTORNAR_DOCUMENTO(db(), linhaNota, 4); }, 13, 0, 1, true},
      {"devolução em saldo excluído", excluirSaldo(central),
       [&] { E::DEVOLVER_SEM_MOVIMENTO(db(), central, item, 3, E::ADICIONA); }, 10, 0, 0, true},
      {"transferência para saldo excluído", excluirSaldo(filial),
       [&] { E::TRANSFERIR(db(), item, filial, central, 1); }, 10, 0, 0, true},
      {"contagem de saldo excluído", excluirSaldo(central),
       [&] { E::CONTAR(db(), linha(central), 6, 10); }, 10, 0, 0, true},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    db().executar("DELETE FROM ESTOQUE_MOVIMENTOS");
    db().executar("UPDATE ESTOQUE_DEPOSITOS SET EXCLUIDO = 0");
    db().executar("UPDATE ESTOQUE_DEPOSITOS_PROD SET EXCLUIDO = 0, QUANTIDADE = 0 WHERE ID_ITEM = ?", {item});
    db().executar("UPDATE ESTOQUE_DEPOSITOS_PROD SET QUANTIDADE = 10 WHERE ID_ESTOQUE_DEPOSITO_PROD = ?",
                  {linha(central)});
    c.preparar();
    const int antes = movimentos();
    try {
      ord::Transacao t(db());
      c.acao();
      t.confirmar();
      EXPECT_FALSE(c.recusa) << "refusal expected";
    } catch (const ord::Recusa& e) {
      EXPECT_TRUE(c.recusa) << e.texto().toStdString();
      EXPECT_TRUE(e.texto().startsWith(QStringLiteral("O item "))) << e.texto().toStdString();
      EXPECT_EQ(movimentos(), antes);
    }
    EXPECT_DOUBLE_EQ(saldo(central), c.central);
    EXPECT_DOUBLE_EQ(saldo(filial), c.filial);
    EXPECT_EQ(movimentos(), c.movimentos);
  }
  // A give-back nets the line's movements to zero.
  db().executar("UPDATE ESTOQUE_DEPOSITOS_PROD SET EXCLUIDO = 0 WHERE ID_ITEM = ?", {item});
  // The quantity as a line stores it.
  E::ATUALIZA_ESTOQUE_DEPOSITO(db(), central, item, 1.2346, E::ADICIONA, linhaNota);
  E::ESTORNAR_DOCUMENTO(db(), linhaNota, 4);
  EXPECT_NEAR(movidoPor(linhaNota), 0, 1e-9);
}

// Another workstation deletes the warehouse or the item (both empty of
// stock, so their registers let them go); this one, on the screens it
// loaded before, then posts, transfers or counts. Each is refused naming what
// is gone, and nothing is written. What a document posted before the delete
// is still given back there.
TEST_P(ModuloEstoque, NadaNovoEntraOuSaiDeDepositoOuItemExcluido) {
  const E::Documento linhaNota{.tipo = QStringLiteral("NOTA_FISCAL_ENTRADA_ITENS"), .id = 41};
  const qint64 saldoFilial = linha(filial);
  struct Caso {
    const char* nome;
    std::function<void()> acao;
  };
  const Caso acoes[] = {
      {"lançamento", [&] { E::ATUALIZA_ESTOQUE_DEPOSITO(db(), filial, item, 3, E::ADICIONA, linhaNota); }},
      {"lançamento sem documento", [&] { E::ATUALIZA_ESTOQUE_DEPOSITO(db(), filial, item, 3, E::RETIRA); }},
      {"transferência para", [&] { E::TRANSFERIR(db(), item, filial, central, 4); }},
      {"transferência de", [&] { E::TRANSFERIR(db(), item, central, filial, 4); }},
      {"contagem", [&] { E::CONTAR(db(), saldoFilial, 7, 0); }},
      {"contagem que confirma o saldo", [&] { E::CONTAR(db(), saldoFilial, 0, 0); }},
  };
  struct Estado {
    const char* nome;
    const char* tabela;
    const char* chave;
    qint64 ModuloEstoque::*id;
    QString mensagem;
  };
  const Estado estados[] = {
      {"depósito excluído", "ESTOQUE_DEPOSITOS", "ID_ESTOQUE_DEPOSITO", &ModuloEstoque::filial,
       E::MSG_DEPOSITO_EXCLUIDO(QStringLiteral("\"Filial\""))},
      {"item excluído", "ITEM", "ID_ITEM", &ModuloEstoque::item, E::MSG_ITEM_EXCLUIDO(QStringLiteral("\"Parafuso\""))},
  };
  auto outra = bancoTeste().outraConexao();
  for (const Estado& estado : estados) {
    for (const Caso& c : acoes) {
      SCOPED_TRACE(std::string(estado.nome) + " / " + c.nome);
      db().executar("DELETE FROM ESTOQUE_MOVIMENTOS");
      db().executar("UPDATE ESTOQUE_DEPOSITOS SET EXCLUIDO = 0");
      db().executar("UPDATE ITEM SET EXCLUIDO = 0");
      db().executar("UPDATE ESTOQUE_DEPOSITOS_PROD SET QUANTIDADE = 0 WHERE ID_ITEM = ?", {item});
      db().executar("UPDATE ESTOQUE_DEPOSITOS_PROD SET QUANTIDADE = 10 WHERE ID_ESTOQUE_DEPOSITO_PROD = ?",
                    {linha(central)});
      outra->executar(QStringLiteral("UPDATE %1 SET EXCLUIDO = 1 WHERE %2 = ?").arg(estado.tabela, estado.chave),
                      {this->*estado.id});
      try {
        ord::Transacao t(db());
        c.acao();
        t.confirmar();
        ADD_FAILURE() << "refusal expected";
      } catch (const ord::Recusa& e) {
        EXPECT_EQ(e.texto(), estado.mensagem);
      }
      EXPECT_DOUBLE_EQ(saldo(central), 10);
      EXPECT_DOUBLE_EQ(saldo(filial), 0);
      EXPECT_EQ(movimentos(), 0);
    }
  }

  // A document's give-back still goes where it posted, warehouse or item
  // deleted since, with a movement naming the line; more than it posted, or
  // the other way, is a new posting and refused.
  for (const Estado& estado : estados) {
    SCOPED_TRACE(std::string(estado.nome) + " / devolução");
    db().executar("DELETE FROM ESTOQUE_MOVIMENTOS");
    db().executar("UPDATE ESTOQUE_DEPOSITOS SET EXCLUIDO = 0");
    db().executar("UPDATE ITEM SET EXCLUIDO = 0");
    db().executar("UPDATE ESTOQUE_DEPOSITOS_PROD SET QUANTIDADE = 0 WHERE ID_ITEM = ?", {item});
    E::ATUALIZA_ESTOQUE_DEPOSITO(db(), filial, item, 5, E::ADICIONA, linhaNota);
    outra->executar(QStringLiteral("UPDATE %1 SET EXCLUIDO = 1 WHERE %2 = ?").arg(estado.tabela, estado.chave),
                    {this->*estado.id});
    for (const auto& [quantidade, modo] : {std::pair{5.0001, E::RETIRA}, std::pair{1.0, E::ADICIONA}}) {
      try {
        ord::Transacao t(db());
        E::ATUALIZA_ESTOQUE_DEPOSITO(db(), filial, item, quantidade, modo, linhaNota);
        t.confirmar();
        ADD_FAILURE() << "refusal expected: " << quantidade;
      } catch (const ord::Recusa& e) {
        EXPECT_EQ(e.texto(), estado.mensagem);
      }
    }
    {
      ord::Transacao t(db());
      E::ATUALIZA_ESTOQUE_DEPOSITO(db(), filial, item, 2, E::RETIRA, linhaNota);  // part of it
      EXPECT_EQ(E::ESTORNAR_DOCUMENTO(db(), linhaNota, 4), 1);                      // and the rest
      EXPECT_EQ(E::ESTORNAR_DOCUMENTO(db(), linhaNota, 4), 1);  // a line given back already: 0 moves
      E::DEVOLVER_SEM_MOVIMENTO(db(), filial, item, 1, E::RETIRA);
      t.confirmar();
    }
    EXPECT_DOUBLE_EQ(saldo(filial), -1);
    EXPECT_EQ(movimentos(), 4);
    EXPECT_NEAR(movidoPor(linhaNota), 0, 1e-9);

    // A line posted before postings named their line has no movement: its
    // caller gives back what its row says, as a give-back; the same
    // quantity as a plain posting is a new one.
    const E::Documento antiga{.tipo = QStringLiteral("NOTA_FISCAL_ENTRADA_ITENS"), .id = 7};
    EXPECT_THROW(E::ATUALIZA_ESTOQUE_DEPOSITO(db(), filial, item, 6, E::RETIRA, antiga), ord::Recusa);
    E::DEVOLVER_LANCAMENTO(db(), filial, item, 6, E::RETIRA, antiga);
    EXPECT_DOUBLE_EQ(saldo(filial), -7);
    // A line whose movements are in another warehouse gives back nothing here.
    db().executar("UPDATE ESTOQUE_MOVIMENTOS SET ID_ESTOQUE_DEPOSITO = ?, ID_DOCUMENTO = 8 WHERE ID_DOCUMENTO = 7",
                  {central});
    EXPECT_THROW(E::DEVOLVER_LANCAMENTO(db(), filial, item, 1, E::ADICIONA,
                                        {.tipo = QStringLiteral("NOTA_FISCAL_ENTRADA_ITENS"), .id = 8}),
                 ord::Recusa);
    EXPECT_DOUBLE_EQ(saldo(filial), -7);
  }
}

// A workstation deleting the warehouse waits for a posting under way into
// it, and the next posting sees the delete (PostgreSQL: the warehouse row is
// locked FOR SHARE to the end of the posting's transaction, before the
// balance row).
TEST_P(ModuloEstoque, ExclusaoDoDepositoEsperaOLancamentoEmCurso) {
  if (GetParam() != ord::Motor::PostgreSQL) GTEST_SKIP() << "SQLite's writing transaction holds the whole file";
  auto outra = bancoTeste().outraConexao();
  std::string falha;
  {
    ord::Transacao t(db());
    E::ATUALIZA_ESTOQUE_DEPOSITO(db(), filial, item, 3, E::ADICIONA);
    std::thread excluir([&] {
      try {
        outra->executar("UPDATE ESTOQUE_DEPOSITOS SET EXCLUIDO = 1 WHERE ID_ESTOQUE_DEPOSITO = ?", {filial});
      } catch (const std::exception& e) {
        falha = e.what();
      }
    });
    const bool esperou = teste::esperarSessaoBloqueada(db());
    t.confirmar();
    excluir.join();
    ASSERT_TRUE(esperou);
  }
  ASSERT_EQ(falha, "");
  EXPECT_DOUBLE_EQ(saldo(filial), 3);
  EXPECT_THROW(E::ATUALIZA_ESTOQUE_DEPOSITO(db(), filial, item, 3, E::ADICIONA), ord::Recusa);
  EXPECT_DOUBLE_EQ(saldo(filial), 3);

  // The other way round, in the register's own order: the delete has locked
  // the warehouse row, a posting comes in and waits, the delete then locks
  // the balances it asks about and marks the row. Neither waits on the
  // other crosswise (a deadlock the database would break with an error):
  // the posting, let go, finds the warehouse gone.
  std::optional<QString> recusa;
  {
    ord::Transacao excluindo(*outra);
    outra->executar("SELECT 1 FROM ESTOQUE_DEPOSITOS WHERE ID_ESTOQUE_DEPOSITO = ? FOR UPDATE", {central});
    std::thread lancar([&] {
      try {
        ord::Transacao t(db());
        E::ATUALIZA_ESTOQUE_DEPOSITO(db(), central, item, 3, E::ADICIONA);
        t.confirmar();
      } catch (const ord::Recusa& e) {
        recusa = e.texto();
      } catch (const std::exception& e) {
        falha = e.what();
      }
    });
    const bool esperou = teste::esperarSessaoBloqueada(*outra);
    try {
      EXPECT_FALSE(E::VERIFICA_SALDO_DEPOSITO(*outra, central));  // empty: the register lets it go
      outra->executar("UPDATE ESTOQUE_DEPOSITOS SET EXCLUIDO = 1 WHERE ID_ESTOQUE_DEPOSITO = ?", {central});
      excluindo.confirmar();
    } catch (const std::exception& e) {
      ADD_FAILURE() << e.what();
    }
    lancar.join();
    ASSERT_TRUE(esperou);
  }
  EXPECT_EQ(falha, "");
  EXPECT_EQ(recusa, E::MSG_DEPOSITO_EXCLUIDO(QStringLiteral("\"Central\"")));
  EXPECT_DOUBLE_EQ(saldo(central), 0);
}

// What a change leaves in a balance is held to the balance's domain (11
// integer digits at 4 decimals, either sign) by every writer, nothing
// written when it is not; the largest balance itself is reached.
TEST_P(ModuloEstoque, SaldoForaDoDominioRecusadoPorTodosOsCaminhos) {
  constexpr double kMaior = 99999999999.9999;
  const E::Documento linhaNota{.tipo = QStringLiteral("NOTA_FISCAL_ENTRADA_ITENS"), .id = 41};
  struct Caso {
    const char* nome;
    double central, filial;  // before
    std::function<void()> acao;
    bool aceita;
  };
  const Caso casos[] = {
      {"lançamento que passa do maior", 100, 0,
       [&] { E::ATUALIZA_ESTOQUE_DEPOSITO(db(), central, item, kMaior, E::ADICIONA, linhaNota); }, false},
      {"lançamento que passa do menor", -100, 0,
       [&] { E::ATUALIZA_ESTOQUE_DEPOSITO(db(), central, item, kMaior, E::RETIRA); }, false},
      {"transferência que enche o destino", 100, kMaior,
       [&] { E::TRANSFERIR(db(), item, filial, central, 1); }, false},
      {"transferência que esvazia a origem além do menor", -kMaior, 0,
       [&] { E::TRANSFERIR(db(), item, filial, central, 1); }, false},
      {"devolução sem movimento", kMaior, 0,
       [&] { E::DEVOLVER_SEM_MOVIMENTO(db(), central, item, 1, E::ADICIONA); }, false},
      // Last: its movement is given back below.
      {"lançamento que chega ao maior", 0, 0,
       [&] { E::ATUALIZA_ESTOQUE_DEPOSITO(db(), central, item, kMaior, E::ADICIONA, linhaNota); }, true},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    db().executar("DELETE FROM ESTOQUE_MOVIMENTOS");
    db().executar("UPDATE ESTOQUE_DEPOSITOS_PROD SET QUANTIDADE = ? WHERE ID_ESTOQUE_DEPOSITO_PROD = ?",
                  {c.central, linha(central)});
    db().executar("UPDATE ESTOQUE_DEPOSITOS_PROD SET QUANTIDADE = ? WHERE ID_ESTOQUE_DEPOSITO_PROD = ?",
                  {c.filial, linha(filial)});
    for (const bool sozinho : {true, false}) {
      SCOPED_TRACE(sozinho ? "sozinho" : "na transação de quem chama");
      try {
        std::optional<ord::Transacao> t;
        if (!sozinho) t.emplace(db());
        c.acao();
        if (t) t->confirmar();
        EXPECT_TRUE(c.aceita) << "refusal expected";
      } catch (const ord::Recusa& e) {
        EXPECT_FALSE(c.aceita) << e.texto().toStdString();
        EXPECT_TRUE(e.texto().contains(QStringLiteral("99.999.999.999,9999"))) << e.texto().toStdString();
        EXPECT_TRUE(e.texto().endsWith(QStringLiteral("Nada foi gravado."))) << e.texto().toStdString();
      }
      if (c.aceita) break;
      EXPECT_DOUBLE_EQ(saldo(central), c.central);
      EXPECT_DOUBLE_EQ(saldo(filial), c.filial);
      EXPECT_EQ(movimentos(), 0);
    }
  }
  EXPECT_DOUBLE_EQ(saldo(central), kMaior);
  // The document that reached the largest balance gives it back.
  E::ESTORNAR_DOCUMENTO(db(), linhaNota, 4);
  EXPECT_DOUBLE_EQ(saldo(central), 0);
}

ORDANIX_NOS_DOIS_MOTORES(ModuloEstoque);

}  // namespace

}  // namespace test_mdl_estoque
