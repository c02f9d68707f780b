// On a small display (1366 x 768 less a taskbar: a 1366 x 698 window) every
// screen the program opens by name keeps its design size, and every button
// and list of it can be reached: the main window's area scrolls to it, and
// then it lies whole in sight with nothing over it, where the mouse can
// press it. Each page of each tab is looked at, as the user opens them.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScrollBar>
#include <QSet>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTest>

#include <algorithm>

#include "platform/telas.h"
#include "shell/apoio_telas.h"
#include "shell/mdi.h"

namespace test_telas_alcancaveis {

namespace {

constexpr QSize kJanela(1366, 698);

// The controls a user presses or reads: named buttons and lists.
bool alvo(const QWidget* w) {
  if (w->objectName().isEmpty() || w->objectName().startsWith(QLatin1String("qt_"))) return false;
  return qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QAbstractItemView*>(w);
}

// Scrolls the area until the control lies in sight, as far as its bars go.
void rolarAte(QMdiArea* area, QWidget* w) {
  QWidget* vista = area->viewport();
  const QRect r(w->mapTo(vista, QPoint(0, 0)), w->size());
  // Its end brought in, never its start pushed out.
  const auto rolar = [](QScrollBar* barra, int inicio, int fim, int tamanho) {
    const int passo = inicio < 0 ? inicio : std::min(inicio, std::max(0, fim - tamanho));
    barra->setValue(barra->value() + passo);
  };
  rolar(area->horizontalScrollBar(), r.left(), r.right() + 1, vista->width());
  const QRect r2(w->mapTo(vista, QPoint(0, 0)), w->size());
  rolar(area->verticalScrollBar(), r2.top(), r2.bottom() + 1, vista->height());
}

class TelasAlcancaveis : public teste::TelasRegistradas {
 protected:
  // Every control of the screen shown now and not looked at yet.
  void conferirVisiveis(const QString& nome, QWidget* tela, QMdiArea* area) {
    for (QWidget* w : tela->findChildren<QWidget*>()) {
      if (!alvo(w) || !w->isVisibleTo(tela) || vistos_.contains(w)) continue;
      vistos_.insert(w);
      const QString id = nome + QLatin1Char('.') + w->objectName();
      if (tela->window() != area->window()) {
        // A window of its own (a search dialog) is not in the area: it fits the display.
        if (!QRect(QPoint(0, 0), kJanela).contains(QRect(w->mapTo(tela->window(), QPoint(0, 0)), w->size()))) {
          falhas << id + QStringLiteral(" fora da janela própria");
        }
        continue;
      }
      rolarAte(area, w);
      QWidget* vista = area->viewport();
      const QRect r(w->mapTo(vista, QPoint(0, 0)), w->size());
      if (!vista->rect().contains(r)) {
        falhas << QStringLiteral("%1 fora de alcance: (%2,%3 %4x%5) numa área de %6x%7")
                      .arg(id)
                      .arg(r.x())
                      .arg(r.y())
                      .arg(r.width())
                      .arg(r.height())
                      .arg(vista->width())
                      .arg(vista->height());
        continue;
      }
      QWidget* sob = vista->childAt(r.center());
      if (sob != w && !w->isAncestorOf(sob)) {
        falhas << id + QStringLiteral(" coberto por ") + (sob ? sob->objectName() : QStringLiteral("nada"));
      }
    }
  }
  // The frames a screen shows when the user opens them (an edit frame, a
  // report's frame over the list), shown one by one as their button shows them.
  void conferirQuadros(const QString& nome, QWidget* tela, QMdiArea* area) {
    for (QWidget* quadro : tela->findChildren<QWidget*>()) {
      QWidget* pai = quadro->parentWidget();
      // Not a page of a tab (the tab shows it) nor a button hidden for good.
      if (!quadro->isHidden() || !pai || !pai->isVisibleTo(tela) || qobject_cast<QStackedWidget*>(pai) ||
          qobject_cast<QAbstractButton*>(quadro)) {
        continue;
      }
      bool temAlvo = false;
      for (QWidget* w : quadro->findChildren<QWidget*>()) temAlvo = temAlvo || (alvo(w) && !vistos_.contains(w));
      if (!temAlvo) continue;
      quadro->show();
      quadro->raise();
      conferirVisiveis(nome, tela, area);
      quadro->hide();
    }
  }
  QStringList falhas;

  QSet<QWidget*> vistos_;
};

TEST_P(TelasAlcancaveis, TodoBotaoEListaDeCadaTelaAoAlcanceNumaJanelaPequena) {
  MDI mdi;
  mdi.resize(kJanela);
  mdi.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&mdi));
  QMdiArea* area = mdi.area();
  const QStringList nomes = ord::Telas::nomes();
  ASSERT_FALSE(nomes.isEmpty());
  for (const QString& n : nomes) {
    QWidget* tela = ord::Telas::abrir(n);
    ASSERT_TRUE(tela) << n.toStdString();
    QCoreApplication::processEvents();
    conferirVisiveis(n, tela, area);
    for (QTabWidget* abas : tela->findChildren<QTabWidget*>()) {
      if (!abas->isVisibleTo(tela)) continue;
      for (int i = 0; i < abas->count(); ++i) {
        abas->setCurrentIndex(i);
        conferirVisiveis(n, tela, area);
        conferirQuadros(n, tela, area);
      }
    }
    conferirQuadros(n, tela, area);
    if (auto* sub = qobject_cast<QMdiSubWindow*>(tela->parentWidget())) {
      sub->close();
    } else {
      tela->window()->close();
    }
  }
  EXPECT_TRUE(falhas.isEmpty()) << falhas.size() << ":\n  " << falhas.join(QStringLiteral("\n  ")).toStdString();
}

// The keyboard reaches them too: on every screen larger than the area, each
// control Tab moves to is scrolled into sight.
TEST_P(TelasAlcancaveis, TabLevaCadaControleAoAlcanceDaVista) {
  MDI mdi;
  mdi.resize(kJanela);
  mdi.show();
  mdi.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&mdi));
  QMdiArea* area = mdi.area();
  QWidget* vista = area->viewport();
  int maiores = 0;
  for (const QString& n : ord::Telas::nomes()) {
    QWidget* tela = ord::Telas::abrir(n);
    ASSERT_TRUE(tela) << n.toStdString();
    auto* sub = qobject_cast<QMdiSubWindow*>(tela->parentWidget());
    if (sub && (sub->width() > vista->width() || sub->height() > vista->height())) {
      ++maiores;
      // A search dialog opened by a screen before is a window of its own.
      mdi.activateWindow();
      ASSERT_TRUE(QTest::qWaitForWindowActive(&mdi));
      QWidget* primeiro = nullptr;
      for (QWidget* w : tela->findChildren<QWidget*>()) {
        if ((w->focusPolicy() & Qt::TabFocus) && w->isVisible() && w->isEnabled()) {
          primeiro = w;
          break;
        }
      }
      if (primeiro) primeiro->setFocus(Qt::TabFocusReason);
      QSet<QWidget*> passados;
      for (QWidget* foco = QApplication::focusWidget(); foco && tela->isAncestorOf(foco) && !passados.contains(foco);
           foco = QApplication::focusWidget()) {
        passados.insert(foco);
        const QRect r(foco->mapTo(vista, QPoint(0, 0)), foco->size());
        if (r.width() <= vista->width() && r.height() <= vista->height() && !vista->rect().contains(r)) {
          falhas << n + QLatin1Char('.') + foco->objectName() + QStringLiteral(" com o foco fora da vista");
        }
        QTest::keyClick(foco, Qt::Key_Tab);
      }
    }
    if (sub) sub->close();
    else tela->window()->close();
  }
  EXPECT_GT(maiores, 0) << "nenhuma tela maior que a área: a janela pequena não prova nada";
  EXPECT_TRUE(falhas.isEmpty()) << falhas.size() << ":\n  " << falhas.join(QStringLiteral("\n  ")).toStdString();
}

ORDANIX_NOS_DOIS_MOTORES(TelasAlcancaveis);

}  // namespace

}  // namespace test_telas_alcancaveis
