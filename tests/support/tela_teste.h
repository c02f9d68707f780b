#pragma once
// What the screen tests of every subsystem share: a fresh database on each
// engine with the login state set (5 March 2024, user "ana", company 7), the
// scripted prompts, and ways to reach and drive a screen's controls the way
// the user does: select a list row, click a button, pick a combo entry.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>
#include <memory>
#include <utility>
#include <vector>

#include "foundation/mdl_globais.h"
#include "support/clique_linha.h"
#include "support/banco_teste.h"
#include "support/prompt_roteiro.h"

namespace teste {

// A click (or a double-click) with the mouse on the list below its rows,
// where no row is.
inline void clicarForaDasLinhas(QAbstractItemView* lista, bool duplo = false) {
  const QPoint p(lista->viewport()->width() / 2, lista->viewport()->height() - 2);
  ASSERT_FALSE(lista->indexAt(p).isValid()) << "a row under the spot";
  if (duplo) QTest::mouseDClick(lista->viewport(), Qt::LeftButton, {}, p);
  else QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, p);
}

// The user presses the button with the mouse: it acts only when it is in
// sight, enabled and wired to its action.
inline void pressionar(QWidget* tela, const char* nome) {
  auto* b = tela->findChild<QAbstractButton*>(QString::fromLatin1(nome));
  EXPECT_TRUE(b) << nome;
  if (!b) return;
  EXPECT_TRUE(b->isVisible()) << nome << " fora da vista";
  QTest::mouseClick(b, Qt::LeftButton);
}
template <class T>
void pressionar(const std::unique_ptr<T>& tela, const char* nome) {
  pressionar(tela.get(), nome);
}
// The user first clicks the tabs that hold the button, outermost first, then presses it.
inline void pressionarNaAba(QWidget* tela, const char* nome) {
  std::vector<std::pair<QTabWidget*, int>> abas;
  for (QWidget* w = tela->findChild<QWidget*>(QString::fromLatin1(nome)); w && w != tela; w = w->parentWidget()) {
    QWidget* pilha = w->parentWidget();
    auto* painel = pilha ? qobject_cast<QTabWidget*>(pilha->parentWidget()) : nullptr;
    if (painel && painel->indexOf(w) >= 0) abas.insert(abas.begin(), {painel, painel->indexOf(w)});
  }
  for (const auto& [painel, i] : abas) {
    QTest::mouseClick(painel->tabBar(), Qt::LeftButton, {}, painel->tabBar()->tabRect(i).center());
  }
  pressionar(tela, nome);
}
template <class T>
void pressionarNaAba(const std::unique_ptr<T>& tela, const char* nome) {
  pressionarNaAba(tela.get(), nome);
}

class TelaComBanco : public ComBanco {
 protected:
  void SetUp() override {
    ComBanco::SetUp();
    if (IsSkipped()) return;
    MDL_GLOBAIS::DATA_SISTEMA = QDate(2024, 3, 5);
    MDL_GLOBAIS::USUARIO_LOGADO = QStringLiteral("ana");
    MDL_GLOBAIS::ID_EMPRESA_LOGADA = 7;
    // The company the screens write in is a row of its own: every document names it.
    if (!db().primeira(QStringLiteral("SELECT ID_EMPRESA FROM EMPRESAS WHERE ID_EMPRESA = 7"))) {
      db().executar(QStringLiteral("INSERT INTO EMPRESAS (ID_EMPRESA, ID_ENTIDADE) VALUES (7, -7)"));
    }
  }

  // The row of the list whose hidden ID (column 0) is id, selected as a click would.
  static void selecionar(QAbstractItemView* lista, qint64 id) {
    const QAbstractItemModel* m = lista->model();
    for (int i = 0; i < m->rowCount(); ++i) {
      if (m->index(i, 0).data().toLongLong() == id) {
        lista->setCurrentIndex(m->index(i, 0));
        return;
      }
    }
    FAIL() << "row " << id << " not listed";
  }
  // The texts of one column, top to bottom.
  static QStringList coluna(const QAbstractItemView* lista, int c) {
    const QAbstractItemModel* m = lista->model();
    QStringList r;
    for (int i = 0; i < m->rowCount(); ++i) r << m->index(i, c).data().toString();
    return r;
  }
  // Also of a list's model alone (a list a screen moves over and never shows).
  static QList<qint64> ids(const QAbstractItemModel* m) {
    QList<qint64> r;
    for (int i = 0; i < m->rowCount(); ++i) r << m->index(i, 0).data().toLongLong();
    return r;
  }
  static QList<qint64> ids(const QAbstractItemView* lista) { return ids(lista->model()); }
  static int linhasDe(const QAbstractItemModel* m) { return m->rowCount(); }
  static int linhasDe(const QAbstractItemView* lista) { return linhasDe(lista->model()); }
  // The text of one cell, as listed.
  static QString textoCelula(const QAbstractItemView* lista, int linha, int c) {
    return lista->model()->index(linha, c).data().toString();
  }
  // The row of the current cell, -1 when none.
  static int linhaAtual(const QAbstractItemView* lista) {
    return lista->currentIndex().isValid() ? lista->currentIndex().row() : -1;
  }
  static bool semSelecao(const QAbstractItemView* lista) { return !lista->selectionModel()->hasSelection(); }
  // A double-click on the current row.
  static void duploClique(QAbstractItemView* lista) { Q_EMIT lista->doubleClicked(lista->currentIndex()); }
  // The user's double-click on a list with no row under the mouse: the
  // press and release of its first click, then the double-click itself.
  static void duploCliqueSemLinha(QAbstractItemView* lista) {
    teste::clicarForaDasLinhas(lista);
    teste::clicarForaDasLinhas(lista, true);
  }
  // The user clicks the tab of the page with this name.
  static void abrirAba(QWidget* tela, const char* pagina) {
    auto* p = achar<QWidget>(tela, pagina);
    if (!p) return;
    for (QWidget* w = p->parentWidget(); w; w = w->parentWidget()) {
      auto* abas = qobject_cast<QTabWidget*>(w);
      if (!abas || abas->indexOf(p) < 0) continue;
      QTabBar* barra = abas->tabBar();
      EXPECT_TRUE(barra->isVisible()) << pagina << " fora da vista";
      QTest::mouseClick(barra, Qt::LeftButton, {}, barra->tabRect(abas->indexOf(p)).center());
      EXPECT_EQ(abas->currentWidget(), p) << pagina;
      return;
    }
    ADD_FAILURE() << pagina << " is no tab page";
  }
  template <class T>
  static void abrirAba(const std::unique_ptr<T>& tela, const char* pagina) {
    abrirAba(tela.get(), pagina);
  }
  // The user enters the box and leaves it with Tab, in the active window:
  // what the box does when it loses the focus runs as it does for the user.
  static void sairComTab(QWidget* caixa) {
    QWidget* janela = caixa->window();
    if (!janela->isActiveWindow()) {
      janela->activateWindow();
      ASSERT_TRUE(QTest::qWaitForWindowActive(janela));
    }
    caixa->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(caixa, Qt::Key_Tab);
  }
  template <class W = QLineEdit>
  static W* achar(QWidget* tela, const char* nome) {
    auto* w = tela->findChild<W*>(QString::fromLatin1(nome));
    EXPECT_TRUE(w) << nome;
    return w;
  }
  static void clicar(QWidget* tela, const char* nome) {
    if (auto* b = achar<QAbstractButton>(tela, nome)) b->click();
  }
  static void pressionar(QWidget* tela, const char* nome) { teste::pressionar(tela, nome); }
  template <class T>
  static void pressionar(const std::unique_ptr<T>& tela, const char* nome) {
    teste::pressionar(tela.get(), nome);
  }
  // A click with the mouse on the row of the list whose hidden ID (column 0)
  // is id, on its first cell in sight.
  static void clicarLinha(QAbstractItemView* lista, qint64 id) {
    if (!cliqueNaLinha(lista, id)) FAIL() << "row " << id << " not in sight";
  }
  static void clicarForaDasLinhas(QAbstractItemView* lista, bool duplo = false) {
    teste::clicarForaDasLinhas(lista, duplo);
  }
  // The user picks the entry with this text from the box's list ("Click").
  static void escolher(QComboBox* cbo, const QString& texto) {
    escolherIndice(cbo, cbo->findText(texto), texto.toStdString());
  }
  // The same for the entry carrying this key as its item data.
  static void escolherChave(QComboBox* cbo, qint64 chave) {
    escolherIndice(cbo, cbo->findData(chave), std::to_string(chave));
  }
  // The texts of a box's list, top to bottom.
  static QStringList textos(const QComboBox* cbo) {
    QStringList r;
    for (int i = 0; i < cbo->count(); ++i) r << cbo->itemText(i);
    return r;
  }

  PromptRoteiro prompts;

 private:
  static void escolherIndice(QComboBox* cbo, int i, const std::string& qual) {
    ASSERT_GE(i, 0) << "no entry " << qual;
    cbo->setCurrentIndex(i);
    Q_EMIT cbo->activated(i);
  }
};

}  // namespace teste
