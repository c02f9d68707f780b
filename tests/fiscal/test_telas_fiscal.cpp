/*
 * Drives the state-rates form and the simulation form as a user would, by mouse, typed text and
 * buttons, and checks both what the widgets show and what the database holds. The fixture opens a
 * test database, fixes the system date and the logged user, and records the message boxes in
 * prompts. Tests reach widgets by object name and find list rows by their text, then read the
 * tables back through estado() and par(). Within a test the steps build on each other: a row must
 * be opened before its boxes are edited, and prompts is cleared before a step whose messages are
 * counted.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QTreeWidget>

#include "fiscal/form_aliquotas_simulacao.h"
#include "fiscal/form_aliquotasestado.h"
#include "fiscal/telas_fiscal.h"
#include "foundation/mdl_globais.h"
#include "platform/telas.h"
#include "support/banco_teste.h"
#include "support/prompt_roteiro.h"
#include "support/tela_teste.h"

namespace test_telas_fiscal {

namespace {

namespace G = MDL_GLOBAIS;

// Rows are found by exact text, so the tests do not depend on the list's order. Returns nullptr
// when nothing matches, which duploClique reports as a failure.
QTreeWidgetItem* linha(QTreeWidget* lista, int coluna, const QString& texto) {
  for (int i = 0; i < lista->topLevelItemCount(); ++i) {
    if (lista->topLevelItem(i)->text(coluna) == texto) return lista->topLevelItem(i);
  }
  return nullptr;
}

// A double-click with the mouse on the row.
void duploClique(QTreeWidget* lista, QTreeWidgetItem* item) {
  // A failed ASSERT leaves only this function; the calling test goes on with the row unopened.
  ASSERT_TRUE(item);
  // The rectangle is in viewport coordinates, so the row must be scrolled into view first or the
  // click would land outside the visible area.
  lista->scrollToItem(item);
  const QPoint p = lista->visualItemRect(item).center();
  // The view reports a double-click only for the row it last saw pressed, so a plain click on the
  // same point goes first. Both go to the viewport, the widget that receives a list's mouse
  // events.
  QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, p);
  QTest::mouseDClick(lista->viewport(), Qt::LeftButton, {}, p);
}

class TelasFiscal : public teste::ComBanco {
 protected:
  void SetUp() override {
    ComBanco::SetUp();
    // A skip raised in the base SetUp only returns from that function, so it has to be asked about
    // here before the rest of the setup runs.
    if (IsSkipped()) return;
    // Fixed values, so that the DATA_ULT_ALT and USUARIO_ULT_ALT written by a save can be compared
    // exactly.
    G::DATA_SISTEMA = QDate(2024, 3, 5);
    G::USUARIO_LOGADO = QStringLiteral("ana");
  }
  // Reads the row afresh on each call and dereferences the result directly, so the state must
  // exist in the table.
  ord::Linha estado(const char* uf) {
    return *db().primeira("SELECT * FROM ESTADOS WHERE UF = ?", {QString::fromLatin1(uf)});
  }
  // The pair has a direction: SP to BA and BA to SP are separate rows with their own rates.
  ord::Linha par(const char* origem, const char* destino) {
    return *db().primeira("SELECT * FROM CON_ESTADOS_ALIQ_DESTINO WHERE UF_ORIGEM = ? AND UF_DEST = ?",
                          {QString::fromLatin1(origem), QString::fromLatin1(destino)});
  }
  template <class T>
  static T* controle(QWidget* tela, const char* nome) {
    T* c = tela->findChild<T*>(QString::fromLatin1(nome));
    // EXPECT, since ASSERT cannot be used in a function that returns a value. A wrong name or
    // widget type is reported here and the caller still receives the null pointer.
    EXPECT_TRUE(c) << nome;
    return c;
  }

  teste::PromptRoteiro prompts;
};

TEST_P(TelasFiscal, AliquotasDoEstadoDigitadasNoFormatoBrasileiro) {
  // Starts from a rate other than zero, so that the 0 found after emptying the box proves a write.
  db().executar("UPDATE ESTADOS SET FECP = 2 WHERE UF = 'SP'");
  Form_AliquotasEstado tela;
  tela.Form_Load();
  tela.show();
  auto* grade = controle<QTreeWidget>(&tela, "lstv_Aliquotas");
  auto* quadro = controle<QFrame>(&tela, "Frame_Impostos");
  auto* interno = controle<QLineEdit>(&tela, "txt_ICMS_Interno");
  auto* reducao = controle<QLineEdit>(&tela, "txt_ICMS_Red_BC");
  auto* tipo = controle<QComboBox>(&tela, "cbo_Tipo_Calc_ST");
  ASSERT_EQ(grade->topLevelItemCount(), 27);
  QTreeWidgetItem* sp = linha(grade, 1, "SP");
  ASSERT_TRUE(sp);
  // The grid shows rates with two decimals, while the edit box further down shows the same rate as
  // plain "18".
  EXPECT_EQ(sp->text(2), QStringLiteral("18,00"));

  duploClique(grade, sp);
  EXPECT_FALSE(quadro->isHidden());
  EXPECT_EQ(controle<QLineEdit>(&tela, "txt_UF_Origem")->text(), QStringLiteral("SP"));
  EXPECT_EQ(interno->text(), QStringLiteral("18"));

  interno->setText("17,5");
  controle<QLineEdit>(&tela, "txt_FECP")->clear();
  tipo->setEditText("Convenio 52/17");
  teste::pressionar(&tela, "cmd_SalvarUnidadeMedida");
  ASSERT_EQ(prompts.exibidos().size(), 1u);
  EXPECT_EQ(prompts.exibidos()[0].texto, QStringLiteral("Salvo com sucesso"));
  EXPECT_EQ(prompts.exibidos()[0].titulo, QStringLiteral("ATENÇÃO."));
  EXPECT_EQ(prompts.exibidos()[0].icone, ord::Icone::Informacao);
  // Read back from the table and not from the form, so a value that reached only the widgets would
  // fail here.
  ord::Linha l = estado("SP");
  EXPECT_EQ(l.numero("ICMS_INTERNO"), 17.5);
  EXPECT_EQ(l.numero("FECP"), 0.0);  // an emptied box stores 0
  EXPECT_FALSE(l.nulo("FECP"));
  EXPECT_EQ(l.texto("TIPO_CALC_ST"), QStringLiteral("Convenio 52/17"));
  // A sale inside the state goes by the pair of the state with itself.
  const ord::Linha proprio = par("SP", "SP");
  EXPECT_EQ(proprio.numero("ICMS_INTER_ESTADUAL"), 17.5);
  EXPECT_EQ(proprio.data("DATA_ULT_ALT"), QDate(2024, 3, 5));
  EXPECT_EQ(proprio.texto("USUARIO_ULT_ALT"), QStringLiteral("ana"));
  // The frame stays open with what was stored.
  EXPECT_FALSE(quadro->isHidden());
  EXPECT_EQ(interno->text(), QStringLiteral("17,5"));
  EXPECT_EQ(controle<QLineEdit>(&tela, "txt_FECP")->text(), QStringLiteral("0"));

  // "17.5" is no number: nothing is written, the other boxes included.
  prompts.limpar();
  interno->setText("19");
  reducao->setText("17.5");
  teste::pressionar(&tela, "cmd_SalvarUnidadeMedida");
  ASSERT_EQ(prompts.exibidos().size(), 1u);
  EXPECT_EQ(prompts.exibidos()[0].texto,
            QStringLiteral("O valor digitado em \"ICMS %RED BC\" não é um número: \"17.5\".\n"
                           "Digite o número com vírgula decimal, por exemplo 17,5."));
  EXPECT_EQ(prompts.exibidos()[0].icone, ord::Icone::Exclamacao);
  l = estado("SP");
  EXPECT_EQ(l.numero("ICMS_INTERNO"), 17.5);
  EXPECT_EQ(l.numero("ICMS_RED_BC"), 0.0);
  // The refused text stays in its box for the user to correct, instead of being replaced by the
  // stored 0.
  EXPECT_EQ(reducao->text(), QStringLiteral("17.5"));

  teste::pressionar(&tela, "cmd_fechar_registro");
  EXPECT_TRUE(quadro->isHidden());
  // The row is looked up again and not taken from sp, because a list that is refilled deletes its
  // old items and the pointer would dangle.
  EXPECT_EQ(linha(grade, 1, "SP")->text(2), QStringLiteral("17,50"));
}

TEST_P(TelasFiscal, TipoDeCalculoDoStGravadoComoDigitado) {
  Form_AliquotasEstado tela;
  tela.Form_Load();
  tela.show();
  auto* grade = controle<QTreeWidget>(&tela, "lstv_Aliquotas");
  duploClique(grade, linha(grade, 1, "MG"));
  struct Caso {
    QString digitado;
    // An invalid QVariant stands for an expected NULL, which keeps it apart from a stored empty
    // text.
    QVariant gravado;
  };
  // Nothing is trimmed: the spaces around "Convencional" are kept and two blanks are stored as two
  // blanks. Only a truly empty box becomes NULL.
  const Caso casos[] = {{QStringLiteral(" Convencional "), QStringLiteral(" Convencional ")},
                        {QStringLiteral("Convenio 52/17"), QStringLiteral("Convenio 52/17")},
                        {QStringLiteral("  "), QStringLiteral("  ")},
                        {QString(), QVariant()}};
  // The row is opened once, before the loop: the frame stays open after a save, so each case
  // overwrites the one before. The empty case comes last and must therefore turn a stored text
  // into NULL.
  for (const Caso& c : casos) {
    controle<QComboBox>(&tela, "cbo_Tipo_Calc_ST")->setEditText(c.digitado);
    teste::pressionar(&tela, "cmd_SalvarUnidadeMedida");
    const ord::Linha l = estado("MG");
    if (c.gravado.isValid()) EXPECT_EQ(l.texto("TIPO_CALC_ST"), c.gravado.toString()) << c.digitado.toStdString();
    else EXPECT_TRUE(l.nulo("TIPO_CALC_ST"));
  }
}

TEST_P(TelasFiscal, AliquotaInterestadualDoParEscolhido) {
  Form_AliquotasEstado tela;
  tela.Form_Load();
  tela.show();
  auto* grade = controle<QTreeWidget>(&tela, "lstv_Aliquotas");
  auto* destinos = controle<QTreeWidget>(&tela, "lstv_Estados_Destino");
  auto* quadro = controle<QFrame>(&tela, "frame_aliq_interstadual");
  auto* aliquota = controle<QLineEdit>(&tela, "txt_aliq_Interstadual");
  duploClique(grade, linha(grade, 1, "SP"));
  ASSERT_EQ(destinos->topLevelItemCount(), 27);
  EXPECT_EQ(linha(destinos, 3, "BA")->text(4), QStringLiteral("7"));
  // The own pair shows a dash in place of a rate, although the table does hold one for it.
  EXPECT_EQ(linha(destinos, 3, "SP")->text(4), QStringLiteral(" - "));

  // The state's own pair follows its internal rate: it does not open.
  duploClique(destinos, linha(destinos, 3, "SP"));
  EXPECT_TRUE(quadro->isHidden());

  duploClique(destinos, linha(destinos, 3, "BA"));
  EXPECT_FALSE(quadro->isHidden());
  // While the frame is open the list is disabled, so no other pair can be picked in the middle of
  // an edit; a successful save enables it again.
  EXPECT_FALSE(destinos->isEnabled());
  EXPECT_EQ(controle<QLineEdit>(&tela, "txt_aliq_UF_Orig")->text(), QStringLiteral("SP"));
  EXPECT_EQ(controle<QLineEdit>(&tela, "txt_aliq_UF_Dest")->text(), QStringLiteral("BA"));
  EXPECT_EQ(aliquota->text(), QStringLiteral("7"));

  // The decimal point is refused here too: one message, the frame still open and the stored rate
  // still 7. With a comma the same box is accepted.
  aliquota->setText("7.5");
  teste::pressionar(&tela, "cmd_salva_aliq_interestadual");
  EXPECT_EQ(prompts.exibidos().size(), 1u);
  EXPECT_FALSE(quadro->isHidden());
  EXPECT_EQ(par("SP", "BA").numero("ICMS_INTER_ESTADUAL"), 7.0);

  prompts.limpar();
  aliquota->setText("12,5");
  teste::pressionar(&tela, "cmd_salva_aliq_interestadual");
  // A successful save of a pair closes the frame without a message, unlike
  // cmd_SalvarUnidadeMedida, which confirms and keeps its frame open.
  EXPECT_TRUE(prompts.exibidos().empty());
  EXPECT_TRUE(quadro->isHidden());
  EXPECT_TRUE(destinos->isEnabled());
  const ord::Linha l = par("SP", "BA");
  EXPECT_EQ(l.numero("ICMS_INTER_ESTADUAL"), 12.5);
  EXPECT_EQ(l.data("DATA_ULT_ALT"), QDate(2024, 3, 5));
  EXPECT_EQ(l.texto("USUARIO_ULT_ALT"), QStringLiteral("ana"));
  // The time comes from the running clock, which the fixture does not fix, so the test can only
  // ask that it was filled.
  EXPECT_FALSE(l.nulo("HORA_ULT_ALT"));
  EXPECT_EQ(linha(destinos, 3, "BA")->text(4), QStringLiteral("12,5"));
  // Only the chosen pair changed.
  EXPECT_EQ(par("BA", "SP").numero("ICMS_INTER_ESTADUAL"), 12.0);
}

TEST_P(TelasFiscal, SimulacaoComExcecaoDoNcm) {
  // The registry is shared by the whole process. It is emptied before, so that the two checks
  // prove what registrarTelasFiscal adds, and emptied after, so that nothing carries over to later
  // tests.
  ord::Telas::esquecerRegistros();
  ord::registrarTelasFiscal();
  EXPECT_TRUE(ord::Telas::registrada("Form_AliquotasEstado"));
  EXPECT_TRUE(ord::Telas::registrada("Form_Aliquotas_Simulacao"));
  ord::Telas::esquecerRegistros();

  // Rio de Janeiro's rates for this NCM: its own interstate rate (4) is not
  // the simulator's, which always takes the matrix's (12 from São Paulo).
  const qint64 ncm = db().inserir("NCM", "ID_NCM", {{"NCM", "X1"}, {"ALIQUOTA_IPI", 10}});
  // The same figures as exemplo(10, 20) in the ICMS tests, with 12 as the interstate rate, so the
  // form must arrive at the amounts of Situacao4ComReducoes.
  db().inserir("NCM_EXCECOES_ESTADO", "ID_NCM_EXCECAO",
               {{"ID_NCM", ncm},
                {"ID_ESTADO", estado("RJ").inteiro("ID_ESTADO")},
                {"ICMS_INTERNO", 18},
                {"ICMS_RED_BC", 10},
                {"ICMS_ST_RED_BC", 20},
                {"FECP", 2},
                {"ICMS_MVA_AJUSTADA", 50},
                {"ICMS_INTER_ESTADUAL", 4},
                {"ST", 1}});

  Form_Aliquotas_Simulacao tela;
  tela.Form_Load();
  tela.show();
  const auto caixa = [&](const char* nome) { return controle<QLineEdit>(&tela, nome); };
  controle<QComboBox>(&tela, "cbo_Estado_Origem")->setCurrentText("SP");
  controle<QComboBox>(&tela, "cbo_Estado_Destino")->setCurrentText("RJ");
  auto* ncms = controle<QComboBox>(&tela, "cbo_NCM");
  const int x1 = ncms->findText("X1");
  ASSERT_GE(x1, 0);
  ncms->setCurrentIndex(x1);
  // setCurrentIndex does not emit activated, which Qt sends only for a choice made by the user, so
  // the signal is raised by hand to run what depends on picking an NCM.
  Q_EMIT ncms->activated(x1);  // picked from the box's list
  EXPECT_TRUE(controle<QCheckBox>(&tela, "chk_CFOP_ST")->isChecked());
  EXPECT_EQ(caixa("txt_Aliq_IPI")->text(), QStringLiteral("10"));

  caixa("txt_TT_Valor_Produto")->setText("1000");
  // The second round starts from what the first one wrote back, "1.000,00" and "10,00" instead of
  // "1000" and "10". The form must be able to read its own formatting and arrive at the same
  // amounts.
  for (int vez = 0; vez < 2; ++vez) {
    SCOPED_TRACE(vez);
    prompts.limpar();
    teste::pressionar(&tela, "cmd_Simuilar");
    ASSERT_EQ(prompts.exibidos().size(), 1u);
    EXPECT_EQ(prompts.exibidos()[0].texto, QStringLiteral("Alíquotas por NCM detectadas."));
    EXPECT_EQ(prompts.exibidos()[0].titulo, QStringLiteral(" "));
    EXPECT_EQ(prompts.exibidos()[0].icone, ord::Icone::Informacao);
    EXPECT_EQ(caixa("txt_ICMS_Interno")->text(), QStringLiteral("18"));
    EXPECT_EQ(caixa("txt_aliq_Interstadual")->text(), QStringLiteral("12"));
    // The internal rate less the interstate one, 18 - 12 = 6. With the exception's own 4 it would
    // have been 14.
    EXPECT_EQ(caixa("txt_Diferencial_Aliq_Inter")->text(), QStringLiteral("6"));
    EXPECT_EQ(controle<QPlainTextEdit>(&tela, "txt_Resultado")->toPlainText(),
              QStringLiteral("NOTA FISCAL COM SUBSTITUIÇÃO TRIBUTÁRIA. COM CÁLCULO POR ACRÉSCIMO DE MVA. MVA AJUSTADA."));
    EXPECT_EQ(caixa("txt_TT_Valor_Produto")->text(), QStringLiteral("1.000,00"));
    EXPECT_EQ(caixa("txt_Aliq_IPI")->text(), QStringLiteral("10,00"));
    // Own base 1000 less 10 % = 900 and 12 % of it = 108. ST base (1000 + 100) x 1,5 = 1650, less
    // 20 % = 1320. At 18 + 2 = 20 % that is 264, less 108 gives 156. FCP 2 % of 1320 = 26,40, and
    // the invoice is 1000 + 100 + 156 = 1256.
    EXPECT_EQ(caixa("txt_TT_Valor_BC")->text(), QStringLiteral("900,00"));
    EXPECT_EQ(caixa("txt_TT_Valor_ICMS")->text(), QStringLiteral("108,00"));
    EXPECT_EQ(caixa("txt_TT_Valor_BCST")->text(), QStringLiteral("1.320,00"));
    EXPECT_EQ(caixa("txt_TT_Valor_ICMS_ST")->text(), QStringLiteral("156,00"));
    EXPECT_EQ(caixa("txt_TT_Valor_FECP")->text(), QStringLiteral("26,40"));
    EXPECT_EQ(caixa("txt_TT_Valor_IPI")->text(), QStringLiteral("100,00"));
    EXPECT_EQ(caixa("txt_TT_Valor_Difal")->text(), QStringLiteral("0,00"));
    EXPECT_EQ(caixa("txt_TT_Valor_NFe")->text(), QStringLiteral("1.256,00"));
  }

  // A value that is no number is refused, and the results of the last
  // simulation go with it: they are not those of what the boxes now hold.
  for (const char* recusada : {"txt_TT_Valor_Produto", "txt_Aliq_IPI"}) {
    SCOPED_TRACE(recusada);
    // Both boxes are set again and a good simulation is run first. That undoes the bad text left
    // by the previous round and makes sure there are results to be cleared.
    caixa("txt_TT_Valor_Produto")->setText("1000");
    caixa("txt_Aliq_IPI")->setText("10");
    teste::pressionar(&tela, "cmd_Simuilar");
    ASSERT_EQ(caixa("txt_TT_Valor_NFe")->text(), QStringLiteral("1.256,00"));
    prompts.limpar();
    // A point is accepted as a thousands separator, as in "1.000,00", but not as a decimal mark.
    caixa(recusada)->setText("1000.5");
    teste::pressionar(&tela, "cmd_Simuilar");
    ASSERT_EQ(prompts.exibidos().size(), 1u);
    EXPECT_EQ(prompts.exibidos()[0].icone, ord::Icone::Exclamacao);
    EXPECT_EQ(caixa(recusada)->text(), QStringLiteral("1000.5"));
    for (const char* r : {"txt_TT_Valor_BC", "txt_TT_Valor_ICMS", "txt_TT_Valor_BCST", "txt_TT_Valor_ICMS_ST",
                          "txt_TT_Valor_IPI", "txt_TT_Valor_FECP", "txt_TT_Valor_Difal", "txt_TT_Valor_NFe"}) {
      EXPECT_TRUE(caixa(r)->text().isEmpty()) << r;
    }
    EXPECT_TRUE(controle<QPlainTextEdit>(&tela, "txt_Resultado")->toPlainText().isEmpty());
  }

  // "% IPI" shows two decimals, as money does.
  caixa("txt_TT_Valor_Produto")->setText("1000");
  // 3,125 lies exactly halfway and is exact in binary, so this also fixes that a tie rounds up, to
  // 3,13.
  caixa("txt_Aliq_IPI")->setText("3,125");
  teste::pressionar(&tela, "cmd_Simuilar");
  EXPECT_EQ(caixa("txt_Aliq_IPI")->text(), QStringLiteral("3,13"));

  // No situation: the rates are shown, the amounts and the outcome stay empty.
  prompts.limpar();
  caixa("txt_TT_Valor_Produto")->setText("1000");
  // Without ST the operation matches no situation, as in the SemST row of the ICMS tests.
  controle<QCheckBox>(&tela, "chk_CFOP_ST")->setChecked(false);
  teste::pressionar(&tela, "cmd_Simuilar");
  EXPECT_EQ(caixa("txt_ICMS_Interno")->text(), QStringLiteral("18"));
  EXPECT_TRUE(caixa("txt_TT_Valor_NFe")->text().isEmpty());
  EXPECT_TRUE(controle<QPlainTextEdit>(&tela, "txt_Resultado")->toPlainText().isEmpty());
}

// The tests above are TEST_P bodies, which run only through an instantiation of the suite; a new
// TEST_P on this fixture is covered by this same line.
ORDANIX_NOS_DOIS_MOTORES(TelasFiscal);

}  // namespace

}  // namespace test_telas_fiscal
