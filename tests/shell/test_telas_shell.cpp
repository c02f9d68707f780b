// The main window's screens without data behind them: the valve data sheet
// and the service order.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLabel>
#include <QTabWidget>

#include "shell/form_os.h"
#include "shell/form_zopa.h"
#include "platform/telas.h"
#include "shell/telas_shell.h"
#include "support/prompt_roteiro.h"

namespace test_telas_shell {

namespace {

// Opens two screens by name through ord::Telas and checks their widgets, found by object name.
// Each test runs between a fresh registration of the screens and a teardown that forgets the
// instances first, then the registrations, so neither carries over to the next test.
class TelasShell : public ::testing::Test {
 protected:
  void SetUp() override { ord::registrarTelasShell(); }
  void TearDown() override {
    ord::Telas::esquecerInstancias();
    ord::Telas::esquecerRegistros();
  }
  // GoogleTest builds a new fixture for each test, so prompts recorded by one are not seen by
  // another.
  teste::PromptRoteiro prompts;
};

// "ADICIONAR" shows the maintenance frame, again and again; no other button acts.
TEST_F(TelasShell, FichaDaValvulaSoMostraOQuadroDeManutencao) {
  auto* tela = qobject_cast<Form_ZOPA*>(ord::Telas::abrir(QStringLiteral("Form_ZOPA")));
  ASSERT_TRUE(tela);
  QWidget* quadro = tela->findChild<QWidget*>(QStringLiteral("Frame_Manutencao_Item"));
  ASSERT_TRUE(quadro);
  EXPECT_TRUE(quadro->isHidden());
  auto* novo = tela->findChild<QAbstractButton*>(QStringLiteral("cmd_NOVO"));
  ASSERT_TRUE(novo);
  novo->click();
  EXPECT_TRUE(quadro->isVisible());
  // The second click tells showing from toggling: a toggle would hide the frame here.
  novo->click();
  EXPECT_TRUE(quadro->isVisible());

  // Taken with the frame already open, so the frame and its contents are among the widgets that
  // must survive every click, cmd_NOVO's included.
  QList<QWidget*> visiveis;
  for (QWidget* w : tela->findChildren<QWidget*>()) {
    if (w->isVisible()) visiveis << w;
  }
  for (QAbstractButton* b : tela->findChildren<QAbstractButton*>()) b->click();
  for (QWidget* w : visiveis) EXPECT_TRUE(w->isVisible()) << w->objectName().toStdString();
  EXPECT_TRUE(prompts.exibidos().empty());
  EXPECT_TRUE(tela->isVisible());
  tela->close();
}

// A window of its own: the order's tabs and its totals.
TEST_F(TelasShell, OrdemDeServicoEhJanelaPropriaComOsSeusTotais) {
  QWidget* tela = ord::Telas::abrir(QStringLiteral("Form_OS"));
  ASSERT_TRUE(qobject_cast<Form_OS*>(tela));
  EXPECT_TRUE(tela->isWindow());
  EXPECT_EQ(tela->findChild<QTabWidget*>(QStringLiteral("SSTab1"))->count(), 4);
  QStringList rotulos;
  for (const QLabel* l : tela->findChildren<QLabel*>()) rotulos << l->text();
  // Whole texts are compared, so "Saldo Horas" does not satisfy "Saldo"; each needs its own label.
  for (const char* t : {"Valor Total do Projeto", "Tt. Horas Projeto", "Valores Realizados", "Horas Realizadas",
                        "Saldo Horas", "Saldo"}) {
    EXPECT_TRUE(rotulos.contains(QString::fromUtf8(t))) << t;
  }
  tela->close();
}

}  // namespace

}  // namespace test_telas_shell
