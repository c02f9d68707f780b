// The NF-e button's run: dialogs, stops, failures, the referenced key, the
// desktop copy and the layout switch.
#include <gtest/gtest.h>

#include <QDate>
#include <QDir>
#include <QRegularExpression>

#include "base_nfe.h"
#include "foundation/mdl_abre_banco.h"

namespace test_gera_txt_nfe {

namespace {

using teste::Exibido;
using teste::PromptRoteiro;
namespace NFE = MDL_NF_ELETRONICA;

// Each test starts from one invoice with one customer, one address and one item, all complete
// enough to export; a test then breaks or adds what it needs. The database and the environment
// come from BaseNfe.
class GeraTxtNfe : public teste::BaseNfe {
 protected:
  void SetUp() override {
    // The base must be set up first: the records below need its database, and destino needs its
    // ambiente.
    BaseNfe::SetUp();
    // A skip raised in the base's SetUp returns only from that function, so without this check the
    // lines below would go on without a prepared database.
    if (IsSkipped()) return;
    // The order follows the ids: the address needs the customer's, the invoice needs both, and the
    // item needs the invoice's.
    cliente = teste::criarParticipante({{"RazaoSocial", QStringLiteral("Cliente Exemplo")},
                                        {"CNPJ", QStringLiteral("99888777000166")}});
    endereco = teste::criarEndereco(cliente, {{"Rua", QStringLiteral("Rua A")}});
    nota = teste::criarNota(57, cliente, endereco, {{"TT_VALOR_FATURA", 100.0}});
    item = teste::criarItem(nota);
    destino = ambiente->emPrograma(QStringLiteral("saida/nota.txt"));
  }

  // Hidden files are listed too, so a leftover temporary file would show up in the checks. Sorting
  // by name lets tests compare with a fixed list.
  QStringList arquivosDaAreaDeTrabalho() const {
    return QDir(ambiente->areaTrabalho()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
  }
  // Keeps only the messages, in the order shown, and drops the file dialogs. Tests that must prove
  // no dialog appeared therefore look at exibidos() itself.
  static QStringList mensagens(const PromptRoteiro& r) {
    QStringList m;
    for (const Exibido& e : r.exibidos()) {
      if (e.tipo == Exibido::Tipo::Mensagem) m << e.texto;
    }
    return m;
  }
  // The text is read as Latin-1, so a UTF-8 accent in it would reach the database garbled. The
  // statements passed here are plain ASCII; accented values go as bound parameters.
  void executar(const char* sql) { db().executar(QString::fromLatin1(sql)); }

  qint64 cliente = 0;
  qint64 endereco = 0;
  qint64 nota = 0;
  qint64 item = 0;
  QString destino;
};

// A macro rather than a constant, so that the compiler can join it to the string literals beside
// it, including those inside QStringLiteral.
#define SEM_UNIDADE_OU_NCM "Informe a unidade e o NCM no item da nota (e no cadastro do item) e gere o arquivo de novo."
// Looks the unit up by its text instead of assuming its id; MIN gives a single row even if "UN" is
// registered twice. There is no WHERE on the items, so every item is mended.
constexpr const char* kUnidadeDeVolta =
    "UPDATE NOTA_FISCAL_SAIDA_ITENS SET ID_Unidade = (SELECT MIN(ID_Unidade) FROM UNIDADES WHERE Unidade = 'UN')";
// Used after the case that breaks both columns, since mending only the unit would leave the item
// without an NCM for whatever case followed.
constexpr const char* kUnidadeENcmDeVolta =
    "UPDATE NOTA_FISCAL_SAIDA_ITENS SET ID_Unidade = (SELECT MIN(ID_Unidade) FROM UNIDADES WHERE Unidade = 'UN'), "
    "ID_NCM = (SELECT MIN(ID_NCM) FROM NCM WHERE NCM = '73181500')";

TEST_P(GeraTxtNfe, ParadasMostramSuaMensagemENaoTocamNoArquivo) {
  // Each case breaks one thing, runs the export and mends it. The first breaks nothing: its
  // "SELECT 1" only fills the place, as the invoice id 999 does not exist.
  struct Caso {
    const char* antes;        // what breaks the invoice (executed before the run)
    const char* depois;       // what mends it again
    qint64 idNota;
    const char* mensagem;
    // True for a missing customer, customer address or item list, which are noticed only after the
    // user has chosen a file. With all items marked as excluded there is none left to lack a unit
    // or NCM, so that check lets the run reach the dialog.
    bool pedeArquivo;         // the save dialog comes before the check
  } casos[] = {
      {"SELECT 1", "SELECT 1", 999, "Nota Fiscal não encontrada.", false},
      {"UPDATE NOTA_FISCAL_SAIDA SET EXCLUIDO = 1", "UPDATE NOTA_FISCAL_SAIDA SET EXCLUIDO = 0", 57,
       "Nota Fiscal não encontrada.", false},
      {"UPDATE ENTIDADE SET EXCLUIDO = 1 WHERE RazaoSocial LIKE 'Ind%'",
       "UPDATE ENTIDADE SET EXCLUIDO = 0", 57, "Emitente não encontrado.", false},
      {"UPDATE ENTIDADE_ENDERECO SET EXCLUIDO = 1 WHERE TIPO_END = 'Principal'",
       "UPDATE ENTIDADE_ENDERECO SET EXCLUIDO = 0", 57, "Endereço do Emitente não encontrado.", false},
      {"UPDATE ENTIDADE SET EXCLUIDO = 1 WHERE RazaoSocial = 'Cliente Exemplo'", "UPDATE ENTIDADE SET EXCLUIDO = 0",
       57, "Cliente não encontrado.", true},
      {"UPDATE ENTIDADE_ENDERECO SET EXCLUIDO = 1 WHERE Rua = 'Rua A'", "UPDATE ENTIDADE_ENDERECO SET EXCLUIDO = 0",
       57, "Endereço do Cliente não encontrado.", true},
      {"UPDATE NOTA_FISCAL_SAIDA_ITENS SET EXCLUIDO = 1", "UPDATE NOTA_FISCAL_SAIDA_ITENS SET EXCLUIDO = 0", 57,
       "O(s) Produto(s) da Nota Fiscal não foram encontrados.", true},
      // An item the emitter would refuse stops before the dialog, named.
      {"UPDATE NOTA_FISCAL_SAIDA_ITENS SET ID_Unidade = 0", kUnidadeDeVolta, 57,
       "O arquivo não foi gerado: há itens da nota sem unidade de medida ou sem NCM\n\n"
       "Item 1: Peça de teste: sem unidade de medida\n\n" SEM_UNIDADE_OU_NCM,
       false},
      {"UPDATE NOTA_FISCAL_SAIDA_ITENS SET ID_Unidade = 99999, ID_NCM = NULL", kUnidadeENcmDeVolta, 57,
       "O arquivo não foi gerado: há itens da nota sem unidade de medida ou sem NCM\n\n"
       "Item 1: Peça de teste: sem unidade de medida, sem NCM\n\n" SEM_UNIDADE_OU_NCM,
       false},
  };
  // An earlier export of the same name stays as it was.
  teste::gravarArquivo(destino, "anterior\r\n");
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.mensagem);
    executar(c.antes);
    PromptRoteiro roteiro;
    gerar(c.idNota, roteiro, destino);
    // Mended before the checks, so that a failed expectation does not leave the invoice broken for
    // the next case.
    executar(c.depois);
    const auto& exibidos = roteiro.exibidos();
    // An ASSERT, because front() and back() below are undefined on an empty list. Two entries mean
    // the dialog and then the message; one means the message alone.
    ASSERT_EQ(exibidos.size(), c.pedeArquivo ? 2u : 1u);
    EXPECT_EQ(exibidos.front().tipo == Exibido::Tipo::SalvarArquivo, c.pedeArquivo);
    EXPECT_EQ(exibidos.back().texto, QString::fromUtf8(c.mensagem));
    EXPECT_EQ(exibidos.back().icone, ord::Icone::Critico);
    EXPECT_EQ(exibidos.back().titulo, QStringLiteral("Erro."));
    EXPECT_EQ(teste::lerArquivo(destino), QByteArray("anterior\r\n"));
    // The folder must hold nota.txt and nothing else, hidden files included, so a partly written
    // file left beside it would fail here.
    EXPECT_EQ(QDir(QFileInfo(destino).absolutePath()).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("nota.txt")});
    EXPECT_TRUE(arquivosDaAreaDeTrabalho().isEmpty());
  }
}

// A text the file cannot carry (a character Windows-1252 lacks, a text past
// its field's size) stops the file before the dialog, naming the record, the
// field and whose text it is; the earlier file stays.
TEST_P(GeraTxtNfe, TextoQueOArquivoNaoLevaParaAntesDoDialogoNomeandoOCampo) {
  // This character lies beyond U+FFFF and takes two QChar units, yet the message must name it as
  // one character, U+1F600.
  const QString emoji = QStringLiteral("\U0001F600");
  const QString fim = QStringLiteral("\n\nCorrija o texto no cadastro ou no documento e gere o arquivo de novo.");
  // The two long texts are one character past their limits, 5001 against 5000 and 501 against 500.
  // The message writes thousands with a point, hence "5.001". It names the invoice by its number,
  // 1520, not by its id, 57.
  struct Caso {
    const char* tabela;
    const char* coluna;
    QString valor;
    QString mensagem;
  } casos[] = {
      {"ENTIDADE", "RazaoSocial", QStringLiteral("Padaria ") + emoji,
       QStringLiteral("O arquivo não foi gerado: o caractere \"%1\" (U+1F600) não pode ser gravado no arquivo "
                      "(Windows-1252) no campo \"xNome\" do registro \"E\", do cliente \"Padaria %1\" (código %2), "
                      "nota 1520.")
               .arg(emoji)
               .arg(cliente)},
      {"NOTA_FISCAL_SAIDA_ITENS", "DESCRI_ITEM", QStringLiteral("Peça \u5BFF"),
       QStringLiteral("O arquivo não foi gerado: o caractere \"\u5BFF\" (U+5BFF) não pode ser gravado no arquivo "
                      "(Windows-1252) no campo \"xProd\" do registro \"I\", do item 1 da nota 1520, \"Peça \u5BFF\".")},
      {"NOTA_FISCAL_SAIDA", "OBS", QString(5001, QLatin1Char('a')),
       QStringLiteral("O arquivo não foi gerado: o texto tem 5.001 caracteres e o leiaute aceita no máximo 5.000 no "
                      "campo \"infCpl\" do registro \"Z\", da nota 1520.")},
      {"NOTA_FISCAL_SAIDA_ITENS", "InfAdProd", QString(501, QLatin1Char('b')),
       QStringLiteral("O arquivo não foi gerado: o texto tem 501 caracteres e o leiaute aceita no máximo 500 no "
                      "campo \"infAdProd\" do registro \"H\", do item 1 da nota 1520, \"Peça de teste\".")},
  };
  teste::gravarArquivo(destino, "anterior\r\n");
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.coluna);
    // The customer's row only (the issuer is a participant too).
    const QString update =
        QStringLiteral("UPDATE %1 SET %2 = ?").arg(QLatin1String(c.tabela), QLatin1String(c.coluna)) +
        (qstrcmp(c.tabela, "ENTIDADE") == 0 ? QStringLiteral(" WHERE ID_ENTIDADE = %1").arg(cliente) : QString());
    // Keeps the old value for the restore below. There is no WHERE, so for ENTIDADE the MIN spans
    // issuer and customer; it gives the customer's name because "Cliente Exemplo" sorts before the
    // issuer's, which begins with "Ind". Renaming either could restore the wrong text.
    const QVariant antes = db().escalar(
        QStringLiteral("SELECT MIN(%2) FROM %1").arg(QLatin1String(c.tabela), QLatin1String(c.coluna)));
    // The value is bound, not pasted into the statement, so the emoji and the accents arrive
    // unchanged; the same statement then serves for the restore.
    db().executar(update, {c.valor});
    PromptRoteiro roteiro;
    NFE::GERA_TXT_NFE(nota, roteiro);
    db().executar(update, {antes});
    EXPECT_EQ(mensagens(roteiro), QStringList{c.mensagem + fim});
    // The message list leaves dialogs out, so the full count is what proves that no save dialog
    // was shown.
    EXPECT_EQ(roteiro.exibidos().size(), 1u);  // no save dialog
    EXPECT_EQ(teste::lerArquivo(destino), QByteArray("anterior\r\n"));
  }
}

// Every item the emitter would refuse is named, with its place in the file
// and its code, in both layouts; complete items are not.
TEST_P(GeraTxtNfe, ItensSemUnidadeOuNcmSaoTodosNomeados) {
  // The item from SetUp is complete and is not named, but it still takes place 1, so these two are
  // reported as items 2 and 3. Each lacks a different thing, which shows that the reasons are kept
  // per item.
  teste::criarItem(nota, {{"ID_ITEM", 702}, {"DESCRI_ITEM", QStringLiteral("Arruela")}, {"ID_NCM", 0}});
  teste::criarItem(nota, {{"ID_ITEM", 703}, {"DESCRI_ITEM", QStringLiteral("Porca")}, {"ID_Unidade", 0}});
  for (const int caixa : {0, 1}) {
    SCOPED_TRACE(caixa);
    PromptRoteiro roteiro;
    // The box value selects the layout: 0 for one and 1 for the other. Both must refuse the same
    // items with the same text.
    NFE::GERA_TXT_NFE_CONFORME_CAIXA(nota, caixa, roteiro);
    EXPECT_EQ(mensagens(roteiro),
              QStringList{QStringLiteral("O arquivo não foi gerado: há itens da nota sem unidade de medida ou sem "
                                         "NCM\n\nItem 2: Arruela (código 702): sem NCM\nItem 3: Porca (código 703): "
                                         "sem unidade de medida\n\n" SEM_UNIDADE_OU_NCM)});
    EXPECT_EQ(roteiro.exibidos().size(), 1u);  // no save dialog
  }
  EXPECT_FALSE(QFileInfo::exists(destino));
  EXPECT_TRUE(arquivosDaAreaDeTrabalho().isEmpty());
}

TEST_P(GeraTxtNfe, CancelarODialogoNaoGravaNada) {
  // A finished export clears older NFe files from the desktop, so this one still being there at
  // the end shows that cancelling stops before that step.
  teste::gravarArquivo(QDir(ambiente->areaTrabalho()).filePath("NFe_1_.txt"), "antiga");
  PromptRoteiro roteiro;
  // An empty optional stands for the user closing the dialog without choosing a file.
  roteiro.responderTexto(std::nullopt);
  NFE::GERA_TXT_NFE(nota, roteiro);
  ASSERT_EQ(roteiro.exibidos().size(), 1u);
  EXPECT_EQ(roteiro.exibidos()[0].tipo, Exibido::Tipo::SalvarArquivo);
  // Not even the proposed folder is made.
  EXPECT_TRUE(roteiro.exibidos()[0].texto.startsWith(ambiente->emPrograma("TXT/")));
  // The proposal points inside "TXT", but the folder may only be made once the user has accepted a
  // path.
  EXPECT_FALSE(QFileInfo::exists(ambiente->emPrograma("TXT")));
  EXPECT_EQ(arquivosDaAreaDeTrabalho(), QStringList{"NFe_1_.txt"});
}

// A fresh installation has no "GA02" or "ZD" values: the run stops before
// any dialog, naming each missing key with its file and section.
TEST_P(GeraTxtNfe, ConfiguracaoSemGa02OuZdParaAntesDeQualquerArquivo) {
  // The path is asked of the program itself, so the file written below is the same one the run
  // will read.
  const QString config = MDL_ABRE_BANCO::ARQUIVO_CONFIGURACAO();
  // The e-mail key is present but has no value, and it is expected among the missing ones: an
  // empty value counts the same as an absent key.
  teste::gravarArquivo(config, "[NFe]\r\nResp_Tecnico_Contato=Suporte Fiscal\r\nResp_Tecnico_Fone=551130304040\r\n"
                               "Resp_Tecnico_Email=\r\n");
  // Keys that are needed whichever layout is chosen; the case for box 1 adds the telephone that
  // only it asks for.
  const QStringList sempre = {"CNPJ_Autorizado_XML", "Resp_Tecnico_CNPJ", "Resp_Tecnico_Email"};
  struct Caso {
    int caixa;
    QStringList faltam;
    // The "=" after Resp_Tecnico_Fone matters: without it the search would also match
    // Resp_Tecnico_Fone_Anterior, which the message rightly names when the box is 1.
    QStringList presentes;
  } casos[] = {
      {0, sempre, {"Resp_Tecnico_Contato", "Resp_Tecnico_Fone="}},
      {1, sempre + QStringList{"Resp_Tecnico_Fone_Anterior"}, {"Resp_Tecnico_Contato", "Resp_Tecnico_Fone="}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.caixa);
    PromptRoteiro roteiro;
    // A path is ready although no dialog is expected, so if the stop came too late a file could be
    // written and the checks below would catch it.
    roteiro.responderTexto(destino);
    NFE::GERA_TXT_NFE_CONFORME_CAIXA(nota, c.caixa, roteiro);
    ASSERT_EQ(roteiro.exibidos().size(), 1u);
    const Exibido& e = roteiro.exibidos()[0];
    EXPECT_EQ(e.tipo, Exibido::Tipo::Mensagem);
    EXPECT_EQ(e.icone, ord::Icone::Critico);
    EXPECT_EQ(e.titulo, QStringLiteral("Erro."));
    // The message shows the path with the platform's own separators, so the expected path is
    // converted before the search.
    EXPECT_TRUE(e.texto.contains(QDir::toNativeSeparators(config))) << e.texto.toStdString();
    for (const QString& chave : c.faltam) {
      EXPECT_TRUE(e.texto.contains("[NFe] " + chave + "=")) << chave.toStdString();
    }
    for (const QString& chave : c.presentes) EXPECT_FALSE(e.texto.contains(chave)) << chave.toStdString();
    EXPECT_FALSE(QFileInfo::exists(destino));
    EXPECT_FALSE(QFileInfo::exists(ambiente->emPrograma("TXT")));
    EXPECT_TRUE(arquivosDaAreaDeTrabalho().isEmpty());
  }
}

TEST_P(GeraTxtNfe, PastaQueNaoPodeSerCriadaMostraOErroSemSucesso) {
  teste::gravarArquivo(QDir(ambiente->areaTrabalho()).filePath("NFe_1_.txt"), "antiga");
  // A plain file takes the name the folder would need, so "bloqueio/TXT" cannot be made on any
  // platform, whatever rights the test runs with.
  teste::gravarArquivo(ambiente->emPrograma("bloqueio"), "um arquivo onde a pasta deveria estar");
  PromptRoteiro roteiro;
  gerar(nota, roteiro, ambiente->emPrograma("bloqueio/TXT/nota.txt"));
  const QStringList m = mensagens(roteiro);
  // Exactly one message, the error, which also rules out the success text. The ASSERT guards the
  // m[0] below.
  ASSERT_EQ(m.size(), 1);
  EXPECT_TRUE(m[0].startsWith(QStringLiteral("Não foi possível criar a pasta"))) << m[0].toStdString();
  EXPECT_EQ(roteiro.exibidos().back().icone, ord::Icone::Critico);
  // The old desktop copy survives, so a failed save must not go on to the step that replaces it.
  EXPECT_EQ(arquivosDaAreaDeTrabalho(), QStringList{"NFe_1_.txt"});
}

TEST_P(GeraTxtNfe, ConsultaQueFalhaParaAExportacao) {
  // With the table renamed, one of the export's queries fails in the database itself, unlike the
  // cases where a query works but finds nothing.
  executar("ALTER TABLE C_PAGAR_RECEBER RENAME TO C_PAGAR_RECEBER_FORA");
  PromptRoteiro roteiro;
  gerar(nota, roteiro, destino);
  // The failure comes before the save dialog, so the only thing shown is the error.
  ASSERT_EQ(roteiro.exibidos().size(), 1u);
  EXPECT_EQ(roteiro.exibidos()[0].tipo, Exibido::Tipo::Mensagem);
  EXPECT_EQ(roteiro.exibidos()[0].icone, ord::Icone::Critico);
  // Case is ignored because the error text may spell the table's name differently from the
  // statement.
  EXPECT_TRUE(roteiro.exibidos()[0].texto.contains(QStringLiteral("c_pagar_receber"), Qt::CaseInsensitive))
      << roteiro.exibidos()[0].texto.toStdString();
  EXPECT_FALSE(QFile::exists(destino));
  EXPECT_TRUE(arquivosDaAreaDeTrabalho().isEmpty());
}

TEST_P(GeraTxtNfe, ChaveReferenciadaDeDevolucao) {
  // Both keys have 44 digits, the length of an NF-e access key. They differ in issuer and number,
  // so the checks can tell whether the written one came from the invoice or from the XML.
  const QString chave44 = QStringLiteral("35220211222333000181550010000015201000000571");
  const QString chaveXml = QStringLiteral("35220299888777000166550010000000421000000421");
  const QString xml = ambiente->emPrograma("autorizada.xml");
  teste::gravarArquivo(xml, QStringLiteral("<nfeProc xmlns=\"http://www.portalfiscal.inf.br/nfe\"><NFe><infNFe>"
                                           "<ide><nNF>42</nNF></ide></infNFe></NFe><protNFe><infProt><chNFe>%1</chNFe>"
                                           "<xMotivo>Autorizado o uso da NF-e</xMotivo></infProt></protNFe></nfeProc>")
                                .arg(chaveXml)
                                .toUtf8());
  // A return with a full stored key uses it unasked, and one without asks for the XML and takes
  // its chNFe. A complementary note with the short "1234" also asks; there the user cancels and no
  // BA lines are written.
  struct Caso {
    const char* finalidade;
    QString guardada;
    // An empty QString is not the same as nullopt here: the cancelled case holds an empty one, so
    // has_value() is true and the dialog is still expected.
    std::optional<QString> arquivoEscolhido;  // nullopt: no open dialog expected
    bool cancela;
    QStringList ba;
  } casos[] = {
      {"4 - Devolução de mercadoria", chave44, std::nullopt, false, {"BA|", "BA02|" + chave44 + "|"}},
      {"4 - Devolução de mercadoria", QString(), xml, false, {"BA|", "BA02|" + chaveXml + "|"}},
      {"2 - NF-e complementar", QStringLiteral("1234"), QString(), true, {}},
      // Another purpose writes what is stored, whatever its length.
      {"1 - NF-e normal", QStringLiteral("12345678901234567890"), std::nullopt, false,
       {"BA|", "BA02|12345678901234567890|"}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.finalidade);
    // A null QString is turned into an SQL NULL, so the second case tests an invoice that has no
    // key at all rather than an empty text.
    db().executar(QStringLiteral("UPDATE NOTA_FISCAL_SAIDA SET FINALIDADE_EMISSAO = ?, BA02_refNFe = ?"),
                  {QString::fromUtf8(c.finalidade), c.guardada.isNull() ? QVariant() : QVariant(c.guardada)});
    PromptRoteiro roteiro;
    roteiro.responderTexto(destino);
    // The second answer is added only where an open dialog is expected; the first is the path for
    // the save dialog.
    if (c.arquivoEscolhido) roteiro.responderTexto(c.cancela ? std::nullopt : c.arquivoEscolhido);
    NFE::GERA_TXT_NFE(nota, roteiro);

    const bool abriu = std::any_of(roteiro.exibidos().begin(), roteiro.exibidos().end(),
                                   [](const Exibido& e) { return e.tipo == Exibido::Tipo::AbrirArquivo; });
    EXPECT_EQ(abriu, c.arquivoEscolhido.has_value());
    const QStringList m = mensagens(roteiro);
    if (c.cancela) {
      // Cancelling the XML warns but does not stop the run: the success message must still come
      // last, and the file is written without the reference.
      EXPECT_EQ(m.first(), QStringLiteral("Arquivo XML não encontrado."));
    }
    EXPECT_EQ(m.last(), QStringLiteral("TXT GERADO COM EXITO"));
    // Latin-1 maps each byte to one character, so reading cannot fail on any content; the tags and
    // keys compared below are plain ASCII.
    const QStringList linhas = QString::fromLatin1(teste::lerArquivo(destino)).split(QStringLiteral("\r\n"));
    QStringList ba = teste::comTag(linhas, "BA") + teste::comTag(linhas, "BA02");
    EXPECT_EQ(ba, c.ba);
    if (!c.ba.isEmpty()) {
      // The reference belongs directly after the B record. The list search matches the whole
      // string, so the pattern finds the line starting with "B|" and not one such as "BB|".
      EXPECT_EQ(linhas.indexOf("BA|"), linhas.indexOf(QRegularExpression("B\\|.*")) + 1);
    }
    // The invoice keeps what it had.
    EXPECT_EQ(db().escalar("SELECT BA02_refNFe FROM NOTA_FISCAL_SAIDA").toString(), c.guardada);
  }
}

TEST_P(GeraTxtNfe, AreaDeTrabalhoGuardaSoAUltimaExportacao) {
  const QDir mesa(ambiente->areaTrabalho());
  // Two exports of other invoices, one of this same invoice and one file of the user's own. Only
  // the NFe files may be removed or replaced; notas.txt must stay.
  teste::gravarArquivo(mesa.filePath("NFe_1_.txt"), "antiga");
  teste::gravarArquivo(mesa.filePath("NFe_99_.txt"), "antiga");
  teste::gravarArquivo(mesa.filePath("NFe_1520_.txt"), "a mesma nota, antes");
  teste::gravarArquivo(mesa.filePath("notas.txt"), "do usuário");
  const QString hoje = QDate::currentDate().toString(QStringLiteral("dd_MM_yyyy"));
  // The proposed name pads the number to six digits, 1520 to 001520, and the series to three,
  // while the desktop copy uses the bare number, NFe_1520_.txt.
  const QString proposto =
      ambiente->emPrograma(QStringLiteral("TXT/EXEMPLO_001520_11222333000181_001_%1-nfe.txt").arg(hoje));

  PromptRoteiro roteiro;
  gerar(nota, roteiro, proposto);
  ASSERT_EQ(roteiro.exibidos().size(), 2u);
  EXPECT_EQ(roteiro.exibidos()[0].titulo, QStringLiteral("SALVANDO ARQUIVO TXT NF-e"));
  EXPECT_EQ(roteiro.exibidos()[0].texto, proposto);
  EXPECT_EQ(roteiro.exibidos()[1].texto, QStringLiteral("TXT GERADO COM EXITO"));
  EXPECT_EQ(roteiro.exibidos()[1].icone, ord::Icone::Informacao);
  EXPECT_EQ(roteiro.exibidos()[1].titulo, QString());
  // The missing "TXT" folder was made; the desktop holds the same bytes.
  ASSERT_TRUE(QFile::exists(proposto));
  EXPECT_EQ(arquivosDaAreaDeTrabalho(), (QStringList{"NFe_1520_.txt", "notas.txt"}));
  // The stale copy had the same name, so its presence alone proves nothing; comparing the bytes
  // shows that it was rewritten.
  EXPECT_EQ(teste::lerArquivo(mesa.filePath("NFe_1520_.txt")), teste::lerArquivo(proposto));

  // Stored texts that no file name takes do not move the file elsewhere.
  db().executar("UPDATE ENTIDADE SET Fantasia = '********', CNPJ = '11.222.333/0001-81' WHERE ID_ENTIDADE = ?",
                {emitente.idEntidade});
  PromptRoteiro outro;
  // Only the proposed path matters in this second run, so the dialog is cancelled and nothing more
  // is written.
  outro.responderTexto(std::nullopt);
  NFE::GERA_TXT_NFE(nota, outro);
  EXPECT_EQ(outro.exibidos()[0].texto,
            ambiente->emPrograma(QStringLiteral("TXT/_________001520_11.222.333_0001-81_001_%1-nfe.txt").arg(hoje)));
}

TEST_P(GeraTxtNfe, CaixaDaVersaoAnteriorEscolheOLayout) {
  // Box values 1 and 2 give the same layout, message and icon, so anything other than 0 in this
  // table means the second layout.
  struct Caso {
    int caixa;
    const char* mensagem;
    ord::Icone icone;
    // The number of fields in the B record tells the layouts apart. A bar follows the tag and each
    // field, so 23 fields give 24 bars, which is why the check adds one.
    int camposB;
  } casos[] = {
      {0, "TXT GERADO COM EXITO", ord::Icone::Informacao, 23},
      {1, "TXT NF-e 4.00 GERADO COM EXITO", ord::Icone::Exclamacao, 22},
      {2, "TXT NF-e 4.00 GERADO COM EXITO", ord::Icone::Exclamacao, 22},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.caixa);
    PromptRoteiro roteiro;
    roteiro.responderTexto(destino);
    NFE::GERA_TXT_NFE_CONFORME_CAIXA(nota, c.caixa, roteiro);
    EXPECT_EQ(roteiro.exibidos().back().texto, QString::fromLatin1(c.mensagem));
    EXPECT_EQ(roteiro.exibidos().back().icone, c.icone);
    const QStringList linhas = QString::fromLatin1(teste::lerArquivo(destino)).split(QStringLiteral("\r\n"));
    // value(0) gives an empty string when there is no B line, so the count becomes 0 and the check
    // fails instead of reading past the end of the list.
    EXPECT_EQ(teste::comTag(linhas, "B").value(0).count(QLatin1Char('|')), c.camposB + 1);
  }
}

// Bodies written with TEST_P do not run until their suite is instantiated with parameters, so
// without this line none of the tests above would be executed.
ORDANIX_NOS_DOIS_MOTORES(GeraTxtNfe);

}  // namespace

}  // namespace test_gera_txt_nfe
