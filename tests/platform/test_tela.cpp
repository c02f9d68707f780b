#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStyleFactory>
#include <QTest>
#include <QWidget>

#include "platform/anexo.h"
#include "platform/icone_padrao.h"
#include "platform/tela.h"

namespace test_tela {

namespace {

class Guardado : public ord::Anexo<Guardado> {
 public:
  explicit Guardado(QObject& dono) : Anexo(dono) {}
  int valor = 0;
};

// What is kept beside an object is made once, found by the object, its own for
// each object, and gone with it: an object made later, wherever it lands, finds
// nothing of the one before.
TEST(Tela, AnexoFeitoUmaVezPorObjetoESomeComEle) {
  auto* a = new QObject;
  QObject b;
  EXPECT_EQ(Guardado::de(a), nullptr);
  Guardado& ga = Guardado::em(*a);
  ga.valor = 7;
  EXPECT_EQ(&Guardado::em(*a), &ga);
  EXPECT_EQ(Guardado::de(a), &ga);
  EXPECT_EQ(ga.parent(), a);
  EXPECT_EQ(Guardado::em(b).valor, 0);
  const QObject* antigo = a;
  delete a;
  EXPECT_EQ(Guardado::de(antigo), nullptr);
  auto* c = new QObject;
  EXPECT_EQ(Guardado::em(*c).valor, 0);
  delete c;
  EXPECT_EQ(Guardado::de(&b)->valor, 0);
}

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

// Enter of the numeric keypad and Shift+Enter move on like Enter; Shift+Esc
// closes like Esc.
TEST(Tela, TeclaDoTecladoNumericoEComShiftValeComoSemShift) {
  struct Caso {
    Qt::Key tecla;
    Qt::KeyboardModifiers mods;
  };
  for (const Caso c : {Caso{Qt::Key_Enter, Qt::KeypadModifier}, Caso{Qt::Key_Return, Qt::ShiftModifier},
                       Caso{Qt::Key_Enter, Qt::ShiftModifier | Qt::KeypadModifier}}) {
    QWidget tela;
    auto* a = new QLineEdit(&tela);
    auto* b = new QLineEdit(&tela);
    ord::FiltroTeclado::instalar(&tela);
    tela.show();
    QApplication::setActiveWindow(&tela);
    a->setFocus();
    QTest::keyClick(a, c.tecla, c.mods);
    EXPECT_TRUE(b->hasFocus()) << c.tecla << " " << c.mods.toInt();
    QTest::keyClick(b, Qt::Key_Escape, Qt::ShiftModifier);
    EXPECT_FALSE(tela.isVisible());
  }
  // Ctrl+Enter is not Enter: it stays with the control.
  QWidget tela;
  auto* a = new QLineEdit(&tela);
  new QLineEdit(&tela);
  ord::FiltroTeclado::instalar(&tela);
  tela.show();
  QApplication::setActiveWindow(&tela);
  a->setFocus();
  QTest::keyClick(a, Qt::Key_Return, Qt::ControlModifier);
  EXPECT_TRUE(a->hasFocus());
}

TEST(Tela, EnterNumBotaoPressionaOBotaoEApostrofoNaComboEhCancelado) {
  QWidget tela;
  auto* combo = new QComboBox(&tela);
  combo->setEditable(true);
  auto* botao = new QPushButton(QStringLiteral("CONFIRMAR"), &tela);
  int cliques = 0;
  QObject::connect(botao, &QPushButton::clicked, [&] { ++cliques; });
  ord::FiltroTeclado::instalar(&tela);
  tela.show();
  QApplication::setActiveWindow(&tela);
  combo->setFocus();
  QTest::keyClicks(QApplication::focusWidget(), "d'Ávila");
  EXPECT_EQ(combo->currentText(), QStringLiteral("dÁvila"));
  botao->setFocus();
  QTest::keyClick(botao, Qt::Key_Return);
  EXPECT_EQ(cliques, 1);
  EXPECT_TRUE(botao->hasFocus());
}

TEST(Tela, TeclaDaTelaEhVistaAntesDoControleEOutrasSeguem) {
  QWidget tela;
  auto* a = new QLineEdit(&tela);
  int f2 = 0;
  ord::FiltroTeclado::instalar(&tela, {.teclaDaTela = [&](int tecla) {
                                         if (tecla != Qt::Key_F2) return false;
                                         ++f2;
                                         return true;
                                       }});
  tela.show();
  QApplication::setActiveWindow(&tela);
  a->setFocus();
  QTest::keyClick(a, Qt::Key_F2);
  QTest::keyClicks(a, "x'");
  EXPECT_EQ(f2, 1);
  EXPECT_EQ(a->text(), "x");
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

// A standard picture is the one the widget's style draws, made once and kept
// for that style: a widget with a style of its own gets that style's, and a
// style that goes leaves nothing behind for the next.
TEST(Tela, IconePadraoEhODoEstiloDoControleFeitoUmaVez) {
  const auto imagem = [](const QIcon& i) { return i.pixmap(16, 16).toImage(); };
  for (const auto figura : {QStyle::SP_TrashIcon, QStyle::SP_ArrowBack, QStyle::SP_DialogSaveButton}) {
    SCOPED_TRACE(static_cast<int>(figura));
    const QIcon kept = ord::iconePadrao(nullptr, figura);
    EXPECT_EQ(imagem(kept), imagem(QApplication::style()->standardIcon(figura)));
    EXPECT_EQ(ord::iconePadrao(nullptr, figura).cacheKey(), kept.cacheKey());
  }
  EXPECT_NE(imagem(ord::iconePadrao(nullptr, QStyle::SP_TrashIcon)),
            imagem(ord::iconePadrao(nullptr, QStyle::SP_ArrowBack)));

  QWidget proprio;
  for (const char* nome : {"Windows", "Fusion"}) {
    SCOPED_TRACE(nome);
    QStyle* estilo = QStyleFactory::create(QString::fromLatin1(nome));
    ASSERT_NE(estilo, nullptr);
    proprio.setStyle(estilo);
    const QIcon deste = ord::iconePadrao(&proprio, QStyle::SP_ArrowBack);
    EXPECT_EQ(imagem(deste), imagem(estilo->standardIcon(QStyle::SP_ArrowBack)));
    EXPECT_NE(deste.cacheKey(), ord::iconePadrao(nullptr, QStyle::SP_ArrowBack).cacheKey());
    proprio.setStyle(nullptr);
    delete estilo;
  }
}

}  // namespace

}  // namespace test_tela
