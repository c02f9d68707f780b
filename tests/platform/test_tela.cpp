#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QTextEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStandardItemModel>
#include <QStyleFactory>
#include <QTest>
#include <QTreeView>
#include <QWidget>

#include <algorithm>
#include <functional>
#include <memory>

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

// A several-line box (a note, a follow-up) is left like any box: Enter and
// Tab move on (Shift+Tab back), and Ctrl+Enter is its line break; no tab
// character is typed into it. The same for either kind of text area.
TEST(Tela, CaixaDeVariasLinhasSaiComEnterETabEQuebraALinhaComCtrlEnter) {
  for (const bool rica : {false, true}) {
    SCOPED_TRACE(rica ? "QTextEdit" : "QPlainTextEdit");
    QWidget tela;
    auto* antes = new QLineEdit(&tela);
    QWidget* nota = rica ? static_cast<QWidget*>(new QTextEdit(&tela)) : new QPlainTextEdit(&tela);
    auto* depois = new QLineEdit(&tela);
    const auto texto = [&] {
      return rica ? static_cast<QTextEdit*>(nota)->toPlainText() : static_cast<QPlainTextEdit*>(nota)->toPlainText();
    };
    ord::FiltroTeclado::instalar(&tela);
    tela.show();
    QApplication::setActiveWindow(&tela);
    nota->setFocus();
    QTest::keyClicks(nota, "a");
    QTest::keyClick(nota, Qt::Key_Return, Qt::ControlModifier);
    QTest::keyClicks(nota, "b");
    EXPECT_EQ(texto(), "a\nb");
    QTest::keyClick(nota, Qt::Key_Return);
    EXPECT_TRUE(depois->hasFocus());
    nota->setFocus();
    QTest::keyClick(nota, Qt::Key_Tab);
    EXPECT_TRUE(depois->hasFocus());
    nota->setFocus();
    QTest::keyClick(nota, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_TRUE(antes->hasFocus());
    EXPECT_EQ(texto(), "a\nb");
  }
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

// A column narrower than its caption is widened to what the header itself
// asks for the caption, whatever the header was measured with before: the
// same captions under a bigger font, a sort mark, another style, a style
// sheet, a font the model gives; a column wider than its caption keeps its
// width.
TEST(Tela, ColunaAlargadaAteOTituloComoOCabecalhoPedeEmCadaCaso) {
  const QStringList titulos{QStringLiteral("Descrição Produtos / Serviços"), QStringLiteral("Un"),
                            QStringLiteral("Quantidade")};
  // The font sized up in whichever unit it was given.
  const auto maior = [](QFont f, int vezes) {
    if (f.pointSize() > 0) f.setPointSize(f.pointSize() * vezes);
    else f.setPixelSize(f.pixelSize() * vezes);
    return f;
  };
  std::unique_ptr<QStyle> windows(QStyleFactory::create(QStringLiteral("Windows")));
  ASSERT_NE(windows, nullptr);
  struct Caso {
    const char* nome;
    std::function<void(QTreeView&, QStandardItemModel&)> preparar;
  };
  const Caso casos[] = {
      {"padrão", [](QTreeView&, QStandardItemModel&) {}},
      {"fonte maior", [&](QTreeView& t, QStandardItemModel&) { t.header()->setFont(maior(t.header()->font(), 2)); }},
      {"marca de ordem", [](QTreeView& t, QStandardItemModel&) { t.header()->setSortIndicatorShown(true); }},
      {"outro estilo", [&](QTreeView& t, QStandardItemModel&) { t.header()->setStyle(windows.get()); }},
      {"folha de estilo",
       [](QTreeView& t, QStandardItemModel&) {
         t.header()->setStyleSheet(QStringLiteral("QHeaderView::section { padding: 0 30px; }"));
       }},
      {"fonte do modelo",
       [&](QTreeView& t, QStandardItemModel& m) {
         m.setHeaderData(0, Qt::Horizontal, maior(t.header()->font(), 3), Qt::FontRole);
       }},
      {"padrão de novo", [](QTreeView&, QStandardItemModel&) {}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    QTreeView lista;
    QStandardItemModel modelo(0, static_cast<int>(titulos.size()));
    modelo.setHorizontalHeaderLabels(titulos);
    lista.setModel(&modelo);
    c.preparar(lista, modelo);
    QHeaderView* h = lista.header();
    h->setStretchLastSection(false);
    h->setMinimumSectionSize(5);
    for (int i = 0; i < h->count(); ++i) h->resizeSection(i, 10);
    h->resizeSection(1, 400);
    ord::cabecalhosInteiros(&lista);
    for (int i = 0; i < h->count(); ++i) {
      SCOPED_TRACE(titulos[i].toStdString());
      EXPECT_EQ(h->sectionSize(i), std::max(i == 1 ? 400 : 10, h->sectionSizeHint(i)));
    }
    h->setStyle(nullptr);
  }
}

}  // namespace

}  // namespace test_tela
