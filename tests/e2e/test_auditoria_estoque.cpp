// The road's audit of stock, on a small fixture: a movement written into a
// warehouse, or for an item, after it was deleted is named, unless it gives
// back what its document posted there before. The stock module refuses such
// a posting itself; the movements below are written as a writer that went
// past it would (an older version, a plain statement), its balance moved with
// it, so that the audit's other rules hold and only this one speaks.
#include <gtest/gtest.h>

#include <QDate>
#include <QStringList>
#include <QTime>

#include "foundation/mdl_globais.h"
#include "platform/banco.h"
#include "stock/mdl_estoque.h"
#include "support/auditoria.h"
#include "support/banco_teste.h"
#include "support/mundo.h"

namespace test_auditoria_estoque {

namespace {

using namespace teste;

ord::Banco& b() { return ord::CONEXAO_BANCO(); }

// A document line of a kind no other rule of the audit reads (those check their own documents' rows).
const MDL_ESTOQUE::Documento kLinha{QStringLiteral("LINHA_DE_DOCUMENTO"), 77};
// The register's delete, stamped as the program stamps it (the system's date, the workstation's time).
const QDate kDiaDaExclusao(2024, 3, 5);
const QTime kHoraDaExclusao(10, 0, 0);

class AuditoriaDoEstoque : public ComBanco {
 protected:
  void SetUp() override {
    ComBanco::SetUp();
    if (IsSkipped()) return;
    // Everything before the delete is stamped the day before it, the world's
    // opening stock included: the hour is the workstation's, whatever it is.
    dataDoSistema = MDL_GLOBAIS::DATA_SISTEMA;
    MDL_GLOBAIS::DATA_SISTEMA = kDiaDaExclusao.addDays(-1);
    mundo = construirMundo();
    // The line took 5 from the second warehouse.
    MDL_ESTOQUE::ATUALIZA_ESTOQUE_DEPOSITO(b(), mundo.deposito2, mundo.produto1, 5, MDL_ESTOQUE::RETIRA, kLinha);
  }
  void TearDown() override {
    MDL_GLOBAIS::DATA_SISTEMA = dataDoSistema;
    ComBanco::TearDown();
  }
  void excluir(const QString& tabela, const QString& chave, qint64 id) {
    b().executar(QStringLiteral("UPDATE %1 SET EXCLUIDO = 1, DATA_ULT_ALT = ?, HORA_ULT_ALT = ? WHERE %2 = ?").arg(tabela, chave),
                 {kDiaDaExclusao, kHoraDaExclusao, id});
  }
  // A movement of `delta` and the balance it moves, stamped `quando`, naming the line or none.
  qint64 movimento(qint64 deposito, qint64 item, double delta, const QDateTime& quando, bool daLinha) {
    const double antes = MDL_ESTOQUE::SALDO(b(), deposito, item).value_or(0);
    b().executar(QStringLiteral("UPDATE ESTOQUE_DEPOSITOS_PROD SET QUANTIDADE = QUANTIDADE + ? "
                                "WHERE ID_ESTOQUE_DEPOSITO = ? AND ID_ITEM = ? AND EXCLUIDO = 0"),
                 {delta, deposito, item});
    return b().inserir(QStringLiteral("ESTOQUE_MOVIMENTOS"), QStringLiteral("ID_ESTOQUE_MOVIMENTO"),
                       {{QStringLiteral("ID_ESTOQUE_DEPOSITO"), deposito},
                        {QStringLiteral("ID_ITEM"), item},
                        {QStringLiteral("DATA_LANCAMENTO"), quando.date()},
                        {QStringLiteral("HORA_LANCAMENTO"), quando.time()},
                        {QStringLiteral("QUANTIDADE_ORIGINAL"), antes},
                        {QStringLiteral("QUANTIDADE_ALTERADA"), antes + delta},
                        {QStringLiteral("TIPO_DOCUMENTO"), daLinha ? QVariant(kLinha.tipo) : QVariant()},
                        {QStringLiteral("ID_DOCUMENTO"), daLinha ? QVariant(kLinha.id) : QVariant()}});
  }
  Mundo mundo;
  QDate dataDoSistema;
};

// The program's own give-back, a day after the delete: what the line took
// from the deleted warehouse goes back into it, and the audit says nothing.
TEST_P(AuditoriaDoEstoque, ADevolucaoDoQueODocumentoLancouPassaDepoisDaExclusao) {
  excluir(QStringLiteral("ESTOQUE_DEPOSITOS"), QStringLiteral("ID_ESTOQUE_DEPOSITO"), mundo.deposito2);
  excluir(QStringLiteral("ITEM"), QStringLiteral("ID_ITEM"), mundo.produto1);
  MDL_GLOBAIS::DATA_SISTEMA = kDiaDaExclusao.addDays(1);
  ASSERT_EQ(MDL_ESTOQUE::ESTORNAR_DOCUMENTO(b(), kLinha, 4), 1);
  ASSERT_EQ(b().escalar(QStringLiteral("SELECT COUNT(*) FROM ESTOQUE_MOVIMENTOS WHERE ID_DOCUMENTO = ? "
                                       "AND DATA_LANCAMENTO > ?"),
                        {kLinha.id, kDiaDaExclusao})
                .toInt(),
            1)
      << "the give-back is stamped after the delete";
  EXPECT_EQ(Auditoria().conferir(), QStringList());
}

TEST_P(AuditoriaDoEstoque, UmMovimentoNovoNumDepositoOuItemExcluidoEApontado) {
  const QDateTime depois(kDiaDaExclusao, kHoraDaExclusao.addSecs(1));
  const QDateTime mesmoSegundo(kDiaDaExclusao, kHoraDaExclusao);
  const QDateTime antes(kDiaDaExclusao, kHoraDaExclusao.addSecs(-3600));
  struct Caso {
    const char* nome;
    bool itemExcluido;  // the item deleted, in the live first warehouse; otherwise the second warehouse deleted
    double delta;
    QDateTime quando;
    bool daLinha;
    const char* apontado;  // "" when the audit says nothing
  };
  const Caso casos[] = {
      {"entrada sem documento no depósito excluído", false, 4, depois, false, "o depósito"},
      {"contagem sem documento no depósito excluído", false, -2, depois, false, "o depósito"},
      {"a linha tira mais do depósito excluído", false, -1, depois, true, "o depósito"},
      {"a linha devolve mais do que tirou", false, 6, depois, true, "o depósito"},
      {"a linha devolve o que tirou", false, 5, depois, true, ""},
      {"a linha devolve parte do que tirou", false, 2, depois, true, ""},
      {"lançado antes da exclusão", false, 4, antes, false, ""},
      {"lançado no segundo da exclusão", false, 4, mesmoSegundo, false, ""},
      {"entrada sem documento do item excluído", true, 3, depois, false, "o item"},
      {"a linha devolve o item excluído onde não o tirou", true, 5, depois, true, "o item"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    ord::Transacao t(b());
    const qint64 deposito = c.itemExcluido ? mundo.deposito1 : mundo.deposito2;
    if (c.itemExcluido) excluir(QStringLiteral("ITEM"), QStringLiteral("ID_ITEM"), mundo.produto1);
    else excluir(QStringLiteral("ESTOQUE_DEPOSITOS"), QStringLiteral("ID_ESTOQUE_DEPOSITO"), mundo.deposito2);
    const qint64 m = movimento(deposito, mundo.produto1, c.delta, c.quando, c.daLinha);
    const QStringList esperado =
        *c.apontado ? QStringList{QStringLiteral("movimento %1 do item %2 no depósito %3: %4 excluído antes")
                                      .arg(m)
                                      .arg(mundo.produto1)
                                      .arg(deposito)
                                      .arg(QString::fromUtf8(c.apontado))}
                    : QStringList();
    EXPECT_EQ(Auditoria().conferir(), esperado);
  }
}

ORDANIX_NOS_DOIS_MOTORES(AuditoriaDoEstoque);

}  // namespace

}  // namespace test_auditoria_estoque
