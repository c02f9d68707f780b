// Production planning and orders without screens: taking, releasing,
// joining, deleting an order, and what a shop-floor report does to stock and
// to the order's totals.

#include <atomic>
#include <functional>
#include <thread>

#include "foundation/mdl_globais.h"
#include "platform/formato.h"
#include "platform/recusa.h"
#include "production/apoio_pcp.h"
#include "production/mdl_pcp.h"
#include "stock/mdl_estoque.h"
#include "support/banco_teste.h"

namespace test_pcp {

namespace {

namespace P = MDL_PCP;

// Calls the MDL_PCP functions directly on a freshly built set of rows. The helpers read rows back,
// join the three order items into an order of 17.5 and fill in reports for it.
class Pcp : public teste::ComBanco {
 protected:
  void SetUp() override {
    ComBanco::SetUp();
    if (IsSkipped()) return;
    // The global system date is set to the same day as the stamp below, so both sources of today
    // agree.
    MDL_GLOBAIS::DATA_SISTEMA = QDate(2024, 3, 5);
    m = teste::construirMundoPcp(db());
  }
  qint64 contar(const QString& sql, const ord::Params& p = {}) { return db().escalar(sql, p).toLongLong(); }
  // Table and key names are joined into the text and only the id is bound. The callers dereference
  // the result directly, so use it for rows that must exist.
  std::optional<ord::Linha> linha(const QString& tabela, const QString& chave, qint64 id) {
    return db().primeira("SELECT * FROM " + tabela + " WHERE " + chave + " = ?", {id});
  }
  // The three order items taken and joined into one order.
  P::OPCriada ordemDosTres(qint64 roteiro = 0) {
    std::vector<qint64> pcp;
    // Taken in item order, so the entries' keys are passed on in the sequence 10, 5, 2.5.
    for (const qint64 i : m.itens) pcp.push_back(P::ADICIONAR_PCP(db(), i, carimbo));
    return P::CRIAR_OP(db(), {.idItem = m.produto, .prazoEntrega = QDate(2024, 5, 1), .idRoteiro = roteiro}, pcp,
                       carimbo);
  }
  P::Lancamento lancamento(qint64 op, qint64 etapa, double aprovada, double refugo = 0) {
    // A report without a step carries no routing either: step 0 sets both ids to 0.
    return {.idOp = op, .idItem = m.produto, .idRoteiro = etapa ? m.roteiro : 0, .idEtapa = etapa,
            .aprovada = aprovada, .refugo = refugo, .idColaborador = m.colaborador};
  }

  const ord::Carimbo carimbo{QDate(2024, 3, 5), QTime(9, 30), QStringLiteral("ana")};
  teste::MundoPcp m;
};

// Taking an order item writes both sides: a new entry copied from the item, and a mark with the
// entry's key on the item itself.
TEST_P(Pcp, TomarCopiaOItemDoPedidoEORecusaNaSegundaVez) {
  const qint64 a = P::ADICIONAR_PCP(db(), m.itens[0], carimbo);
  const qint64 c = P::ADICIONAR_PCP(db(), m.itens[2], carimbo);
  const auto e = linha("PCP", "ID_PCP", a);
  EXPECT_EQ(e->inteiro("ID_PEDIDO_VENDA_ITEM"), m.itens[0]);
  EXPECT_EQ(e->inteiro("ID_PEDIDO_VENDA"), m.pedido);
  EXPECT_EQ(e->inteiro("NUM_ITEM"), 1);
  EXPECT_EQ(e->numero("Quantidade"), 10.0);
  EXPECT_EQ(e->inteiro("ID_ITEM"), m.produto);
  EXPECT_EQ(e->data("Prazo_Entrega"), QDate(2024, 4, 10));
  EXPECT_EQ(e->inteiro("OP_Gerada"), 0);
  EXPECT_EQ(e->inteiro("EXCLUIDO"), 0);
  EXPECT_EQ(e->texto("USUARIO_CADASTRO"), "ana");
  // The third item has no delivery date, and the copy must keep that as null.
  EXPECT_TRUE(linha("PCP", "ID_PCP", c)->nulo("Prazo_Entrega"));
  const auto item = linha("PEDIDO_VENDA_ITENS", "ID_PEDIDO_VENDA_ITEM", m.itens[0]);
  EXPECT_EQ(item->inteiro("Adicionado_PCP"), 1);
  EXPECT_EQ(item->inteiro("ID_PCP"), a);

  try {
    P::ADICIONAR_PCP(db(), m.itens[0], carimbo);
    // Reached only when no refusal was thrown; the try block is used because the message has to be
    // checked too.
    FAIL() << "taken twice";
  } catch (const P::Recusa& r) {
    EXPECT_EQ(r.texto(), "Item já adicionado ao PCP.");
  }
  EXPECT_EQ(contar("SELECT COUNT(*) FROM PCP"), 2);
  // The refused second attempt has not replaced the link to the first entry.
  EXPECT_EQ(linha("PEDIDO_VENDA_ITENS", "ID_PEDIDO_VENDA_ITEM", m.itens[0])->inteiro("ID_PCP"), a);
}

TEST_P(Pcp, LiberarDevolveOsItensEUmaEntradaJaUnidaDesfazTudo) {
  const qint64 a = P::ADICIONAR_PCP(db(), m.itens[0], carimbo);
  const qint64 b = P::ADICIONAR_PCP(db(), m.itens[1], carimbo);
  const qint64 c = P::ADICIONAR_PCP(db(), m.itens[2], carimbo);
  // c is joined into an order (elsewhere) before the release reaches it.
  P::CRIAR_OP(db(), {.idItem = m.produto, .prazoEntrega = QDate(2024, 5, 1)}, {c}, carimbo);
  // Entry a could be released on its own. Because c is refused in the same call, a must stay as it
  // was too, which the next two checks confirm.
  EXPECT_THROW(P::EXCLUIR_PCP(db(), {a, c}), P::Recusa);
  EXPECT_EQ(contar("SELECT COUNT(*) FROM PCP WHERE EXCLUIDO = 1"), 0);
  EXPECT_EQ(linha("PEDIDO_VENDA_ITENS", "ID_PEDIDO_VENDA_ITEM", m.itens[0])->inteiro("Adicionado_PCP"), 1);

  P::EXCLUIR_PCP(db(), {a, b});
  for (const qint64 id : {a, b}) EXPECT_EQ(linha("PCP", "ID_PCP", id)->inteiro("EXCLUIDO"), 1);
  for (const qint64 i : {m.itens[0], m.itens[1]}) {
    const auto item = linha("PEDIDO_VENDA_ITENS", "ID_PEDIDO_VENDA_ITEM", i);
    EXPECT_EQ(item->inteiro("Adicionado_PCP"), 0);
    // The link back to the entry is cleared along with the mark, so the item can be taken again.
    EXPECT_EQ(item->inteiro("ID_PCP"), 0);
  }
  // Released twice: the second finds nothing waiting.
  EXPECT_THROW(P::EXCLUIR_PCP(db(), {a}), P::Recusa);
  // Taken again: a new entry, the released one stays.
  const qint64 novo = P::ADICIONAR_PCP(db(), m.itens[0], carimbo);
  EXPECT_NE(novo, a);
  EXPECT_EQ(linha("PCP", "ID_PCP", a)->inteiro("EXCLUIDO"), 1);
}

TEST_P(Pcp, OrdemSomaAsEntradasReivindicadasNaOrdemDada) {
  const auto op = ordemDosTres(m.roteiro);
  // 10 + 5 + 2.5.
  EXPECT_DOUBLE_EQ(op.quantidade, 17.5);
  const auto pcp = db().consultar("SELECT ID_PCP FROM PCP ORDER BY ID_PCP");
  // The stored list starts with a literal 0 followed by the keys in the order they were given;
  // keys 4, 5 and 6 would give "0,4,5,6".
  const QString ids = QString("0,%1,%2,%3")
                          .arg(pcp[0].inteiro("ID_PCP"))
                          .arg(pcp[1].inteiro("ID_PCP"))
                          .arg(pcp[2].inteiro("ID_PCP"));
  EXPECT_EQ(op.idsPcp, ids);
  const auto o = linha("ORDEM_PRODUCAO", "ID_OP", op.id);
  EXPECT_EQ(o->numero("Quantidade"), 17.5);
  // No quantity was given for the order, so it takes the sum of its entries.
  EXPECT_EQ(o->numero("Quantidade_OP"), 17.5);
  EXPECT_EQ(o->texto("IDs_PCP_Consulta"), ids);
  EXPECT_EQ(o->inteiro("ID_ITEM_ROTEIRO"), m.roteiro);
  EXPECT_EQ(o->data("Prazo_Entrega"), QDate(2024, 5, 1));
  EXPECT_TRUE(o->nulo("Data_Inicio_Producao"));
  EXPECT_TRUE(o->nulo("OBS"));
  EXPECT_EQ(o->inteiro("ENCERRADA"), 0);
  // Each joined entry is marked and carries the order's number.
  EXPECT_EQ(contar("SELECT COUNT(*) FROM PCP WHERE OP_Gerada = 1 AND Numero_OP = ?", {op.id}), 3);
}

TEST_P(Pcp, OrdemRecusadaNaoDeixaOrdemNemEntradaMarcada) {
  const qint64 a = P::ADICIONAR_PCP(db(), m.itens[0], carimbo);
  const qint64 b = P::ADICIONAR_PCP(db(), m.itens[1], carimbo);
  const qint64 outro = P::ADICIONAR_PCP(db(), m.itemOutroProduto, carimbo);
  // Used for the refused attempts and for the one that succeeds, so only the list of entries
  // differs between them.
  const P::NovaOP nova{.idItem = m.produto, .quantidadeOp = 12.0, .prazoEntrega = QDate(2024, 5, 1)};
  struct Caso {
    const char* nome;
    std::vector<qint64> ids;
    QString mensagem;
  };
  P::EXCLUIR_PCP(db(), {b});  // released elsewhere after the list was read
  // Both lists begin with the valid entry a, so a refusal has to undo or avoid marking it as well.
  for (const Caso& c : {Caso{"outro item", {a, outro}, P::MSG_ITENS_DIFERENTES()},
                        Caso{"entrada liberada", {a, b}, P::MSG_ENTRADA_ALTERADA()}}) {
    SCOPED_TRACE(c.nome);
    try {
      P::CRIAR_OP(db(), nova, c.ids, carimbo);
      ADD_FAILURE() << "created";
    } catch (const P::Recusa& r) {
      EXPECT_EQ(r.texto(), c.mensagem);
    }
    EXPECT_EQ(contar("SELECT COUNT(*) FROM ORDEM_PRODUCAO"), 0);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM PCP WHERE OP_Gerada = 1"), 0);
  }
  // Succeeds with a alone, which shows that the refusals left it free. The given 12 is stored
  // although the entry asks for 10.
  const auto op = P::CRIAR_OP(db(), nova, {a}, carimbo);
  EXPECT_EQ(linha("ORDEM_PRODUCAO", "ID_OP", op.id)->numero("Quantidade_OP"), 12.0);
}

TEST_P(Pcp, ExcluirOrdemRecusadaComLancamentoVivoDepoisDevolveExatamenteAsEntradas) {
  const auto op = ordemDosTres(m.roteiro);
  // An entry joined into another order stays joined.
  const qint64 alheia = P::ADICIONAR_PCP(db(), m.itemOutroProduto, carimbo);
  const auto outra = P::CRIAR_OP(db(), {.idItem = m.outroProduto, .prazoEntrega = QDate(2024, 5, 2)}, {alheia},
                                 carimbo);
  // A report on the intermediate step moves no stock, yet it is enough to block the deletion.
  const qint64 l = P::SALVAR_LANCAMENTO(db(), lancamento(op.id, m.etapaMeio, 3), carimbo);
  try {
    P::EXCLUIR_OP(db(), op.id);
    FAIL() << "deleted with a live report";
  } catch (const P::Recusa& r) {
    EXPECT_EQ(r.texto(), "Ação não permitida.  Já existem lançamentos para essa OP.");
  }
  EXPECT_EQ(linha("ORDEM_PRODUCAO", "ID_OP", op.id)->inteiro("EXCLUIDO"), 0);

  // Deleting the report removes the obstacle; the same call on the order now goes through.
  P::EXCLUIR_LANCAMENTO(db(), l, carimbo);
  P::EXCLUIR_OP(db(), op.id);
  const auto o = linha("ORDEM_PRODUCAO", "ID_OP", op.id);
  EXPECT_EQ(o->inteiro("EXCLUIDO"), 1);
  // The deleted order keeps its list of entries, even though the entries no longer point to it.
  EXPECT_EQ(o->texto("IDs_PCP_Consulta"), op.idsPcp);
  // The three joined entries are waiting again and are not deleted themselves.
  EXPECT_EQ(contar("SELECT COUNT(*) FROM PCP WHERE OP_Gerada = 0 AND Numero_OP = 0 AND EXCLUIDO = 0"), 3);
  EXPECT_EQ(linha("PCP", "ID_PCP", alheia)->inteiro("Numero_OP"), outra.id);
  // The order items stay taken: their entries only wait again.
  EXPECT_EQ(contar("SELECT COUNT(*) FROM PEDIDO_VENDA_ITENS WHERE Adicionado_PCP = 1"), 4);
  // A second deletion is refused, so entries that have since joined another order cannot be given
  // back by it.
  EXPECT_THROW(P::EXCLUIR_OP(db(), op.id), P::Recusa);
}

TEST_P(Pcp, ListaDeEntradasIlegivelRecusaAExclusao) {
  const auto op = ordemDosTres();
  // A word among the numbers, a wrong separator, and text after a number: the list must be
  // readable as a whole, and no part of it is used when it is not.
  for (const QString& texto : {QString("0,1,abc"), QString("0;1"), QString("0,1) OR (1=1")}) {
    SCOPED_TRACE(texto.toStdString());
    EXPECT_FALSE(P::IDS_PCP(texto));
    // Written directly to the row, since CRIAR_OP itself stores a readable list.
    db().executar("UPDATE ORDEM_PRODUCAO SET IDs_PCP_Consulta = ? WHERE ID_OP = ?", {texto, op.id});
    try {
      P::EXCLUIR_OP(db(), op.id);
      ADD_FAILURE() << "deleted";
    } catch (const P::Recusa& r) {
      EXPECT_EQ(r.texto(), P::MSG_LISTA_PCP_INVALIDA());
    }
    EXPECT_EQ(linha("ORDEM_PRODUCAO", "ID_OP", op.id)->inteiro("EXCLUIDO"), 0);
    // All three entries stay joined; none was released from the readable part of the list.
    EXPECT_EQ(contar("SELECT COUNT(*) FROM PCP WHERE OP_Gerada = 1"), 3);
  }
  // Blanks around a number are accepted, and the leading 0 is returned like the other values.
  EXPECT_EQ(P::IDS_PCP(" 0, 12 ,15"), (std::vector<qint64>{0, 12, 15}));
}

// What each report does to stock and totals, saved and then deleted in turn.
TEST_P(Pcp, LancamentoMoveEstoqueSoSemEtapaOuNaUltimaETotaliza) {
  struct Caso {
    const char* nome;
    int etapa;  // 0 none, 1 intermediate, 2 last
    double aprovada, refugo;
    // Whether the report posts to stock. In this test the order's totals follow the same
    // condition.
    bool move;
  };
  const auto op = ordemDosTres(m.roteiro);
  // The case without a step stores 2.123456 as 2.1235. The last-step case releases 17.5 with 1.25
  // scrap, so 18.75 are produced. Scrap alone releases 0 and produces 3, and still writes a
  // movement. The negative report takes the balance to -1.5.
  for (const Caso& c : {Caso{"etapa intermediária", 1, 17.5, 0, false}, Caso{"última etapa", 2, 17.5, 1.25, true},
                        Caso{"sem etapa", 0, 2.123456, 0, true}, Caso{"só refugo", 2, 0, 3, true},
                        Caso{"aprovada negativa", 0, -1.5, 0, true}}) {
    SCOPED_TRACE(c.nome);
    const qint64 etapa = c.etapa == 0 ? 0 : c.etapa == 1 ? m.etapaMeio : m.etapaFinal;
    // Counted in each round because saves and deletions leave their movements in the table.
    const qint64 movimentos = contar("SELECT COUNT(*) FROM ESTOQUE_MOVIMENTOS");
    P::Efeito e;
    const qint64 l = P::SALVAR_LANCAMENTO(db(), lancamento(op.id, etapa, c.aprovada, c.refugo), carimbo, &e);
    const double gravada = linha("ORDEM_PRODUCAO_LANCAMENTO", "ID_OP_LANCAMENTO", l)->numero("Quantidade_Aprovada");
    // Quantities are stored with four decimals, and the checks below use the stored value and not
    // the typed one.
    EXPECT_DOUBLE_EQ(gravada, ord::arredondar(c.aprovada, 4));
    EXPECT_EQ(e.postado, c.move);
    EXPECT_FALSE(e.semDeposito);
    // The balance can be compared with this report alone because the preceding round brought it
    // back to zero.
    EXPECT_DOUBLE_EQ(teste::saldo(db(), m.deposito, m.produto), c.move ? gravada : 0.0);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM ESTOQUE_MOVIMENTOS"), movimentos + (c.move ? 1 : 0));
    const auto o = linha("ORDEM_PRODUCAO", "ID_OP", op.id);
    EXPECT_DOUBLE_EQ(o->numero("Quantidade_Liberada"), c.move ? gravada : 0.0);
    EXPECT_DOUBLE_EQ(o->numero("Quantidade_Refugo"), c.move ? c.refugo : 0.0);
    EXPECT_DOUBLE_EQ(o->numero("Quantidade_Produzida"), c.move ? gravada + c.refugo : 0.0);
    // True only for the last-step case, whose 17.5 reaches the order's quantity; the intermediate
    // 17.5 is not counted as released.
    EXPECT_EQ(e.totais.perguntarEncerrar(), c.move && gravada >= 17.5);

    const P::Efeito d = P::EXCLUIR_LANCAMENTO(db(), l, carimbo);
    // The deletion posts exactly when the save did.
    EXPECT_EQ(d.postado, c.move);
    EXPECT_DOUBLE_EQ(teste::saldo(db(), m.deposito, m.produto), 0.0);
    EXPECT_DOUBLE_EQ(linha("ORDEM_PRODUCAO", "ID_OP", op.id)->numero("Quantidade_Liberada"), 0.0);
    // The report is only marked as deleted, so its row can still be read.
    EXPECT_EQ(linha("ORDEM_PRODUCAO_LANCAMENTO", "ID_OP_LANCAMENTO", l)->inteiro("EXCLUIDO"), 1);
  }
}

// A delete gives back what its save posted, where it posted it, whatever the
// default warehouse and the last step are by then.
TEST_P(Pcp, ExclusaoDevolveOQueAGravacaoLancouNaoOQueAsRegrasDeHojeLancariam) {
  struct Caso {
    const char* nome;
    int etapa;                         // 0 none, 1 intermediate, 2 last
    // Runs before the save, after the shared settings have been put back to normal.
    std::function<void()> antes;       // the settings at the save
    // Receives the key of the saved report, which one case needs to alter that report's rows.
    std::function<void(qint64)> depois;  // what changed before the delete of that report
    double gravado;                    // in the first warehouse after the save
    double fica;                       // in it after the delete
    bool comDocumento = true;          // the report's movements name it
  };
  const auto op = ordemDosTres(m.roteiro);
  // A second warehouse created later, so that there is another candidate when the first one is
  // marked deleted.
  const qint64 outro = db().inserir("ESTOQUE_DEPOSITOS", "ID_ESTOQUE_DEPOSITO", {{"Nome_Deposito", "Expedição"}});
  const auto ultima = [&](qint64 etapa, int valor) {
    db().executar("UPDATE ITEM_ROTEIROS_OPERACOES SET Ultima_Etapa = ? WHERE ID_ITEM_ROTEIRO_OPERACAO = ?",
                  {valor, etapa});
  };
  const auto nada = [] {};
  // The first and fourth cases posted nothing, so their deletion must not post either, even though
  // a save made at that moment would. The second and third posted 5 and must take 5 back from the
  // same warehouse, even though a save made then would not post there.
  for (const Caso& c : {
           Caso{"depósito criado depois", 0, [&] { db().executar("UPDATE ESTOQUE_DEPOSITOS SET EXCLUIDO = 1"); },
                [&](qint64) { db().inserir("ESTOQUE_DEPOSITOS", "ID_ESTOQUE_DEPOSITO", {{"Nome_Deposito", "Novo"}}); }, 0,
                0},
           Caso{"depósito padrão mudou", 0, nada,
                [&](qint64) {
                  db().executar("UPDATE ESTOQUE_DEPOSITOS SET EXCLUIDO = 1 WHERE ID_ESTOQUE_DEPOSITO = ?", {m.deposito});
                },
                5, 0},
           Caso{"última etapa deixou de ser", 2, nada, [&](qint64) { ultima(m.etapaFinal, 0); }, 5, 0},
           Caso{"etapa intermediária virou a última", 1, nada, [&](qint64) { ultima(m.etapaMeio, 1); }, 0, 0},
           // Saved before movements named their report: no record of where
           // it posted, so its delete takes out by the rule of the day.
           Caso{"gravado antes dos movimentos com documento", 0, nada,
                [&](qint64 l) {
                  db().executar("UPDATE ESTOQUE_MOVIMENTOS SET TIPO_DOCUMENTO = NULL, ID_DOCUMENTO = NULL "
                                "WHERE ID_DOCUMENTO = ?",
                                {l});
                  db().executar("UPDATE ORDEM_PRODUCAO_LANCAMENTO SET MOVIMENTOS_COM_DOCUMENTO = 0 "
                                "WHERE ID_OP_LANCAMENTO = ?",
                                {l});
                },
                5, 0, false},
       }) {
    SCOPED_TRACE(c.nome);
    // The cases share one database, so warehouses and last-step marks are restored before each
    // one. This also revives the warehouse added by the first case.
    db().executar("UPDATE ESTOQUE_DEPOSITOS SET EXCLUIDO = 0");
    ultima(m.etapaMeio, 0);
    ultima(m.etapaFinal, 1);
    c.antes();
    const qint64 etapa = c.etapa == 0 ? 0 : c.etapa == 1 ? m.etapaMeio : m.etapaFinal;
    P::Efeito e;
    const qint64 l = P::SALVAR_LANCAMENTO(db(), lancamento(op.id, etapa, 5), carimbo, &e);
    // Fatal, because the checks after the deletion mean nothing unless the save did what the case
    // assumes.
    ASSERT_EQ(e.postado, c.gravado != 0);
    ASSERT_DOUBLE_EQ(teste::saldo(db(), m.deposito, m.produto), c.gravado);
    c.depois(l);

    const P::Efeito d = P::EXCLUIR_LANCAMENTO(db(), l, carimbo);
    // A posting is expected only where the balance has to change, as from 5 to 0.
    EXPECT_EQ(d.postado, c.gravado != c.fica);
    EXPECT_DOUBLE_EQ(teste::saldo(db(), m.deposito, m.produto), c.fica);
    // Looks at every other warehouse, so a give-back posted to the wrong place is found even if
    // the first balance is right.
    EXPECT_EQ(contar("SELECT COUNT(*) FROM ESTOQUE_DEPOSITOS_PROD WHERE ID_ITEM = ? AND ID_ESTOQUE_DEPOSITO <> ? "
                     "AND QUANTIDADE <> 0",
                     {m.produto, m.deposito}),
              0);
    // The give-back is a movement of the same report, in the warehouse posted to.
    const auto movidos = db().consultar(
        "SELECT ID_ESTOQUE_DEPOSITO, QUANTIDADE_ALTERADA - QUANTIDADE_ORIGINAL AS D FROM ESTOQUE_MOVIMENTOS "
        "WHERE TIPO_DOCUMENTO = 'ORDEM_PRODUCAO_LANCAMENTO' AND ID_DOCUMENTO = ? ORDER BY ID_ESTOQUE_MOVIMENTO",
        {l});
    // Two movements when the report posted: the save and its give-back. The last case expects
    // none, as the save's movement had its document removed and the give-back does not name the
    // report.
    ASSERT_EQ(movidos.size(), c.comDocumento && c.gravado != c.fica ? 2u : 0u);
    for (std::size_t i = 0; i < movidos.size(); ++i) {
      EXPECT_EQ(movidos[i].inteiro("ID_ESTOQUE_DEPOSITO"), m.deposito);
      // The movements are sorted by key, so the save's +5 comes first and the give-back's -5
      // second.
      EXPECT_DOUBLE_EQ(movidos[i].numero("D"), i == 0 ? 5.0 : -5.0);
    }
  }
  EXPECT_DOUBLE_EQ(teste::saldo(db(), outro, m.produto), 0.0);
}

TEST_P(Pcp, LancamentoExcluidoDuasVezesSoRetiraUmaVez) {
  const auto op = ordemDosTres();
  const qint64 l = P::SALVAR_LANCAMENTO(db(), lancamento(op.id, 0, 4), carimbo);
  P::EXCLUIR_LANCAMENTO(db(), l, carimbo);
  EXPECT_THROW(P::EXCLUIR_LANCAMENTO(db(), l, carimbo), P::Recusa);
  // 0 and not -4, which a second withdrawal would have left.
  EXPECT_DOUBLE_EQ(teste::saldo(db(), m.deposito, m.produto), 0.0);
}

TEST_P(Pcp, SemDepositoOLancamentoFicaETotalizaSemMoverEstoque) {
  // With no live warehouse there is nowhere to post, but the report itself is still accepted.
  db().executar("UPDATE ESTOQUE_DEPOSITOS SET EXCLUIDO = 1");
  const auto op = ordemDosTres();
  P::Efeito e;
  P::SALVAR_LANCAMENTO(db(), lancamento(op.id, 0, 5), carimbo, &e);
  EXPECT_TRUE(e.semDeposito);
  EXPECT_FALSE(e.postado);
  EXPECT_EQ(contar("SELECT COUNT(*) FROM ORDEM_PRODUCAO_LANCAMENTO"), 1);
  EXPECT_EQ(contar("SELECT COUNT(*) FROM ESTOQUE_MOVIMENTOS"), 0);
  // The 5 count as released although no stock moved, unlike a report on an intermediate step.
  EXPECT_DOUBLE_EQ(linha("ORDEM_PRODUCAO", "ID_OP", op.id)->numero("Quantidade_Liberada"), 5.0);
}

TEST_P(Pcp, PostagemQueFalhaNaoDeixaLancamentoNemTotais) {
  const auto op = ordemDosTres();
  // The product's balance row in the warehouse is gone: the posting fails.
  db().executar("DELETE FROM ESTOQUE_DEPOSITOS_PROD WHERE ID_ITEM = ?", {m.produto});
  // Caught as the platform's ord::Recusa. The report and the order's totals belong to the same
  // unit of work, so the failed posting must take them back too.
  EXPECT_THROW(P::SALVAR_LANCAMENTO(db(), lancamento(op.id, 0, 5), carimbo), ord::Recusa);
  EXPECT_EQ(contar("SELECT COUNT(*) FROM ORDEM_PRODUCAO_LANCAMENTO"), 0);
  EXPECT_DOUBLE_EQ(linha("ORDEM_PRODUCAO", "ID_OP", op.id)->numero("Quantidade_Liberada"), 0.0);
}

TEST_P(Pcp, LancamentoNumaOrdemExcluidaERecusado) {
  const auto op = ordemDosTres();
  P::EXCLUIR_OP(db(), op.id);
  EXPECT_THROW(P::SALVAR_LANCAMENTO(db(), lancamento(op.id, 0, 5), carimbo), P::Recusa);
  // No report is left behind by the refusal.
  EXPECT_EQ(contar("SELECT COUNT(*) FROM ORDEM_PRODUCAO_LANCAMENTO"), 0);
}

// Two workstations take the same order item, then join the same entries:
// the second waits for the first and is told.
TEST_P(Pcp, DuasEstacoesUmaGanhaAOutraERecusada) {
  if (GetParam() != ord::Motor::PostgreSQL) GTEST_SKIP() << "waiting writers are seen on PostgreSQL";
  // A connection of its own for the second workstation, since both sides must have work open at
  // the same time.
  auto outra = bancoTeste().outraConexao();
  // Runs the same action on both connections. The first does it inside an open transaction, so its
  // locks hold the second one back; the result tells whether the second was refused after the
  // wait.
  const auto corrida = [&](const std::function<void(ord::Banco&)>& acao) {
    ord::Transacao t(db());
    acao(db());
    std::atomic<bool> recusada{false};
    std::thread segunda([&] {
      try {
        acao(*outra);
      } catch (const P::Recusa&) {
        recusada = true;
      }
    });
    // Commits only once the database reports a waiting session, so the two actions really overlap.
    // It is a non-fatal check because the thread must still be released and joined.
    EXPECT_TRUE(teste::esperarSessaoBloqueada(db()));
    t.confirmar();
    // Joined before the flag is read, and before the lambda's local variables that the thread uses
    // go away.
    segunda.join();
    return recusada.load();
  };
  EXPECT_TRUE(corrida([&](ord::Banco& b) { P::ADICIONAR_PCP(b, m.itens[0], carimbo); }));
  EXPECT_EQ(contar("SELECT COUNT(*) FROM PCP"), 1);

  // The race above left a single entry, so no condition is needed to find it.
  const qint64 a = db().escalar("SELECT ID_PCP FROM PCP").toLongLong();
  const qint64 b = P::ADICIONAR_PCP(db(), m.itens[1], carimbo);
  // Both sides claim the same two entries; the loser must be refused and leave no second order.
  EXPECT_TRUE(corrida([&](ord::Banco& banco) {
    P::CRIAR_OP(banco, {.idItem = m.produto, .prazoEntrega = QDate(2024, 5, 1)}, {a, b}, carimbo);
  }));
  EXPECT_EQ(contar("SELECT COUNT(*) FROM ORDEM_PRODUCAO"), 1);
  // Both entries are joined once, to the order that won.
  EXPECT_EQ(contar("SELECT COUNT(*) FROM PCP WHERE OP_Gerada = 1"), 2);
}

ORDANIX_NOS_DOIS_MOTORES(Pcp);

}  // namespace

}  // namespace test_pcp
