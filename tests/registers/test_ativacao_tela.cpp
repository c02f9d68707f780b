// A screen's activation inside the main window: its sub-window becoming the
// active one, once each time, whatever happens in between.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QWidget>

#include "screen_kit/ativacao_tela.h"

namespace {

TEST(AtivacaoTela, UmaVezCadaVezQueASubJanelaFicaAtiva) {
  QMdiArea area;
  auto* tela = new QWidget;
  QMdiSubWindow* sub = area.addSubWindow(tela);
  QMdiSubWindow* outra = area.addSubWindow(new QWidget);
  area.show();
  area.setActiveSubWindow(sub);
  int ativacoes = 0;
  // Installed while already active: counts at once.
  ord::aoAtivarTela(tela, [&] { ++ativacoes; });
  EXPECT_EQ(ativacoes, 1);
  area.setActiveSubWindow(sub);
  QApplication::processEvents();
  EXPECT_EQ(ativacoes, 1);
  area.setActiveSubWindow(outra);
  EXPECT_EQ(ativacoes, 1);
  area.setActiveSubWindow(sub);
  EXPECT_EQ(ativacoes, 2);
}

}  // namespace
