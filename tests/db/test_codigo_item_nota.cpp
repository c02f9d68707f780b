// An invoice item holds its product's code whole: the item register takes
// codes of 100 characters, and so does the invoice item once the database is
// updated, with the codes it held kept and the item list's view reading them.
#include <gtest/gtest.h>

#include "platform/migracoes.h"
#include "support/banco_teste.h"

namespace test_codigo_item_nota {

namespace {

using teste::BancoTeste;

class CodigoItemNota : public ::testing::TestWithParam<ord::Motor> {
 protected:
  void SetUp() override {
    if (GetParam() == ord::Motor::PostgreSQL && !teste::postgresDisponivel()) GTEST_SKIP();
  }
};

// The declared size of the column, as each engine tells it.
int tamanho(ord::Banco& b, const char* tabela, const char* coluna) {
  if (b.motor() == ord::Motor::PostgreSQL) {
    return b.escalar(QStringLiteral("SELECT character_maximum_length FROM information_schema.columns "
                                    "WHERE table_name = LOWER(?) AND column_name = LOWER(?)"),
                     {QString::fromLatin1(tabela), QString::fromLatin1(coluna)})
        .toInt();
  }
  for (const ord::Linha& l : b.consultar(QStringLiteral("PRAGMA table_info(%1)").arg(QString::fromLatin1(tabela)))) {
    if (l.texto(QStringLiteral("name")).compare(QString::fromLatin1(coluna), Qt::CaseInsensitive) != 0) continue;
    const QString tipo = l.texto(QStringLiteral("type"));
    return tipo.section(QLatin1Char('('), 1).section(QLatin1Char(')'), 0, 0).toInt();
  }
  return -1;
}

TEST_P(CodigoItemNota, ColunaDoCodigoCabeOCodigoDoItemEGuardaOsQueTinha) {
  BancoTeste bt(GetParam(), false);
  ord::Banco& b = bt.banco();
  ord::aplicarMigracoes(b, ord::migracoesEmbutidas(), 17);
  EXPECT_EQ(tamanho(b, "NOTA_FISCAL_SAIDA_ITENS", "COD_ITEM"), 60);
  const QString antigo = QString(60, QLatin1Char('A'));
  // An item under an invoice of its own: a new item never points to a missing one.
  const qint64 nota = b.inserir("NOTA_FISCAL_SAIDA", "ID_NOTA_FISCAL_SAIDA", {{"NUMERO_NFe", 1}});
  const qint64 item = b.inserir("NOTA_FISCAL_SAIDA_ITENS", "ID_NOTA_FISCAL_SAIDA_ITEM",
                                {{"ID_NOTA_FISCAL_SAIDA", nota}, {"COD_ITEM", antigo}, {"DESCRI_ITEM", "Peça"}});

  ord::aplicarMigracoes(b);
  EXPECT_EQ(tamanho(b, "NOTA_FISCAL_SAIDA_ITENS", "COD_ITEM"), tamanho(b, "ITEM", "COD_EXT_ITEM"));
  EXPECT_EQ(tamanho(b, "NOTA_FISCAL_SAIDA_ITENS", "COD_ITEM"), 100);
  const auto l = b.primeira(QStringLiteral("SELECT COD_ITEM, DESCRI_ITEM FROM CON_NF_SAIDA_ITENS "
                                           "WHERE ID_NOTA_FISCAL_SAIDA_ITEM = ?"),
                            {item});
  ASSERT_TRUE(l);
  EXPECT_EQ(l->texto("COD_ITEM"), antigo);
  EXPECT_EQ(l->texto("DESCRI_ITEM"), QStringLiteral("Peça"));

  // A code as long as the register's is stored whole.
  const QString longo = QString(100, QLatin1Char('B'));
  b.atualizar("NOTA_FISCAL_SAIDA_ITENS", "ID_NOTA_FISCAL_SAIDA_ITEM", item, {{"COD_ITEM", longo}});
  const QVariant guardado =
      b.escalar(QStringLiteral("SELECT COD_ITEM FROM NOTA_FISCAL_SAIDA_ITENS WHERE ID_NOTA_FISCAL_SAIDA_ITEM = ?"), {item});
  EXPECT_EQ(guardado.toString(), longo);
}

INSTANTIATE_TEST_SUITE_P(Motores, CodigoItemNota, ::testing::Values(ord::Motor::SQLite, ord::Motor::PostgreSQL),
                         teste::nomeMotor);

}  // namespace

}  // namespace test_codigo_item_nota
