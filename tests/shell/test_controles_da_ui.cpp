// The build makes each part's typed view of its screen's controls from the
// screen's .ui (tools/controles_da_ui.cpp): the parts the screen lists, each
// with the controls that name it, in the .ui's order, through layouts too; a
// control naming a part the screen does not list, a listed part without
// controls, an empty name or a list of parts on a control stops the build
// with the control named.
#include <gtest/gtest.h>

#include <QDateTime>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

namespace test_controles_da_ui {

namespace {

// Runs the generator as a child process on small .ui texts composed here, and checks its exit
// code, its error output and the text of the header and source it writes. tela and controle
// compose the XML; gerar saves it in a temporary folder, runs the program and gathers the results
// in one Geracao. The first test feeds a good .ui twice in the same folder, to see the files and
// then that they are left alone. The second feeds one faulty .ui per case and looks for the
// message that names the fault.
struct Geracao {
  int saida = -1;
  QString erro;
  // Empty when the program wrote no file, as ler gives an empty string for a file it cannot open;
  // the same holds for fonte.
  QString cabecalho;
  QString fonte;
};

// A null partes leaves the property out altogether, while an empty string that is not null would
// still write it with no value. Both pieces go in through one call of arg, so a %1 inside the
// controls would not be replaced in its turn.
QString tela(const QString& partes, const QString& controles) {
  return QStringLiteral(
             "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<ui version=\"4.0\">\n <class>Form_Teste</class>\n"
             " <widget class=\"QWidget\" name=\"Form_Teste\">\n%1%2 </widget>\n</ui>\n")
      .arg(partes.isNull() ? QString()
                           : QStringLiteral("  <property name=\"partes\" stdset=\"0\"><string notr=\"true\">%1"
                                            "</string></property>\n")
                                 .arg(partes),
           controles);
}

// Writes parte as given, so two names separated by a space put the control in two parts. What
// dentro holds lands inside the widget element, which is how a layout with further controls is
// nested. Nothing is escaped for XML, so the names must not hold characters such as & or <.
QString controle(const QString& classe, const QString& nome, const QString& parte, const QString& dentro = {}) {
  return QStringLiteral("  <widget class=\"%1\" name=\"%2\"><property name=\"parte\" stdset=\"0\">"
                        "<string notr=\"true\">%3</string></property>%4</widget>\n")
      .arg(classe, nome, parte, dentro);
}

QString ler(const QString& arquivo) {
  QFile f(arquivo);
  return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// The folder belongs to the caller: a second call with the same one overwrites the .ui but finds
// the c.h and c.cpp of the first run still there.
Geracao gerar(const QTemporaryDir& pasta, const QString& ui) {
  QFile f(pasta.filePath(QStringLiteral("form_teste.ui")));
  EXPECT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(ui.toUtf8());
  // Closed before the program starts, so that the buffered text is on disk when it is read.
  f.close();
  QProcess p;
  // The arguments are the .ui to read, the header and the source to write, and the path by which
  // the source includes that header.
  p.start(QStringLiteral(ORDANIX_CONTROLES_DA_UI),
          {f.fileName(), pasta.filePath(QStringLiteral("c.h")), pasta.filePath(QStringLiteral("c.cpp")),
           QStringLiteral("teste/form_teste_controles.h")});
  // -1 waits without a time limit, so a generator that hung would hold the test here.
  EXPECT_TRUE(p.waitForFinished(-1));
  return {p.exitCode(), QString::fromUtf8(p.readAllStandardError()), ler(pasta.filePath(QStringLiteral("c.h"))),
          ler(pasta.filePath(QStringLiteral("c.cpp")))};
}

TEST(ControlesDaUi, CadaParteTemOsControlesQueANomeiamNaOrdemDaUi) {
  QTemporaryDir pasta;
  // Two levels down, in a layout inside the frame, and naming the parts in the opposite order to
  // the screen's list: the control must still turn up in both structs.
  const QString dentroDoQuadro = QStringLiteral(
      "<layout class=\"QVBoxLayout\" name=\"v\"><item><widget class=\"ord::CaixaData\" name=\"txt_Data\">"
      "<property name=\"parte\" stdset=\"0\"><string notr=\"true\">Entrada Lista</string></property>"
      "</widget></item></layout>");
  const QString ui =
      tela(QStringLiteral("Lista Entrada"),
           controle(QStringLiteral("QLineEdit"), QStringLiteral("txt_A"), QStringLiteral("Lista")) +
               QStringLiteral("  <widget class=\"QLabel\" name=\"lbl_A\"/>\n") +
               controle(QStringLiteral("QFrame"), QStringLiteral("frame_B"), QStringLiteral("Entrada"), dentroDoQuadro));
  const Geracao g = gerar(pasta, ui);
  ASSERT_EQ(g.saida, 0) << g.erro.toStdString();
  // A class inside a namespace is declared ahead, while the Qt ones are included, QFrame before
  // QLineEdit although the .ui has the line edit first.
  EXPECT_TRUE(g.cabecalho.contains(QStringLiteral("namespace ord {\nclass CaixaData;\n}")));
  EXPECT_TRUE(g.cabecalho.contains(QStringLiteral("#include <QFrame>\n#include <QLineEdit>\n")));
  EXPECT_TRUE(g.cabecalho.contains(QStringLiteral("namespace Ui {\nclass Form_Teste;\n}")));
  // The members follow the .ui, and frame_B, which stands between these two but names the other
  // part, is left out.
  EXPECT_TRUE(g.cabecalho.contains(QStringLiteral(
      "struct ControlesLista {\n  QLineEdit* txt_A;\n  ord::CaixaData* txt_Data;\n"
      "  static ControlesLista de(Ui::Form_Teste* ui);\n};\n")))
      << g.cabecalho.toStdString();
  EXPECT_TRUE(g.cabecalho.contains(QStringLiteral(
      "struct ControlesEntrada {\n  QFrame* frame_B;\n  ord::CaixaData* txt_Data;\n"
      "  static ControlesEntrada de(Ui::Form_Teste* ui);\n};\n")));
  EXPECT_FALSE(g.cabecalho.contains(QStringLiteral("lbl_A"))) << "a control of no part is in no struct";
  EXPECT_TRUE(g.fonte.contains(QStringLiteral("#include \"teste/form_teste_controles.h\"\n\n#include \"ui_form_teste.h\"")));
  EXPECT_TRUE(g.fonte.contains(QStringLiteral("ControlesEntrada ControlesEntrada::de(Ui::Form_Teste* ui) {\n"
                                              "  return {\n      .frame_B = ui->frame_B,\n"
                                              "      .txt_Data = ui->txt_Data,\n  };\n}")))
      << g.fonte.toStdString();

  // The same text again is not written again: the parts that include it are not rebuilt.
  const QDateTime antiga = QDateTime::fromSecsSinceEpoch(1000000000);
  // Both files are set to a time long past, so a rewrite by the second run would show as a changed
  // time even where the file system keeps times coarsely.
  for (const char* arquivo : {"c.h", "c.cpp"}) {
    QFile f(pasta.filePath(QString::fromLatin1(arquivo)));
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.setFileTime(antiga, QFileDevice::FileModificationTime));
  }
  ASSERT_EQ(gerar(pasta, ui).saida, 0);
  for (const char* arquivo : {"c.h", "c.cpp"}) {
    QFile f(pasta.filePath(QString::fromLatin1(arquivo)));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.fileTime(QFileDevice::FileModificationTime), antiga) << arquivo;
  }
}

TEST(ControlesDaUi, UmaParteMalNomeadaParaABuildNomeandoOControle) {
  const QString a = controle(QStringLiteral("QLineEdit"), QStringLiteral("txt_A"), QStringLiteral("Lista"));
  // Here txt_A is sound in itself, so the fault lies in what is put around it. In the case of the
  // empty name the value is one space, so a name of blanks counts as empty.
  const struct {
    const char* caso;
    QString ui;
    // Looked for inside the error output, so other text around it does not matter.
    const char* erro;
  } casos[] = {
      {"a part the screen does not list",
       tela(QStringLiteral("Lista"), a + controle(QStringLiteral("QComboBox"), QStringLiteral("cbo_B"),
                                                 QStringLiteral("Lsita"))),
       "cbo_B: a parte \"Lsita\" não está entre as partes da tela (Lista)"},
      {"a listed part without controls", tela(QStringLiteral("Lista Entrada"), a),
       "a parte \"Entrada\" não tem controle"},
      {"an empty part name", tela(QStringLiteral("Lista"), a + controle(QStringLiteral("QLineEdit"),
                                                                       QStringLiteral("txt_B"), QStringLiteral(" "))),
       "txt_B: a propriedade \"parte\" está vazia"},
      {"no list of parts on the screen", tela(QString(), a), "a tela não lista as suas partes"},
      {"a list of parts on a control",
       tela(QStringLiteral("Lista"),
            a + QStringLiteral("  <widget class=\"QFrame\" name=\"frame_B\"><property name=\"partes\" stdset=\"0\">"
                               "<string>Lista</string></property></widget>\n")),
       "frame_B: só a tela lista as suas partes"},
      {"a part listed twice", tela(QStringLiteral("Lista Lista"), a), "parte \"Lista\": listada duas vezes"},
  };
  // A new folder for each case keeps the files of one run out of the next.
  for (const auto& c : casos) {
    QTemporaryDir pasta;
    const Geracao g = gerar(pasta, c.ui);
    // Exactly 1 is expected, not just any failure code.
    EXPECT_EQ(g.saida, 1) << c.caso;
    EXPECT_TRUE(g.erro.contains(QString::fromUtf8(c.erro))) << c.caso << ": " << g.erro.toStdString();
  }
}

}  // namespace

}  // namespace test_controles_da_ui
