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
#include <optional>
#include <utility>
#include <vector>

#include "platform/prompt.h"
#include "platform/resposta_tela.h"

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
//
// What the screen writes in answer to a key or click on something the user
// does not type into (a button, a tab, a list: a save, a row opened, a tab's
// totals, a generation) is the screen filling its own boxes, not a change of
// the user's: from such a press until the user's next key or click in that
// window (or a close), the boxes of the open frames that the screen changed
// count from their new values. Keys and clicks in a window the screen opened
// over it meanwhile (a message box) belong to the same answer.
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
  // The screen's answer to the last press is over: what it wrote in the
  // frames it watched is what they now count from.
  static void encerrarResposta() {
    std::optional<Resposta> r = std::exchange(resposta(), std::nullopt);
    if (!r) return;
    for (const auto& [vigia, antes] : r->antes) {
      const auto& v = vigias();
      if (std::find(v.begin(), v.end(), vigia) == v.end() || !vigia->retrato_ || !vigia->aberto()) continue;
      const QStringList agora = vigia->retrato();
      QStringList& base = *vigia->retrato_;
      if (agora.size() != antes.size() || base.size() != antes.size()) continue;
      for (qsizetype i = 0; i < agora.size(); ++i) {
        if (agora[i] != antes[i]) base[i] = agora[i];
      }
    }
  }

 protected:
  bool eventFilter(QObject* alvo, QEvent* ev) override {
    const QEvent::Type tipo = ev->type();
    if (tipo == QEvent::KeyPress || tipo == QEvent::MouseButtonPress || tipo == QEvent::MouseButtonDblClick ||
        tipo == QEvent::InputMethod) {
      auto* w = qobject_cast<QWidget*>(alvo);
      if (!w) return false;
      // A key or click in a window shown over the one answering is part of the answer.
      const bool dentroDaResposta =
          resposta() && w->window() != resposta()->janela && w->window()->windowModality() != Qt::NonModal;
      if (!dentroDaResposta) encerrarResposta();
      for (VigiaQuadro* v : vigias()) {
        if (v->retrato_ || !v->aberto()) continue;
        if (w == v->quadro_ || v->quadro_->isAncestorOf(w)) v->retrato_ = v->retrato();
      }
      if (!dentroDaResposta && tipo != QEvent::InputMethod && !entradaDoUsuario(w)) abrirResposta(w->window());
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

  // The frames of the window that answers a press, as they were before it.
  struct Resposta {
    QWidget* janela = nullptr;
    std::vector<std::pair<VigiaQuadro*, QStringList>> antes;
  };
  static std::optional<Resposta>& resposta() {
    static std::optional<Resposta> r;
    return r;
  }

 public:
  static void abrirResposta(QWidget* janela) {
    Resposta r{janela, {}};
    for (VigiaQuadro* v : vigias()) {
      if (v->retrato_ && v->aberto() && v->quadro_->window() == janela) r.antes.emplace_back(v, v->retrato());
    }
    if (!r.antes.empty()) resposta() = std::move(r);
  }

 private:
  // Whether a key or click on w is the user writing a value: a box, a tick,
  // a choice (and the open list of a combo box, a window of its own), or a
  // tick in a list whose ticks a frame counts.
  static bool entradaDoUsuario(QWidget* w) {
    for (QWidget* p = w; p; p = p->parentWidget()) {
      if (qobject_cast<QLineEdit*>(p) || qobject_cast<QTextEdit*>(p) || qobject_cast<QPlainTextEdit*>(p) ||
          qobject_cast<QAbstractSpinBox*>(p) || qobject_cast<QComboBox*>(p)) {
        return true;
      }
      if (auto* b = qobject_cast<QAbstractButton*>(p); b && b->isCheckable()) return true;
      if (auto* lista = qobject_cast<QAbstractItemView*>(p)) {
        for (VigiaQuadro* v : vigias()) {
          if (v->marcas_ && v->quadro_ && v->quadro_->isAncestorOf(lista)) return true;
        }
      }
    }
    return false;
  }
};

void respostaDaTela(QWidget* janela) {
  GuardaAlteracoes::encerrarResposta();
  GuardaAlteracoes::abrirResposta(janela);
}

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

bool VigiaQuadro::alteracoesPendentes() const {
  GuardaAlteracoes::encerrarResposta();
  return retrato_ && aberto() && *retrato_ != retrato();
}

bool VigiaQuadro::descartarAlteracoes(QWidget* area) {
  GuardaAlteracoes::encerrarResposta();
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
