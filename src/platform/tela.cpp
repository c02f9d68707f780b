#include "platform/tela.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QWidget>

namespace ord {

void posicionarTwips(QWidget* w, int esquerda, int topo, int largura, int altura) {
  w->setGeometry(retanguloTwips(esquerda, topo, largura, altura));
}

FiltroTeclado::FiltroTeclado(QWidget* tela, Opcoes opcoes)
    : QObject(tela), tela_(tela), opcoes_(opcoes) {}

FiltroTeclado* FiltroTeclado::instalar(QWidget* tela, Opcoes opcoes) {
  auto* f = new FiltroTeclado(tela, opcoes);
  qApp->installEventFilter(f);
  return f;
}

bool FiltroTeclado::eventFilter(QObject* alvo, QEvent* ev) {
  if (ev->type() != QEvent::KeyPress) return false;
  auto* w = qobject_cast<QWidget*>(alvo);
  if (!w || !tela_->isVisible()) return false;
  if (w != tela_ && !tela_->isAncestorOf(w)) return false;
  // A key a control did not use travels up to its parents: act on it only
  // where it was typed, the window's focus widget.
  QWidget* foco = w->window()->focusWidget();
  if (foco && w != foco) return false;
  auto* k = static_cast<QKeyEvent*>(ev);
  // Screens that see keys only when they hold the focus themselves.
  if (opcoes_.soQuandoTelaTemFoco && w != tela_) return false;
  // A key in a window of its own (a message box) belongs to that window.
  if (w->window() != tela_->window()) return false;

  // The apostrophe key of the Brazilian keyboard gives ' and, with Shift, ".
  if (opcoes_.bloqueiaApostrofo && (k->text() == QStringLiteral("'") || k->text() == QStringLiteral("\""))) return true;

  if (opcoes_.teclaDaTela && opcoes_.teclaDaTela(k->key())) return true;
  if (opcoes_.escFecha && k->key() == Qt::Key_Escape && k->modifiers() == Qt::NoModifier) {
    // A screen inside the main window closes with its sub-window, as its close box does.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(tela_->parentWidget())) sub->close();
    else tela_->close();
    return true;
  }
  if (opcoes_.enterAvanca && (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) &&
      k->modifiers() == Qt::NoModifier) {
    // Enter on a button presses it; text areas take a new line.
    if (auto* botao = qobject_cast<QAbstractButton*>(w)) {
      botao->click();
      return true;
    }
    if (qobject_cast<QTextEdit*>(w) || qobject_cast<QPlainTextEdit*>(w)) return false;
    // The next control of the tab order that can take the focus.
    for (QWidget* n = w->nextInFocusChain(); n && n != w; n = n->nextInFocusChain()) {
      if ((n->focusPolicy() & Qt::TabFocus) && n->isEnabled() && n->isVisible() && tela_->isAncestorOf(n) &&
          !n->focusProxy()) {
        n->setFocus(Qt::TabFocusReason);
        break;
      }
    }
    return true;
  }
  return false;
}

}  // namespace ord
