#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <unistd.h>

#include "foundation/mdl_abre_banco.h"
#include "foundation/mdl_globais.h"
#include "platform/banco.h"
#include "platform/erro.h"
#include "platform/ini.h"
#include "platform/migracoes.h"

namespace test_configuracao {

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
    FAIL() << "esperava ord::Erro";
  } catch (const ord::Erro& e) {
    EXPECT_TRUE(e.texto().contains("\"SQLOLEDB\""));
    EXPECT_TRUE(e.texto().contains("\"SQLite\" ou \"PostgreSQL\""));
  }
  EXPECT_FALSE(ord::conexaoAberta());
}

// A configuration that is there but cannot be read is told as such, with its
// path, not as a provider left empty (a directory in its place stands for a
// file its user may not read: the tests run as root, who reads any file).
TEST_F(Configuracao, ArquivoQueNaoSeLeEhDitoComoTal) {
  QFile::remove(MDL_ABRE_BANCO::ARQUIVO_CONFIGURACAO());
  ASSERT_TRUE(QDir().mkpath(MDL_ABRE_BANCO::ARQUIVO_CONFIGURACAO()));
  try {
    MDL_ABRE_BANCO::ABRE_BANCO();
    FAIL() << "esperava ord::Erro";
  } catch (const ord::Erro& e) {
    EXPECT_TRUE(e.texto().contains("não pode ser lido")) << e.texto().toStdString();
    EXPECT_TRUE(e.texto().contains(QDir::toNativeSeparators(MDL_ABRE_BANCO::ARQUIVO_CONFIGURACAO())));
    EXPECT_FALSE(e.texto().contains("não suportado")) << e.texto().toStdString();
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

// Where the configuration is looked for: beside the executable, else the
// user's own, written on the first start with the database in the user's
// data folder.
TEST_F(Configuracao, PastaDoProgramaEhAQueGuardaAConfiguracao) {
  const QString exe = dir.filePath("opt"), conf = dir.filePath("casa/.config/ordanix"),
                dados = dir.filePath("casa/.local/share/ordanix");
  const QString nome = MDL_ABRE_BANCO::NOME_ARQUIVO_CONFIGURACAO;
  const auto escrever = [](const QString& arquivo, const QByteArray& conteudo) {
    QDir().mkpath(QFileInfo(arquivo).path());
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(conteudo);
  };
  QDir().mkpath(exe);

  // None anywhere: the user's is written, pointing at a database in the data folder.
  EXPECT_EQ(MDL_ABRE_BANCO::LOCALIZA_PASTA_SISTEMA(exe, conf, dados), conf);
  MDL_GLOBAIS::CAMINHO_SISTEMA = conf;
  MDL_ABRE_BANCO::LE_CONFIGURACAO_INI();
  const auto cfg = MDL_ABRE_BANCO::CONFIGURACAO_BANCO();
  EXPECT_EQ(cfg.motor, ord::Motor::SQLite);
  EXPECT_EQ(cfg.arquivo, QDir(dados).filePath("ordanix.db"));
  EXPECT_TRUE(QFileInfo(dados).isDir());
  EXPECT_EQ(QDir(conf).entryList(QDir::Files), QStringList({nome}));
  EXPECT_TRUE(QDir(exe).isEmpty());
  // Readable by its user only, and so it stays when the program writes it again.
  const auto soDoDono = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
  const auto permissoes = [&] {
    return QFile::permissions(QDir(conf).filePath(nome)) &
           ~(QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser);
  };
  EXPECT_EQ(permissoes(), soDoDono);
  ASSERT_TRUE(MDL_INI::GRAVA_INI("Plano_de_fundo", "Caminho", "/home/ana/fundo.png", QDir(conf).filePath(nome)));
  EXPECT_EQ(permissoes(), soDoDono);

  // Found again, not written again.
  escrever(QDir(conf).filePath(nome), "[Servidor_SQL_Server]\r\nProvedor=SQLite\r\nNome_Banco=outro.db\r\n");
  EXPECT_EQ(MDL_ABRE_BANCO::LOCALIZA_PASTA_SISTEMA(exe, conf, dados), conf);
  EXPECT_EQ(MDL_INI::LE_INI("Servidor_SQL_Server", "Nome_Banco", QDir(conf).filePath(nome)), "outro.db");

  // One beside the executable wins over the user's.
  escrever(QDir(exe).filePath(nome), "[Servidor_SQL_Server]\r\nProvedor=PostgreSQL\r\n");
  EXPECT_EQ(MDL_ABRE_BANCO::LOCALIZA_PASTA_SISTEMA(exe, conf, dados), exe);

  // A user folder that cannot be made: said, nothing left behind.
  escrever(dir.filePath("arquivo"), "x");
  try {
    MDL_ABRE_BANCO::LOCALIZA_PASTA_SISTEMA(dir.filePath("vazia"), dir.filePath("arquivo/ordanix"), dados);
    FAIL() << "esperava ord::Erro";
  } catch (const ord::Erro& e) {
    EXPECT_TRUE(e.texto().startsWith("Não foi possível criar o arquivo de configuração:")) << e.texto().toStdString();
  }
}

// The report folder is the program folder's when it has one, else the one
// installed beside the executable (a configuration in the user's folder).
TEST_F(Configuracao, RelatoriosDaPastaDoProgramaOuDoExecutavel) {
  const QString exe = dir.filePath("opt");
  QDir().mkpath(QDir(exe).filePath("RELATORIOS"));
  MDL_GLOBAIS::CAMINHO_SISTEMA = dir.filePath("conf");
  EXPECT_EQ(MDL_ABRE_BANCO::PASTA_RELATORIOS(exe), QDir(exe).filePath("RELATORIOS"));
  EXPECT_EQ(MDL_ABRE_BANCO::PASTA_RELATORIOS(dir.filePath("sem")), dir.filePath("conf/RELATORIOS"));
  QDir().mkpath(dir.filePath("conf/RELATORIOS"));
  EXPECT_EQ(MDL_ABRE_BANCO::PASTA_RELATORIOS(exe), dir.filePath("conf/RELATORIOS"));
}

// The files the program makes (NF-e TXT, Bloco C, boletos) go to the program
// folder when the user may write there, and to the user's data folder when
// the configuration is the administrator's, beside the installed program.
TEST_F(Configuracao, PastaDeTrabalhoOndeOUsuarioEscreve) {
  const QString programa = dir.filePath("conf"), dados = dir.filePath("casa/.local/share/ordanix");
  QDir().mkpath(programa);
  EXPECT_EQ(MDL_ABRE_BANCO::PASTA_DE_TRABALHO(programa, dados), programa);
  // A folder that is not there (or is a file) is no place to write.
  EXPECT_EQ(MDL_ABRE_BANCO::PASTA_DE_TRABALHO(dir.filePath("nenhuma"), dados), dados);
  // The installed program's folder, which only root writes (root writes everywhere).
  if (::geteuid() != 0) {
    ASSERT_TRUE(QFile::setPermissions(programa, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    EXPECT_EQ(MDL_ABRE_BANCO::PASTA_DE_TRABALHO(programa, dados), dados);
    QFile::setPermissions(programa, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  }

  // The folders are made there at the start, for the save dialogs to propose.
  MDL_GLOBAIS::CAMINHO_SISTEMA = programa;
  MDL_ABRE_BANCO::CRIA_PASTAS_DO_PROGRAMA();
  for (const QString& p : {MDL_ABRE_BANCO::PASTA_TXT, MDL_ABRE_BANCO::PASTA_BLOCO_C, MDL_ABRE_BANCO::PASTA_BOLETOS,
                           MDL_ABRE_BANCO::PASTA_TEMP}) {
    EXPECT_TRUE(QFileInfo(QDir(programa).filePath(p)).isDir()) << p.toStdString();
  }
}

}  // namespace

}  // namespace test_configuracao
