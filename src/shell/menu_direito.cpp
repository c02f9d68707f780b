#include "shell/menu_direito.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMenuBar>

namespace ord {

void MenuDireito::definirVerificacao(std::function<bool()> verificacao) { verificacao_ = std::move(verificacao); }

void MenuDireito::setVisible(bool visivel) {
  if (visivel && !isVisible() && verificacao_) {
    // While a refusal waits for its message, passing over the menu again
    // neither checks nor opens.
    if (recusaPendente_) return;
    if (!verificacao_()) {
      recusaPendente_ = true;
      // The menu bar is still inside its own opening code: let it finish first.
      QMetaObject::invokeMethod(this, &MenuDireito::recusar, Qt::QueuedConnection);
      return;
    }
  }
  QMenu::setVisible(visivel);
}

void MenuDireito::recusar() {
  // Escape is the one way the menu bar offers to leave its open-menu state
  // entirely; otherwise the next hover would open the neighbouring menus.
  if (auto* barra = qobject_cast<QMenuBar*>(parentWidget())) {
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(barra, &esc);
  }
  Q_EMIT recusado();
  recusaPendente_ = false;
}

}  // namespace ord
