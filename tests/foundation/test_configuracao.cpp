#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "foundation/mdl_abre_banco.h"
#include "foundation/mdl_globais.h"
#include "platform/banco.h"
#include "platform/ini.h"
#include "platform/migracoes.h"

namespace {

class Configuracao : public ::testing::Test {
 protected:
  void SetUp() override {
    MDL_GLOBAIS::LIMPA_ESTADO();
    MDL_GLOBAIS::CAMINHO_SISTEMA = dir.path();
  }
  void TearDown() override {
    ord::definirConexao(nullptr);
    MDL_GLOBAIS::LIMPA_ESTADO();
  }
  void ini(const QByteArray& conteudo) {
    QFile f(MDL_ABRE_BANCO::ARQUIVO_CONFIGURACAO());
    f.open(QIODevice::WriteOnly);
    f.write(conteudo);
  }
  QTemporaryDir dir;
};

TEST_F(Configuracao, TextoDeConexaoDoExemplo) {
  ini("[Servidor_SQL_Server]\r\nProvedor=SQLOLEDB\r\nSERVIDOR_SQL= SRV01 \r\nNome_Banco=ERP\r\n"
      "[Usuario_SQL]\r\nUsuario=sa\r\nSenha=\r\n");
  MDL_ABRE_BANCO::LE_CONFIGURACAO_INI();
  EXPECT_EQ(MDL_ABRE_BANCO::TEXTO_CONEXAO(),
            "Provider=SQLOLEDB; Initial Catalog=ERP; Data Source=SRV01;Initial Catalog=ERP;"
            "Persist Security Info=False;User ID=sa;Password=");
  EXPECT_EQ(MDL_ABRE_BANCO::CAMINHO_PLANO_FUNDO_INI, "");
  EXPECT_EQ(MDL_GLOBAIS::CAMINHO_RELATORIOS, QDir(dir.path()).filePath("RELATORIOS"));
}

TEST_F(Configuracao, ProvedorSemSuporteFalhaDizendoOsSuportados) {
  ini("[Servidor_SQL_Server]\nProvedor=SQLOLEDB\nSERVIDOR_SQL=SRV01\nNome_Banco=ERP\n");
  try {
    MDL_ABRE_BANCO::ABRE_BANCO();
    FAIL() << "esperava ErroBanco";
  } catch (const ord::ErroBanco& e) {
    EXPECT_TRUE(e.texto().contains("\"SQLOLEDB\""));
    EXPECT_TRUE(e.texto().contains("\"SQLite\" ou \"PostgreSQL\""));
  }
  EXPECT_FALSE(ord::conexaoAberta());
}

TEST_F(Configuracao, PostgreSQLLeHostEPorta) {
  ini("[Servidor_SQL_Server]\nProvedor=PostgreSQL\nSERVIDOR_SQL=srv01:5433\nNome_Banco=erp\n"
      "[Usuario_SQL]\nUsuario=ordanix\nSenha=segredo\n");
  MDL_ABRE_BANCO::LE_CONFIGURACAO_INI();
  const auto cfg = MDL_ABRE_BANCO::CONFIGURACAO_BANCO();
  EXPECT_EQ(cfg.motor, ord::Motor::PostgreSQL);
  EXPECT_EQ(cfg.host, "srv01");
  EXPECT_EQ(cfg.porta, 5433);
  EXPECT_EQ(cfg.nome, "erp");
  EXPECT_EQ(cfg.usuario, "ordanix");
  EXPECT_EQ(cfg.senha, "segredo");
}

TEST_F(Configuracao, SQLiteRelativoAPastaDoProgramaAbreEAtualizaOEsquema) {
  ini("[Servidor_SQL_Server]\nProvedor= sqlite \nNome_Banco=dados/ordanix.db\n");
  QDir(dir.path()).mkdir("dados");
  MDL_ABRE_BANCO::ABRE_BANCO();
  EXPECT_TRUE(QFile::exists(QDir(dir.path()).filePath("dados/ordanix.db")));
  EXPECT_EQ(ord::versaoEsquema(ord::CONEXAO_BANCO()), ord::migracoesEmbutidas().back().numero);
  MDL_GLOBAIS::INICIALIZA_GLOBAIS();
  EXPECT_EQ(MDL_GLOBAIS::DATA_SISTEMA, ord::CONEXAO_BANCO().dataServidor());
  EXPECT_EQ(MDL_GLOBAIS::DATA_SISTEMA_TEXTO(), MDL_GLOBAIS::DATA_SISTEMA.toString("dd/MM/yyyy"));
  // The download location of reports and updates, from the file when it has one.
  EXPECT_EQ(MDL_GLOBAIS::URL_RELATORIOS, MDL_GLOBAIS::URL_RELATORIOS_PADRAO);
  MDL_INI::GRAVA_INI("Atualizacoes", "Endereco", " https://espelho.exemplo.com.br/ordanix ",
                     MDL_ABRE_BANCO::ARQUIVO_CONFIGURACAO());
  MDL_GLOBAIS::INICIALIZA_GLOBAIS();
  EXPECT_EQ(MDL_GLOBAIS::URL_RELATORIOS, "https://espelho.exemplo.com.br/ordanix/");
}

}  // namespace
