// The technical sheet's rules without the screen: what typed texts store,
// the structure test quotes ask, the single specification in use (also with
// two workstations saving at once) and the steps' item and order.
#include <gtest/gtest.h>

#include <mutex>
#include <thread>

#include "items/mdl_ficha_tecnica.h"
#include "items/mdl_funcoes_item.h"
#include "platform/regra_coluna.h"
#include "support/banco_teste.h"

namespace test_ficha_tecnica {

namespace {

namespace F = MDL_FICHA_TECNICA;

// The sheet's number and date boxes: the kit's boxes (screen_kit/campos.h),
// empty as NULL, read by their column rule.
std::optional<QVariant> pelaRegra(const ord::RegraColuna& r, const QString& texto) {
  // Two levels of emptiness: an outer nullopt means the text was refused, while an accepted blank
  // box comes back as an optional holding a null QVariant. Callers must test has_value() before
  // looking at the value.
  const ord::Escrita e = ord::escritaDaCaixa(r, texto);
  if (e.invalida()) return std::nullopt;
  return e.valor;
}
std::optional<QVariant> numero(const QString& texto) {
  return pelaRegra(ord::regraNumero(QStringLiteral("Quantidade"), QStringLiteral("Qtde"), {}, -1, ord::Vazio::Nulo),
                   texto);
}
std::optional<QVariant> data(const QString& texto) {
  return pelaRegra({.coluna = QStringLiteral("Data_Revisao"), .fonte = ord::Fonte::Data, .vazio = ord::Vazio::Nulo},
                   texto);
}

TEST(RegrasFichaTecnica, TextosDigitadosViramValoresOuSaoRecusados) {
  struct Caso {
    // A plain function pointer, so the local box rules and the sheet's own SEQUENCIA can share one
    // table.
    std::optional<QVariant> (*regra)(const QString&);
    const char* texto;
    std::optional<QVariant> esperado;
  };
  const std::optional<QVariant> recusado;
  const QVariant nulo;
  // The comma is the decimal mark and the dot only groups thousands: "1.234,5" gives 1234.5, while
  // "1.5" is refused rather than read as 15 or 1.5. Blank text is accepted as null under all three
  // rules; a sequence must also be a whole number from 1 up.
  for (const Caso& c : {
           Caso{&numero, "", nulo}, Caso{&numero, "  ", nulo}, Caso{&numero, "1,5", 1.5},
           Caso{&numero, "1.234,5", 1234.5}, Caso{&numero, "-2", -2.0}, Caso{&numero, "1.5", recusado},
           Caso{&numero, "abc", recusado},
           Caso{&F::SEQUENCIA, "", nulo}, Caso{&F::SEQUENCIA, "10", qint64(10)}, Caso{&F::SEQUENCIA, " 2 ", qint64(2)},
           Caso{&F::SEQUENCIA, "0", recusado}, Caso{&F::SEQUENCIA, "-1", recusado},
           Caso{&F::SEQUENCIA, "1,5", recusado}, Caso{&F::SEQUENCIA, "dez", recusado},
           Caso{&data, "", nulo}, Caso{&data, "05/03/2024", QDate(2024, 3, 5)},
           Caso{&data, "31/02/2024", recusado}, Caso{&data, "2024-03-05", recusado},
       }) {
    SCOPED_TRACE(c.texto);
    const auto v = c.regra(QString::fromUtf8(c.texto));
    // Acceptance is compared first because the values are dereferenced below; a mismatch ends the
    // whole test, so later cases do not run.
    ASSERT_EQ(v.has_value(), c.esperado.has_value());
    if (v) {
      EXPECT_EQ(*v, *c.esperado);
    }
  }
}

class FichaTecnica : public teste::ComBanco {
 protected:
  qint64 item() { return db().inserir("ITEM", "ID_ITEM", {{"DESCRI_INT_ITEM", "Eixo"}}); }
  qint64 linha(qint64 pai, qint64 componente, int excluido = 0) {
    return db().inserir("ITEM_ESTRUTURA", "ID_ITEM_ESTRUTURA",
                        {{"ID_ITEM", pai}, {"ID_ITEM_PRODUTO", componente}, {"EXCLUIDO", excluido}});
  }
  // The connection is a parameter so that each workstation thread can insert through its own. The
  // row starts out of use; only DEFINE_EM_USO raises the flag.
  qint64 especificacao(ord::Banco& b, qint64 idItem) {
    return ord::inserirLinha(b, F::TABELA_ESPECIFICACOES(), {{"Especificacao_Atual", 0}}, carimbo, idItem);
  }
  // As the item specification frame saves: locked, written, put in use, in one transaction.
  qint64 salvarEmUso(ord::Banco& b, qint64 idItem, qint64 id, bool emUso) {
    ord::Transacao t(b);
    // Must come before the insert and the flag change. Without it, two overlapping transactions
    // would not see each other's uncommitted row, each would clear only the flags it knows of, and
    // both new rows could stay in use.
    F::TRAVA_ESPECIFICACOES(b, idItem);
    // Zero stands for a specification not stored yet; the new key is returned so that a test can
    // save the same row again.
    if (id == 0) id = especificacao(b, idItem);
    F::DEFINE_EM_USO(b, idItem, id, emUso);
    t.confirmar();
    return id;
  }
  // Deliberately does not filter on EXCLUIDO: a deleted row that still carries the flag is listed
  // too, which the last check of UmaEspecificacaoEmUsoPorItem depends on.
  QList<qint64> emUso(qint64 idItem) {
    QList<qint64> r;
    for (const auto& l : db().consultar("SELECT ID_ITEM_ESPECIFICACOES FROM ITEM_ESPECIFICACOES "
                                        "WHERE ID_ITEM = ? AND Especificacao_Atual = 1",
                                        {idItem})) {
      r << l.inteiro("ID_ITEM_ESPECIFICACOES");
    }
    return r;
  }
  ord::Carimbo carimbo{QDate(2024, 3, 5), QTime(10, 0), QStringLiteral("ana")};
};

TEST_P(FichaTecnica, VerificaEstruturaSoComLinhaViva) {
  const qint64 pai = item();
  const qint64 outro = item();
  EXPECT_FALSE(MDL_FUNCOES_ITEM::VERIFICA_ITEM_ESTRUTURA(db(), 0));
  EXPECT_FALSE(MDL_FUNCOES_ITEM::VERIFICA_ITEM_ESTRUTURA(db(), pai));
  const qint64 l1 = linha(pai, outro);
  // The reverse line is stored as deleted, so outro has no live line of its own; being a component
  // of pai must not count as having a structure.
  linha(outro, pai, 1);
  EXPECT_TRUE(MDL_FUNCOES_ITEM::VERIFICA_ITEM_ESTRUTURA(db(), pai));
  EXPECT_FALSE(MDL_FUNCOES_ITEM::VERIFICA_ITEM_ESTRUTURA(db(), outro)) << "its only line is deleted";
  // Inside the caller's transaction it sees the caller's own uncommitted work.
  {
    // Never confirmed, so leaving the block undoes the update and pai has its live line again.
    ord::Transacao t(db());
    db().executar("UPDATE ITEM_ESTRUTURA SET EXCLUIDO = 1 WHERE ID_ITEM_ESTRUTURA = ?", {l1});
    EXPECT_FALSE(MDL_FUNCOES_ITEM::VERIFICA_ITEM_ESTRUTURA(db(), pai));
  }
  EXPECT_TRUE(MDL_FUNCOES_ITEM::VERIFICA_ITEM_ESTRUTURA(db(), pai)) << "rolled back";
}

TEST_P(FichaTecnica, UmaEspecificacaoEmUsoPorItem) {
  const qint64 a = item();
  const qint64 b = item();
  const qint64 a1 = salvarEmUso(db(), a, 0, true);
  const qint64 b1 = salvarEmUso(db(), b, 0, true);
  const qint64 a2 = salvarEmUso(db(), a, 0, true);
  EXPECT_EQ(emUso(a), QList<qint64>{a2});
  EXPECT_EQ(emUso(b), QList<qint64>{b1}) << "another item's is untouched";
  salvarEmUso(db(), a, a1, true);
  EXPECT_EQ(emUso(a), QList<qint64>{a1});
  salvarEmUso(db(), a, a1, true);
  EXPECT_EQ(emUso(a), QList<qint64>{a1}) << "saved again, still the only one";
  // a2 is already out of use here, so saving it unticked must not clear the flag of a1.
  salvarEmUso(db(), a, a2, false);
  EXPECT_EQ(emUso(a), QList<qint64>{a1}) << "unticked: only the saved row changes";
  salvarEmUso(db(), a, a1, false);
  EXPECT_TRUE(emUso(a).isEmpty());

  // The delete leaves the flag; the list no longer shows the row.
  salvarEmUso(db(), a, a2, true);
  ASSERT_TRUE(F::EXCLUIR_ITENS_ESPECIFICACOES(db(), a2, carimbo));
  const auto l = db().primeira("SELECT * FROM ITEM_ESPECIFICACOES WHERE ID_ITEM_ESPECIFICACOES = ?", {a2});
  EXPECT_TRUE(l->logico("EXCLUIDO"));
  EXPECT_TRUE(l->logico("Especificacao_Atual"));
  EXPECT_EQ(l->texto("USUARIO_ULT_ALT"), "ana");
  EXPECT_FALSE(F::EXCLUIR_ITENS_ESPECIFICACOES(db(), 0, carimbo));
  // A new one in use takes the flag from the deleted one too.
  const qint64 a3 = salvarEmUso(db(), a, 0, true);
  EXPECT_EQ(emUso(a), QList<qint64>{a3});
}

TEST_P(FichaTecnica, DuasEstacoesSalvandoEmUsoAoMesmoTempoDeixamUma) {
  if (db().motor() == ord::Motor::SQLite) {
    GTEST_SKIP() << "SQLite: a writing transaction holds the whole database, saves never overlap";
  }
  const qint64 idItem = item();
  // Repeated saves give the two threads many chances to overlap; every one inserts a new row and
  // asks for it to be in use.
  constexpr int kPorEstacao = 20;
  std::string falha;
  std::mutex m;
  const auto estacao = [&] {
    // An exception escaping a thread function would terminate the whole test program, so its text
    // is kept and asserted after the joins, when falha can be read without the mutex.
    try {
      auto b = bancoTeste().outraConexao();
      for (int i = 0; i < kPorEstacao; ++i) salvarEmUso(*b, idItem, 0, true);
    } catch (const std::exception& e) {
      std::lock_guard<std::mutex> g(m);
      falha = e.what();
    }
  };
  std::thread x(estacao);
  std::thread y(estacao);
  x.join();
  y.join();
  ASSERT_EQ(falha, "");
  // All 40 rows must exist, so the single flag checked next cannot come from saves that were lost.
  EXPECT_EQ(db().escalar("SELECT COUNT(*) FROM ITEM_ESPECIFICACOES WHERE ID_ITEM = ?", {idItem}).toInt(),
            2 * kPorEstacao);
  EXPECT_EQ(emUso(idItem).size(), 1);
}

TEST_P(FichaTecnica, EtapasLevamOItemDoRoteiroEOrdemDePosicao) {
  const qint64 idItem = item();
  const qint64 roteiro = db().inserir("ITEM_ROTEIROS", "ID_ITEM_ROTEIRO", {{"ID_ITEM", idItem}, {"Roteiro_Nome", "A"}});
  // Inserted as 10 then 2, so neither insertion order nor text order, which puts "10" before "2",
  // can pass for the numeric order expected.
  for (int seq : {10, 2}) {
    const qint64 e = ord::inserirLinha(db(), F::TABELA_ETAPAS(), {{"Sequencia", seq}}, carimbo, roteiro);
    F::ITEM_DA_ETAPA(db(), e);
  }
  // This step skips ITEM_DA_ETAPA, so it is listed under its routing but is not among the two
  // steps counted by item at the end.
  ord::inserirLinha(db(), F::TABELA_ETAPAS(), {{"Sequencia", QVariant()}}, carimbo, roteiro);
  QStringList ordem;
  for (const auto& l : db().consultar("SELECT * FROM " + F::FONTE_ETAPAS() + " WHERE ID_ITEM_ROTEIRO = ? ORDER BY " +
                                          F::ORDEM_ETAPAS(),
                                      {roteiro})) {
    ordem << l.texto("Sequencia");
    // The name was written only to ITEM_ROTEIROS, so the steps' source has to bring it in from the
    // routing.
    EXPECT_EQ(l.texto("Roteiro_Nome"), "A");
  }
  // The step without a sequence comes first on both engines, though PostgreSQL by default sorts
  // nulls last in ascending order and SQLite first.
  EXPECT_EQ(ordem, (QStringList{"", "2", "10"}));
  EXPECT_EQ(db().escalar("SELECT COUNT(*) FROM ITEM_ROTEIROS_OPERACOES WHERE ID_ITEM = ?", {idItem}).toInt(), 2);
}

ORDANIX_NOS_DOIS_MOTORES(FichaTecnica);

}  // namespace

}  // namespace test_ficha_tecnica
