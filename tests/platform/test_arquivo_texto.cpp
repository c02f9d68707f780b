#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "platform/arquivo_texto.h"
#include "support/impressao.h"

namespace test_arquivo_texto {

namespace {

QByteArray ler(const QString& caminho) {
  QFile f(caminho);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void gravar(const QString& caminho, const QByteArray& bytes) {
  QFile f(caminho);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(bytes);
}

TEST(ArquivoTexto, Windows1252ComCrLfPostoNoLugarSoAoConcluir) {
  QTemporaryDir dir;
  const QString caminho = dir.filePath("nova/pasta/saida.txt");
  {
    ord::ArquivoTexto a(caminho);
    a.escreverLinha(QStringLiteral("São Paulo – €5"));
    a.escreverLinha(QStringLiteral("ação ?"));
    EXPECT_FALSE(QFile::exists(caminho));  // still under its temporary name
    a.concluir();
  }
  EXPECT_EQ(ler(caminho), QByteArray("S\xE3o Paulo \x96 \x80" "5\r\na\xE7\xE3o ?\r\n"));

  // A file left unconcluded leaves the earlier one whole and no trace beside it.
  {
    ord::ArquivoTexto a(caminho);
    a.escreverLinha(QStringLiteral("incompleto"));
  }
  EXPECT_EQ(ler(caminho).left(4), QByteArray("S\xE3o "));
  EXPECT_EQ(QDir(dir.filePath("nova/pasta")).entryList(QDir::Files | QDir::Hidden), QStringList{"saida.txt"});

  // A folder that cannot be made (a file stands in its place) is an error, not a silent skip.
  gravar(dir.filePath("arquivo"), "x");
  EXPECT_THROW(ord::ArquivoTexto(dir.filePath("arquivo/saida.txt")), ord::ErroArquivo);
}

// What reaches a file for an outside program: a letter sent decomposed is
// written composed (the code page holds "é"), and no control character (a
// tab, U+0001, U+001F, DEL pasted into a name) reaches it; the line's own
// CR LF is its only break.
TEST(ArquivoTexto, LetraDecompostaCompostaESemCaracteresDeControle) {
  QTemporaryDir dir;
  const QString caminho = dir.filePath("saida.txt");
  {
    ord::ArquivoTexto a(caminho);
    a.escreverLinha(QStringLiteral("Cafe\u0301|C\u0327a\u0303o"));
    a.escreverLinha(QStringLiteral("C02|11222333000181|~ ?|"));
    a.escreverLinha(QStringLiteral("AB\tD\u0001E\u001FG\u007FH"));
    a.escreverLinha(QString());
    a.concluir();
  }
  EXPECT_EQ(ler(caminho), QByteArray("Caf\xE9|\xC7\xE3o\r\nC02|11222333000181|~ ?|\r\nAB D E G H\r\n\r\n"));
}

// Whatever place a character takes in its line (the writer looks at them
// four at a time), a control character is a blank, an accented letter its
// code page byte and the printable ones themselves.
TEST(ArquivoTexto, CadaCaractereEmCadaPosicaoDaLinha) {
  QTemporaryDir dir;
  const QString caminho = dir.filePath("saida.txt");
  const struct {
    char16_t ch;
    char byte;
  } casos[] = {{u'\t', ' '}, {u'\x1F', ' '}, {u'\x7F', ' '}, {u'\u00A0', '\xA0'}, {u'\u00E9', '\xE9'},
               {u'~', '~'},   {u' ', ' '},     {u'!', '!'},     {u'\u20AC', '\x80'}};
  QByteArray esperado;
  {
    ord::ArquivoTexto a(caminho);
    for (const auto& c : casos) {
      for (qsizetype pos = 0; pos < 9; ++pos) {
        QString linha = QStringLiteral("ABCDEFGHI");
        linha[pos] = QChar(c.ch);
        a.escreverLinha(linha);
        QByteArray bytes("ABCDEFGHI");
        bytes[pos] = c.byte;
        esperado += bytes + "\r\n";
      }
    }
    a.concluir();
  }
  EXPECT_EQ(ler(caminho), esperado);
}

// A character the code page does not hold is never written as "?": the line
// is refused naming the character, its code and the line, and no file is
// made (an earlier one of the name stays). A "?" of the text itself is kept.
TEST(ArquivoTexto, CaractereForaDoWindows1252RecusaOArquivo) {
  QTemporaryDir dir;
  const QString caminho = dir.filePath("saida.txt");
  gravar(caminho, "anterior");
  struct Caso {
    QString linha;
    const char* descrito;
  } casos[] = {
      {QStringLiteral("E|Padaria \U0001F600|"), "\"\U0001F600\" (U+1F600), na linha 2"},
      {QStringLiteral("E|\u5BFF司|"), "\"\u5BFF\" (U+5BFF), na linha 2"},
      {QStringLiteral("E|sem par \xD83D|"), "\"\" (U+D83D), na linha 2"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.descrito);
    ord::ArquivoTexto a(caminho);
    a.escreverLinha(QStringLiteral("NOTA FISCAL|1| é ?"));
    try {
      a.escreverLinha(c.linha);
      ADD_FAILURE() << "written";
    } catch (const ord::ErroArquivo& e) {
      EXPECT_TRUE(e.texto().contains(QString::fromUtf8(c.descrito))) << e.texto().toStdString();
    }
    EXPECT_THROW(a.concluir(), ord::ErroArquivo);
  }
  EXPECT_EQ(ler(caminho), QByteArray("anterior"));
}

TEST(ArquivoTexto, NomesSegurosECopiaQueSubstituiAsAntigas) {
  EXPECT_EQ(ord::nomeArquivoSeguro(QStringLiteral("********")), QStringLiteral("________"));
  EXPECT_EQ(ord::nomeArquivoSeguro(QStringLiteral("11.222.333/0001-81")), QStringLiteral("11.222.333_0001-81"));
  EXPECT_EQ(ord::nomeArquivoSeguro(QStringLiteral("a\\b:c?d\"e<f>g|h\ti")), QStringLiteral("a_b_c_d_e_f_g_h_i"));
  EXPECT_EQ(ord::nomeArquivoSeguro(QStringLiteral("..")), QStringLiteral("__"));
  EXPECT_EQ(ord::nomeArquivoSeguro(QStringLiteral("Peças & Cia")), QStringLiteral("Peças & Cia"));

  QTemporaryDir origem;
  QTemporaryDir mesa;
  const QString arquivo = origem.filePath("nota.txt");
  gravar(arquivo, "nova");
  gravar(QDir(mesa.path()).filePath("NFe_1_.txt"), "antiga");
  gravar(QDir(mesa.path()).filePath("NFe_7_.txt"), "anterior da mesma");
  gravar(QDir(mesa.path()).filePath("outro.txt"), "fica");
  EXPECT_TRUE(ord::publicarCopia(arquivo, mesa.path(), QStringLiteral("NFe_7_.txt"), QStringLiteral("NFe_*.txt")));
  EXPECT_EQ(QDir(mesa.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name), (QStringList{"NFe_7_.txt", "outro.txt"}));
  EXPECT_EQ(ler(QDir(mesa.path()).filePath("NFe_7_.txt")), QByteArray("nova"));
  // Without a desktop there is nothing to do.
  EXPECT_FALSE(ord::publicarCopia(arquivo, mesa.filePath("nao_existe"), QStringLiteral("NFe_7_.txt"),
                                  QStringLiteral("NFe_*.txt")));
}

}  // namespace

}  // namespace test_arquivo_texto
