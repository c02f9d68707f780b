// The EFD "Bloco C" file of a company's invoices of a period.
#include <gtest/gtest.h>

#include <QDate>
#include <QDir>
#include <QLocale>

#include <clocale>
#include <algorithm>
#include <functional>
#include <memory>

#include "apoio_arquivos.h"
#include "fiscal_files/mdl_efd.h"
#include "fiscal_files/telas_fiscal_files.h"
#include "foundation/mdl_abre_banco.h"
#include "foundation/mdl_globais.h"
#include "platform/telas.h"
#include "relatorio/periodo_relatorios.h"
#include "support/banco_teste.h"
#include "support/prompt_roteiro.h"

namespace test_efd {

namespace {

using teste::Exibido;
using teste::PromptRoteiro;

// The helper issues invoices on 24/02/2022, outside this period, so an invoice reaches the file
// only when its test sets DATA_EMISSAO.
const QDate kInicio(2024, 3, 1);
// Both ends belong to the period: the sample data has an invoice issued on each of them and
// expects both in the file.
const QDate kFim(2024, 3, 31);

QString s(const char* t) { return QString::fromUtf8(t); }

// Gives each test a database, a program folder and a logged-in issuer. `mundo` supplies the full
// set of sample rows and `gerar` runs the export with a scripted dialog; tests of special cases
// insert their own rows through `cliente` instead.
class BlocoC : public teste::ComBanco {
 protected:
  // The base class must run first, since the issuer is written to the database it opens. When it
  // skips the test, nothing else is built and `ambiente` stays null.
  void SetUp() override {
    ComBanco::SetUp();
    if (IsSkipped()) return;
    ambiente = std::make_unique<teste::AmbienteArquivos>();
    emitente = teste::criarEmitente({{"CNPJ", s("60701190000104")}});
    // This is just a path. The BLOCO_C folder is not created here, because one test checks that a
    // cancelled export does not create it either.
    destino = ambiente->emPrograma(QStringLiteral("BLOCO_C/C100.txt"));
  }
  // Undone in the opposite order of SetUp. After a skipped test the pointer is null and the reset
  // does nothing.
  void TearDown() override {
    ambiente.reset();
    ComBanco::TearDown();
  }

  // Adds a participant with one address and returns the participant's key. The caller's address
  // columns win over the defaults, so a test can turn the address into a deleted or a foreign one.
  qint64 cliente(const ord::Valores& entidade, const ord::Valores& endereco = {}) {
    const qint64 id = teste::criarParticipante(entidade);
    teste::criarEndereco(id, teste::com({{"TIPO_END", s("Principal")},
                                         {"Cod_Pais", s("1058")},
                                         {"Cod_Cidade", s("3550308")},
                                         {"Rua", s("Rua A")},
                                         {"Numero", s("1")},
                                         {"Bairro", s("Centro")}},
                                        endereco));
    return id;
  }

  // A company with customers, units and invoices of every kind the file
  // treats apart, in March 2024; answers the file's lines.
  QStringList mundo() {
    // Rows are inserted on purpose in an order other than that of the file: invoice 123 first,
    // then 124, then 122. Sorting by insertion or by key would therefore show.
    const qint64 un = teste::idUnidade("UN");
    // Inserted directly to choose its description. Symbol and description are in mixed case, and
    // the expected record is |0190|KG|QUILOGRAMA|.
    const qint64 kg = teste::inserir("UNIDADES", "ID_Unidade", {{"Unidade", s("Kg")}, {"Descricao", s("Quilograma")}});
    const qint64 cnpj = cliente({{"RazaoSocial", s("Comércio Ávila & Filhos Ltda.")},
                                 {"CNPJ", s("11222333000181")},
                                 {"IE", s("110042490115")},
                                 {"Inscr_Suframa", s("200100300")}},
                                {{"Rua", s("Av. Paulista")}, {"Numero", s("1000")}, {"Complemento", s("Conj. 51")},
                                 {"Bairro", s("Bela Vista")}});
    const qint64 cpf = cliente({{"RazaoSocial", s("José da Silva")}, {"CNPJ", s("52998224725")}},
                               {{"Rua", s("Av. São João")}, {"Numero", s("100")}, {"Bairro", s("Centro")}});
    // The bar in the name would split the record into one more field, and must vanish from it. The
    // punctuated CNPJ is expected unchanged as the participant code.
    const qint64 pontuado = cliente({{"RazaoSocial", s("Importadora | Exemplo S/A")}, {"CNPJ", s("12.345.678/0001-95")}});
    // Appears on invoices 204 to 207 alone, so a record of this participant in the file would mean
    // that one of them leaked in.
    const qint64 soCancelada = cliente({{"RazaoSocial", s("Só notas canceladas")}, {"CNPJ", s("99888777000166")}});

    // The totals follow from each other: products 1000.00 plus IPI 100.00 make the base of
    // 1100.00, 12% of it is 132.00, and substitution at 20% is 220.00 less those 132.00, so 88.00.
    // The invoice is 1000.00 + 100.00 + 88.00 = 1188.00. The null TT_VALOR_ICMS_Deson is the empty
    // field expected between 0,00 and 1000,00 in the C100; the other invoices show 0,00 there.
    const ord::Valores exemplo = {{"TIPO_OPERACAO", s("1 - Saída")},
                                  {"TIPO_PAGAMENTO", s("1 - A prazo")},
                                  {"MODALIDADE_FRETE", s("9 - Sem Frete")},
                                  {"DATA_EMISSAO", QDate(2024, 3, 5)},
                                  {"TT_VALOR_NOTA", 1188.0},
                                  {"TT_VALOR_ICMS_Deson", QVariant()},
                                  {"TT_VALOR_PRODUTOS", 1000.0},
                                  {"TT_BC_ICMS", 1100.0},
                                  {"TT_VALOR_ICMS", 132.0},
                                  {"TT_BC_ICMS_ST", 1100.0},
                                  {"TT_VALOR_ICMS_ST", 88.0},
                                  {"TT_VALOR_IPI", 100.0},
                                  {"TT_VALOR_PIS", 16.5},
                                  {"TT_VALOR_COFINS", 76.0}};
    // Three items; the first is the C170 worked out by hand.
    const qint64 tresItens = teste::criarNota(201, cnpj, 0, teste::com(exemplo, {{"NUMERO_NFe", 123}}));
    // The product has a description of its own, and the C170 is expected to show that one,
    // PARAFUSO M6, and not the text of the item.
    teste::criarProduto(42, {{"DESCRI_EXT_ITEM", s("PARAFUSO M6")}});
    // Origin "0" from the helper joined to code "10" gives the 010 expected in the C170. The
    // amounts repeat the invoice totals, as this is the one item that carries tax.
    teste::criarItem(tresItens, {{"ID_ITEM", 42},
                                 {"ID_Unidade", un},
                                 {"QUANTIDADE", 10.0},
                                 {"VALOR_SUBTOTAL", 1000.0},
                                 {"ID_CST_ICMS", teste::idCstIcms("10")},
                                 {"ID_CFOP", teste::idCfop("6401")},
                                 {"VALOR_BC_ICMS", 1100.0},
                                 {"ALIQ_ICMS", 12.0},
                                 {"VALOR_ICMS", 132.0},
                                 {"VALOR_BC_ICMS_ST", 1100.0},
                                 {"ALIQ_ICMS_ST", 20.0},
                                 {"VALOR_ICMS_ST", 88.0},
                                 {"ID_CST_IPI", teste::idCstIpi("50")},
                                 {"VALOR_BC_IPI", 1000.0},
                                 {"ALIQ_IPI", 10.0},
                                 {"VALOR_IPI", 100.0},
                                 {"VALOR_BC_PIS", 1000.0},
                                 {"ALIQ_PIS", 1.65},
                                 {"VALOR_PIS", 16.5},
                                 {"VALOR_BC_COFINS", 1000.0},
                                 {"ALIQ_COFINS", 7.6},
                                 {"VALOR_COFINS", 76.0}});
    // Holds the two things that would break a record apart, a bar and a line break, in the
    // description.
    teste::criarItem(tresItens, {{"ID_Unidade", kg}, {"QUANTIDADE", 2.5}, {"VALOR_SUBTOTAL", 12.5},
                                 {"DESCRI_ITEM", s("Arruela | lisa\r\naço")}});
    // 0.125 has to come out as 0,13, so the half is rounded up. Origin key 0 matches no origin,
    // which leaves the three-digit tax code without its first digit; the field is then expected
    // empty and not shortened to 00.
    teste::criarItem(tresItens, {{"ID_Unidade", un}, {"QUANTIDADE", 0.125}, {"ID_ORIGEM", 0}});
    // Deleted, so no C170 numbered 4 may appear.
    teste::criarItem(tresItens, {{"EXCLUIDO", 1}});
    // No items, and a series of four characters.
    teste::criarNota(202, cpf, 0, {{"NUMERO_NFe", 124}, {"SERIE", 1234}, {"DATA_EMISSAO", kFim}});
    // An entry note with its key and exit date, and a customer with a punctuated CNPJ.
    const qint64 entrada = teste::criarNota(203, pontuado, 0,
                                            {{"NUMERO_NFe", 122},
                                             {"TIPO_OPERACAO", s("0 - Entrada")},
                                             {"DATA_EMISSAO", kInicio},
                                             {"DATA_SAIDA", QDate(2024, 3, 2)},
                                             {"ChaveXML", s("35240360701190000104550010000001221000001227")},
                                             {"TT_VALOR_DESCONTO", -3.456}});
    teste::criarItem(entrada, {{"ID_Unidade", kg}, {"QUANTIDADE", 1.0}});
    // Cancelled, deleted, out of the period and of another company: not in the file.
    teste::criarItem(teste::criarNota(204, soCancelada, 0, {{"NUMERO_NFe", 125}, {"DATA_EMISSAO", kInicio}, {"CANCELADA", 1}}));
    // Differs from an invoice that would be accepted just by its deletion mark.
    teste::criarItem(teste::criarNota(205, soCancelada, 0, {{"NUMERO_NFe", 126}, {"DATA_EMISSAO", kInicio}, {"EXCLUIDO", 1}}));
    // One day after the end of the period, the nearest date that must stay out.
    teste::criarNota(206, soCancelada, 0, {{"NUMERO_NFe", 127}, {"DATA_EMISSAO", QDate(2024, 4, 1)}});
    // Dated inside the period, so the company filter alone keeps it out. With number 1 it would
    // come before all the others if it leaked.
    teste::criarNota(207, soCancelada, 0, {{"NUMERO_NFe", 1}, {"DATA_EMISSAO", kInicio}, {"ID_EMPRESA", 999}});
    // Builds the lines without a dialog or a file, which lets the tests compare them with what the
    // full export writes.
    return MDL_EFD::MONTA_TXT_BLOCO_C(kInicio, kFim, emitente.idEmpresa);
  }

  // The export as the menu entry runs it, with the dialog answered.
  void gerar(PromptRoteiro& roteiro, std::optional<QString> caminho, QDate inicio = kInicio, QDate fim = kFim) {
    // The answer has to be queued before the export asks for it; an empty optional stands for a
    // cancelled dialog. The two dates are local variables because the export changes the ones it
    // is given.
    roteiro.responderTexto(std::move(caminho));
    QDateTime de(inicio, QTime(0, 0));
    QDateTime ate(fim, QTime(0, 0));
    MDL_EFD::GERA_TXT_BLOCO_C(de, ate, emitente.idEmpresa, roteiro);
  }

  std::unique_ptr<teste::AmbienteArquivos> ambiente;
  teste::Emitente emitente;
  QString destino;
};

TEST_P(BlocoC, ArquivoDoPeriodoByteAByte) {
  // The lines are built once here and again by the export below. Comparing the two shows that the
  // file is those lines encoded, with nothing added on the way.
  const QStringList linhas = mundo();
  PromptRoteiro roteiro;
  gerar(roteiro, destino);
  EXPECT_EQ(roteiro.textos().last(), QStringLiteral("TXT BLOCO C (C100) GERADO COM EXITO"));
  teste::conferirEsperado(QStringLiteral("bloco_c.txt"), teste::lerArquivo(destino));
  EXPECT_EQ(teste::lerArquivo(destino), teste::comoArquivo(linhas));

  for (const char* esperada : {
           "|0000|016|0|01032024|31032024|INDUSTRIA EXEMPLO DE PECAS LTDA|60701190000104||SP|110042490114|3550308|"
           "998877||A|0|",
           "|0001|0|",
           "|0002|09|",
           "|0005|EXEMPLO|01010000|RUA SAO JOAO|12|SALA 3|CENTRO|11 33334|1133334445|contato@exemplo.com.br|",
           "|0100|Contadora Exemplo|12345678909|1SP123456O8|||||||||contabil@exemplo.com.br|3550308|",
           "|0150|11222333000181|COMERCIO AVILA  FILHOS LTDA|1058|11222333000181||110042490115|3550308|200100300|"
           "AV PAULISTA|1000|CONJ 51|BELA VISTA|",
           "|0150|52998224725|JOSE DA SILVA|1058||52998224725||3550308||AV SAO JOAO|100||CENTRO|",
           "|0150|12.345.678/0001-95|IMPORTADORA  EXEMPLO SA|1058||12.345.678/0001-95||3550308||RUA A|1||CENTRO|",
           "|0190|UN|UNIDADE UN|",
           "|0190|KG|QUILOGRAMA|",
           "|C100|1|0|11222333000181|55|00|001|123||05032024||1188,00|1|0,00||1000,00|9|0,00|0,00|0,00|1100,00|"
           "132,00|1100,00|88,00|100,00|16,50|76,00|0,00|0,00|",
           "|C170|1|42|PARAFUSO M6|10,00|UN|1000,00|0,00|1|010|6401|6401|1100,00|12,00|132,00|1100,00|20,00|88,00|0|50|"
           "999|1000,00|10,00|100,00|01|1000,00|1,65|0,00|0,00|16,50|01|1000,00|7,60|0,00|0,00|76,00||0,00|",
       }) {
    // Compares whole lines but not their position; order is checked separately below. The message
    // prints the expected line, as the failed condition alone would not say which one is absent.
    EXPECT_TRUE(linhas.contains(s(esperada))) << esperada;
  }

  // Invoices by number, each followed by its own items numbered from 1.
  QStringList ordem;
  // Records begin with a bar, so section 0 is empty and sections 1 to 2 are the record name and
  // its first field, for instance "C100|0" or "C170|2". The prefix |C1 picks up both record types.
  for (const QString& l : linhas) {
    if (l.startsWith(QLatin1String("|C1"))) ordem << l.section('|', 1, 2);
  }
  // Read as invoices 122, 123 and 124: the entry note with one item, the exit note with three, and
  // one with none. Item numbers start again at 1 under each C100.
  EXPECT_EQ(ordem, (QStringList{"C100|0", "C170|1", "C100|1", "C170|1", "C170|2", "C170|3", "C100|1"}));
  for (const QString& l : linhas) {
    if (l.startsWith(QLatin1String("|C100|"))) {
      // A record of n fields has n + 1 bars, so 30 bars mean 29 fields. A bar left inside a text
      // would raise the count.
      EXPECT_EQ(l.count('|'), 30) << l.toStdString();
    } else if (l.startsWith(QLatin1String("|C170|"))) {
      // Here 39 bars mean 38 fields.
      EXPECT_EQ(l.count('|'), 39) << l.toStdString();
    }
  }
  // The entry note: issued by the participant, with its key, exit date and discount.
  EXPECT_TRUE(linhas.contains(s("|C100|0|1|12.345.678/0001-95|55|00|001|122|35240360701190000104550010000001221000001227|"
                                "01032024|02032024|0,00|1|-3,46|0,00|0,00|9|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|"
                                "0,00|0,00|0,00|0,00|")));
  // A four-character series is left empty; the description loses its bar and line break.
  EXPECT_TRUE(linhas.contains(s("|C100|1|0|52998224725|55|00||124||31032024||0,00|1|0,00|0,00|0,00|9|0,00|0,00|0,00|"
                                "0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|")));
  // The bar and the line break are removed with no space in their place: "Arruela | lisa" keeps
  // the two spaces that stood around the bar, and "lisa" runs into "aço".
  EXPECT_TRUE(linhas.contains(s("|C170|2|0|Arruela  lisaaço|2,50|KG|12,50|0,00|1|000|5102|5102|0,00|0,00|0,00|0,00|"
                                "0,00|0,00|0|99|999|0,00|0,00|0,00|01|0,00|0,00|0,00|0,00|0,00|01|0,00|0,00|0,00|0,00|"
                                "0,00||0,00|")));
  // The C170 without origin keeps an empty CST, its quantity at two decimals.
  EXPECT_TRUE(linhas.contains(s("|C170|3|0|Peça de teste|0,13|UN|100,00|0,00|1||5102|5102|0,00|0,00|0,00|0,00|0,00|"
                                "0,00|0|99|999|0,00|0,00|0,00|01|0,00|0,00|0,00|0,00|0,00|01|0,00|0,00|0,00|0,00|0,00||"
                                "0,00|")));
}

TEST_P(BlocoC, ExecucoesComDialogoEFalhas) {
  // Cancel before any export: nothing written, nothing said, no folder made.
  PromptRoteiro primeiro;
  // Runs before any other export in this test, because the check on the missing folder would prove
  // nothing once one had created it.
  gerar(primeiro, std::nullopt);
  ASSERT_EQ(primeiro.exibidos().size(), 1u);
  EXPECT_EQ(primeiro.exibidos()[0].tipo, Exibido::Tipo::SalvarArquivo);
  // The folder may be made only after a path has been chosen, not while the dialog is being
  // prepared.
  EXPECT_FALSE(QFileInfo::exists(ambiente->emPrograma(QStringLiteral("BLOCO_C"))));

  // A period without invoices (also one that ends before it begins): the
  // opening lines only, and the message.
  for (const auto& [inicio, fim] : {std::pair{kInicio, kFim}, std::pair{kFim, kInicio}}) {
    // No sample rows were inserted, so both periods are empty, and the reversed one must behave
    // the same and raise no error.
    PromptRoteiro roteiro;
    gerar(roteiro, destino, inicio, fim);
    ASSERT_EQ(roteiro.exibidos().size(), 2u);
    EXPECT_EQ(roteiro.exibidos()[0].titulo, QStringLiteral("SALVANDO ARQUIVO TXT BLOCO C"));
    // The suggested name carries the current date, not the period: on 05/03/2024 it would be
    // C100_05_03_2024-.txt.
    EXPECT_EQ(roteiro.exibidos()[0].texto,
              ambiente->emPrograma(QStringLiteral("BLOCO_C/C100_%1-.txt")
                                       .arg(QDate::currentDate().toString(QStringLiteral("dd_MM_yyyy")))));
    EXPECT_EQ(roteiro.exibidos()[1].texto, QStringLiteral("TXT BLOCO C (C100) GERADO COM EXITO"));
    EXPECT_EQ(roteiro.exibidos()[1].icone, ord::Icone::Exclamacao);
    EXPECT_EQ(roteiro.exibidos()[1].titulo, QString());
    // One line each for the records 0000, 0001, 0002, 0005 and 0100, which do not depend on
    // invoices.
    EXPECT_EQ(teste::lerArquivo(destino).count("\r\n"), 5);
  }

  // Cancel: nothing written, nothing said.
  QFile::remove(destino);
  // The same cancellation once the folder exists and an earlier export has succeeded; the file was
  // removed just above so that a new one would be noticed.
  PromptRoteiro cancela;
  gerar(cancela, std::nullopt);
  EXPECT_EQ(cancela.exibidos().size(), 1u);
  EXPECT_FALSE(QFile::exists(destino));

  // A folder that cannot be made: the error, no success.
  teste::gravarArquivo(ambiente->emPrograma("bloqueio"), "x");
  // "bloqueio" is an ordinary file, so a folder of that name cannot be created on any platform,
  // whatever the user's rights.
  PromptRoteiro bloqueado;
  gerar(bloqueado, ambiente->emPrograma("bloqueio/C100.txt"));
  ASSERT_EQ(bloqueado.exibidos().size(), 2u);
  EXPECT_TRUE(bloqueado.exibidos().back().texto.startsWith(QStringLiteral("Não foi possível criar a pasta")));
  EXPECT_EQ(bloqueado.exibidos().back().icone, ord::Icone::Critico);

  // A view that cannot be read ends the run with its error and leaves no file.
  teste::gravarArquivo(destino, "anterior");
  // This has to stay the last case, since the view is gone for the rest of the test.
  db().executar(QStringLiteral("DROP VIEW CON_EFD_C170"));
  PromptRoteiro falha;
  gerar(falha, destino);
  // The dialog still comes first, so the failure happens after the user has chosen the path.
  ASSERT_EQ(falha.exibidos().size(), 2u);
  // Checks just the name of the view, ignoring case, because the same test runs on both engines.
  EXPECT_TRUE(falha.exibidos().back().texto.contains(QStringLiteral("con_efd_c170"), Qt::CaseInsensitive))
      << falha.exibidos().back().texto.toStdString();
  EXPECT_EQ(falha.exibidos().back().icone, ord::Icone::Critico);
  // The earlier file must survive a failed run with its content unchanged, so the export may not
  // empty it before the lines are ready.
  EXPECT_EQ(teste::lerArquivo(destino), QByteArray("anterior"));
  // Hidden files are listed too, so a temporary file left behind would be found.
  EXPECT_EQ(QDir(ambiente->emPrograma("BLOCO_C")).entryList(QDir::Files | QDir::Hidden), QStringList{"C100.txt"});
}

TEST_P(BlocoC, VirgulaEmQualquerLocaleEDatasReduzidasAoDia) {
  mundo();
  // A QLocale built without arguments copies the current default, which is put back after the
  // export so later tests do not inherit the C locale.
  const QLocale anterior;
  QLocale::setDefault(QLocale::c());
  std::setlocale(LC_ALL, "C");
  PromptRoteiro roteiro;
  // Does not go through `gerar`, which starts from midnight and keeps its dates to itself; here
  // the times matter and the dates are read afterwards.
  roteiro.responderTexto(destino);
  QDateTime de(kInicio, QTime(15, 30));
  QDateTime ate(kFim, QTime(23, 59, 59));
  MDL_EFD::GERA_TXT_BLOCO_C(de, ate, emitente.idEmpresa, roteiro);
  QLocale::setDefault(anterior);
  // The export takes both dates by reference and cuts them to the day, so the caller's variables
  // come back at midnight. For the end date, 31/03 at 23:59:59 becomes 31/03 at 00:00.
  EXPECT_EQ(de, QDateTime(kInicio, QTime(0, 0)));
  EXPECT_EQ(ate, QDateTime(kFim, QTime(0, 0)));
  const QByteArray arquivo = teste::lerArquivo(destino);
  EXPECT_TRUE(arquivo.contains("|1188,00|1|0,00||1000,00|"));
  // The C locale writes a decimal point, so this text would show up if any amount followed the
  // locale.
  EXPECT_FALSE(arquivo.contains("1188.00"));
  EXPECT_TRUE(arquivo.startsWith("|0000|016|0|01032024|31032024|"));
}

TEST_P(BlocoC, EntradaDoMenuPedeOPeriodo) {
  mundo();
  // The menu action is found by name among the registered ones, so registration has to come before
  // executarAcao.
  ord::registrarTelasFiscalFiles();
  MDL_GLOBAIS::DATA_SISTEMA = QDate(2024, 3, 31);
  const QString acao = QStringLiteral("MDI.Mnu_Integracoes_Contimatic_BC_Click");

  // executarAcao is not handed a prompt, yet its dialogs are read back from the PromptRoteiro made
  // last. Each script must therefore exist, with its answers queued, before its run.
  PromptRoteiro roteiro;
  roteiro.responderTexto(QStringLiteral("01/03/2024"));
  roteiro.responderTexto(QStringLiteral("31/03/2024"));
  roteiro.responderTexto(destino);
  ord::Telas::executarAcao(acao);
  // Two dates, the save dialog and the final message.
  ASSERT_EQ(roteiro.exibidos().size(), 4u);
  EXPECT_EQ(roteiro.exibidos()[0].texto, QStringLiteral("Digite a Data Inicial do Arquivo"));
  EXPECT_EQ(roteiro.exibidos()[0].titulo, QStringLiteral("Ordenado por Data de Emissão"));
  EXPECT_EQ(roteiro.exibidos()[1].texto, QStringLiteral("Digite a data de Entrada Final"));
  EXPECT_EQ(roteiro.exibidos()[3].texto, QStringLiteral("TXT BLOCO C (C100) GERADO COM EXITO"));
  EXPECT_TRUE(teste::lerArquivo(destino).contains("|C100|1|0|11222333000181|"));

  // A date that does not exist is refused with the date message and asked
  // again; cancelled there, the second is still asked and nothing more happens.
  PromptRoteiro semData;
  // Three answers but four things shown, as the message about the invalid date takes no answer
  // from the script. February has no day 31, so the text looks like a date and is none.
  semData.responderTexto(QStringLiteral("31/02/2026"));
  semData.responderTexto(std::nullopt);
  semData.responderTexto(QStringLiteral("31/03/2024"));
  ord::Telas::executarAcao(acao);
  // The save dialog is not among them: with the start date cancelled the entry stops once it has
  // asked for the end date.
  ASSERT_EQ(semData.exibidos().size(), 4u);
  EXPECT_EQ(semData.exibidos()[1].texto,
            QStringLiteral("Data inválida: \"31/02/2026\". Digite a data como dd/mm/aaaa."));
  EXPECT_EQ(semData.exibidos()[1].titulo, QStringLiteral("Ordenado por Data de Emissão"));
  EXPECT_EQ(semData.exibidos()[2].texto, QStringLiteral("Digite a Data Inicial do Arquivo"));
  EXPECT_EQ(semData.exibidos()[3].texto, QStringLiteral("Digite a data de Entrada Final"));
  // Still the start date of the first run. A cancelled question must not overwrite the stored
  // period.
  EXPECT_EQ(ord::periodoRelatorios().DATA_INICIAL_PERIODO, QDate(2024, 3, 1));

  // An end date that does not exist, typed again right: the export runs with it.
  PromptRoteiro corrigida;
  // 2024 is a leap year, so 29/02/2024 exists and 31/02/2024 does not.
  corrigida.responderTexto(QStringLiteral("01/03/2024"));
  corrigida.responderTexto(QStringLiteral("31/02/2024"));
  corrigida.responderTexto(QStringLiteral("29/02/2024"));
  corrigida.responderTexto(destino);
  ord::Telas::executarAcao(acao);
  EXPECT_EQ(corrigida.textos().last(), QStringLiteral("TXT BLOCO C (C100) GERADO COM EXITO"));
  // The end now falls before the start. The export accepts that and writes both dates as they were
  // given.
  EXPECT_TRUE(teste::lerArquivo(destino).startsWith("|0000|016|0|01032024|29022024|"));
  // Drops the registered actions so that they do not carry over into the next test.
  ord::Telas::esquecerRegistros();
}

// The accountant of |0100| comes from the configuration file: without it the
// export stops before the dialog, naming each missing key.
TEST_P(BlocoC, ContadorQueFaltaNaConfiguracaoParaAntesDoArquivo) {
  // The sample invoices are there so that the configuration is the one reason left for the export
  // to stop.
  mundo();
  const QString config = MDL_ABRE_BANCO::ARQUIVO_CONFIGURACAO();
  // Replaces the whole configuration file. CRC is present with no value and the other three keys
  // are absent; both count as missing.
  teste::gravarArquivo(config, "[EFD_Contador]\r\nNome=Contadora Exemplo\r\nCRC=\r\n");
  PromptRoteiro roteiro;
  gerar(roteiro, destino);
  // The single entry is the error itself. The save dialog does not open, so the queued path is
  // left unused.
  ASSERT_EQ(roteiro.exibidos().size(), 1u);
  const Exibido& e = roteiro.exibidos()[0];
  EXPECT_EQ(e.icone, ord::Icone::Critico);
  EXPECT_EQ(e.titulo, QStringLiteral("ERRO."));
  // The message shows the path with the separators of the platform, so the expected path is
  // converted before the comparison.
  EXPECT_TRUE(e.texto.contains(QDir::toNativeSeparators(config))) << e.texto.toStdString();
  for (const char* chave : {"CPF", "CRC", "Email", "Cod_Municipio"}) {
    EXPECT_TRUE(e.texto.contains(QStringLiteral("[EFD_Contador] %1=").arg(QLatin1String(chave)))) << chave;
  }
  // Nome is filled in, so naming it would send the user to a key that needs no change.
  EXPECT_FALSE(e.texto.contains(QStringLiteral("Nome=")));
  EXPECT_FALSE(QFileInfo::exists(ambiente->emPrograma(QStringLiteral("BLOCO_C"))));
}

// A customer from abroad: its country, neither CNPJ nor CPF, and its key as
// the participant code when it has no document, the same in C100.
TEST_P(BlocoC, ParticipanteDoExteriorTemCodigoEPaisSemCnpjNemCpf) {
  // Without a document the participant has nothing but its database key to serve as code. The
  // country code differs from 1058, Brazil's, and that marks it as foreign.
  const qint64 semDocumento =
      cliente({{"RazaoSocial", s("Importer Inc.")}},
              {{"Cod_Pais", s("2496")}, {"Cod_Cidade", s("9999999")}, {"Rua", s("5th Avenue")}});
  // The foreign document has 14 digits, as many as a CNPJ. It may serve as the participant code
  // but must not be written in the CNPJ field.
  const qint64 comDocumento = cliente({{"RazaoSocial", s("Cliente Argentino")}, {"CNPJ", s("30712345678901")}},
                                      {{"Cod_Pais", s("0639")}, {"Cod_Cidade", s("9999999")}});
  teste::criarItem(teste::criarNota(301, semDocumento, 0, {{"NUMERO_NFe", 7}, {"DATA_EMISSAO", kInicio}}));
  teste::criarItem(teste::criarNota(302, comDocumento, 0, {{"NUMERO_NFe", 8}, {"DATA_EMISSAO", kInicio}}));
  const QStringList linhas = MDL_EFD::MONTA_TXT_BLOCO_C(kInicio, kFim, emitente.idEmpresa);
  const QString id = QString::number(semDocumento);
  // The four bars after the country enclose three empty fields: CNPJ, CPF and state registration.
  EXPECT_TRUE(linhas.contains("|0150|" + id + "|IMPORTER INC|2496||||9999999||5TH AVENUE|1||CENTRO|"))
      << linhas.join('\n').toStdString();
  EXPECT_TRUE(linhas.contains(s("|0150|30712345678901|CLIENTE ARGENTINO|0639||||9999999||RUA A|1||CENTRO|")))
      << linhas.join('\n').toStdString();
  // The C100 must point at its participant with the same code as the 0150, or the reference
  // between the two records would break.
  EXPECT_TRUE(std::any_of(linhas.begin(), linhas.end(),
                          [&](const QString& l) { return l.startsWith("|C100|1|0|" + id + "|55|00|001|7|"); }));
  // No participant code is ever empty.
  for (const QString& l : linhas) {
    // The participant code is section 2 of a 0150 and section 4 of a C100, counting the empty
    // section before the first bar.
    if (l.startsWith(QLatin1String("|0150|"))) {
      EXPECT_FALSE(l.section('|', 2, 2).isEmpty()) << l.toStdString();
    } else if (l.startsWith(QLatin1String("|C100|"))) {
      EXPECT_FALSE(l.section('|', 4, 4).isEmpty()) << l.toStdString();
    }
  }
}

// The "Principal" address is read whatever its deletion mark, the live one
// first; a customer or company without one, an unknown customer and an item
// without a unit stop the export naming them, leaving no file.
TEST_P(BlocoC, EnderecoPrincipalExcluidoLidoEFaltasParamNomeando) {
  // The main address is marked deleted and is still the one to use. The live delivery address
  // added next must not take its place.
  const qint64 excluido = cliente({{"RazaoSocial", s("Endereço Excluído")}, {"CNPJ", s("52998224725")}},
                                  {{"Rua", s("Rua Antiga")}, {"EXCLUIDO", 1}});
  teste::criarEndereco(excluido, {{"TIPO_END", s("Entrega")}, {"Rua", s("Rua da Entrega")}});
  // The deleted address is inserted before the live one, so a reader that took the first row found
  // would answer Rua Velha.
  const qint64 ambos = cliente({{"RazaoSocial", s("Dois Principais")}, {"CNPJ", s("11222333000181")}},
                               {{"Rua", s("Rua Velha")}, {"EXCLUIDO", 1}});
  // The type is in lower case, so the match has to ignore case. Number and district are not given,
  // and must come out empty, not filled from the deleted address.
  teste::criarEndereco(ambos, {{"TIPO_END", s("principal")}, {"Rua", s("Rua Nova")}, {"Cod_Pais", s("1058")},
                               {"Cod_Cidade", s("3550308")}});
  teste::criarItem(teste::criarNota(301, excluido, 0, {{"NUMERO_NFe", 7}, {"DATA_EMISSAO", kInicio}}));
  teste::criarItem(teste::criarNota(302, ambos, 0, {{"NUMERO_NFe", 8}, {"DATA_EMISSAO", kInicio}}));
  // The issuer's main address is marked deleted as well; the 0000 record below must still carry
  // its state and city.
  db().executar("UPDATE ENTIDADE_ENDERECO SET EXCLUIDO = 1 WHERE ID_ENTIDADE_END = ?", {emitente.idEndereco});
  const QStringList linhas = MDL_EFD::MONTA_TXT_BLOCO_C(kInicio, kFim, emitente.idEmpresa);
  EXPECT_TRUE(linhas.value(0).endsWith(s("|SP|110042490114|3550308|998877||A|0|"))) << linhas.value(0).toStdString();
  EXPECT_TRUE(
      linhas.contains(s("|0150|52998224725|ENDERECO EXCLUIDO|1058||52998224725||3550308||RUA ANTIGA|1||CENTRO|")));
  EXPECT_TRUE(linhas.contains(s("|0150|11222333000181|DOIS PRINCIPAIS|1058|11222333000181|||3550308||RUA NOVA||||")));

  // Has a delivery address and no main one. It does no harm until the first case gives it an
  // invoice.
  const qint64 semEndereco =
      teste::criarParticipante({{"RazaoSocial", s("Sem Endereço Ltda")}, {"CNPJ", s("99888777000166")}});
  teste::criarEndereco(semEndereco, {{"TIPO_END", s("Entrega")}});
  // `antes` plants one fault and `depois` takes it back. The cases share one database, so a fault
  // left behind would stop the next case with the wrong message.
  struct Caso {
    const char* nome;
    std::function<void()> antes;
    std::function<void()> depois;
    QString mensagem;
  };
  // The messages are composed while this list is built, so the participants whose codes they quote
  // must already exist. The lambdas capture by reference and run further down in this same
  // function.
  const std::vector<Caso> casos = {
      {"cliente sem principal",
       [&] { teste::criarItem(teste::criarNota(303, semEndereco, 0, {{"NUMERO_NFe", 9}, {"DATA_EMISSAO", kInicio}})); },
       [&] { db().executar("UPDATE NOTA_FISCAL_SAIDA SET EXCLUIDO = 1 WHERE ID_NOTA_FISCAL_SAIDA = 303"); },
       s("O participante \"Sem Endereço Ltda\" (código %1) não tem endereço Principal cadastrado. Cadastre-o no "
         "Cadastro de Participantes e gere o arquivo de novo.")
           .arg(semEndereco)},
      {"cliente que não existe",
       [&] { teste::criarItem(teste::criarNota(304, 999999, 0, {{"NUMERO_NFe", 10}, {"DATA_EMISSAO", kInicio}})); },
       [&] { db().executar("UPDATE NOTA_FISCAL_SAIDA SET EXCLUIDO = 1 WHERE ID_NOTA_FISCAL_SAIDA = 304"); },
       s("O participante de código 999999, cliente de uma nota do período, não foi encontrado.")},
      {"item sem unidade",
       [&] { teste::criarItem(302, {{"ID_Unidade", 0}, {"DESCRI_ITEM", s("Arruela")}}); },
       [&] { db().executar("UPDATE NOTA_FISCAL_SAIDA_ITENS SET EXCLUIDO = 1 WHERE ID_Unidade = 0"); },
       s("O item \"Arruela\" (código 0) da nota 8 não tem unidade de medida. Informe a unidade no item da nota e "
         "gere o arquivo de novo.")},
      {"unidade sem sigla",
       [&] {
         // Here the item has a unit key that matches a row, unlike the case before, where the key
         // is 0; both must end in the same kind of message.
         const qint64 semSigla = db().inserir("UNIDADES", "ID_Unidade", {{"Unidade", s("")}, {"Descricao", s("Vazia")}});
         teste::criarItem(302, {{"ID_Unidade", semSigla}, {"DESCRI_ITEM", s("Porca")}});
       },
       [&] {
         db().executar("UPDATE NOTA_FISCAL_SAIDA_ITENS SET EXCLUIDO = 1 WHERE ID_Unidade IN (SELECT ID_Unidade FROM "
                       "UNIDADES WHERE Unidade = '')");
       },
       s("O item \"Porca\" (código 0) da nota 8 não tem unidade de medida. Informe a unidade no item da nota e "
         "gere o arquivo de novo.")},
      // A text the file cannot carry stops it, naming record, field and participant.
      {"caractere que o arquivo não guarda",
       [&] {
         // The character lies outside the basic plane, so a QString stores it in two units. The
         // message must still quote it whole, as U+1F600, and not half of the pair.
         db().executar("UPDATE ENTIDADE SET RazaoSocial = ? WHERE ID_ENTIDADE = ?",
                       {QStringLiteral("Endereço \U0001F600"), excluido});
       },
       [&] { db().executar("UPDATE ENTIDADE SET RazaoSocial = ? WHERE ID_ENTIDADE = ?", {s("Endereço Excluído"), excluido}); },
       s("O arquivo não foi gerado: o caractere \"\U0001F600\" (U+1F600) não pode ser gravado no arquivo (Windows-1252) "
         "no campo \"NOME\" do registro \"0150\", do participante \"Endereço \U0001F600\" (código %1).\n\nCorrija o "
         "texto no cadastro ou no documento e gere o arquivo de novo.")
           .arg(excluido)},
      {"complemento mais longo que o campo",
       [&] {
         // One character over the limit of 60. The update is by participant, so it reaches both
         // addresses and the result does not depend on which is read.
         db().executar("UPDATE ENTIDADE_ENDERECO SET Complemento = ? WHERE ID_ENTIDADE = ?",
                       {QString(61, QLatin1Char('X')), ambos});
       },
       [&] { db().executar("UPDATE ENTIDADE_ENDERECO SET Complemento = NULL WHERE ID_ENTIDADE = ?", {ambos}); },
       s("O arquivo não foi gerado: o texto tem 61 caracteres e o leiaute aceita no máximo 60 no campo \"COMPL\" do "
         "registro \"0150\", do participante \"Dois Principais\" (código %1).\n\nCorrija o texto no cadastro ou no "
         "documento e gere o arquivo de novo.")
           .arg(ambos)},
      {"empresa sem principal",
       [&] { db().executar("DELETE FROM ENTIDADE_ENDERECO WHERE ID_ENTIDADE = ?", {emitente.idEntidade}); },
       [] {},
       s("A empresa \"Indústria Exemplo de Peças Ltda\" não tem endereço Principal cadastrado. Cadastre-o no "
         "participante da empresa e gere o arquivo de novo.")},
  };
  // The last case deletes the issuer's address rows for good and has an empty `depois`, so new
  // cases belong before it.
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    c.antes();
    // Clears the way, so that the check for a missing file speaks of this run alone.
    QFile::remove(destino);
    PromptRoteiro roteiro;
    gerar(roteiro, destino);
    // The dialog and then the error: unlike a missing accountant, these faults are found after the
    // path has been chosen.
    ASSERT_EQ(roteiro.exibidos().size(), 2u);
    EXPECT_EQ(roteiro.exibidos()[1].texto, c.mensagem);
    EXPECT_EQ(roteiro.exibidos()[1].icone, ord::Icone::Critico);
    EXPECT_FALSE(QFileInfo::exists(destino));
    c.depois();
  }
}

// The tests above are parameterised by engine. Without this line they would compile but none would
// run.
ORDANIX_NOS_DOIS_MOTORES(BlocoC);

}  // namespace

}  // namespace test_efd
