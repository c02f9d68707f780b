#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "platform/cp1252.h"
#include "platform/ini.h"

namespace {

class Ini : public ::testing::Test {
 protected:
  QString arquivo(const QByteArray& conteudo) {
    const QString p = dir.filePath(QStringLiteral("Ordanix_Config.INI"));
    QFile f(p);
    f.open(QIODevice::WriteOnly);
    f.write(conteudo);
    return p;
  }
  QByteArray ler(const QString& p) {
    QFile f(p);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
  }
  QTemporaryDir dir;
};

TEST_F(Ini, LeSemDiferencaDeMaiusculasETiraBrancos) {
  const QString p = arquivo(
      "[Servidor_SQL_Server]\r\nProvedor =  SQLite  \r\nnome_banco=erp.db\r\n"
      "[Usuario_SQL]\r\nUsuario=sa\r\n");
  EXPECT_EQ(MDL_INI::LE_INI("SERVIDOR_SQL_SERVER", "provedor", p), "SQLite");
  EXPECT_EQ(MDL_INI::LE_INI("Servidor_SQL_Server", "Nome_Banco", p), "erp.db");
  EXPECT_EQ(MDL_INI::LE_INI("usuario_sql", "USUARIO", p), "sa");
}

TEST_F(Ini, FaltaDeArquivoSecaoOuChaveLeVazio) {
  const QString p = arquivo("[A]\nx=1\n");
  EXPECT_EQ(MDL_INI::LE_INI("Plano_de_fundo", "Caminho", p), "");
  EXPECT_EQ(MDL_INI::LE_INI("A", "y", p), "");
  EXPECT_EQ(MDL_INI::LE_INI("A", "x", dir.filePath("nao_existe.ini")), "");
  // A key of another section is not read.
  EXPECT_EQ(MDL_INI::LE_INI("B", "x", p), "");
}

TEST_F(Ini, ValorDe300CaracteresLeOs254Primeiros) {
  const QByteArray longo(300, 'x');
  const QString p = arquivo("[Plano_de_fundo]\nCaminho=" + longo + "\n");
  EXPECT_EQ(MDL_INI::LE_INI("Plano_de_fundo", "Caminho", p), QString(254, QLatin1Char('x')));
}

TEST_F(Ini, ArquivoWindows1252ComAcentos) {
  const QString p = arquivo(ord::cp1252::codificar(QStringLiteral("[Plano_de_fundo]\r\nCaminho=C:\\Imagens\\Área €.jpg\r\n")));
  EXPECT_EQ(MDL_INI::LE_INI("Plano_de_fundo", "Caminho", p), QStringLiteral("C:\\Imagens\\Área €.jpg"));
}

TEST_F(Ini, GravarEmArquivoSemASecaoAcrescentaSecaoEChaveEMantemORestante) {
  const QByteArray antes = "[Servidor_SQL_Server]\r\nProvedor=SQLite\r\n; comentario\r\nNome_Banco=erp.db\r\n";
  const QString p = arquivo(antes);
  ASSERT_TRUE(MDL_INI::GRAVA_INI("Plano_de_fundo", "Caminho", "/home/ana/fundo.png", p));
  const QByteArray depois = ler(p);
  EXPECT_TRUE(depois.startsWith(antes)) << depois.constData();
  EXPECT_TRUE(depois.contains("[Plano_de_fundo]\r\nCaminho=/home/ana/fundo.png\r\n"));
  EXPECT_EQ(MDL_INI::LE_INI("Plano_de_fundo", "Caminho", p), "/home/ana/fundo.png");
  EXPECT_EQ(MDL_INI::LE_INI("Servidor_SQL_Server", "Nome_Banco", p), "erp.db");
}

TEST_F(Ini, GravarChaveExistenteOuNovaNaSecaoCerta) {
  const QString p = arquivo("[A]\nx=1\n\n[B]\ny=2\n");
  ASSERT_TRUE(MDL_INI::GRAVA_INI("a", "X", "9", p));
  ASSERT_TRUE(MDL_INI::GRAVA_INI("A", "z", "3", p));
  EXPECT_EQ(ler(p), QByteArray("[A]\nx=9\nz=3\n\n[B]\ny=2\n"));
}

// Writing one key leaves every other line as it was, byte for byte, bytes
// that Windows-1252 does not assign included.
TEST_F(Ini, GravarMantemOsBytesDasOutrasLinhas) {
  const QByteArray antes =
      "[Servidor_SQL_Server]\r\nNome_Banco=erp\x81\x8D\x8F\x90\x9D\xE9.db\r\n"
      "[Plano_de_fundo]\nCaminho=velho.png\r\n; fim sem quebra \xE9";
  const QString p = arquivo(antes);
  ASSERT_TRUE(MDL_INI::GRAVA_INI("Plano_de_fundo", "Caminho", QStringLiteral("Ação.png"), p));
  QByteArray esperado = antes;
  esperado.replace("velho.png", "A\xE7\xE3o.png");
  EXPECT_EQ(ler(p), esperado);
}

// A Windows-1252 file whose bytes become valid UTF-8 after a write is still
// read and written as Windows-1252.
TEST_F(Ini, ArquivoWindows1252ContinuaWindows1252DepoisDeGravar) {
  const QString p = arquivo("[Plano_de_fundo]\r\nCaminho=Caf\xE9.jpg\r\n");
  EXPECT_EQ(MDL_INI::LE_INI("Plano_de_fundo", "Caminho", p), QStringLiteral("Café.jpg"));
  ASSERT_TRUE(MDL_INI::GRAVA_INI("Plano_de_fundo", "Caminho", QStringLiteral("Ã©.jpg"), p));
  EXPECT_EQ(ler(p), QByteArray("[Plano_de_fundo]\r\nCaminho=\xC3\xA9.jpg\r\n"));
  EXPECT_EQ(MDL_INI::LE_INI("Plano_de_fundo", "Caminho", p), QStringLiteral("Ã©.jpg"));
  ASSERT_TRUE(MDL_INI::GRAVA_INI("Plano_de_fundo", "Outra", QStringLiteral("é"), p));
  EXPECT_EQ(ler(p), QByteArray("[Plano_de_fundo]\r\nCaminho=\xC3\xA9.jpg\r\nOutra=\xE9\r\n"));
}

TEST_F(Ini, GravarCriaOArquivoQueNaoExiste) {
  const QString p = dir.filePath("novo.ini");
  ASSERT_TRUE(MDL_INI::GRAVA_INI("Plano_de_fundo", "Caminho", "fundo.png", p));
  EXPECT_EQ(MDL_INI::LE_INI("Plano_de_fundo", "Caminho", p), "fundo.png");
}

}  // namespace
