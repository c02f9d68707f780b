// A new row of the item's technical sheet, of production or of a machine's
// history never points to a row another workstation made gone: a bill of
// materials, specification or routing line under a deleted item, a step of a
// deleted routing or operation, an order or a shop-floor report of a deleted
// item, a stoppage or a material of a deleted machine, a tracking movement of
// a deleted tracking number. Each writer is refused with the state named and
// nothing written (every row as before); once the state is cleared the very
// same write goes through. The item itself stays deletable while in use.
#include <gtest/gtest.h>

#include <QString>

#include <functional>
#include <memory>

#include "items/mdl_ficha_tecnica.h"
#include "items/mdl_item.h"
#include "platform/banco.h"
#include "platform/erro.h"
#include "platform/gravacao.h"
#include "platform/recusa.h"
#include "production/mdl_pcp.h"
#include "support/banco_teste.h"
#include "support/copia_banco.h"
#include "support/mundo.h"

namespace teste::referencias_da_producao {

namespace {

// One fixed stamp goes into each write below, so what a case stores does not depend on the clock
// or on the user running the tests.
const ord::Carimbo kCarimbo{QDate(2024, 3, 5), QTime(10, 0, 0), QStringLiteral("ana")};

// The writers under test work on this connection. marcar() uses it as well whenever the fixture
// holds no second one.
ord::Banco& b() { return ord::CONEXAO_BANCO(); }

// The rows a case starts from: the register another workstation deletes (its
// table, key and row) and what the writer writes under it.
struct Alvo {
  // Both names are pasted into the text of the UPDATE in marcar(), not bound as values, so they
  // must be plain SQL identifiers.
  QString tabela, chave;
  qint64 id = 0;
  qint64 apoio = 0;  // a row the write goes under, made beforehand (a routing, an order)
};

// One refused write. preparar runs once, while everything is still live, and the Alvo it answers
// is handed unchanged to both runs of gravar.
struct Caso {
  QString nome;
  // Makes what the writer needs and answers the row made gone.
  std::function<Alvo(const Mundo&)> preparar;
  // Called twice with the same arguments, first with the row gone and then with it live again, so
  // it must not rely on having run before.
  std::function<void(const Mundo&, const Alvo&)> gravar;
  // Compared as a whole text after the key replaces "%1", so a change of wording or punctuation in
  // the writer's message fails the case.
  QString mensagem;  // "%1": the gone row's key
};

// The tables of the machine screen's frames, as its register components write them.
ord::Tabela tabela(const char* nome, const char* chave, const char* pai = "") {
  // Only these three fields are set and the rest keep the defaults of ord::Tabela. Without a third
  // argument the parent column stays empty.
  ord::Tabela t;
  t.nome = QString::fromLatin1(nome);
  t.chave = QString::fromLatin1(chave);
  t.pai = QString::fromLatin1(pai);
  return t;
}

// Each call inserts another row, so cases that reuse a description such as "Eixo" still mark
// different items and do not disturb one another.
qint64 novoItem(const QString& descricao) {
  return ord::inserirLinha(b(), MDL_ITEM::TABELA(), {{QStringLiteral("DESCRI_INT_ITEM"), descricao}}, kCarimbo);
}

// The item goes in as the parent key, the last argument, and not among the values. That is how a
// deleted item reaches the writer in the new routing case.
qint64 novoRoteiro(qint64 item) {
  return ord::inserirLinha(b(), MDL_FICHA_TECNICA::TABELA_ROTEIROS(),
                           {{QStringLiteral("Roteiro_Nome"), QStringLiteral("Torneamento")}}, kCarimbo, item);
}

// Serves twice: SetUp calls it to have a stoppage ready for the material cases, and the new
// stoppage case uses it as the write to be refused.
qint64 novaParada(const Mundo& m) {
  return ord::inserirLinha(b(),
                           tabela("MAQUINAS_EQUIPAMENTOS_MANUTENCAO", "ID_MAQUINA_EQUIPAMENTO_MANUTENCAO",
                                  "ID_MAQUINA_EQUIPAMENTO"),
                           {{QStringLiteral("Tipo_Manutencao"), QStringLiteral("Corretiva")},
                            {QStringLiteral("Data_Parada"), QDate(2024, 3, 5)},
                            {QStringLiteral("Horas_Paradas"), 2.5}},
                           kCarimbo, m.maquina);
}

// Building the list touches no case rows: the inserts sit inside the lambdas and run as the test
// reaches each case. The order matters, because rows left by an earlier case are still there for
// the later ones.
std::vector<Caso> casos() {
  namespace F = MDL_FICHA_TECNICA;
  const QString itemExcluido = MDL_ITEM::MSG_ITEM_EXCLUIDO();
  const QString maquinaExcluida =
      QStringLiteral("A máquina/equipamento %1 foi excluída em outra estação. Nada foi gravado.");
  // Answers a preparar function that makes a fresh item with this description. The text is
  // captured by value because the inner lambda outlives the reference it was given.
  const auto item = [](const QString& descricao) {
    return [descricao](const Mundo&) {
      return Alvo{QStringLiteral("ITEM"), QStringLiteral("ID_ITEM"), novoItem(descricao)};
    };
  };
  // Takes the world's own machine instead of making one, so the cases using it share a single row
  // and depend on its mark being cleared after each of them.
  const auto maquina = [](const Mundo& m) {
    return Alvo{QStringLiteral("MAQUINAS_EQUIPAMENTOS"), QStringLiteral("ID_MAQUINA_EQUIPAMENTO"), m.maquina};
  };
  std::vector<Caso> r;
  // The deleted item is the parent here, a.id as the last argument, while the component in
  // ID_ITEM_PRODUTO is live. The next case swaps the two roles, so both ends of a bill of
  // materials line are covered.
  r.push_back({QStringLiteral("estrutura: nova linha, item EXCLUIDO"), item(QStringLiteral("Eixo")),
               [](const Mundo& m, const Alvo& a) {
                 ord::inserirLinha(b(), F::TABELA_ESTRUTURA(),
                                   {{QStringLiteral("ID_ITEM_PRODUTO"), m.produto1}, {QStringLiteral("Quantidade"), 2.0}},
                                   kCarimbo, a.id);
               },
               itemExcluido});
  r.push_back({QStringLiteral("estrutura: nova linha, componente EXCLUIDO"), item(QStringLiteral("Porca")),
               [](const Mundo& m, const Alvo& a) {
                 ord::inserirLinha(b(), F::TABELA_ESTRUTURA(),
                                   {{QStringLiteral("ID_ITEM_PRODUTO"), a.id}, {QStringLiteral("Quantidade"), 2.0}},
                                   kCarimbo, m.produto1);
               },
               itemExcluido});
  // Parent and component are both live here and only the unit is gone, so the refusal has to come
  // from the optional ID_Unidade value. The unit belongs to the world, not to this case.
  r.push_back({QStringLiteral("estrutura: nova linha, unidade EXCLUIDO"),
               [](const Mundo& m) { return Alvo{QStringLiteral("UNIDADES"), QStringLiteral("ID_Unidade"), m.unidade}; },
               [](const Mundo& m, const Alvo& a) {
                 ord::inserirLinha(b(), F::TABELA_ESTRUTURA(),
                                   {{QStringLiteral("ID_ITEM_PRODUTO"), m.produto2},
                                    {QStringLiteral("Quantidade"), 1.0},
                                    {QStringLiteral("ID_Unidade"), a.id}},
                                   kCarimbo, m.produto1);
               },
               QStringLiteral("A unidade de medida %1 foi excluída em outra estação. Nada foi gravado.")});
  r.push_back({QStringLiteral("especificação: nova, item EXCLUIDO"), item(QStringLiteral("Eixo")),
               [](const Mundo&, const Alvo& a) {
                 ord::inserirLinha(b(), F::TABELA_ESPECIFICACOES(), {{QStringLiteral("Numero"), QStringLiteral("E-1")}},
                                   kCarimbo, a.id);
               },
               itemExcluido});
  r.push_back({QStringLiteral("roteiro: novo, item EXCLUIDO"), item(QStringLiteral("Eixo")),
               [](const Mundo&, const Alvo& a) { novoRoteiro(a.id); }, itemExcluido});
  // Only the routing is marked. The item above it stays live, so the message must name the
  // routing's key and not the item's.
  r.push_back({QStringLiteral("roteiro: nova etapa, roteiro EXCLUIDO"),
               [](const Mundo&) {
                 return Alvo{QStringLiteral("ITEM_ROTEIROS"), QStringLiteral("ID_ITEM_ROTEIRO"),
                             novoRoteiro(novoItem(QStringLiteral("Eixo")))};
               },
               [](const Mundo&, const Alvo& a) {
                 ord::inserirLinha(b(), F::TABELA_ETAPAS(), {{QStringLiteral("Sequencia"), 10}}, kCarimbo, a.id);
               },
               QStringLiteral("O roteiro %1 foi excluído em outra estação. Nada foi gravado.")});
  // The row made gone is the operation, and apoio carries a live routing of produto1 to serve as
  // the parent. The refusal must therefore follow a plain value column, not the parent key.
  r.push_back({QStringLiteral("roteiro: nova etapa, operação EXCLUIDO"),
               [](const Mundo& m) {
                 return Alvo{QStringLiteral("OPERACOES"), QStringLiteral("ID_OPERACOES"),
                             b().inserir(QStringLiteral("OPERACOES"), QStringLiteral("ID_OPERACOES"),
                                         {{QStringLiteral("Operacao_Nome"), QStringLiteral("Fresar")}}),
                             novoRoteiro(m.produto1)};
               },
               [](const Mundo&, const Alvo& a) {
                 ord::inserirLinha(b(), F::TABELA_ETAPAS(),
                                   {{QStringLiteral("Sequencia"), 20}, {QStringLiteral("ID_OPERACOES"), a.id}}, kCarimbo,
                                   a.apoio);
               },
               QStringLiteral("A operação %1 foi excluída em outra estação. Nada foi gravado.")});
  // Production: a new order, and a report of an order whose item was deleted after the order was made.
  r.push_back({QStringLiteral("OP: nova, item EXCLUIDO"), item(QStringLiteral("Eixo")),
               [](const Mundo&, const Alvo& a) {
                 MDL_PCP::CRIAR_OP(b(), {.idItem = a.id, .quantidadeOp = 5, .prazoEntrega = QDate(2024, 4, 1)}, {},
                                   kCarimbo);
               },
               itemExcluido});
  // The order has to exist before the item is deleted, so gravar cannot make it. The test loop
  // creates it right after preparar, and MAX(ID_OP) for this new item finds that one. The 2
  // approved pieces fit within its quantity of 5.
  r.push_back({QStringLiteral("apontamento: novo, item EXCLUIDO"), item(QStringLiteral("Eixo")),
               [](const Mundo& m, const Alvo& a) {
                 const qint64 op =
                     b().escalar(QStringLiteral("SELECT MAX(ID_OP) FROM ORDEM_PRODUCAO WHERE ID_ITEM = ?"), {a.id})
                         .toLongLong();
                 MDL_PCP::SALVAR_LANCAMENTO(
                     b(), {.idOp = op, .idItem = a.id, .aprovada = 2, .idColaborador = m.ana}, kCarimbo);
               },
               itemExcluido});
  // The order of the live produto1 is made in preparar and kept in apoio, ahead of the snapshot.
  // The single scrapped piece names the deleted reason, which is the only gone row in this write.
  r.push_back({QStringLiteral("apontamento: novo, motivo de refugo EXCLUIDO"),
               [](const Mundo& m) {
                 return Alvo{QStringLiteral("MOTIVO_REFUGO"), QStringLiteral("ID_MOTIVO_REFUGO"),
                             b().inserir(QStringLiteral("MOTIVO_REFUGO"), QStringLiteral("ID_MOTIVO_REFUGO"),
                                         {{QStringLiteral("Motivo_Refugo"), QStringLiteral("Trinca")}}),
                             MDL_PCP::CRIAR_OP(b(), {.idItem = m.produto1, .quantidadeOp = 5}, {}, kCarimbo).id};
               },
               [](const Mundo& m, const Alvo& a) {
                 MDL_PCP::SALVAR_LANCAMENTO(b(),
                                            {.idOp = a.apoio, .idItem = m.produto1, .refugo = 1, .idMotivoRefugo = a.id,
                                             .idColaborador = m.ana},
                                            kCarimbo);
               },
               QStringLiteral("O motivo de refugo %1 foi excluído em outra estação. Nada foi gravado.")});
  // The machine's history: a stoppage, a picture and a material of a machine deleted elsewhere.
  r.push_back({QStringLiteral("máquina: nova parada, máquina EXCLUIDO"), maquina,
               [](const Mundo& m, const Alvo&) { novaParada(m); }, maquinaExcluida});
  r.push_back({QStringLiteral("máquina: nova imagem, máquina EXCLUIDO"), maquina,
               [](const Mundo&, const Alvo& a) {
                 ord::inserirLinha(b(),
                                   tabela("MAQUINAS_EQUIPAMENTOS_IMAGENS", "ID_MAQUINA_EQUIPAMENTO_IMAGEM",
                                          "ID_MAQUINA_EQUIPAMENTO"),
                                   {{QStringLiteral("Descricaco_Imagem"), QStringLiteral("Frente")}}, kCarimbo, a.id);
               },
               maquinaExcluida});
  // The parent of a material is the stoppage. The machine and the item are ordinary values, so one
  // writer serves both cases below, which differ only in the row marked as gone.
  const auto material = [](const Mundo& m, qint64 parada) {
    ord::inserirLinha(b(),
                      tabela("MAQUINAS_EQUIPAMENTOS_MANUTENCAO_ITENS", "ID_MAQUINA_EQUIPAMENTO_MANUTENCAO_ITEM",
                             "ID_MAQUINA_EQUIPAMENTO_MANUTENCAO"),
                      {{QStringLiteral("ID_ITEM"), m.produto2},
                       {QStringLiteral("ID_MAQUINA_EQUIPAMENTO"), m.maquina},
                       {QStringLiteral("Quantidade"), 3.0},
                       {QStringLiteral("Valor"), 3.75}},
                      kCarimbo, parada);
  };
  // MAX takes the newest stoppage, whichever case made it. If SetUp's has key 1 and the second run
  // of the new stoppage case added key 2, the material goes under 2. Both belong to the world's
  // machine, so the result is the same.
  r.push_back({QStringLiteral("máquina: novo material, máquina EXCLUIDO"), maquina,
               [material](const Mundo& m, const Alvo&) {
                 const qint64 parada =
                     b().escalar(QStringLiteral("SELECT MAX(ID_MAQUINA_EQUIPAMENTO_MANUTENCAO) "
                                                "FROM MAQUINAS_EQUIPAMENTOS_MANUTENCAO"))
                         .toLongLong();
                 material(m, parada);
               },
               maquinaExcluida});
  // The same write as the case before, now with the machine live again and the item gone. As its
  // table is ITEM, the loop also makes an order for produto2 first.
  r.push_back({QStringLiteral("máquina: novo material, item EXCLUIDO"),
               [](const Mundo& m) { return Alvo{QStringLiteral("ITEM"), QStringLiteral("ID_ITEM"), m.produto2}; },
               [material](const Mundo& m, const Alvo&) {
                 material(m, b().escalar(QStringLiteral("SELECT MAX(ID_MAQUINA_EQUIPAMENTO_MANUTENCAO) "
                                                        "FROM MAQUINAS_EQUIPAMENTOS_MANUTENCAO"))
                                 .toLongLong());
               },
               itemExcluido});
  // The tracking row is inserted directly through b().inserir, without a stamp. Only the movement
  // under it goes through the writer being tested.
  r.push_back({QStringLiteral("rastreio: novo movimento, rastreio EXCLUIDO"),
               [](const Mundo&) {
                 return Alvo{QStringLiteral("RASTREIO"), QStringLiteral("ID_RASTREIO"),
                             b().inserir(QStringLiteral("RASTREIO"), QStringLiteral("ID_RASTREIO"),
                                         {{QStringLiteral("DESCRICAO_RASTREIO"), QStringLiteral("Container 7")}})};
               },
               [](const Mundo&, const Alvo& a) {
                 ord::inserirLinha(b(), tabela("RASTREIO_MOVIMENTOS", "ID_RASTREIO_MOVIMENTO", "ID_RASTREIO"),
                                   {{QStringLiteral("INVOICE"), QStringLiteral("INV-1")},
                                    {QStringLiteral("VALOR_INVOICE"), 100.0}},
                                   kCarimbo, a.id);
               },
               QStringLiteral("O rastreio %1 foi excluído em outra estação. Nada foi gravado.")});
  return r;
}

class ReferenciasDaProducao : public ComBanco {
 protected:
  void SetUp() override {
    // The base must run first. A skip raised inside it only leaves that call, so without the
    // IsSkipped() test the world would still be built for a skipped test.
    ComBanco::SetUp();
    if (IsSkipped()) return;
    mundo = construirMundo();
    // A stoppage of the machine for its materials, and an order of each
    // item made below (the report's case reads the last one of its item).
    novaParada(mundo);
    // Opened only for PostgreSQL. For any other engine the pointer stays null and marcar() falls
    // back to the test's own connection.
    if (GetParam() == ord::Motor::PostgreSQL) outra = bancoTeste().outraConexao();
  }
  // Another workstation deletes (1) or brings back (0) the row.
  void marcar(const Alvo& a, int valor) {
    ord::Banco& estacao = outra ? *outra : b();
    // Sets the flag with a bare UPDATE, bypassing the register's writers and their stamp. The
    // two-argument arg() fills both names in one pass, while the flag and the key are bound.
    estacao.executar(QStringLiteral("UPDATE %1 SET EXCLUIDO = ? WHERE %2 = ?").arg(a.tabela, a.chave), {valor, a.id});
  }
  Mundo mundo;
  std::unique_ptr<ord::Banco> outra;
};

// All cases run in sequence on one database, each going through prepare, mark, snapshot, refused
// write, compare, unmark and write again. The failures recorded here do not stop the loop, so one
// run reports every failing case.
TEST_P(ReferenciasDaProducao, NadaEGravadoSobUmRegistroExcluidoEmOutraEstacao) {
  for (const Caso& c : casos()) {
    SCOPED_TRACE(c.nome.toStdString());
    const Alvo a = c.preparar(mundo);
    // The report's order is made while its item lives.
    if (a.tabela == QLatin1String("ITEM")) {
      // Done for any case whose target is an item, though only the report case reads the order. It
      // must precede marcar(), since a new order for a deleted item is itself refused, and the
      // snapshot, which would otherwise count the order as a change.
      MDL_PCP::CRIAR_OP(b(), {.idItem = a.id, .quantidadeOp = 5}, {}, kCarimbo);
    }
    marcar(a, 1);
    // Taken after the mark, because the mark itself changes a row. From here on, any difference
    // comes from the write being tested.
    const QByteArray antes = resumoDasLinhas();
    try {
      c.gravar(mundo, a);
      ADD_FAILURE() << "gravado";
    } catch (const ord::Recusa& r) {
      // Handlers are tried in order, so a refusal is taken here before the general ord::Erro
      // below, which reports any other database or program error as a failure.
      EXPECT_EQ(r.texto(), c.mensagem.arg(a.id));
    } catch (const ord::Erro& e) {
      ADD_FAILURE() << "não é uma recusa: " << e.texto().toStdString();
    }
    // Reached after a refusal, another ord::Erro or an unexpected success, so a write that left
    // part of its rows behind is caught even when its message was right.
    EXPECT_EQ(resumoDasLinhas(), antes);
    // Needed by more than the second write: the machine, the unit and produto2 are shared by
    // several cases, and a mark left behind would make later ones fail for the wrong reason.
    marcar(a, 0);
    try {
      // Proves that the deleted state alone caused the refusal. It only asks that no error is
      // raised and does not read back the rows, which stay in the database for the cases that
      // follow.
      c.gravar(mundo, a);
    } catch (const ord::Erro& e) {
      ADD_FAILURE() << "recusado vivo: " << e.texto().toStdString();
    }
  }
}

// An item in use is still deleted: its bill of materials, orders and reports stay.
TEST_P(ReferenciasDaProducao, ItemEmUsoAindaEExcluido) {
  // Puts the item in use with an order of 5 and a report of 1 approved piece, both made while it
  // is live, since either would be refused afterwards.
  const qint64 op = MDL_PCP::CRIAR_OP(b(), {.idItem = mundo.produto1, .quantidadeOp = 5}, {}, kCarimbo).id;
  MDL_PCP::SALVAR_LANCAMENTO(b(), {.idOp = op, .idItem = mundo.produto1, .aprovada = 1, .idColaborador = mundo.ana},
                             kCarimbo);
  {
    // The inner block ends the transaction before the checks below, which then read the confirmed
    // state.
    ord::Transacao t(b());
    EXPECT_TRUE(ord::excluirLinha(b(), MDL_ITEM::TABELA(), mundo.produto1, kCarimbo));
    t.confirmar();
  }
  // The row is still there to be read: deleting sets EXCLUIDO to 1 and does not remove the item.
  EXPECT_EQ(b().escalar(QStringLiteral("SELECT EXCLUIDO FROM ITEM WHERE ID_ITEM = ?"), {mundo.produto1}).toInt(), 1);
  // Counts only unmarked reports of this order, so the expected 1 fails both if the report was
  // removed and if the deletion was passed on to it.
  EXPECT_EQ(b().escalar(QStringLiteral("SELECT COUNT(*) FROM ORDEM_PRODUCAO_LANCAMENTO WHERE ID_OP = ? AND EXCLUIDO = 0"),
                        {op})
                .toInt(),
            1);
}

}  // namespace

// TEST_P bodies run only for the parameters their suite is instantiated with. Here these are
// ord::Motor values, which SetUp reads through GetParam() to decide on the second connection.
ORDANIX_NOS_DOIS_MOTORES(ReferenciasDaProducao);

}  // namespace teste::referencias_da_producao
