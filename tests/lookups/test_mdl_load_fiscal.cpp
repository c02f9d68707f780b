// The fiscal loaders' own rules: ICMS situations by tax regime, the codes the
// NF-e file carries, CEST codes shared by several rows, the selector look-ups
// and the NCM with its alias, IPI rate and state exceptions.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QStringList>

#include <functional>

#include "lookups/mdl_load.h"
#include "support/banco_teste.h"

namespace test_mdl_load_fiscal {

namespace {

namespace L = MDL_LOAD;

// Checks the fiscal loaders and look-ups of MDL_LOAD against rows read straight from the tables or
// inserted by the test. The list tests compare a box's texts and its keys separately, because
// entries can agree in text and still carry the wrong key. The tests on CEST and NCM empty their
// table first, so the expected lists hold just what they insert. The selector tests pin down how a
// look-up reacts to key 0, to a missing row and to a selector it does not know, which differs from
// one look-up to the next.
QStringList textos(const QComboBox& cbo) {
  QStringList t;
  for (int i = 0; i < cbo.count(); ++i) t << cbo.itemText(i);
  return t;
}

// Keys in box order, so that position i here belongs to position i of textos.
QList<qint64> ids(const QComboBox& cbo) {
  QList<qint64> r;
  for (int i = 0; i < cbo.count(); ++i) r << L::ID_DO_ITEM(cbo, i);
  return r;
}

class LoadFiscal : public teste::ComBanco {};

TEST_P(LoadFiscal, SituacoesDoIcmsPorRegime) {
  // A deleted situation of regime 1 is listed for no regime.
  db().executar("UPDATE CST_ICMS SET EXCLUIDO = 1 WHERE ID_CST_ICMS = (SELECT MIN(ID_CST_ICMS) FROM CST_ICMS "
                "WHERE ID_CRT = 1)");
  // The filter is appended to the WHERE clause as it stands, so it has to start with " AND"; an
  // empty one counts all live situations.
  auto contar = [&](const QString& filtro) {
    return db().escalar("SELECT COUNT(*) FROM CST_ICMS WHERE EXCLUIDO = 0" + filtro).toInt();
  };
  QComboBox um, dois, tres, todos;
  L::LOAD_COMBO_CST_ICMS(um, 1);
  L::LOAD_COMBO_CST_ICMS(dois, 2);
  L::LOAD_COMBO_CST_ICMS(tres, 3);
  L::LOAD_COMBO_CST_ICMS(todos, 0);
  // Without rows, the equal counts below would hold for empty boxes and the loop over regime 3
  // would check nothing.
  ASSERT_GT(um.count(), 0);
  ASSERT_GT(tres.count(), 0);
  EXPECT_EQ(um.count(), contar(" AND ID_CRT = 1"));
  EXPECT_EQ(textos(dois), textos(um));  // regime 2 lists regime 1's situations
  EXPECT_EQ(ids(dois), ids(um));
  EXPECT_EQ(tres.count(), contar(" AND ID_CRT = 3"));
  EXPECT_EQ(todos.count(), contar(""));
  // An equal count could still hide wrong rows, so the regime of each listed key is read back.
  for (qint64 id : ids(tres)) {
    EXPECT_EQ(db().escalar("SELECT ID_CRT FROM CST_ICMS WHERE ID_CST_ICMS = ?", {id}).toLongLong(), 3);
  }
}

TEST_P(LoadFiscal, CodigosDoArquivoDaNota) {
  // One row per look-up: its table, key column, the column whose text it must return, and the
  // function itself. For CFOP that column is the description.
  const struct {
    const char* tabela;
    const char* chave;
    const char* codigo;
    std::function<QString(qint64)> loader;
  } casos[] = {
      {"ORIGEM", "ID_ORIGEM", "COD_ORIGEM", L::RETORNA_COD_ORIGEM},
      {"CST_ICMS", "ID_CST_ICMS", "COD_CST_ICMS", L::RETORNA_COD_CST_ICMS},
      {"CST_IPI", "ID_CST_IPI", "COD_CST_IPI", L::RETORNA_COD_CST_IPI},
      {"CST_PIS", "ID_CST_PIS", "COD_CST_PIS", L::RETORNA_COD_CST_PIS},
      {"CST_COFINS", "ID_CST_COFINS", "COD_CST_COFINS", L::RETORNA_COD_CST_COFINS},
      {"CFOP", "ID_CFOP", "Descricao", L::RETORNA_DESCRICAO_CFOP},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.tabela);
    // Takes the row with the highest key, so the test needs no insert. Table and column names
    // cannot be bound as SQL parameters, so they are put into the text.
    const auto l = db().primeira(QStringLiteral("SELECT %1, %2 FROM %3 ORDER BY %1 DESC")
                                     .arg(QString::fromLatin1(c.chave), QString::fromLatin1(c.codigo),
                                          QString::fromLatin1(c.tabela)));
    ASSERT_TRUE(l.has_value());
    const qint64 id = l->valor(0).toLongLong();
    EXPECT_EQ(c.loader(id), l->valor(1).toString());
    // The comparison above would also hold if column and result were both empty.
    EXPECT_FALSE(c.loader(id).isEmpty());
    EXPECT_THROW(c.loader(987654), ord::ErroBanco);
  }
  // Key 0 is none: no code, and no failure to tell.
  for (const auto& c : casos) EXPECT_EQ(c.loader(0), "") << c.tabela;
}

TEST_P(LoadFiscal, CestUmaVezPorCodigo) {
  db().executar("DELETE FROM CEST");
  auto cest = [&](const char* codigo, const char* ncm, const char* descricao, bool excluido = false) {
    return db().inserir("CEST", "ID_CEST",
                        {{"CEST", codigo}, {"NCM_SH", ncm}, {"Descricao", descricao}, {"EXCLUIDO", excluido ? 1 : 0}});
  };
  // Two rows share one code but differ in NCM. The box and the look-up by code must settle on the
  // first key, a, while b stays readable through its own key.
  const qint64 a = cest("0100100", "38151210", "Catalisadores");
  const qint64 b = cest("0100100", "38151290", "Catalisadores");
  const qint64 c = cest("0100200", "3917", "Tubos");
  cest("0100300", "39181000", "Protetores", true);

  QComboBox cbo;
  L::LOAD_COMBO_CEST(cbo);
  EXPECT_EQ(textos(cbo), QStringList({"0100100", "0100200"}));
  EXPECT_EQ(ids(cbo), QList<qint64>({a, c}));
  EXPECT_EQ(L::RETORNA_ID_CEST("0100100"), a);
  EXPECT_EQ(L::RETORNA_ID_CEST("9999999"), 0);
  // The selector picks the column: "2" the NCM, "1" the description, and an empty one the CEST
  // code.
  EXPECT_EQ(L::RETORNA_CEST(a, "2"), "38151210");
  EXPECT_EQ(L::RETORNA_CEST(b, "2"), "38151290");
  EXPECT_EQ(L::RETORNA_CEST(b, ""), "0100100");
  EXPECT_EQ(L::RETORNA_CEST(c, "1"), "Tubos");
  EXPECT_EQ(L::RETORNA_CEST(0, "2"), "");
  EXPECT_THROW(L::RETORNA_CEST(987654, ""), ord::ErroBanco);
}

TEST_P(LoadFiscal, SeletoresDasTabelasFiscais) {
  const qint64 celi = db().inserir("CELI", "ID_CELI", {{"COD", "999"}, {"Descricao", QStringLiteral("Tributação normal")}});
  EXPECT_EQ(L::RETORNA_CELI(celi, "0"), "999");
  EXPECT_EQ(L::RETORNA_CELI(celi, "1"), QStringLiteral("Tributação normal"));
  EXPECT_EQ(L::RETORNA_CELI(0, "0"), "");
  EXPECT_EQ(L::RETORNA_CELI(0, "1"), "");
  // This look-up accepts only "0" and "1"; even an empty selector is refused, unlike in the two
  // look-ups below.
  EXPECT_THROW(L::RETORNA_CELI(celi, "2"), std::invalid_argument);
  EXPECT_THROW(L::RETORNA_CELI(celi, ""), std::invalid_argument);

  const qint64 refugo = db().inserir("MOTIVO_REFUGO", "ID_MOTIVO_REFUGO",
                                     {{"Motivo_Refugo", "Trinca"}, {"Carac_Motivo_Refugo", "Visual"}});
  // An empty selector means the same as "0" here.
  EXPECT_EQ(L::RETORNA_MOTIVO_REFUGO(refugo, ""), "Trinca");
  EXPECT_EQ(L::RETORNA_MOTIVO_REFUGO(refugo, "0"), "Trinca");
  EXPECT_EQ(L::RETORNA_MOTIVO_REFUGO(refugo, "1"), "Visual");
  EXPECT_EQ(L::RETORNA_MOTIVO_REFUGO(0, "1"), "");

  const qint64 termo = db().inserir("TERMOS_FISCAIS", "ID_TERMO_FISCAL",
                                    {{"NOME", QStringLiteral("Suspensão")}, {"DESCRICAO", "IPI suspenso conforme art. 43"}});
  EXPECT_EQ(L::RETORNA_TERMO_FISCAL(termo, "0"), QStringLiteral("Suspensão"));
  // Here the empty selector goes with "1" and gives the description; only "0" gives the name.
  EXPECT_EQ(L::RETORNA_TERMO_FISCAL(termo, ""), "IPI suspenso conforme art. 43");
  EXPECT_EQ(L::RETORNA_TERMO_FISCAL(termo, "1"), "IPI suspenso conforme art. 43");
  EXPECT_EQ(L::RETORNA_TERMO_FISCAL(0, ""), "");
}

TEST_P(LoadFiscal, NcmCodigoAliasAliquotaEExcecoes) {
  db().executar("DELETE FROM NCM");
  // alias is a QVariant so that a Null and an empty alias can be told apart, as the alias list
  // treats them differently.
  auto ncm = [&](const char* codigo, const QVariant& alias, bool excluido = false) {
    return db().inserir("NCM", "ID_NCM", {{"NCM", codigo}, {"ALIAS", alias}, {"EXCLUIDO", excluido ? 1 : 0}});
  };
  const qint64 cavalos = ncm("0101.21.00", "Cavalos");
  const qint64 semAlias = ncm("0202.10.00", QVariant());
  const qint64 vazio = ncm("0303.11.00", "");
  const qint64 apagado = ncm("0404.10.00", "Soro", true);

  QComboBox cbo;
  L::LOAD_COMBO_NCM(cbo, false);
  EXPECT_EQ(textos(cbo), QStringList({"0101.21.00", "0202.10.00", "0303.11.00"}));
  L::LOAD_COMBO_NCM(cbo, true);
  EXPECT_EQ(textos(cbo), QStringList({"Cavalos", ""}));  // no alias: no entry; an empty one: an empty entry
  // The empty alias comes second although an empty text would sort first, so this list does not
  // follow its own texts; here the order agrees with both the codes and the keys.
  EXPECT_EQ(ids(cbo), QList<qint64>({cavalos, vazio}));

  // A deleted NCM is missing from the lists but is still found by its code. The second argument
  // chooses the field: 0 the code, 1 the alias in any letter case.
  EXPECT_EQ(L::RETORNA_ID_NCM("0404.10.00", 0), apagado);
  EXPECT_EQ(L::RETORNA_ID_NCM("cavalos", 1), cavalos);
  EXPECT_EQ(L::RETORNA_ID_NCM("9999.99.99", 0), 0);
  EXPECT_THROW(L::RETORNA_ID_NCM("Cavalos", 2), std::invalid_argument);
  EXPECT_EQ(L::RETORNA_NCM(cavalos, 0), "0101.21.00");
  EXPECT_EQ(L::RETORNA_NCM(cavalos, 1), "Cavalos");
  EXPECT_EQ(L::RETORNA_NCM(semAlias, 1), "");
  // An unknown field number gives an empty text here, whereas RETORNA_ID_NCM throws for it.
  EXPECT_EQ(L::RETORNA_NCM(cavalos, 2), "");
  EXPECT_EQ(L::RETORNA_NCM(0, 0), "");
  EXPECT_THROW(L::RETORNA_NCM(987654, 0), ord::ErroBanco);

  db().executar("UPDATE NCM SET ALIQUOTA_IPI = 6.5 WHERE ID_NCM = ?", {cavalos});
  // Null is set on purpose: it makes the rate look-up fail, while the rate left untouched on vazio
  // reads as 0.
  db().executar("UPDATE NCM SET ALIQUOTA_IPI = NULL WHERE ID_NCM = ?", {semAlias});
  EXPECT_DOUBLE_EQ(L::RETORNA_ALIQUOTA_IPI_NCM(cavalos), 6.5);
  EXPECT_DOUBLE_EQ(L::RETORNA_ALIQUOTA_IPI_NCM(vazio), 0.0);
  EXPECT_DOUBLE_EQ(L::RETORNA_ALIQUOTA_IPI_NCM(0), 0.0);
  EXPECT_THROW(L::RETORNA_ALIQUOTA_IPI_NCM(semAlias), ord::ErroBanco);
  EXPECT_THROW(L::RETORNA_ALIQUOTA_IPI_NCM(987654), ord::ErroBanco);

  // Takes the state as its two-letter text and turns it into the key the table stores, so it must
  // name a state that exists.
  auto excecao = [&](qint64 idNcm, const char* uf, int st, bool excluido = false) {
    db().inserir("NCM_EXCECOES_ESTADO", "ID_NCM_EXCECAO",
                 {{"ID_NCM", idNcm}, {"ID_ESTADO", L::RETORNA_ID_ESTADO(uf)}, {"ST", st}, {"EXCLUIDO", excluido ? 1 : 0}});
  };
  excecao(cavalos, "SP", 1);
  excecao(cavalos, "RJ", 1, true);
  excecao(cavalos, "MG", 0);
  // Only a live exception with ST set to 1 gives true. RJ's is deleted, MG's has ST 0, and BA has
  // none; an empty or unknown state and NCM 0 give false without failing.
  const struct {
    qint64 ncm;
    const char* uf;
    bool st;
  } casos[] = {{cavalos, "SP", true}, {cavalos, "sp", true}, {cavalos, "RJ", false}, {cavalos, "MG", false},
               {cavalos, "BA", false}, {cavalos, "", false},   {cavalos, "XX", false}, {0, "SP", false},
               {vazio, "SP", false}};
  for (const auto& c : casos) {
    EXPECT_EQ(L::RETORNA_ST_NCM_ESTADO(c.ncm, c.uf), c.st) << c.ncm << " " << c.uf;
  }
}

ORDANIX_NOS_DOIS_MOTORES(LoadFiscal);

}  // namespace

}  // namespace test_mdl_load_fiscal
