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
  static std::vector<DonoDasAlteracoes*>& donos() {
    static std::vector<DonoDasAlteracoes*> d;
    return d;
  }
  // The owners of the areas that hold `quadro` (every owner when the frame is
  // gone) take their state again from the frames inside their areas.
  static void avisarDonos(const QWidget* quadro) {
    const std::vector<DonoDasAlteracoes*> d = donos();  // an owner may go while told
    for (DonoDasAlteracoes* dono : d) {
      const auto& agora = donos();
      if (std::find(agora.begin(), agora.end(), dono) == agora.end()) continue;
      if (quadro && quadro != &dono->area_ && !dono->area_.isAncestorOf(quadro)) continue;
      dono->alteracoesDaArea(VigiaQuadro::alteracoesEm(&dono->area_));
    }
  }
  // Every frame told its change as it came, through its boxes' signals; a
  // write the screen made with a box's signals blocked is caught here, at the
  // user's next key or click and before a close is asked about.
  static void atualizarTodos() {
    const std::vector<VigiaQuadro*> v = vigias();
    for (VigiaQuadro* vigia : v) {
      if (vigia->retrato_ || vigia->pendente_) vigia->atualizar();
    }
  }
  // What the frames of v showed when the screen's current answer began; null
  // when v is not in one.
  static const QStringList* antesDaResposta(const VigiaQuadro* v) {
    if (!resposta()) return nullptr;
    for (const auto& [vigia, antes] : resposta()->antes) {
      if (vigia == v) return &antes;
    }
    return nullptr;
  }
  // Every open frame not yet counting from a picture of its boxes takes one now.
  static void retratarAbertos() {
    for (VigiaQuadro* v : vigias()) {
      if (v->retrato_ || !v->aberto()) continue;
      v->retrato_ = v->retrato();
      v->ouvirCaixas();
    }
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
    // A wheel turned over a box, or something dropped on it, writes a value
    // as a key does: the answer to an earlier press is over.
    const bool rodaOuSoltura = tipo == QEvent::Wheel || tipo == QEvent::Drop;
    if (tipo == QEvent::KeyPress || tipo == QEvent::MouseButtonPress || tipo == QEvent::MouseButtonDblClick ||
        tipo == QEvent::InputMethod || rodaOuSoltura) {
      auto* w = qobject_cast<QWidget*>(alvo);
      if (!w) return false;
      if (rodaOuSoltura && !entradaDoUsuario(w)) return false;
      // A key or click in a window shown over the one answering is part of the answer.
      const bool dentroDaResposta =
          resposta() && w->window() != resposta()->janela && w->window()->windowModality() != Qt::NonModal;
      if (!dentroDaResposta) encerrarResposta();
      for (VigiaQuadro* v : vigias()) {
        if (v->retrato_ || !v->aberto()) continue;
        if (w == v->quadro_ || v->quadro_->isAncestorOf(w)) {
          v->retrato_ = v->retrato();
          v->ouvirCaixas();
        }
      }
      atualizarTodos();
      // What the user's input makes the screen hold once it is handled (a
      // combo's pick sets the key the row reads after the box's own signal):
      // read again when the event is over.
      if (rodaOuSoltura) QMetaObject::invokeMethod(qApp, [] { atualizarTodos(); }, Qt::QueuedConnection);
      if (!dentroDaResposta && tipo != QEvent::InputMethod && !rodaOuSoltura && !entradaDoUsuario(w)) {
        abrirResposta(w->window());
      }
    } else if (tipo == QEvent::ReadOnlyChange) {
      // A box made read-only counts as empty, one made writable shows its text again.
      auto* w = qobject_cast<QWidget*>(alvo);
      if (!w) return false;
      const std::vector<VigiaQuadro*> v = vigias();
      for (VigiaQuadro* vigia : v) {
        if (vigia->retrato_ && vigia->quadro_ && vigia->quadro_->isAncestorOf(w)) vigia->atualizar();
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

void escolhaDoUsuario() {
  GuardaAlteracoes::encerrarResposta();
  GuardaAlteracoes::retratarAbertos();
}

void respostaDaTela(QWidget* janela) {
  GuardaAlteracoes::encerrarResposta();
  GuardaAlteracoes::abrirResposta(janela);
}

VigiaQuadro::VigiaQuadro(QWidget* quadro, QObject* dono) : QObject(dono ? dono : quadro), quadro_(quadro) {
  if (!quadro_) return;
  quadro_->installEventFilter(this);
  GuardaAlteracoes::vigias().push_back(this);
  GuardaAlteracoes::instalar();
  if (aberto()) retratarAoFimDaCarga();
}

VigiaQuadro::~VigiaQuadro() {
  auto& v = GuardaAlteracoes::vigias();
  v.erase(std::remove(v.begin(), v.end(), this), v.end());
  // A watcher let go with changes (a new document's header given up) holds them no more.
  if (pendente_) GuardaAlteracoes::avisarDonos(quadro_);
}

bool VigiaQuadro::eventFilter(QObject* alvo, QEvent* ev) {
  if (alvo == quadro_ && ev->type() == QEvent::HideToParent) esquecer();
  if (alvo == quadro_ && ev->type() == QEvent::ShowToParent) retratarAoFimDaCarga();
  return QObject::eventFilter(alvo, ev);
}

void VigiaQuadro::esquecer() {
  retrato_.reset();
  atualizar();
  if (aberto()) retratarAoFimDaCarga();
}

void VigiaQuadro::retratarAoFimDaCarga() {
  // The screen shows the frame and fills it in the handler that opened it:
  // once that handler is over, what the boxes show is what the load left,
  // and whatever changes them after that (a key, the wheel, a drop, a paste,
  // a dialog's pick) is a change, whichever hand made it.
  QMetaObject::invokeMethod(
      this,
      [this] {
        if (retrato_ || !aberto()) return;
        retrato_ = retrato();
        ouvirCaixas();
      },
      Qt::QueuedConnection);
}

bool VigiaQuadro::dentroDe(const QWidget* area) const {
  return quadro_ && (area == quadro_ || area->isAncestorOf(quadro_));
}

void VigiaQuadro::ouvirCaixas() {
  // Each box's own change signal; the line edits inside combo and spin boxes
  // are boxes of the frame too, so their typing is heard there.
  const auto ouvir = [this](auto* emissor, auto sinal) {
    connect(emissor, sinal, this, &VigiaQuadro::atualizar, Qt::UniqueConnection);
  };
  for (QWidget* w : quadro_->findChildren<QWidget*>()) {
    if (auto* e = qobject_cast<QLineEdit*>(w)) {
      ouvir(e, &QLineEdit::textChanged);
    } else if (auto* t = qobject_cast<QTextEdit*>(w)) {
      ouvir(t, &QTextEdit::textChanged);
    } else if (auto* p = qobject_cast<QPlainTextEdit*>(w)) {
      ouvir(p, &QPlainTextEdit::textChanged);
    } else if (auto* c = qobject_cast<QComboBox*>(w)) {
      ouvir(c, &QComboBox::currentTextChanged);
    } else if (auto* b = qobject_cast<QAbstractButton*>(w); b && b->isCheckable()) {
      ouvir(b, &QAbstractButton::toggled);
    } else if (auto* l = qobject_cast<QAbstractItemView*>(w); l && marcas_ && l->model()) {
      QAbstractItemModel* m = l->model();
      if (m->parent() == l) modelosDasListas_.insert(m);
      const auto ouvirLista = [this, m](auto sinal) {
        connect(m, sinal, this, &VigiaQuadro::atualizarPelaLista, Qt::UniqueConnection);
      };
      ouvirLista(&QAbstractItemModel::dataChanged);
      ouvirLista(&QAbstractItemModel::rowsInserted);
      ouvirLista(&QAbstractItemModel::rowsRemoved);
      ouvirLista(&QAbstractItemModel::modelReset);
    }
  }
}

bool VigiaQuadro::calcular() const {
  if (!retrato_ || !aberto()) return false;
  const QStringList agora = retrato();
  const QStringList& base = *retrato_;
  const QStringList* antes = GuardaAlteracoes::antesDaResposta(this);
  if (!antes || agora.size() != antes->size() || base.size() != antes->size()) return base != agora;
  // While the screen answers a press, a box it changed counts from its new
  // value (as it will when the answer is over); the others from the base.
  for (qsizetype i = 0; i < agora.size(); ++i) {
    if (agora[i] == (*antes)[i] && base[i] != agora[i]) return true;
  }
  return false;
}

void VigiaQuadro::atualizar() {
  const bool pendente = calcular();
  if (pendente == pendente_) return;
  pendente_ = pendente;
  Q_EMIT alteracoesMudaram(pendente);
  GuardaAlteracoes::avisarDonos(quadro_);
}

void VigiaQuadro::atualizarPelaLista() {
  // A list's own model is emptied as the list is destroyed with its screen:
  // the list is then a list no more, and the frame, going too, cannot be read.
  const QObject* m = sender();
  if (m && modelosDasListas_.contains(m) && !qobject_cast<const QAbstractItemView*>(m->parent())) return;
  atualizar();
}

QStringList VigiaQuadro::retrato() const {
  QStringList valores;
  if (!quadro_) return valores;
  // Every box of the frame the user can type into, those the screen also
  // writes on its own included. A read-only box (a total the screen works
  // out) holds nothing the user typed: it counts as empty, so a total
  // refreshed by a save is no change. The boxes the row reads count by the
  // row, after the others.
  // A box the row reads (and the line edit inside it) counts by the row.
  const auto daLinha = [this](const QWidget* w) {
    for (const QWidget* p = w; p && p != quadro_; p = p->parentWidget()) {
      if (caixasDaLinha_.contains(p)) return true;
    }
    return false;
  };
  for (QWidget* w : quadro_->findChildren<QWidget*>()) {
    if (!caixasDaLinha_.isEmpty() && daLinha(w)) continue;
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
  if (linha_) valores << linha_();
  return valores;
}

bool VigiaQuadro::alteracoesEm(const QWidget* area) {
  const auto& v = GuardaAlteracoes::vigias();
  return std::any_of(v.begin(), v.end(), [area](const VigiaQuadro* vigia) {
    return vigia->pendente_ && vigia->dentroDe(area);
  });
}

bool VigiaQuadro::descartarAlteracoes(QWidget* area) {
  GuardaAlteracoes::encerrarResposta();
  GuardaAlteracoes::atualizarTodos();
  // The owners inside the area answer for the frames inside theirs; the
  // other frames answer for themselves.
  std::vector<DonoDasAlteracoes*> donos;
  for (DonoDasAlteracoes* d : GuardaAlteracoes::donos()) {
    if (&d->area_ == area || area->isAncestorOf(&d->area_)) donos.push_back(d);
  }
  const auto deUmDono = [&donos](const VigiaQuadro* v) {
    return std::any_of(donos.begin(), donos.end(), [v](const DonoDasAlteracoes* d) { return v->dentroDe(&d->area_); });
  };
  const bool alterado =
      std::any_of(donos.begin(), donos.end(), [](const DonoDasAlteracoes* d) { return d->modificado(); }) ||
      std::any_of(GuardaAlteracoes::vigias().begin(), GuardaAlteracoes::vigias().end(),
                  [&](const VigiaQuadro* v) { return v->pendente_ && v->dentroDe(area) && !deUmDono(v); });
  if (!alterado) return true;
  if (!pergunta(QStringLiteral("Descartar as alterações não salvas?"), QStringLiteral("ATENÇÃO"))) return false;
  const std::vector<VigiaQuadro*> vigias = GuardaAlteracoes::vigias();
  for (VigiaQuadro* v : vigias) {
    if (v->pendente_ && v->dentroDe(area)) v->esquecer();
  }
  for (DonoDasAlteracoes* d : donos) d->alteracoesDescartadas();
  return true;
}

DonoDasAlteracoes::DonoDasAlteracoes(QWidget& area) : area_(area) {
  GuardaAlteracoes::donos().push_back(this);
  GuardaAlteracoes::instalar();
}

DonoDasAlteracoes::~DonoDasAlteracoes() {
  auto& d = GuardaAlteracoes::donos();
  d.erase(std::remove(d.begin(), d.end(), this), d.end());
}

}  // namespace ord
