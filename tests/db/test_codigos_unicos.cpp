// The codes other screens turn into a row by their text (NCM and CFOP codes,
// unit abbreviations) are unique among the live rows: the database refuses a
// second live row of one code, and a database that already holds one is not
// migrated until it is corrected, with nothing deleted.
#include <gtest/gtest.h>

#include "platform/migracoes.h"
#include "support/banco_teste.h"

namespace test_codigos_unicos {

namespace {

using teste::BancoTeste;

struct Codigo {
  const char* tabela;
  const char* chave;
  const char* coluna;
  const char* codigo;
  const char* mesmo;  // the same code, as the look-ups compare it
};

const std::vector<Codigo> kCodigos = {
    {"NCM", "ID_NCM", "NCM", "00000001", "00000001 "},
    {"CFOP", "ID_CFOP", "CFOP", "9.999", "9.999"},
    {"UNIDADES", "ID_Unidade", "Unidade", "KG", "kg"},
};

class CodigosUnicos : public ::testing::TestWithParam<ord::Motor> {
 protected:
  void SetUp() override {
    if (GetParam() == ord::Motor::PostgreSQL && !teste::postgresDisponivel()) GTEST_SKIP();
  }
};

TEST_P(CodigosUnicos, BancoRecusaOSegundoCodigoVivoMasNaoOExcluidoNemOVazio) {
  BancoTeste bt(GetParam());
  ord::Banco& b = bt.banco();
  for (const Codigo& c : kCodigos) {
    SCOPED_TRACE(c.tabela);
    const auto inserir = [&](const QVariant& codigo, int excluido) {
      return b.inserir(c.tabela, c.chave, {{c.coluna, codigo}, {"EXCLUIDO", excluido}});
    };
    const qint64 primeiro = inserir(c.codigo, 0);
    try {
      inserir(c.mesmo, 0);
      ADD_FAILURE() << "second live code accepted";
    } catch (const ord::ErroBanco& e) {
      EXPECT_EQ(e.tipo(), ord::ErroBanco::Tipo::Unico) << e.texto().toStdString();
    }
    EXPECT_NO_THROW(inserir(c.mesmo, 1));
    EXPECT_NO_THROW(inserir(QVariant(), 0));
    EXPECT_NO_THROW(inserir(QVariant(), 0));
    // Once the first is deleted its code is free.
    b.atualizar(c.tabela, c.chave, primeiro, {{"EXCLUIDO", 1}});
    EXPECT_NO_THROW(inserir(c.mesmo, 0));
  }
}

TEST_P(CodigosUnicos, BancoComCodigoRepetidoNaoAtualizaENadaSeApaga) {
  BancoTeste bt(GetParam(), false);
  ord::Banco& b = bt.banco();
  ord::aplicarMigracoes(b, ord::migracoesEmbutidas(), 16);
  std::vector<qint64> segundos;
  for (const Codigo& c : kCodigos) {
    b.inserir(c.tabela, c.chave, {{c.coluna, c.codigo}});
    segundos.push_back(b.inserir(c.tabela, c.chave, {{c.coluna, c.mesmo}}));
  }
  try {
    ord::aplicarMigracoes(b);
    ADD_FAILURE() << "migrated over repeated codes";
  } catch (const ord::ErroBanco& e) {
    const QString texto = e.texto();
    EXPECT_TRUE(texto.contains("0017")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("versão anterior do Ordanix")) << texto.toStdString();
    if (GetParam() == ord::Motor::PostgreSQL) {
      // Every repeated code, by register.
      for (const char* c : {"NCM 00000001", "CFOP 9.999", "Unidade KG"}) {
        EXPECT_TRUE(texto.contains(c)) << c << ": " << texto.toStdString();
      }
    } else {
      EXPECT_TRUE(texto.contains("NCM com o mesmo código")) << texto.toStdString();
    }
  }
  EXPECT_EQ(ord::versaoEsquema(b), 16);
  for (const Codigo& c : kCodigos) {
    EXPECT_EQ(b.escalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE EXCLUIDO = 0 AND UPPER(RTRIM(%2)) = ?")
                            .arg(c.tabela, c.coluna),
                        {QString::fromLatin1(c.codigo).toUpper()})
                  .toInt(),
              2)
        << c.tabela;
  }

  // Corrected with the previous version (one of each deleted), the update goes on.
  for (size_t i = 0; i < kCodigos.size(); ++i) {
    b.atualizar(kCodigos[i].tabela, kCodigos[i].chave, segundos[i], {{"EXCLUIDO", 1}});
  }
  EXPECT_NO_THROW(ord::aplicarMigracoes(b));
  EXPECT_GE(ord::versaoEsquema(b), 17);
}

INSTANTIATE_TEST_SUITE_P(Motores, CodigosUnicos, ::testing::Values(ord::Motor::SQLite, ord::Motor::PostgreSQL),
                         teste::nomeMotor);

}  // namespace

}  // namespace test_codigos_unicos
