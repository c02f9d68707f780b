/*
 * Exercises a screen that ticks which companies a user may access, by driving its real widgets and
 * reading USUARIOS_EMPRESAS back. The fixture seeds companies and users, shows the form and finds
 * its two lists; the tests then open a user, change ticks, press buttons and check row texts,
 * stored rows and recorded prompts. A user has to be opened before the company list is visible,
 * and ticks reach the database only through cmd_atualizar.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QTest>
#include <QTreeWidget>

#include "foundation/form_uusarios_empresas.h"
#include "foundation/mdl_globais.h"
#include "support/banco_teste.h"
#include "support/fabrica.h"
#include "support/prompt_roteiro.h"
#include "support/tela_teste.h"

namespace test_form_uusarios_empresas {

namespace {

namespace G = MDL_GLOBAIS;

// A fixed system date lets the stored DATA_ULT_ALT be compared exactly, whatever day the tests
// run.
const QDate kHoje(2025, 3, 5);
// Green marks a company whose access is stored as enabled, red one whose access is not. The colour
// follows the database, not the tick on screen.
const QColor kVerde(0, 64, 64);
const QColor kVermelho(255, 0, 0);

class TelaAcessos : public teste::ComBanco {
 protected:
  void SetUp() override {
    ComBanco::SetUp();
    // A skip raised in the base SetUp only returns from that function, so this one has to leave by
    // itself before it touches the database.
    if (IsSkipped()) return;
    teste::semEmpresas(db());
    G::DATA_SISTEMA = kHoje;
    G::USUARIO_LOGADO = "admin";
    // Beta is listed before Zeta by legal name, whatever the order of creation.
    zeta = teste::criarEmpresa("Zeta Comércio", "ZETA", "");
    beta = teste::criarEmpresa("Beta Indústria", "BETA", "");
    const qint64 velha = teste::criarEmpresa("Velha Ltda", "VELHA", "");
    // An excluded company must not reach the list: the expected rows hold Beta and Zeta only.
    db().executar("UPDATE EMPRESAS SET EXCLUIDO = 1 WHERE ID_EMPRESA = ?", {velha});
    ana = teste::criarUsuario({"ana", "s1", "Ana Souza", {}});
    teste::criarUsuario({"carl", "s3", "Carl Excluído", {}, true});
    bia = teste::criarUsuario({"bia", "s2", "Bia Lima", {}});
    // Ana starts with Zeta enabled and Beta not, so one user shows both states.
    teste::habilitar(ana, zeta);
    // Built after the seeding, so whatever the form reads when it opens is already in place.
    tela = std::make_unique<Form_Uusarios_Empresas>();
    tela->show();
    usuarios = tela->findChild<QTreeWidget*>("lstv_Usuarios_Empresas");
    empresas = tela->findChild<QTreeWidget*>("LstV_Empresas");
    // A fatal failure here keeps the test body from running with null list pointers.
    ASSERT_TRUE(usuarios && empresas);
  }
  void TearDown() override {
    // The form goes before the base class tears down the database. Both list pointers belong to it
    // and dangle from here on.
    tela.reset();
    ComBanco::TearDown();
  }
  // Finds the row by the id in column 0 and opens it as a user would. The user list must be
  // visible, because the clicks are aimed at the row's on-screen rectangle. FAIL leaves only this
  // helper, so the calling test goes on.
  void abrirUsuario(qint64 id) {
    for (int i = 0; i < usuarios->topLevelItemCount(); ++i) {
      QTreeWidgetItem* it = usuarios->topLevelItem(i);
      if (it->text(0) != QString::number(id)) continue;
      const QPoint p = usuarios->visualItemRect(it).center();
      // The single click comes first because the form reacts to a double-click only once a row has
      // been clicked.
      QTest::mouseClick(usuarios->viewport(), Qt::LeftButton, {}, p);
      QTest::mouseDClick(usuarios->viewport(), Qt::LeftButton, {}, p);
      return;
    }
    FAIL() << "usuário não listado: " << id;
  }
  // The result is dereferenced unchecked, so the row for this user and company must exist.
  ord::Linha acesso(qint64 usuario, qint64 empresa) {
    return *db().primeira("SELECT * FROM USUARIOS_EMPRESAS WHERE ID_Usuario = ? AND ID_EMPRESA = ?",
                          {usuario, empresa});
  }
  // Row texts and ticks of the company list, in order.
  QStringList linhasEmpresas() const {
    QStringList r;
    for (int i = 0; i < empresas->topLevelItemCount(); ++i) {
      const QTreeWidgetItem* it = empresas->topLevelItem(i);
      // A row reads like "X|Zeta Comércio|ZETA|verde". The colour is taken from column 3 apart
      // from the tick, and any other colour becomes "?" so that the comparison fails visibly.
      r << QStringLiteral("%1|%2|%3|%4")
               .arg(it->checkState(0) == Qt::Checked ? "X" : "-", it->text(3), it->text(4),
                    it->foreground(3).color() == kVerde ? "verde" : it->foreground(3).color() == kVermelho ? "vermelho" : "?");
    }
    return r;
  }

  teste::PromptRoteiro prompts;
  std::unique_ptr<Form_Uusarios_Empresas> tela;
  QTreeWidget* usuarios = nullptr;
  QTreeWidget* empresas = nullptr;
  qint64 zeta = 0, beta = 0, ana = 0, bia = 0;
};

TEST_P(TelaAcessos, ListaUsuariosVivosEAsEmpresasDoEscolhido) {
  ASSERT_EQ(usuarios->topLevelItemCount(), 2);
  EXPECT_EQ(usuarios->topLevelItem(0)->text(1), "Ana Souza");
  EXPECT_EQ(usuarios->topLevelItem(1)->text(1), "Bia Lima");

  // A double-click before any row was clicked does nothing: below the rows.
  QTest::mouseDClick(usuarios->viewport(), Qt::LeftButton, {}, QPoint(5, usuarios->viewport()->height() - 5));
  EXPECT_FALSE(empresas->isVisible());

  abrirUsuario(ana);
  EXPECT_TRUE(empresas->isVisible());
  EXPECT_FALSE(usuarios->isVisible());
  EXPECT_EQ(tela->findChild<QLabel*>("lbl_NomeUser")->text(), QStringLiteral("Usuário: Ana Souza"));
  EXPECT_EQ(linhasEmpresas(), QStringList({QStringLiteral("-|Beta Indústria|BETA|vermelho"),
                                           QStringLiteral("X|Zeta Comércio|ZETA|verde")}));
  // Column 2 of a company row carries the id of the opened user, not that of the company.
  EXPECT_EQ(empresas->topLevelItem(0)->text(2), QString::number(ana));
  EXPECT_TRUE(empresas->selectedItems().isEmpty());
  EXPECT_TRUE(prompts.exibidos().empty());
}

TEST_P(TelaAcessos, AtualizarGravaTodasAsMarcasECarimbos) {
  abrirUsuario(ana);
  empresas->topLevelItem(0)->setCheckState(0, Qt::Checked);    // Beta
  empresas->topLevelItem(1)->setCheckState(0, Qt::Unchecked);  // Zeta
  // Nothing is written until "ATUALIZAR": the colours stay.
  EXPECT_EQ(linhasEmpresas()[0], QStringLiteral("X|Beta Indústria|BETA|vermelho"));
  QTest::mouseClick(tela->findChild<QWidget*>("cmd_atualizar"), Qt::LeftButton);

  ASSERT_EQ(prompts.exibidos().size(), 1u);
  EXPECT_EQ(prompts.exibidos()[0].texto, "Atulizado com sucesso.");
  EXPECT_EQ(prompts.exibidos()[0].icone, ord::Icone::Exclamacao);
  EXPECT_TRUE(prompts.exibidos()[0].titulo.isEmpty());
  EXPECT_EQ(linhasEmpresas(), QStringList({QStringLiteral("X|Beta Indústria|BETA|verde"),
                                           QStringLiteral("-|Zeta Comércio|ZETA|vermelho")}));
  // Both rows get the stamps, the one just revoked as well as the one just granted; e == beta
  // expects true for Beta and false for Zeta.
  for (const qint64 e : {beta, zeta}) {
    const auto a = acesso(ana, e);
    EXPECT_EQ(a.logico("Habilitada"), e == beta);
    EXPECT_EQ(a.data("DATA_ULT_ALT"), kHoje);
    EXPECT_EQ(a.texto("USUARIO_ULT_ALT"), "admin");
    EXPECT_FALSE(a.nulo("HORA_ULT_ALT"));
  }
  EXPECT_TRUE(acesso(bia, beta).nulo("USUARIO_ULT_ALT"));  // other users untouched

  // "VOLTAR" drops unwritten ticks; opening the user again shows what is stored.
  empresas->topLevelItem(0)->setCheckState(0, Qt::Unchecked);
  QTest::mouseClick(tela->findChild<QWidget*>("cmd_FECHAR"), Qt::LeftButton);
  EXPECT_TRUE(usuarios->isVisible());
  EXPECT_FALSE(empresas->isVisible());
  EXPECT_TRUE(acesso(ana, beta).logico("Habilitada"));
  abrirUsuario(ana);
  EXPECT_EQ(linhasEmpresas()[0], QStringLiteral("X|Beta Indústria|BETA|verde"));
}

TEST_P(TelaAcessos, FalhaDesfazTudoEAvisa) {
  abrirUsuario(ana);
  empresas->topLevelItem(0)->setCheckState(0, Qt::Checked);    // Beta, written first
  empresas->topLevelItem(1)->setCheckState(0, Qt::Unchecked);  // Zeta, whose row vanished
  // Deleted behind the open form, so the list still shows Zeta but its update finds no row.
  db().executar("DELETE FROM USUARIOS_EMPRESAS WHERE ID_Usuario = ? AND ID_EMPRESA = ?", {ana, zeta});
  teste::pressionar(tela.get(), "cmd_atualizar");

  ASSERT_EQ(prompts.exibidos().size(), 1u);
  EXPECT_EQ(prompts.exibidos()[0].icone, ord::Icone::Critico);
  EXPECT_EQ(prompts.exibidos()[0].titulo, "ERRO.");
  EXPECT_TRUE(prompts.exibidos()[0].texto.contains(QStringLiteral("Zeta Comércio")));
  // Beta was written before Zeta failed, so finding it disabled and unstamped shows that the whole
  // update was rolled back.
  EXPECT_FALSE(acesso(ana, beta).logico("Habilitada"));
  EXPECT_TRUE(acesso(ana, beta).nulo("USUARIO_ULT_ALT"));
  // The ticks stay as the user left them.
  EXPECT_EQ(linhasEmpresas()[0], QStringLiteral("X|Beta Indústria|BETA|vermelho"));
}

// The frame's only input is its tick list: a tick changed and not written
// makes closing the screen ask; once "ATUALIZAR" wrote it, nothing is asked.
TEST_P(TelaAcessos, MarcasNaoGravadasPerguntamAntesDeFecharATela) {
  const QString pergunta = QStringLiteral("Descartar as alterações não salvas?");
  abrirUsuario(ana);
  QTest::mouseClick(empresas->viewport(), Qt::LeftButton, {},
                    empresas->visualItemRect(empresas->topLevelItem(0)).center());
  empresas->topLevelItem(0)->setCheckState(0, Qt::Checked);
  // The answer is queued beforehand because the question is asked while close() is still running.
  // "Nao" makes close() return false and keeps the tick.
  prompts.responder(ord::Resposta::Nao);
  EXPECT_FALSE(tela->close());
  EXPECT_EQ(prompts.textos(), QStringList{pergunta});
  EXPECT_EQ(empresas->topLevelItem(0)->checkState(0), Qt::Checked);

  // Forgets the question already checked, so the next comparison sees only prompts raised from
  // here on.
  prompts.limpar();
  teste::pressionar(tela.get(), "cmd_atualizar");
  EXPECT_EQ(prompts.textos(), QStringList{"Atulizado com sucesso."});
  prompts.limpar();
  EXPECT_TRUE(tela->close());
  EXPECT_TRUE(prompts.exibidos().empty());
}

ORDANIX_NOS_DOIS_MOTORES(TelaAcessos);

}  // namespace

}  // namespace test_form_uusarios_empresas
