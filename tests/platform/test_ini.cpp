#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "platform/cp1252.h"
#include "platform/ini.h"

namespace test_ini {

namespace {

class Ini : public ::testing::Test {
 protected:
  QString arquivo(const QByteArray& conteudo, const QString& nome = QStringLiteral("Ordanix_Config.INI")) {
    const QString p = dir.filePath(nome);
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

// Several keys from one reading answer what each key read alone answers:
// letter case, a key of another section, a missing key, a cut value.
TEST_F(Ini, VariasChavesDeUmaLeituraLeemComoCadaUmaSozinha) {
  const QString p = arquivo("[A]\r\nx = 1 \r\nLONGA=" + QByteArray(300, 'z') + "\r\n[NFe]\r\nfone=\"11 3030\"\r\n"
                            "CNPJ=00111222000133\r\n[B]\r\ny=2\r\n");
  const QStringList chaves = {QStringLiteral("cnpj"), QStringLiteral("Fone"), QStringLiteral("y"),
                              QStringLiteral("falta"), QStringLiteral("x")};
  for (const QString& secao : {QStringLiteral("nfe"), QStringLiteral("A"), QStringLiteral("Nenhuma")}) {
    QStringList sozinhas;
    for (const QString& c : chaves) sozinhas << MDL_INI::LE_INI(secao, c, p);
    EXPECT_EQ(MDL_INI::LE_INI_CHAVES(secao, chaves, p), sozinhas) << secao.toStdString();
  }
  EXPECT_EQ(MDL_INI::LE_INI_CHAVES(QStringLiteral("NFe"), chaves, p),
            QStringList({QStringLiteral("00111222000133"), QStringLiteral("11 3030"), QString(), QString(), QString()}));
  EXPECT_EQ(MDL_INI::LE_INI_CHAVES(QStringLiteral("A"), {QStringLiteral("longa")}, p).value(0).size(), 254);
  EXPECT_EQ(MDL_INI::LE_INI_CHAVES(QStringLiteral("A"), {QStringLiteral("x")}, dir.filePath(QStringLiteral("nao_existe.ini"))),
            QStringList({QString()}));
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

// A value with a line break (a Linux path may hold one) would end its line
// and add a key or a section of its own; a character the file's encoding
// cannot hold would be written as another; a name with "=", "]" or a
// leading ";" or "[" would not be found again. All are refused, the file
// untouched.
TEST_F(Ini, GravarRecusaOQueNaoLeriaDeVolta) {
  const QByteArray antes = "[Plano_de_fundo]\r\nCaminho=velho.png\r\n[Servidor_SQL_Server]\r\nProvedor=SQLite\r\n";
  const QByteArray cp1252 = "[Plano_de_fundo]\r\nCaminho=Caf\xE9.png\r\n";
  const struct {
    QByteArray arquivo;
    QString secao, chave, valor;
  } casos[] = {
      {antes, "Plano_de_fundo", "Caminho", "/home/ana/x\n[Servidor_SQL_Server]\nProvedor=PostgreSQL"},
      {antes, "Plano_de_fundo", "Caminho", "/home/ana/x\rProvedor=PostgreSQL"},
      {antes, "Plano_de_fundo", "Nova", "linha\ncom quebra"},
      {antes, "Nova_Secao", "Caminho", "a\r\nb"},
      {antes, "Plano_de_fundo", "Caminho", QString(QChar(0xD800))},  // no UTF-8 for half a pair
      {cp1252, "Plano_de_fundo", "Caminho", QStringLiteral("/home/ana/\u015Dtal.png")},
      {antes, "Plano_de_fundo", "Pasta=Caminho", "x"},
      {antes, "Plano_de_fundo", " ;Caminho", "x"},
      {antes, "Plano_de_fundo", "[Caminho]", "x"},
      {antes, "Plano_de_fundo", " ", "x"},
      {antes, "Plano]de_fundo", "Caminho", "x"},
      {antes, "Plano_de_fundo\n[Outra", "Caminho", "x"},
  };
  int n = 0;
  for (const auto& c : casos) {
    SCOPED_TRACE(c.chave.toStdString() + "=" + c.valor.toStdString());
    // A file of its own: a file keeps the encoding it was first read in.
    const QString p = arquivo(c.arquivo, QStringLiteral("caso%1.ini").arg(++n));
    EXPECT_FALSE(MDL_INI::GRAVA_INI(c.secao, c.chave, c.valor, p));
    EXPECT_EQ(ler(p), c.arquivo);
  }
}

// The reader drops blanks at the ends of a value and one pair of quotation
// marks around it; the writer puts such a value between quotation marks so
// that it reads back as it was.
TEST_F(Ini, ValorComBrancosOuAspasLeDeVolta) {
  const QString p = arquivo("[Plano_de_fundo]\nCaminho=velho.png\n");
  for (const QString v : {" /home/ana/fundo.png ", "\"/home/ana/fundo.png\"", "'x'", " ", "\"", "\t\"x"}) {
    ASSERT_TRUE(MDL_INI::GRAVA_INI("Plano_de_fundo", "Caminho", v, p)) << v.toStdString();
    EXPECT_EQ(MDL_INI::LE_INI("Plano_de_fundo", "Caminho", p), v);
  }
  ASSERT_TRUE(MDL_INI::GRAVA_INI("Plano_de_fundo", "Caminho", " a b ", p));
  EXPECT_EQ(ler(p), QByteArray("[Plano_de_fundo]\nCaminho=\" a b \"\n"));
}

TEST_F(Ini, GravarCriaOArquivoQueNaoExiste) {
  const QString p = dir.filePath("novo.ini");
  ASSERT_TRUE(MDL_INI::GRAVA_INI("Plano_de_fundo", "Caminho", "fundo.png", p));
  EXPECT_EQ(MDL_INI::LE_INI("Plano_de_fundo", "Caminho", p), "fundo.png");
}

}  // namespace

}  // namespace test_ini
