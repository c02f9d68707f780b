#include "platform/vigia_quadro.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QTextEdit>

#include <algorithm>
#include <vector>

#include "platform/prompt.h"

namespace ord {

namespace {

bool soLeitura(const QWidget* w) {
  if (const auto* e = qobject_cast<const QLineEdit*>(w)) return e->isReadOnly();
  if (const auto* t = qobject_cast<const QTextEdit*>(w)) return t->isReadOnly();
  if (const auto* p = qobject_cast<const QPlainTextEdit*>(w)) return p->isReadOnly();
  if (const auto* n = qobject_cast<const QAbstractSpinBox*>(w)) return n->isReadOnly();
  return false;
}

}  // namespace

// Watches, for every frame alive, the user's first key or click inside it
// and every close of a window or of a screen in the main window, which it
// refuses when the user keeps the unsaved changes inside. One for the
// program, set on the application by the first frame watched.
class GuardaAlteracoes : public QObject {
 public:
  static std::vector<VigiaQuadro*>& vigias() {
    static std::vector<VigiaQuadro*> v;
    return v;
  }
  static void instalar() {
    static GuardaAlteracoes* guarda = nullptr;
    if (guarda || !qApp) return;
    guarda = new GuardaAlteracoes(qApp);
    qApp->installEventFilter(guarda);
  }

 protected:
  bool eventFilter(QObject* alvo, QEvent* ev) override {
    const QEvent::Type tipo = ev->type();
    if (tipo == QEvent::KeyPress || tipo == QEvent::MouseButtonPress || tipo == QEvent::MouseButtonDblClick) {
      auto* w = qobject_cast<QWidget*>(alvo);
      if (!w) return false;
      for (VigiaQuadro* v : vigias()) {
        if (v->retrato_ || !v->aberto()) continue;
        if (w == v->quadro_ || v->quadro_->isAncestorOf(w)) v->retrato_ = v->retrato();
      }
    } else if (tipo == QEvent::Close) {
      auto* w = qobject_cast<QWidget*>(alvo);
      // A window, or a screen inside the main window (its sub-window closes it first).
      if (!w || !(w->isWindow() || qobject_cast<QMdiSubWindow*>(w->parentWidget()))) return false;
      if (!VigiaQuadro::descartarAlteracoes(w)) {
        ev->ignore();
        return true;
      }
    }
    return false;
  }

 private:
  using QObject::QObject;
};

VigiaQuadro::VigiaQuadro(QWidget* quadro, QObject* dono) : QObject(dono ? dono : quadro), quadro_(quadro) {
  if (!quadro_) return;
  quadro_->installEventFilter(this);
  GuardaAlteracoes::vigias().push_back(this);
  GuardaAlteracoes::instalar();
}

VigiaQuadro::~VigiaQuadro() {
  auto& v = GuardaAlteracoes::vigias();
  v.erase(std::remove(v.begin(), v.end(), this), v.end());
}

bool VigiaQuadro::eventFilter(QObject* alvo, QEvent* ev) {
  if (alvo == quadro_ && ev->type() == QEvent::HideToParent) esquecer();
  return QObject::eventFilter(alvo, ev);
}

QStringList VigiaQuadro::retrato() const {
  QStringList valores;
  if (!quadro_) return valores;
  // Every box of the frame the user can type into, those the screen also
  // writes on its own included. A read-only box (a total the screen works
  // out) holds nothing the user typed: it counts as empty, so a total
  // refreshed by a save is no change.
  for (QWidget* w : quadro_->findChildren<QWidget*>()) {
    if (soLeitura(w)) {
      valores << QString();
    } else if (auto* b = qobject_cast<QAbstractButton*>(w); b && b->isCheckable()) {
      valores << (b->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    } else if (auto* t = qobject_cast<QTextEdit*>(w)) {
      valores << t->toPlainText();
    } else if (auto* n = qobject_cast<QAbstractSpinBox*>(w)) {
      valores << n->text();
    } else if (auto* e = qobject_cast<QLineEdit*>(w)) {
      valores << e->text();
    } else if (auto* p = qobject_cast<QPlainTextEdit*>(w)) {
      valores << p->toPlainText();
    } else if (auto* c = qobject_cast<QComboBox*>(w)) {
      valores << c->currentText();
    } else if (auto* v = qobject_cast<QAbstractItemView*>(w); v && marcas_ && v->model()) {
      const QAbstractItemModel* m = v->model();
      for (int i = 0; i < m->rowCount(); ++i) valores << m->index(i, 0).data(Qt::CheckStateRole).toString();
    }
  }
  return valores;
}

bool VigiaQuadro::alteracoesPendentes() const { return retrato_ && aberto() && *retrato_ != retrato(); }

bool VigiaQuadro::descartarAlteracoes(QWidget* area) {
  std::vector<VigiaQuadro*> alterados;
  for (VigiaQuadro* v : GuardaAlteracoes::vigias()) {
    if (v->quadro_ && (area == v->quadro_ || area->isAncestorOf(v->quadro_)) && v->alteracoesPendentes()) {
      alterados.push_back(v);
    }
  }
  if (alterados.empty()) return true;
  if (!pergunta(QStringLiteral("Descartar as alterações não salvas?"), QStringLiteral("ATENÇÃO"))) return false;
  for (VigiaQuadro* v : alterados) v->esquecer();
  return true;
}

}  // namespace ord
