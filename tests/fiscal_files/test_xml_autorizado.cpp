// The readers of the authorised NF-e XML.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "apoio_arquivos.h"
#include "fiscal_files/mdl_nf_eletronica.h"
#include "support/prompt_roteiro.h"

namespace test_xml_autorizado {

namespace {

namespace NFE = MDL_NF_ELETRONICA;
using teste::Exibido;
using teste::PromptRoteiro;

// The key the sample invoices share. nfeProc() writes it twice, after "NFe" in the Id attribute
// and bare in chNFe; the readers are expected to return the bare form.
const QString kChave = QStringLiteral("35220211222333000181550010000000571000000579");

// An NF-e as the emitter returns it: the invoice, then its protocol.
QByteArray nfeProc(const QString& numero, const QString& motivo) {
  // All three texts are filled in by one arg() call, so a "%" inside them is not taken for a
  // placeholder. They go in unescaped and must already be valid XML text. The result is UTF-8, as
  // the XML declaration says.
  return QStringLiteral(
             "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
             "<nfeProc xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\"><NFe><infNFe Id=\"NFe%1\">"
             "<ide><cUF>35</cUF><nNF>%2</nNF></ide></infNFe></NFe>"
             "<protNFe versao=\"4.00\"><infProt><tpAmb>1</tpAmb><chNFe>%1</chNFe><nProt>135220000000001</nProt>"
             "<cStat>100</cStat><xMotivo>%3</xMotivo></infProt></protNFe></nfeProc>\n")
      .arg(kChave, numero, motivo)
      .toUtf8();
}

// Ten entities, each ten references to the one before: 10^9 "lol"s.
QByteArray risos() {
  // lol1 stands for 10 copies, lol2 for 100 and lol9 for 10^9, about 3 x 10^9 characters, while
  // the file itself stays tiny.
  QByteArray dtd = "<!ENTITY lol0 \"lol\">";
  for (int i = 1; i <= 9; ++i) {
    QByteArray refs;
    for (int j = 0; j < 10; ++j) refs += "&lol" + QByteArray::number(i - 1) + ";";
    dtd += "<!ENTITY lol" + QByteArray::number(i) + " \"" + refs + "\">";
  }
  return "<?xml version=\"1.0\"?><!DOCTYPE nfeProc [" + dtd +
         "]><nfeProc><nNF>57</nNF><xMotivo>&lol9;</xMotivo></nfeProc>";
}

// Runs each sample through LE_XML_AUTORIZADO and then through the two functions that return just
// the key or the number, which must agree with it: the same values for an accepted file, empty
// strings for a refused one.
TEST(XmlAutorizado, SoOArquivoAutorizadoDaSuaChaveENumero) {
  QTemporaryDir dir;
  const QString segredo = dir.filePath("segredo.txt");
  // The file really exists, so a reader that followed the external entity of one case below would
  // have this text to show.
  teste::gravarArquivo(segredo, "conteudo-secreto");
  struct Caso {
    const char* nome;
    // The malformed case holds the authorised status but lacks its closing tag, so finding the
    // right words is not enough; the document must also be well formed.
    QByteArray conteudo;        // empty: the file does not exist
    // The status has to match in full: "Autorizado o uso da NF-e" is accepted, while the same
    // words followed by ", autorização fora de prazo" are refused.
    bool autorizado;
    // The number from the file appears between the brackets; a document without nNF leaves them
    // empty, as in "[  ]".
    const char* mensagem;       // the start of the message shown
    // A file that was read but is not authorised shows Exclamacao and a title; one that is
    // missing, malformed or carries a DTD shows neither.
    ord::Icone icone;
    const char* titulo;
  } casos[] = {
      {"autorizada.xml", nfeProc("57", "Autorizado o uso da NF-e"), true, nullptr, ord::Icone::Nenhum, ""},
      // Prefixes in other namespaces still name the same elements.
      {"prefixada.xml",
       QByteArray("<n:nfeProc xmlns:n=\"http://www.portalfiscal.inf.br/nfe\"><n:nNF>57</n:nNF><n:chNFe>") +
           kChave.toLatin1() + "</n:chNFe><n:xMotivo>Autorizado o uso da NF-e</n:xMotivo></n:nfeProc>",
       true, nullptr, ord::Icone::Nenhum, ""},
      {"fora_de_prazo.xml", nfeProc("57", "Autorizado o uso da NF-e, autorização fora de prazo"), false,
       "A NF-e [ 57 ] não está Autorizada.", ord::Icone::Exclamacao, "Atenção..."},
      {"rejeitada.xml", nfeProc("57", "Rejeição: Duplicidade de NF-e"), false, "A NF-e [ 57 ] não está Autorizada.",
       ord::Icone::Exclamacao, "Atenção..."},
      // Only the first status counts (a later event of the same file does not).
      {"dois_motivos.xml",
       nfeProc("57", "Rejeição: Duplicidade de NF-e").replace("</nfeProc>",
                                                               "<xMotivo>Autorizado o uso da NF-e</xMotivo></nfeProc>"),
       false, "A NF-e [ 57 ] não está Autorizada.", ord::Icone::Exclamacao, "Atenção..."},
      {"sem_motivo.xml", "<nfeProc><nNF>57</nNF><chNFe>1</chNFe></nfeProc>", false,
       "A NF-e [ 57 ] não está Autorizada.", ord::Icone::Exclamacao, "Atenção..."},
      {"outro_documento.xml", "<recibo><valor>10</valor></recibo>", false, "A NF-e [  ] não está Autorizada.",
       ord::Icone::Exclamacao, "Atenção..."},
      {"inexistente.xml", QByteArray(), false, "O arquivo XML", ord::Icone::Nenhum, ""},
      {"malformada.xml", "<nfeProc><nNF>57</nNF><xMotivo>Autorizado o uso da NF-e</xMotivo>", false,
       "Arquivo XML inválido", ord::Icone::Nenhum, ""},
      {"entidade_externa.xml",
       QByteArray("<?xml version=\"1.0\"?><!DOCTYPE nfeProc [<!ENTITY segredo SYSTEM \"file://") +
           segredo.toUtf8() + "\">]><nfeProc><nNF>57</nNF><chNFe>&segredo;</chNFe>"
                              "<xMotivo>Autorizado o uso da NF-e</xMotivo></nfeProc>",
       false, "O arquivo XML traz uma declaração de tipo de documento (DTD)", ord::Icone::Nenhum, ""},
      // Entities that expand into a billion characters are never expanded.
      {"risos.xml", risos(), false, "O arquivo XML traz uma declaração de tipo de documento (DTD)",
       ord::Icone::Nenhum, ""},
      // The first status in document order decides, also inside another element.
      {"motivo_dentro_da_chave.xml",
       QByteArray("<nfeProc><nNF>57</nNF><chNFe>") + kChave.toLatin1() +
           "<xMotivo>Rejei\xC3\xA7\xC3\xA3o: Duplicidade de NF-e</xMotivo></chNFe>"
           "<xMotivo>Autorizado o uso da NF-e</xMotivo></nfeProc>",
       false, "A NF-e [ 57 ] não está Autorizada.", ord::Icone::Exclamacao, "Atenção..."},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    const QString caminho = dir.filePath(QString::fromLatin1(c.nome));
    if (!c.conteudo.isEmpty()) teste::gravarArquivo(caminho, c.conteudo);
    PromptRoteiro roteiro;
    const auto lido = NFE::LE_XML_AUTORIZADO(caminho, roteiro);
    // An assertion, since the lines below read through lido and must not do so when it is empty. A
    // failure ends the whole test, so the remaining cases do not run.
    ASSERT_EQ(lido.has_value(), c.autorizado);
    if (c.autorizado) {
      // Success is silent: a message of any kind fails the case.
      EXPECT_TRUE(roteiro.exibidos().empty());
      EXPECT_EQ(lido->chave, kChave);
      EXPECT_EQ(lido->numero, QStringLiteral("57"));
      // The document comes back byte for byte as it was written, not rebuilt from the parsed XML.
      EXPECT_EQ(lido->documento, c.conteudo);
      EXPECT_EQ(NFE::RETORNA_CHAVE_XML_AUTORIZADO(caminho, roteiro), kChave);
      EXPECT_EQ(NFE::RETORNA_NUMERO_XML_AUTORIZADO(caminho, roteiro), QStringLiteral("57"));
      continue;
    }
    // Counted before the two calls at the end of the loop, which read the same refused file with
    // the same prompt and may show more.
    ASSERT_EQ(roteiro.exibidos().size(), 1u);
    const Exibido& e = roteiro.exibidos()[0];
    // Just the start is compared, as some messages go on after it. The null mensagem of the
    // accepted cases never gets here.
    EXPECT_TRUE(e.texto.startsWith(QString::fromUtf8(c.mensagem))) << e.texto.toStdString();
    EXPECT_FALSE(e.texto.contains(QStringLiteral("conteudo-secreto")));
    EXPECT_EQ(e.icone, c.icone);
    EXPECT_EQ(e.titulo, QString::fromUtf8(c.titulo));
    // QString() equals any empty string in Qt, so this does not tell null from empty.
    EXPECT_EQ(NFE::RETORNA_CHAVE_XML_AUTORIZADO(caminho, roteiro), QString());
    EXPECT_EQ(NFE::RETORNA_NUMERO_XML_AUTORIZADO(caminho, roteiro), QString());
  }
}

TEST(XmlAutorizado, SemCaminhoPerguntaPeloArquivo) {
  QTemporaryDir dir;
  const QString caminho = dir.filePath("nota.xml");
  teste::gravarArquivo(caminho, nfeProc("57", "Autorizado o uso da NF-e"));

  PromptRoteiro escolhe;
  // The answer has to be set before the call, which asks for the file as soon as it gets an empty
  // path.
  escolhe.responderTexto(caminho);
  EXPECT_EQ(NFE::RETORNA_CHAVE_XML_AUTORIZADO(QString(), escolhe), kChave);
  // The file dialog is the one thing shown: a chosen, authorised file brings no further message.
  ASSERT_EQ(escolhe.exibidos().size(), 1u);
  EXPECT_EQ(escolhe.exibidos()[0].tipo, Exibido::Tipo::AbrirArquivo);
  EXPECT_EQ(escolhe.exibidos()[0].titulo, QStringLiteral("SELECIONE O ARQUIVO XML DA NF-e AUTORIZADO"));

  PromptRoteiro cancela;
  // std::nullopt plays the user who closes the dialog without choosing.
  cancela.responderTexto(std::nullopt);
  EXPECT_EQ(NFE::RETORNA_NUMERO_XML_AUTORIZADO(QString(), cancela), QString());
  // Two entries, the dialog and then the error. Cancelling gives a critical message with its own
  // title, unlike the path of a missing file in the test above, which shows no icon.
  ASSERT_EQ(cancela.exibidos().size(), 2u);
  EXPECT_EQ(cancela.exibidos()[1].texto, QStringLiteral("Arquivo XML não encontrado."));
  EXPECT_EQ(cancela.exibidos()[1].titulo, QStringLiteral("Arquivo XML."));
  EXPECT_EQ(cancela.exibidos()[1].icone, ord::Icone::Critico);
}

TEST(XmlAutorizado, NumeroConfereComoNumeroInteiro) {
  EXPECT_TRUE(NFE::NUMERO_XML_CONFERE("57", 57));
  // Leading zeros do not count, because the text is compared as a number.
  EXPECT_TRUE(NFE::NUMERO_XML_CONFERE("000057", 57));
  EXPECT_FALSE(NFE::NUMERO_XML_CONFERE("58", 57));
  // Beyond 16,777,216 two numbers would look alike in single precision.
  EXPECT_FALSE(NFE::NUMERO_XML_CONFERE("16777217", 16777216));
  // Text that is not wholly a number matches nothing: an empty one is not read as 0, and "57a" is
  // not cut down to 57.
  EXPECT_FALSE(NFE::NUMERO_XML_CONFERE("", 0));
  EXPECT_FALSE(NFE::NUMERO_XML_CONFERE("57a", 57));
}

}  // namespace

}  // namespace test_xml_autorizado
