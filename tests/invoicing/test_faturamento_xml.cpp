// The authorised NF-e XML on the invoice screen: attaching it to its invoice,
// exporting it again, and taking a referenced invoice's key.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "invoicing/apoio_faturamento.h"
#include "invoicing/mdl_nf_saida.h"

namespace test_faturamento_xml {

namespace {

using ord::Icone;
using Tipo = teste::Exibido::Tipo;

// Default key for the XML built below and for the rows that tests seed with a key already stored.
// It has 44 digits, a length the test of a second attachment relies on when it swaps the last
// four.
const QString kChave = QStringLiteral("35240311222333000181550010000000421000000420");

// An authorised NF-e as the emitter returns it: one line, in the NF-e namespace.
QByteArray xmlNfe(const QString& numero, const QString& motivo = QStringLiteral("Autorizado o uso da NF-e"),
                  const QString& chave = kChave) {
  // The key fills both the Id attribute and chNFe, so the two always agree. The three-argument
  // arg() substitutes in a single pass, so a percent sign inside a value is not expanded again. An
  // empty key still yields a well-formed document, with chNFe present but empty, which the
  // missing-key case needs.
  return QStringLiteral(
             "<?xml version=\"1.0\" encoding=\"UTF-8\"?><nfeProc xmlns=\"http://www.portalfiscal.inf.br/nfe\" "
             "versao=\"4.00\"><NFe><infNFe Id=\"NFe%1\"><ide><cUF>35</cUF><nNF>%2</nNF></ide></infNFe></NFe>"
             "<protNFe><infProt><chNFe>%1</chNFe><cStat>100</cStat><xMotivo>%3</xMotivo><nProt>135240000000001"
             "</nProt></infProt></protNFe></nfeProc>")
      .arg(chave, numero, motivo)
      .toUtf8();
}

class XmlDaNota : public teste::FaturamentoComBanco {
 protected:
  // A skip raised in the base SetUp only returns from that function, so it has to be checked here
  // before the set-up goes on.
  void SetUp() override {
    FaturamentoComBanco::SetUp();
    if (IsSkipped()) return;
    ASSERT_TRUE(pasta.isValid());
  }
  // The file is opened without text translation, so line endings and odd bytes reach the disk
  // unchanged. It is closed when f goes out of scope, which means the content is complete before
  // the caller hands the path to the screen.
  QString arquivo(const QString& nome, const QByteArray& conteudo) {
    const QString caminho = pasta.filePath(nome);
    QFile f(caminho);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(conteudo);
    return caminho;
  }
  // A file that cannot be opened reads as empty, so a comparison with the expected document fails
  // instead of passing unnoticed.
  static QByteArray ler(const QString& caminho) {
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  // The messages shown, file dialogs left out.
  QStringList mensagens() const {
    QStringList r;
    for (const auto& e : prompts.exibidos()) {
      if (e.tipo == Tipo::Mensagem) r << e.texto;
    }
    return r;
  }
  // Clearing comes first so that what is checked afterwards belongs to this attempt alone. The
  // path must be queued before the click, because the file dialog takes its answer while the click
  // is being handled.
  void anexar(const QString& caminho) {
    prompts.limpar();
    prompts.responderTexto(caminho);
    botao("cmd_Add_XML")->click();
  }
  ord::Linha linha(qint64 id) { return linhaNota(id); }

  // One folder per test, removed with its files when the fixture is destroyed.
  QTemporaryDir pasta;
};

TEST_P(XmlDaNota, AnexaOXmlDaPropriaNotaComOsBytesExatos) {
  const qint64 id = nota(42, {{"ID_ENTIDADE_CLIENTE", cliente("Cliente Alfa Ltda", "Alfa")}});
  abrir();
  // Leading zeros do not matter; the bytes are kept as the file holds them.
  QByteArray doc = xmlNfe("000042");
  // The lone byte E9 is a letter in ISO-8859-1 but invalid as UTF-8 before an "r". Decoding the
  // file and encoding it again as UTF-8 would therefore change it, and the byte comparison below
  // would fail.
  doc.replace("UTF-8", "ISO-8859-1").replace("<cUF>35</cUF>", "<cUF>35</cUF><xNome>Com\xe9rcio</xNome>");
  const QString caminho = arquivo("autorizada.xml", doc);
  anexar(caminho);
  EXPECT_EQ(mensagens(), QStringList());
  // The only thing shown is the file dialog: a successful attachment gives no message.
  ASSERT_EQ(prompts.exibidos().size(), 1u);
  EXPECT_EQ(prompts.exibidos()[0].titulo, "BUSCANDO ARQUIVO XML");
  const ord::Linha l = linha(id);
  EXPECT_EQ(l.texto("ChaveXML"), kChave);
  EXPECT_EQ(l.valor("Doc_XML").toByteArray(), doc);
  EXPECT_EQ(l.texto("USUARIO_ULT_ALT"), "ana");
  // The screen shows it again, on the third tab.
  EXPECT_EQ(txt("txt_Chave_NFe"), kChave);
  EXPECT_EQ(abas()->currentIndex(), 2);

  // Attaching again replaces both.
  const QString outraChave = QString(kChave).replace(40, 4, "9999");
  // The second key differs from the first only at positions 40 to 43, where 0420 became 9999, so a
  // stale key or document cannot pass for the new one.
  anexar(arquivo("de_novo.xml", xmlNfe("42", "Autorizado o uso da NF-e", outraChave)));
  EXPECT_EQ(linha(id).texto("ChaveXML"), outraChave);
  EXPECT_EQ(linha(id).valor("Doc_XML").toByteArray(), xmlNfe("42", "Autorizado o uso da NF-e", outraChave));
}

TEST_P(XmlDaNota, RecusasNaoGuardamNada) {
  const qint64 id = nota(42);
  abrir();
  // The late authorisation begins with the accepted phrase and is still refused, so matching the
  // start of the status is not enough. The last case has the right number and status and stops
  // only at the empty key.
  const struct {
    const char* nome;
    QByteArray conteudo;
    QString mensagem;
    QString titulo;
  } casos[] = {
      {"outra.xml", xmlNfe("43"), "O Numero da Nota no XML :43 difere do Numero da Nota Fiscal : 42", "ERRO."},
      {"rejeitada.xml", xmlNfe("42", "Rejeição: Duplicidade de NF-e"), "A NF-e [ 42 ] não está Autorizada.",
       "Atenção..."},
      {"fora_do_prazo.xml", xmlNfe("42", "Autorizado o uso da NF-e, autorização fora de prazo"),
       "A NF-e [ 42 ] não está Autorizada.", "Atenção..."},
      {"sem_status.xml", "<nfeProc><nNF>42</nNF><chNFe>1</chNFe></nfeProc>", "A NF-e [ 42 ] não está Autorizada.",
       "Atenção..."},
      {"sem_chave.xml", xmlNfe("42", "Autorizado o uso da NF-e", QString()),
       "O XML da NF-e 42 não traz a chave de acesso (chNFe). Nada foi gravado.", "ERRO."},
  };
  // Every case runs against the same invoice, which starts with both columns Null, so anything
  // stored by one refusal would also show in the cases after it.
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    anexar(arquivo(c.nome, c.conteudo));
    EXPECT_EQ(mensagens(), QStringList{c.mensagem});
    EXPECT_EQ(prompts.exibidos().back().titulo, c.titulo);
    EXPECT_TRUE(linha(id).nulo("ChaveXML"));
    EXPECT_TRUE(linha(id).nulo("Doc_XML"));
  }
  // Not well formed, or with a DTD (an external entity is never fetched): the reason, no title.
  const QString segredo = arquivo("segredo.txt", "NAO DEVE SER LIDO");
  // Number and status would both be accepted here, and the key consists solely of the entity. If
  // it were expanded, the other file's text would become the key.
  const QByteArray entidade = "<?xml version=\"1.0\"?><!DOCTYPE nfeProc [<!ENTITY x SYSTEM \"file://" +
                              segredo.toUtf8() + "\">]><nfeProc><nNF>42</nNF><chNFe>&x;</chNFe>"
                              "<xMotivo>Autorizado o uso da NF-e</xMotivo></nfeProc>";
  for (const auto& [nome, conteudo] : {std::pair{"quebrada.xml", QByteArray("<nfeProc><nNF>42</nfeProc>")},
                                       std::pair{"entidade.xml", entidade}}) {
    anexar(arquivo(nome, conteudo));
    ASSERT_EQ(mensagens().size(), 1) << nome;
    EXPECT_EQ(prompts.exibidos().back().titulo, "") << nome;
    EXPECT_EQ(prompts.exibidos().back().icone, Icone::Nenhum) << nome;
    EXPECT_TRUE(linha(id).nulo("Doc_XML")) << nome;
  }
  // The dialog cancelled.
  prompts.limpar();
  // No path was queued, so the dialog returns as cancelled.
  botao("cmd_Add_XML")->click();
  EXPECT_EQ(mensagens(), QStringList{"Arquivo XML não encontrado."});
  EXPECT_EQ(prompts.exibidos().back().titulo, "Arquivo XML.");
}

TEST_P(XmlDaNota, SemNotaGravadaPedeOCabecalhoAntesDoArquivo) {
  abrir();  // a company without invoices: none shown, the tabs open
  // No path is queued either, and the single entry shown is a message: the check for a saved
  // invoice comes before the file dialog.
  botao("cmd_Add_XML")->click();
  ASSERT_EQ(prompts.exibidos().size(), 1u);
  EXPECT_EQ(prompts.exibidos()[0].tipo, Tipo::Mensagem);
  EXPECT_EQ(prompts.exibidos()[0].texto, "Salve Primeiramente o Cabeçalho da Nota Fiscal");
}

TEST_P(XmlDaNota, NotaAbertaPelaConsultaForaDasDuzentasECinquentaContinuaNaTela) {
  std::vector<ord::Params> lotes;
  // With 260 invoices the screen lists the highest 250, numbers 11 to 260, so number 3 can be
  // reached only by opening it directly. Reloading from that list after the attachment would lose
  // it.
  for (int n = 1; n <= 260; ++n) lotes.push_back({empresa, n});
  db().executarLote("INSERT INTO NOTA_FISCAL_SAIDA (ID_EMPRESA, NUMERO_NFe) VALUES (?, ?)", lotes);
  const qint64 antiga = db().escalar("SELECT ID_NOTA_FISCAL_SAIDA FROM NOTA_FISCAL_SAIDA WHERE NUMERO_NFe = 3").toLongLong();
  abrir();
  tela->abrirNotaDaConsulta(antiga, "3");
  EXPECT_EQ(txt("txt_NFe"), "3");
  anexar(arquivo("tres.xml", xmlNfe("3")));
  EXPECT_EQ(mensagens(), QStringList());
  EXPECT_EQ(linha(antiga).texto("ChaveXML"), kChave);
  // Still that invoice, alone: previous and next stay disabled.
  EXPECT_EQ(tela->quadro().documento(), antiga);
  EXPECT_EQ(txt("txt_Chave_NFe"), kChave);
  EXPECT_FALSE(botao("cmd_nf_anterior")->isEnabled());
  EXPECT_FALSE(botao("cmd_nf_proxima")->isEnabled());
}

TEST_P(XmlDaNota, ExportaODocumentoGuardado) {
  const qint64 cli = cliente("Alfa / Beta: Comércio", "Alfa");
  // The blanks around a one-line document are dropped on export and a single CRLF is added, as the
  // comparison below expects.
  const QByteArray umaLinha = "  " + xmlNfe("42") + "  \n";
  const QByteArray variasLinhas = "<?xml version=\"1.0\"?>\r\n<nfeProc>\r\n  <nNF>7</nNF>\r\n</nfeProc>\r\n";
  nota(42, {{"ID_ENTIDADE_CLIENTE", cli}, {"ChaveXML", kChave}, {"Doc_XML", umaLinha}});
  nota(7, {{"ChaveXML", kChave}, {"Doc_XML", variasLinhas}});
  abrir();
  // A target longer than the document keeps nothing of its own.
  const QString alvo = arquivo("exportado.xml", QByteArray(5000, 'x'));
  prompts.responderTexto(alvo);
  botao("cmd_GET_XML")->click();
  ASSERT_EQ(prompts.exibidos().size(), 1u);
  EXPECT_EQ(prompts.exibidos()[0].tipo, Tipo::SalvarArquivo);
  // The suggested name joins the number and the client's name, with the slash and the colon each
  // replaced by an underscore.
  EXPECT_EQ(prompts.exibidos()[0].texto, "NFe 42 - Alfa _ Beta_ Comércio");
  EXPECT_EQ(ler(alvo), xmlNfe("42") + "\r\n");

  // A document of several lines is written whole.
  botao("cmd_nf_anterior")->click();
  const QString alvo2 = pasta.filePath("sete.xml");
  prompts.responderTexto(alvo2);
  botao("cmd_GET_XML")->click();
  EXPECT_EQ(ler(alvo2), variasLinhas);

  // Cancelled: nothing written anywhere.
  prompts.limpar();
  const QStringList antes = QDir(pasta.path()).entryList(QDir::Files);
  botao("cmd_GET_XML")->click();
  EXPECT_EQ(QDir(pasta.path()).entryList(QDir::Files), antes);
  EXPECT_EQ(mensagens(), QStringList());
}

TEST_P(XmlDaNota, ChaveSemDocumentoOuCaixaVaziaNaoExportaNada) {
  // The highest number is shown first, so the screen opens on invoice 2 and one step back reaches
  // invoice 1. In both cases not even the save dialog appears.
  nota(1);
  nota(2, {{"ChaveXML", kChave}});
  abrir();
  botao("cmd_GET_XML")->click();  // invoice 2: a key, no document
  EXPECT_TRUE(prompts.exibidos().empty());
  botao("cmd_nf_anterior")->click();  // invoice 1: no key
  botao("cmd_GET_XML")->click();
  EXPECT_TRUE(prompts.exibidos().empty());
}

TEST_P(XmlDaNota, ChaveDaNotaReferenciada) {
  nota(42);
  abrir();
  // The file carries number 17 while invoice 42 is on the screen: the numbers are not compared
  // here, since the key belongs to another invoice.
  prompts.responderTexto(arquivo("referenciada.xml", xmlNfe("17")));
  botao("cmd_Caminho_XML_refNFe")->click();
  EXPECT_EQ(txt("txt_BA02_refNFe"), kChave);
  EXPECT_EQ(mensagens(), QStringList{"Lembre-se de Salvar a Nota Fiscal ao Alterar/Adicionar informações"});
  EXPECT_EQ(prompts.exibidos()[0].titulo, "SELECIONE O ARQUIVO XML DA NF-e AUTORIZADO");
  // Cancelled: the box is emptied, and the reminder still shown.
  prompts.limpar();
  botao("cmd_Caminho_XML_refNFe")->click();
  EXPECT_EQ(txt("txt_BA02_refNFe"), "");
  EXPECT_EQ(mensagens(), (QStringList{"Arquivo XML não encontrado.",
                                      "Lembre-se de Salvar a Nota Fiscal ao Alterar/Adicionar informações"}));
}

// TEST_P bodies run only once their suite is instantiated; without this line none of the tests
// above would run.
ORDANIX_NOS_DOIS_MOTORES(XmlDaNota);

}  // namespace

}  // namespace test_faturamento_xml
