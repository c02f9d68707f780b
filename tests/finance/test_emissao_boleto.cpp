// Boletos: the number proposed and the number saved (never a repeat, also
// between workstations), what the edit area writes and shows again, the
// bank, account and agreement picked one below the other, and the TX2 file
// of the boleto chosen in the list with what it refuses.
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>

#include <functional>
#include <thread>

#include "finance/form_emissaoboleto.h"
#include "finance/mdl_boletos.h"
#include "foundation/mdl_globais.h"
#include "platform/regra_coluna.h"
#include "support/fabrica.h"
#include "support/tela_teste.h"

namespace test_emissao_boleto {

namespace {

namespace G = MDL_GLOBAIS;
using ord::Resposta;
using teste::Exibido;

// Fixture for the numbering functions alone, without a screen. The tests insert bare rows and so
// control exactly what the numbering reads: the company, the number, the deleted mark and the
// order of insertion.
class NumeroBoleto : public teste::ComBanco {
 protected:
  // Returns the key of the new row. An empty QVariant writes NULL, the state of a boleto inserted
  // but not yet numbered, and excluido = 1 leaves the row in the table, merely marked.
  qint64 boleto(qint64 empresa, const QVariant& numero, int excluido = 0) {
    return db().inserir("BOLETOS", "ID_BOLETO",
                        {{"ID_EMPRESA", empresa}, {"NOSSO_NUMERO", numero}, {"EXCLUIDO", excluido}});
  }
};

// The rule under test has two steps: the number of the company's newest boleto plus 1, if that
// number can be read and the result is free; otherwise the largest number plus 1.
TEST_P(NumeroBoleto, ONovoSegueOMaisRecenteOuOMaiorQuandoEleNaoServe) {
  struct Caso {
    const char* nome;
    std::vector<std::pair<QVariant, int>> boletos;  // number and deleted mark, oldest first
    QString esperado;
  };
  // In the last case the newest is 41, but 42 is already held by the oldest, so the answer is 42 +
  // 1 = 43. With 7, 3 and ABC the newest is unreadable and the largest, 7, gives 8, not 4. The two
  // big numbers catch arithmetic in single precision: 16777217 does not fit there and would round
  // to 16777216, proposing 16777217 again, and 10000000 must not come out in exponent form.
  const Caso casos[] = {
      {"empresa sem boleto", {}, "1"},
      {"o mais recente decide, não o maior", {{"90", 0}, {"41", 0}}, "42"},
      {"o mais recente excluído também conta", {{"90", 0}, {"41", 1}}, "42"},
      {"zeros à esquerda se perdem", {{"000123", 0}}, "124"},
      {"dígitos simples depois de 9.999.999", {{"9999999", 0}}, "10000000"},
      {"sem repetir depois de 16.777.216", {{"16777217", 0}}, "16777218"},
      {"mais recente sem número: o maior + 1", {{"7", 0}, {QVariant(), 0}}, "8"},
      {"mais recente que não é número: o maior + 1", {{"7", 0}, {"3", 0}, {"ABC", 0}}, "8"},
      {"o seguinte já tomado: o maior + 1", {{"42", 0}, {"10", 0}, {"41", 0}}, "43"},
  };
  // One company per case, each with its own numbers.
  teste::empresasComChaves(db(), {101, 102, 103, 104, 105, 106, 107, 108, 109});
  // Raised before it is used, so the first case runs in company 101 and the ninth in 109, the keys
  // created above. A new case needs its key added to that list as well.
  qint64 empresa = 100;
  for (const Caso& c : casos) {
    ++empresa;
    // Inserting in the order of the list makes its last pair the company's most recent boleto.
    for (const auto& [numero, excluido] : c.boletos) boleto(empresa, numero, excluido);
    EXPECT_EQ(MDL_BOLETOS::GERA_NOVO_NOSSO_NUMERO(db(), empresa), c.esperado) << c.nome;
  }
  // Another company's numbers play no part.
  EXPECT_EQ(MDL_BOLETOS::GERA_NOVO_NOSSO_NUMERO(db(), 999), "1");

  // The boleto being numbered, written before its number, is not its own predecessor.
  ord::Transacao t(db());
  // Company 102 still holds 90 and 41 from the second case. If the new row, whose number is NULL,
  // counted as the most recent, the fallback to the largest would answer 91 instead of 42.
  const qint64 novo = boleto(102, QVariant());
  EXPECT_EQ(MDL_BOLETOS::NUMERAR(db(), 102, novo), "42");
  t.confirmar();
  // NUMERAR has to write the number into the row besides returning it, which this read after the
  // commit confirms.
  EXPECT_EQ(db().escalar("SELECT NOSSO_NUMERO FROM BOLETOS WHERE ID_BOLETO = ?", {novo}).toString(), "42");
}

// The first transaction numbers its boleto and stays open while a second connection does the same.
// The second must wait, then see 42 as taken and move on to 43.
TEST_P(NumeroBoleto, DuasEstacoesSalvandoAMesmaPropostaRecebemDoisNumeros) {
  if (GetParam() != ord::Motor::PostgreSQL) GTEST_SKIP() << "two workstations share PostgreSQL";
  boleto(7, "41");
  // Both were offered 42 when they pressed "ADICIONAR".
  ASSERT_EQ(MDL_BOLETOS::GERA_NOVO_NOSSO_NUMERO(db(), 7), "42");
  // A session of its own is needed, because a transaction does not wait for locks it holds itself.
  auto outra = bancoTeste().outraConexao();
  // Written by the thread and read here only after join(), which orders the two accesses, so it
  // needs no lock.
  QString segundo;
  {
    ord::Transacao t(db());
    const qint64 primeiro = boleto(7, QVariant());
    EXPECT_EQ(MDL_BOLETOS::NUMERAR(db(), 7, primeiro), "42");
    // Inserts and numbers in a transaction of its own, as the save of another workstation would.
    // From here until join() the second connection belongs to this thread.
    std::thread estacao([&] {
      ord::Transacao t2(*outra);
      const qint64 id = outra->inserir("BOLETOS", "ID_BOLETO", {{"ID_EMPRESA", 7}});
      segundo = MDL_BOLETOS::NUMERAR(*outra, 7, id);
      t2.confirmar();
    });
    // Waits until the other session is really blocked. If the commit below came first, the two
    // saves would run one after the other and the test would prove nothing. EXPECT and not ASSERT:
    // leaving the function here would destroy a thread not yet joined, which ends the program.
    EXPECT_TRUE(teste::esperarSessaoBloqueada(db()));
    // Must come before join(): the thread waits for this commit, so joining first would hang both.
    t.confirmar();
    estacao.join();
  }
  EXPECT_EQ(segundo, "43");
  // The three are 41, 42 and 43. COUNT(DISTINCT) skips NULL, so a boleto left without a number
  // would fail this check just as a repeated one would.
  EXPECT_EQ(db().escalar("SELECT COUNT(DISTINCT NOSSO_NUMERO) FROM BOLETOS WHERE ID_EMPRESA = 7").toInt(), 3);
}

ORDANIX_NOS_DOIS_MOTORES(NumeroBoleto);

// Fixture with the boleto screen loaded over two banks, two payers and three boletos. Bank A has
// an account with an agreement, bank B an account without one, so that changing banks shows what
// is cleared below.
class TelaBoletos : public teste::TelaComBanco {
 protected:
  // The rows go in before the screen is built, since the first test reads the list right after
  // Form_Load without asking for a refresh.
  void SetUp() override {
    TelaComBanco::SetUp();
    // A skip in the base SetUp returns from that function alone. Without this check the inserts
    // below would run although the test is skipped.
    if (IsSkipped()) return;
    // The boleto files are proposed below this path, so pointing it at a temporary folder keeps
    // what the tests write out of a real installation.
    G::CAMINHO_SISTEMA = pasta.path();
    padaria = cliente("Padaria São João Ltda");
    mercado = cliente("Mercado d'Oeste");
    bancoA = db().inserir("BANCOS", "ID_BANCO", {{"COD", "901"}, {"BANCO", "Banco Ágil do Sul"}});
    bancoB = db().inserir("BANCOS", "ID_BANCO", {{"COD", "902"}, {"BANCO", "Banco Beta"}});
    contaA = db().inserir("BANCOS_CONTAS", "ID_BANCO_CONTA",
                          {{"ID_BANCO", bancoA}, {"Conta", "12345"}, {"Conta_Digito", "6"},
                           {"Apelido_Conta", "Movimento"}, {"Agencia", "0001"}});
    db().inserir("BANCOS_CONTAS", "ID_BANCO_CONTA",
                 {{"ID_BANCO", bancoB}, {"Conta", "777"}, {"Conta_Digito", "0"}, {"Apelido_Conta", "Beta"}});
    convenioA = db().inserir("BANCOS_CONTAS_CONVENIOS", "ID_BANCO_CONTA_CONVENIO",
                             {{"ID_BANCO", bancoA}, {"ID_BANCO_CONTA", contaA}, {"ConvenioNumero", "C-1"}});
    // The older boleto has the larger number on purpose: the proposal 42 shows that the newest,
    // 41, decides, where the largest would give 91.
    antigo = boleto(7, padaria, "90");
    recente = boleto(7, mercado, "41");
    boleto(8, padaria, "5");  // another company's
    tela = std::make_unique<Form_EmissaoBoleto>();
    tela->Form_Load();
    lista = achar<QTreeView>(tela.get(), "listview_Boletos");
  }
  // The screen goes first, while the database of the base fixture still exists. The path is a
  // global and would otherwise go on naming a folder that is removed with this fixture.
  void TearDown() override {
    tela.reset();
    G::CAMINHO_SISTEMA.clear();
    TelaComBanco::TearDown();
  }

  qint64 cliente(const QString& nome) {
    return db().inserir("ENTIDADE", "ID_ENTIDADE", {{"RazaoSocial", nome}, {"Tipo_Cliente", 1}});
  }
  // Entered by "rui" on 02/01/2024 with the amount 10, which the last test finds in the generated
  // file.
  qint64 boleto(qint64 empresa, qint64 sacado, const QString& numero) {
    return db().inserir("BOLETOS", "ID_BOLETO",
                        {{"ID_EMPRESA", empresa}, {"ID_ENTIDADE_SACADO", sacado}, {"NOSSO_NUMERO", numero},
                         {"VALOR", 10.0}, {"DATA_CADASTRO", QDate(2024, 1, 2)}, {"USUARIO_CADASTRO", "rui"}});
  }
  QComboBox* cbo(const char* nome) { return achar<QComboBox>(tela.get(), nome); }
  QLineEdit* txt(const char* nome) { return achar(tela.get(), nome); }
  // Selects the row and then calls the screen's click handler directly, so that the screen takes
  // that boleto as the chosen one.
  void clicarEm(qint64 id) {
    selecionar(lista, id);
    tela->boletos().listaClick();
  }
  void abrir(qint64 id) {
    clicarEm(id);
    duploClique(lista);
  }
  // The key must exist, as the result is dereferenced unchecked. Every call reads the row afresh,
  // so a Linha kept from before a save shows the old values.
  ord::Linha linha(qint64 id) { return *db().primeira("SELECT * FROM BOLETOS WHERE ID_BOLETO = ?", {id}); }
  // The largest key over all companies. It serves to find the boleto just saved and, compared
  // before and after, to show that a refused save inserted nothing.
  qint64 ultimo() { return db().escalar("SELECT MAX(ID_BOLETO) FROM BOLETOS").toLongLong(); }
  // isHidden() reads the widget's own state. isVisible() would also require the window to be on
  // screen, and this fixture does not show it.
  bool editando() { return !achar<QWidget>(tela.get(), "Frame_Edicao")->isHidden(); }
  // A new boleto for the bakery with the bank, account and agreement picked.
  void preencher() {
    escolher(cbo("cbo_Participante"), "Padaria São João Ltda");
    // The dot separates thousands here: this is stored as 1500, not 1.5.
    txt("txt_Valor")->setText("1.500");
    txt("txt_DtVencimento")->setText("10/04/2024");
    escolher(cbo("cbo_Especie"), "01 Duplicata Mercantil");
    achar<QCheckBox>(tela.get(), "chk_Aceite")->setChecked(true);
    // From here the order counts: the bank fills the account boxes and the account fills the
    // agreement box, so a choice made out of order would find an empty list.
    escolher(cbo("cbo_Banco"), "Banco Ágil do Sul");
    escolher(cbo("cbo_ContaApelido"), "Movimento");
    escolher(cbo("cbo_Convenio"), "C-1");
  }

  QTemporaryDir pasta;
  std::unique_ptr<Form_EmissaoBoleto> tela;
  // Belongs to the screen and is valid only as long as tela is.
  QTreeView* lista = nullptr;
  qint64 padaria = 0, mercado = 0, bancoA = 0, bancoB = 0, contaA = 0, convenioA = 0, antigo = 0, recente = 0;
};

TEST_P(TelaBoletos, NovoBoletoGravaOQueFoiDigitadoEVoltaComoFoiGravado) {
  // The company's live boletos by key, each with its payer's name.
  EXPECT_EQ(ids(lista), QList<qint64>({antigo, recente}));
  EXPECT_EQ(coluna(lista, 3), QStringList({"Padaria São João Ltda", "Mercado d'Oeste"}));
  EXPECT_EQ(coluna(lista, 4), QStringList({"90", "41"}));

  clicar(tela.get(), "cmd_NovoRegistro");
  EXPECT_TRUE(editando());
  EXPECT_TRUE(lista->isHidden());
  EXPECT_EQ(txt("txt_NossoNumero")->text(), "42");
  EXPECT_EQ(txt("txt_DtEmissao")->text(), "05/03/2024");
  preencher();
  clicar(tela.get(), "cmd_Salvar");
  EXPECT_FALSE(editando());
  EXPECT_FALSE(lista->isHidden());

  // Key of the boleto just saved, used below to follow the same row through reopening and
  // updating.
  const qint64 novo = ultimo();
  ord::Linha l = linha(novo);
  EXPECT_EQ(l.inteiro("ID_EMPRESA"), 7);
  EXPECT_EQ(l.texto("NOSSO_NUMERO"), "42");
  EXPECT_EQ(l.inteiro("ID_ENTIDADE_SACADO"), padaria);
  EXPECT_DOUBLE_EQ(l.numero("VALOR"), 1500);
  // Amounts left empty are stored as 0, while the texts, dates and codes of the next loop are
  // stored as NULL. Testing for NULL apart keeps one from passing for the other.
  for (const char* zero : {"OUTROS_ACRESCIMENTOS", "VALOR_DESCONTO_TAXA", "VALOR_DESCONTO_TAXA2", "VALOR_JUROS",
                           "VALOR_MULTA_TAXA"}) {
    EXPECT_FALSE(l.nulo(zero)) << zero;
    EXPECT_EQ(l.numero(zero), 0) << zero;
  }
  for (const char* nulo : {"NUMERO_DOCUMENTO", "DATA_DESCONTO", "COD_DESCONTO", "CODIGO_JUROS", "LOCAL_PAGAMENTO"}) {
    EXPECT_TRUE(l.nulo(nulo)) << nulo;
  }
  EXPECT_EQ(l.data("DATA_EMISSAO"), QDate(2024, 3, 5));
  EXPECT_EQ(l.data("DATA_VENCIMENTO"), QDate(2024, 4, 10));
  EXPECT_EQ(l.texto("DOC_ESPECIE"), "01 Duplicata Mercantil");
  EXPECT_EQ(l.texto("ACEITE"), "S");
  EXPECT_EQ(l.inteiro("ID_ENTIDADE_AVALISTA"), 0);
  EXPECT_EQ(l.inteiro("ID_BANCO"), bancoA);
  EXPECT_EQ(l.inteiro("ID_BANCO_CONTA"), contaA);
  EXPECT_EQ(l.inteiro("ID_BANCO_CONTA_CONVENIO"), convenioA);
  EXPECT_EQ(l.texto("USUARIO_CADASTRO"), "ana");

  // Opened again: amounts with two decimals, the acceptance ticked, each box
  // of the bank settings with its text.
  abrir(novo);
  EXPECT_EQ(txt("txt_Valor")->text(), "1.500,00");
  EXPECT_EQ(txt("txt_OutrosAcrescimos")->text(), "0,00");
  EXPECT_EQ(txt("txt_DtDesconto")->text(), "");
  EXPECT_TRUE(achar<QCheckBox>(tela.get(), "chk_Aceite")->isChecked());
  EXPECT_EQ(cbo("cbo_Participante")->currentText(), "Padaria São João Ltda");
  EXPECT_EQ(cbo("cbo_Banco")->currentText(), "Banco Ágil do Sul");
  EXPECT_EQ(cbo("cbo_CodBanco")->currentText(), "901");
  EXPECT_EQ(cbo("cbo_ContaApelido")->currentText(), "Movimento");
  // The account was picked by its nickname, and then the number box shows the number without the
  // check digit, not the "12345-6" of its list.
  EXPECT_EQ(cbo("cbo_CC")->currentText(), "12345");
  EXPECT_EQ(cbo("cbo_Convenio")->currentText(), "C-1");
  EXPECT_EQ(tela->idConvenio(), convenioA);

  // An update by another user on another day keeps who and when it was made.
  G::USUARIO_LOGADO = QStringLiteral("bia");
  // A different user and day make the creation columns and those of the last change tell each
  // other apart below.
  G::DATA_SISTEMA = QDate(2024, 3, 9);
  achar<QCheckBox>(tela.get(), "chk_Aceite")->setChecked(false);
  txt("txt_Documento")->setText("NF 77");
  clicar(tela.get(), "cmd_Salvar");
  l = linha(novo);
  EXPECT_EQ(l.texto("ACEITE"), "N");
  EXPECT_EQ(l.texto("NUMERO_DOCUMENTO"), "NF 77");
  // The boleto itself already holds 42. The check for repeats must not count the row being saved,
  // or every update would be refused or renumbered.
  EXPECT_EQ(l.texto("NOSSO_NUMERO"), "42");
  EXPECT_EQ(l.inteiro("ID_EMPRESA"), 7);
  EXPECT_EQ(l.texto("USUARIO_CADASTRO"), "ana");
  EXPECT_EQ(l.data("DATA_CADASTRO"), QDate(2024, 3, 5));
  EXPECT_EQ(l.texto("USUARIO_ULT_ALT"), "bia");
  // The agreement was not picked again before this save: what reopening loaded has to be enough to
  // write it back.
  EXPECT_EQ(l.inteiro("ID_BANCO_CONTA_CONVENIO"), convenioA);
}

// Runs the refusals first, one box at a time, then the numbers that are accepted: a proposal
// overtaken by another workstation, a typed one, none at all and the longest.
TEST_P(TelaBoletos, ONumeroNuncaSeRepeteEUmValorInvalidoNaoGravaNada) {
  const qint64 antes = ultimo();
  struct Caso {
    const char* nome;
    const char* caixa;
    QString texto;
    QString mensagem;
  };
  // The interest "1.5" is refused although "1.500" is accepted elsewhere, because a dot may only
  // separate groups of three digits. 100.000.000,00 is one cent above the largest amount, and 90
  // belongs to the older boleto of the fixture.
  const Caso casos[] = {
      {"valor", "txt_Valor", "12,3,4",
       "O valor digitado em \"Valor\" não é um número.\nDigite o número com vírgula decimal, por exemplo 17,5."},
      {"data", "txt_DtVencimento", "31/02/2024",
       "A data digitada em \"Dt.Vencimento\" não é uma data.\nDigite a data como DD/MM/AAAA."},
      {"juros", "txt_Valor_Juros", "1.5",
       "O valor digitado em \"Valor Juros\" não é um número.\nDigite o número com vírgula decimal, por exemplo 17,5."},
      {"número de outro boleto", "txt_NossoNumero", "90",
       "O Nosso Número 90 já existe em outro boleto desta empresa. Nada foi gravado."},
      // What no bank takes: each refusal with its message, nothing written.
      {"valor negativo", "txt_Valor", "-10,00",
       "O valor digitado em \"Valor\" não pode ser negativo."},
      {"meio centavo", "txt_Valor", "10,005",
       "O valor digitado em \"Valor\" tem mais de 2 casas decimais."},
      {"milésimo", "txt_Valor", "0,001",
       "O valor digitado em \"Valor\" tem mais de 2 casas decimais."},
      {"cem milhões", "txt_Valor", "100.000.000,00",
       ord::mensagemAcimaDoMaximo(QStringLiteral("Valor"), 99999999.99, 2)},
      {"1E+20", "txt_Valor", "100000000000000000000",
       ord::mensagemAcimaDoMaximo(QStringLiteral("Valor"), 99999999.99, 2)},
      {"multa negativa", "txt_Valor_Multa", "-2",
       "O valor digitado em \"Valor Multa\" não pode ser negativo."},
      {"número com letras", "txt_NossoNumero", "12A-3",
       "O Nosso Número \"12A-3\" tem caracteres que não são algarismos.\nDigite só algarismos."},
      // No bank registers a boleto of nothing; the file's number field holds twenty digits.
      {"valor vazio", "txt_Valor", "",
       "O boleto precisa de um valor acima de zero em \"Valor\".\nUm boleto só leva valores positivos."},
      {"valor zero", "txt_Valor", "0,00",
       "O boleto precisa de um valor acima de zero em \"Valor\".\nUm boleto só leva valores positivos."},
      {"número de 21 algarismos", "txt_NossoNumero", "123456789012345678901",
       "O Nosso Número \"123456789012345678901\" tem 21 algarismos.\nO arquivo do boleto leva no máximo 20."},
  };
  // Each round fills in a complete valid boleto and then spoils a single box, so the one message
  // expected can only come from that box.
  for (const Caso& c : casos) {
    clicar(tela.get(), "cmd_NovoRegistro");
    preencher();
    txt(c.caixa)->clear();
    // Key presses pass through the box as a user's typing does; setText would not emit textEdited.
    // For the empty case nothing is typed and the box stays as cleared.
    QTest::keyClicks(txt(c.caixa), c.texto);
    prompts.limpar();
    QTest::mouseClick(achar<QAbstractButton>(tela.get(), "cmd_Salvar"), Qt::LeftButton);
    EXPECT_EQ(prompts.textos(), QStringList({c.mensagem})) << c.nome;
    EXPECT_EQ(ultimo(), antes) << c.nome;
    // A refused save leaves the edit area open with what was typed. It is closed below so that the
    // next round starts from a new boleto.
    EXPECT_TRUE(editando()) << c.nome;
    clicar(tela.get(), "cmd_Fechar");
  }

  // The proposal saved by another workstation meanwhile: the save takes the
  // next one instead of failing.
  clicar(tela.get(), "cmd_NovoRegistro");
  ASSERT_EQ(txt("txt_NossoNumero")->text(), "42");
  // Takes 42 after the screen has already proposed it, as a save on another workstation would.
  boleto(7, mercado, "42");
  preencher();
  txt("txt_Valor")->setText("99.999.999,99");  // the largest amount a boleto carries
  prompts.limpar();
  clicar(tela.get(), "cmd_Salvar");
  EXPECT_TRUE(prompts.exibidos().empty());
  // An untouched proposal gives way to the next free number, while the typed 90 above was refused:
  // the save has to know whether the number is the user's or its own.
  EXPECT_EQ(linha(ultimo()).texto("NOSSO_NUMERO"), "43");
  EXPECT_DOUBLE_EQ(linha(ultimo()).numero("VALOR"), 99999999.99);
  // A number typed over the proposal is kept as typed, twenty digits too; an emptied box stores none.
  clicar(tela.get(), "cmd_NovoRegistro");
  txt("txt_NossoNumero")->setText("000777");
  txt("txt_Valor")->setText("10");
  clicar(tela.get(), "cmd_Salvar");
  EXPECT_EQ(linha(ultimo()).texto("NOSSO_NUMERO"), "000777");
  clicar(tela.get(), "cmd_NovoRegistro");
  // The stored "000777" keeps its zeros, yet counts as 777 when the next number is proposed.
  EXPECT_EQ(txt("txt_NossoNumero")->text(), "778");
  txt("txt_NossoNumero")->clear();
  txt("txt_Valor")->setText("10");
  clicar(tela.get(), "cmd_Salvar");
  EXPECT_TRUE(linha(ultimo()).nulo("NOSSO_NUMERO"));
  clicar(tela.get(), "cmd_NovoRegistro");
  // Twenty digits exceed a signed 64-bit integer, whose maximum has nineteen, so the number has to
  // travel as text to arrive whole.
  txt("txt_NossoNumero")->setText("12345678901234567890");
  txt("txt_Valor")->setText("10");
  clicar(tela.get(), "cmd_Salvar");
  EXPECT_EQ(linha(ultimo()).texto("NOSSO_NUMERO"), "12345678901234567890");
}

// Each level depends on the one above: choosing a bank lists its accounts, choosing an account
// lists its agreements, and changing the bank empties what was chosen below it.
TEST_P(TelaBoletos, BancoContaEConvenioEscolhidosUmAbaixoDoOutro) {
  clicar(tela.get(), "cmd_NovoRegistro");
  escolher(cbo("cbo_Banco"), "Banco Ágil do Sul");
  EXPECT_EQ(tela->idBanco(), bancoA);
  EXPECT_EQ(cbo("cbo_CodBanco")->currentText(), "901");
  EXPECT_EQ(textos(cbo("cbo_CC")), QStringList({"12345-6"}));
  EXPECT_EQ(textos(cbo("cbo_ContaApelido")), QStringList({"Movimento"}));

  // By number: the nickname box follows; by nickname: the number alone.
  escolher(cbo("cbo_CC"), "12345-6");
  EXPECT_EQ(tela->idConta(), contaA);
  EXPECT_EQ(cbo("cbo_ContaApelido")->currentText(), "Movimento");
  escolher(cbo("cbo_ContaApelido"), "Movimento");
  EXPECT_EQ(cbo("cbo_CC")->currentText(), "12345");
  EXPECT_EQ(textos(cbo("cbo_Convenio")), QStringList({"C-1"}));
  escolher(cbo("cbo_Convenio"), "C-1");
  EXPECT_EQ(tela->idConvenio(), convenioA);

  // Another bank by its code: no account or agreement of the first one stays.
  escolher(cbo("cbo_CodBanco"), "902");
  EXPECT_EQ(tela->idBanco(), bancoB);
  EXPECT_EQ(cbo("cbo_Banco")->currentText(), "Banco Beta");
  EXPECT_EQ(tela->idConta(), 0);
  EXPECT_EQ(tela->idConvenio(), 0);
  EXPECT_EQ(cbo("cbo_CC")->currentText(), "");
  // The whole list is emptied, not just the text, so an agreement of the first bank can no longer
  // be picked.
  EXPECT_EQ(cbo("cbo_Convenio")->count(), 0);
  EXPECT_EQ(textos(cbo("cbo_ContaApelido")), QStringList({"Beta"}));

  // Emptying both bank boxes clears the bank and all below.
  escolher(cbo("cbo_ContaApelido"), "Beta");
  cbo("cbo_Banco")->setEditText(QString());
  EXPECT_EQ(tela->idBanco(), bancoB);  // the code box still names it
  cbo("cbo_CodBanco")->setEditText(QString());
  EXPECT_EQ(tela->idBanco(), 0);
  EXPECT_EQ(tela->idConta(), 0);
  EXPECT_EQ(cbo("cbo_CC")->count(), 0);

  // Typing over a picked payer keeps it; emptying the box clears it.
  escolher(cbo("cbo_Participante"), "Mercado d'Oeste");
  cbo("cbo_Participante")->setEditText("Mercado d'Oeste e Filhos");
  EXPECT_EQ(tela->idSacado(), mercado);
  cbo("cbo_Participante")->setEditText(QString());
  EXPECT_EQ(tela->idSacado(), 0);
}

// The dialog is answered by the test. Refusals must leave no file behind, and the success message
// may come only once the file exists.
TEST_P(TelaBoletos, GerarBoletoEscreveSoOBoletoDaListaESoDizExitoComOArquivoInteiro) {
  const QString pastaInclusao = pasta.path() + QStringLiteral("/BOLETOS/INCLUSAO");
  // The name carries the system date and the key of the boleto, not its Nosso Número.
  const auto proposto = [&](qint64 id) {
    return pastaInclusao + QStringLiteral("/Boleto_2024_03_05_NumBoleto_%1_.txt").arg(id);
  };
  // Reads the folder again at each call and gives an empty list also while the folder does not
  // exist.
  const auto arquivos = [&] { return QDir(pastaInclusao).entryList(QDir::Files); };
  // An ordinary file that a later case uses as if it were a folder: creating "arquivo/sub" below
  // it fails whatever rights the user running the tests has.
  QFile impedido(pasta.path() + QStringLiteral("/arquivo"));
  ASSERT_TRUE(impedido.open(QIODevice::WriteOnly));
  impedido.close();

  // The dialog proposes the boleto of the list; cancelled, nothing is written.
  clicarEm(recente);
  prompts.limpar();
  // No answer was queued for the dialog, which therefore counts as cancelled.
  clicar(tela.get(), "cmd_GerarBoleto");
  ASSERT_EQ(prompts.exibidos().size(), 1u);
  EXPECT_EQ(prompts.exibidos()[0].tipo, Exibido::Tipo::SalvarArquivo);
  EXPECT_EQ(prompts.exibidos()[0].titulo, "SALVANDO ARQUIVO TX2 BOLETO");
  EXPECT_EQ(prompts.exibidos()[0].texto, proposto(recente));
  EXPECT_TRUE(arquivos().isEmpty());

  struct Caso {
    const char* nome;
    std::function<void()> preparar;
    QString caminho;
    QStringList mensagens;  // after the dialog
    bool grava;
    bool falhaAoGravar = false;  // then the write's failure, under the writer's title
  };
  // The boletos have no guarantor and the payers no address. These messages are warnings: the last
  // case shows them and still writes its file.
  const QStringList semAvalista = {"Sacado Avalista não encontrado.",
                                   "Endereço Principal do Sacado Avalista não encontrado."};
  const QStringList semEndereco = QStringList({"Endereço Principal do Sacado não encontrado."}) + semAvalista;
  // The order matters, since changes to the payer "mercado" stay in the database from one case to
  // the next. The last two cases use the older boleto, whose payer is untouched, and the one that
  // writes comes last so that the folder can be checked for a single file.
  const Caso casos[] = {
      {"nenhum boleto escolhido depois de ADICIONAR",
       [&] {
         clicar(tela.get(), "cmd_NovoRegistro");
         clicar(tela.get(), "cmd_Fechar");
       },
       proposto(0), {"Boleto não encontrado."}, false},
      {"nome que o arquivo não guarda",
       [&] {
         // This character does not exist in Windows-1252 and takes two UTF-16 units in a QString,
         // yet the message must show it as one character with one code.
         db().executar("UPDATE ENTIDADE SET RazaoSocial = ? WHERE ID_ENTIDADE = ?",
                       {QStringLiteral("Mercado \U0001F600"), mercado});
         clicarEm(recente);
       },
       proposto(recente),
       {QStringLiteral("O arquivo não foi gerado: o caractere \"\U0001F600\" (U+1F600) não pode ser gravado no "
                       "arquivo (Windows-1252) no campo \"SacadoNome\", do participante \"Mercado \U0001F600\" "
                       "(código %1), do boleto %2 (nosso número 41).\n\nCorrija o texto no cadastro ou no boleto e "
                       "gere o arquivo de novo.")
            .arg(mercado)
            .arg(recente)},
       false},
      {"sacado excluído",
       [&] {
         db().executar("UPDATE ENTIDADE SET EXCLUIDO = 1 WHERE ID_ENTIDADE = ?", {mercado});
         clicarEm(recente);
       },
       proposto(recente), {"Sacado não encontrado."}, false},
      {"pasta que não pode ser criada", [&] { clicarEm(antigo); },
       pasta.path() + QStringLiteral("/arquivo/sub/b.txt"), semEndereco, false, true},
      {"boleto da lista", [&] { clicarEm(antigo); }, proposto(antigo),
       semEndereco + QStringList({"BOLETO GERADO COM EXITO!"}), true},
  };
  for (const Caso& c : casos) {
    // Preparing may itself raise prompts, so they are cleared afterwards, and the dialog's answer
    // is queued last, right before the click that uses it.
    c.preparar();
    prompts.limpar();
    prompts.responderTexto(c.caminho);
    clicar(tela.get(), "cmd_GerarBoleto");
    // Drops the first prompt, the save dialog, whose path was already checked above.
    QStringList depois = prompts.textos().mid(1);
    // The text of a failed write is not compared, only its presence, through the count below.
    if (c.falhaAoGravar && !depois.isEmpty()) depois.removeLast();
    EXPECT_EQ(depois, c.mensagens) << c.nome;
    // One dialog, the expected messages and perhaps the write failure. The folder that cannot be
    // created gives 1 + 3 + 1 = 5.
    EXPECT_EQ(prompts.exibidos().size(), static_cast<size_t>(c.mensagens.size()) + 1 + (c.falhaAoGravar ? 1 : 0))
        << c.nome;
    for (const auto& e : prompts.exibidos()) {
      if (e.tipo == Exibido::Tipo::Mensagem && e.texto != QStringLiteral("BOLETO GERADO COM EXITO!")) {
        EXPECT_EQ(e.titulo, "Erro. ") << c.nome;
      }
    }
    EXPECT_EQ(QFile::exists(c.caminho), c.grava) << c.nome;
  }
  // The older boleto's file is the only one: the refused cases left neither a file nor a remnant
  // in the folder.
  EXPECT_EQ(arquivos(), QStringList({QFileInfo(proposto(antigo)).fileName()}));
  QFile f(proposto(antigo));
  // Opened without QIODevice::Text so that the line ends are compared as the CR LF bytes really
  // written.
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray bytes = f.readAll();
  EXPECT_TRUE(bytes.startsWith("INCLUIRBOLETO\r\n\r\n"));
  EXPECT_TRUE(bytes.contains("TituloNossoNumero=90\r\n"));
  EXPECT_TRUE(bytes.contains("TituloValor=10\r\n"));
}

ORDANIX_NOS_DOIS_MOTORES(TelaBoletos);

}  // namespace

}  // namespace test_emissao_boleto
