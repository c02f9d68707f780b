#include <gtest/gtest.h>

#include "platform/banco.h"
#include "support/banco_teste.h"

namespace {

using teste::ComBanco;

class Banco : public ComBanco {};

TEST_P(Banco, InsereDevolveChaveDe64BitsELeColunasSemDiferencaDeMaiusculas) {
  // Keys above 32,767 and above 2^31 are ordinary keys.
  db().executar("INSERT INTO ENTIDADE (ID_ENTIDADE, RazaoSocial) VALUES (?, ?)", {qint64(5000000000LL), "Grande"});
  const qint64 id = db().inserir("ENTIDADE", "ID_ENTIDADE",
                                 {{"RazaoSocial", "Santa Bárbara d'Oeste Ltda"}, {"Contribuinte_ICMS", true},
                                  {"Data_Abertura", QDate(2024, 3, 5)}, {"Comissao", 2.5}});
  EXPECT_GT(id, 0);
  EXPECT_EQ(db().escalar("SELECT ID_ENTIDADE FROM ENTIDADE WHERE RazaoSocial = ?", {"Grande"}).toLongLong(),
            5000000000LL);
  const auto l = db().primeira("SELECT * FROM ENTIDADE WHERE ID_ENTIDADE = ?", {id});
  ASSERT_TRUE(l);
  EXPECT_EQ(l->texto("razaosocial"), QStringLiteral("Santa Bárbara d'Oeste Ltda"));
  EXPECT_EQ(l->texto("RAZAOSOCIAL"), QStringLiteral("Santa Bárbara d'Oeste Ltda"));
  EXPECT_TRUE(l->logico("Contribuinte_ICMS"));
  EXPECT_EQ(l->data("Data_Abertura"), QDate(2024, 3, 5));
  EXPECT_DOUBLE_EQ(l->numero("Comissao"), 2.5);
  EXPECT_TRUE(l->nulo("Fantasia"));
  EXPECT_EQ(l->texto("Fantasia"), QString());
  EXPECT_EQ(l->inteiro("EXCLUIDO"), 0);  // the default applies
  EXPECT_THROW(l->valor("NAO_EXISTE"), ord::ErroBanco);

  EXPECT_EQ(db().atualizar("ENTIDADE", "ID_ENTIDADE", id, {{"Fantasia", "SBO"}}), 1);
  EXPECT_EQ(db().escalar("SELECT Fantasia FROM ENTIDADE WHERE ID_ENTIDADE = ?", {id}).toString(), "SBO");
}

TEST_P(Banco, TransacaoSemConfirmarDesfazTudoEAninhadaUsaPontoDeSalvamento) {
  {
    ord::Transacao t(db());
    db().inserir("ENTIDADE", "ID_ENTIDADE", {{"RazaoSocial", "A"}});
  }
  EXPECT_EQ(db().escalar("SELECT COUNT(*) FROM ENTIDADE").toInt(), 0);
  {
    ord::Transacao t(db());
    db().inserir("ENTIDADE", "ID_ENTIDADE", {{"RazaoSocial", "B"}});
    {
      ord::Transacao interna(db());
      db().inserir("ENTIDADE", "ID_ENTIDADE", {{"RazaoSocial", "C"}});
    }
    t.confirmar();
  }
  const auto linhas = db().consultar("SELECT RazaoSocial FROM ENTIDADE ORDER BY RazaoSocial");
  ASSERT_EQ(linhas.size(), 1u);
  EXPECT_EQ(linhas[0].texto("RazaoSocial"), "B");
  EXPECT_EQ(db().profundidadeTransacao(), 0);
}

TEST_P(Banco, ErroDeComandoViraErroBancoEmPortugues) {
  try {
    db().executar("SELECT * FROM TABELA_QUE_NAO_EXISTE");
    FAIL() << "esperava ErroBanco";
  } catch (const ord::ErroBanco& e) {
    EXPECT_TRUE(e.texto().startsWith("Erro no banco de dados: ")) << e.texto().toStdString();
  }
}

TEST_P(Banco, ErroDizSeFoiUmaLinhaRepetida) {
  // Every pair of states comes with the database.
  try {
    db().executar("INSERT INTO ESTADOS_ALIQ_DESTINO (ID_ESTADO_ORIGEM, ID_ESTADO_DESTINO) VALUES (1, 2)");
    FAIL() << "esperava ErroBanco";
  } catch (const ord::ErroBanco& e) {
    EXPECT_EQ(e.tipo(), ord::ErroBanco::Tipo::Unico) << e.texto().toStdString();
  }
  try {
    db().executar("UPDATE ESTADOS_ALIQ_DESTINO SET COLUNA_QUE_NAO_EXISTE = 1");
    FAIL() << "esperava ErroBanco";
  } catch (const ord::ErroBanco& e) {
    EXPECT_EQ(e.tipo(), ord::ErroBanco::Tipo::Outro);
  }
}

TEST_P(Banco, ComparacaoDeTextoIgnoraMaiusculasEAcentos) {
  db().inserir("ENTIDADE", "ID_ENTIDADE", {{"RazaoSocial", "São João Ltda"}});
  const QString sql = "SELECT COUNT(*) FROM ENTIDADE WHERE " + db().comparaTexto("RazaoSocial") + " = " +
                      db().comparaTexto("?");
  EXPECT_EQ(db().escalar(sql, {"SAO JOAO LTDA"}).toInt(), 1);
  EXPECT_EQ(db().escalar(sql, {"são joão ltda  "}).toInt(), 1);
  EXPECT_EQ(db().escalar(sql, {"Sao Jose Ltda"}).toInt(), 0);
}

TEST_P(Banco, DataDoServidorEhADeHoje) {
  EXPECT_LE(std::abs(db().dataServidor().daysTo(QDate::currentDate())), 1);
}

ORDANIX_NOS_DOIS_MOTORES(Banco);

}  // namespace
