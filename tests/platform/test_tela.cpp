#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>
#include <QWidget>

#include "platform/tela.h"

namespace {

TEST(Tela, TwipsViramPixels) {
  EXPECT_EQ(ord::twips(1500), 100);
  EXPECT_EQ(ord::retanguloTwips(150, 300, 4500, 315), QRect(10, 20, 300, 21));
}

TEST(Tela, EnterAvancaApostrofoEhCanceladoEscFecha) {
  QWidget tela;
  auto* a = new QLineEdit(&tela);
  auto* b = new QLineEdit(&tela);
  ord::FiltroTeclado::instalar(&tela);
  tela.show();
  QApplication::setActiveWindow(&tela);
  a->setFocus();
  QTest::keyClicks(a, "d'Oeste \"x\"");
  EXPECT_EQ(a->text(), "dOeste x");
  QTest::keyClick(a, Qt::Key_Return);
  EXPECT_TRUE(b->hasFocus());
  QTest::keyClick(b, Qt::Key_Escape);
  EXPECT_FALSE(tela.isVisible());
}

TEST(Tela, TelaQueSoVeTeclasComFocoIgnoraAsQueOsControlesDeixamPassar) {
  QWidget tela;
  auto* a = new QLineEdit(&tela);
  new QLineEdit(&tela);
  ord::FiltroTeclado::instalar(&tela, {.soQuandoTelaTemFoco = true});
  tela.show();
  QApplication::setActiveWindow(&tela);
  a->setFocus();
  QTest::keyClick(a, Qt::Key_Return);
  EXPECT_TRUE(a->hasFocus());
  QTest::keyClick(a, Qt::Key_Escape);
  EXPECT_TRUE(tela.isVisible());
  tela.setFocus();
  QTest::keyClick(&tela, Qt::Key_Escape);
  EXPECT_FALSE(tela.isVisible());
}

TEST(Tela, EscFechaATelaComASuaJanelaNaJanelaPrincipal) {
  QMdiArea area;
  auto* tela = new QWidget;
  auto* caixa = new QLineEdit(tela);
  ord::FiltroTeclado::instalar(tela);
  area.addSubWindow(tela)->setAttribute(Qt::WA_DeleteOnClose);
  area.show();
  tela->show();
  QApplication::setActiveWindow(&area);
  caixa->setFocus();
  QTest::keyClick(caixa, Qt::Key_Escape);
  QApplication::processEvents();
  EXPECT_TRUE(area.subWindowList().isEmpty());
}

}  // namespace
