#include "screen_kit/ativacao_tela.h"

#include <QEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QWidget>

#include "platform/prompt.h"

namespace ord {

namespace {

// Watches a screen shown on its own for the activations of its window.
class FiltroAtivacao : public QObject {
 public:
  FiltroAtivacao(QWidget* tela, std::function<void()> aoAtivar)
      : QObject(tela), tela_(tela), aoAtivar_(std::move(aoAtivar)) {}

 protected:
  bool eventFilter(QObject* alvo, QEvent* ev) override {
    if (alvo == tela_ && ev->type() == QEvent::WindowActivate && tela_->isWindow() && ativacaoGenuina(tela_)) {
      aoAtivar_();
    }
    return false;
  }

 private:
  QWidget* tela_;
  std::function<void()> aoAtivar_;
};

}  // namespace

void aoAtivarTela(QWidget* tela, std::function<void()> aoAtivar) {
  auto* sub = qobject_cast<QMdiSubWindow*>(tela->parentWidget());
  if (!sub || !sub->mdiArea()) {
    tela->installEventFilter(new FiltroAtivacao(tela, std::move(aoAtivar)));
    return;
  }
  // Active while its sub-window is; another sub-window becoming active ends it.
  auto ativa = std::make_shared<bool>(sub->mdiArea()->activeSubWindow() == sub);
  QObject::connect(sub->mdiArea(), &QMdiArea::subWindowActivated, tela, [sub, ativa, aoAtivar](QMdiSubWindow* w) {
    if (!w) return;
    if (w != sub) {
      *ativa = false;
    } else if (!*ativa) {
      *ativa = true;
      aoAtivar();
    }
  });
  if (*ativa) aoAtivar();
}

}  // namespace ord
