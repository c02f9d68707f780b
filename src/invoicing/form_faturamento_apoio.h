#pragma once
#include <QEvent>
#include <QFocusEvent>
#include <QPalette>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTreeView>
#include <QWidget>

#include <algorithm>
#include <functional>
#include <vector>

#include "platform/prompt.h"
#include "screen_kit/apoio_telas.h"
#include "screen_kit/controle_cadastro.h"

namespace faturamento {

// A box's "LostFocus": the focus went to another control of the screen (not
// to a message box, a popup list or another window). Watches every box it is
// installed on; runs fn with the box that lost the focus.
class SaidaDeFoco : public QObject {
 public:
  SaidaDeFoco(QObject* pai, std::function<void(QObject*)> aoSair) : QObject(pai), aoSair_(std::move(aoSair)) {}

 protected:
  bool eventFilter(QObject* alvo, QEvent* ev) override {
    if (ev->type() == QEvent::FocusOut) {
      const Qt::FocusReason r = static_cast<QFocusEvent*>(ev)->reason();
      if (r != Qt::PopupFocusReason && r != Qt::ActiveWindowFocusReason) aoSair_(alvo);
    }
    return QObject::eventFilter(alvo, ev);
  }

 private:
  std::function<void(QObject*)> aoSair_;
};

// The notices raised while the frame is cleared or loaded (the quantity's
// recalculation, run by its change handler, may tell something about a box
// the next steps fill) are told once it is done, each once. Questions are
// asked at once: their answer is needed on the spot.
class AvisosAdiados : public ord::PromptRepassador {
 public:
  ~AvisosAdiados() override {
    // Out of the way first: a notice told while these are shown is not held and lost.
    ord::Prompt* anterior = restaurar();
    for (const Aviso& a : avisos_) anterior->mensagem(a.texto, ord::Botoes::Ok, a.icone, a.titulo, ord::Resposta::Ok);
  }

  ord::Resposta mensagem(const QString& texto, ord::Botoes botoes, ord::Icone icone, const QString& titulo,
                         ord::Resposta padrao) override {
    if (botoes != ord::Botoes::Ok) return PromptRepassador::mensagem(texto, botoes, icone, titulo, padrao);
    const Aviso a{texto, icone, titulo};
    if (std::find(avisos_.begin(), avisos_.end(), a) == avisos_.end()) avisos_.push_back(a);
    return ord::Resposta::Ok;
  }

 private:
  struct Aviso {
    QString texto;
    ord::Icone icone;
    QString titulo;
    bool operator==(const Aviso&) const = default;
  };
  std::vector<Aviso> avisos_;
};

// A text set from the program, not typed: no change handler runs.
inline void definir(QWidget* w, const QString& texto) {
  const QSignalBlocker bloqueio(w);
  ord::ControleCadastro::definirTexto(w, texto);
}
inline void esvaziar(QWidget* w) {
  const QSignalBlocker bloqueio(w);
  ord::ControleCadastro::esvaziar(w);
}

// A list of the invoice shown on a tab of its own (the items, the titles):
// the invoice changes at every step of the navigation, and a list read for
// each invoice passed over was a good part of a step. Asked for, it is read
// at once when its tab is the one shown; otherwise it is emptied (it never
// holds the rows of another invoice) and read when its tab is chosen. A read
// made some other way (after a save, by a button) marks it read.
class ListaNaAba : public QObject {
 public:
  ListaNaAba(QObject* pai, QTabWidget* abas, ord::ControleCadastro& lista, std::function<void()> ler)
      : QObject(pai), abas_(abas), lista_(lista), ler_(std::move(ler)) {
    connect(abas_, &QTabWidget::currentChanged, this, [this] {
      if (esperando_ && mostrada()) ler_();
    });
  }
  void pedir() {
    if (mostrada()) {
      ler_();
      return;
    }
    esperando_ = true;
    if (lista_.linhas() > 0) lista_.modelo()->limpar();
  }
  void lida() { esperando_ = false; }

 private:
  bool mostrada() const {
    const QWidget* aba = abas_->currentWidget();
    return aba && aba->isAncestorOf(lista_.descricao().lista);
  }
  QTabWidget* abas_;
  ord::ControleCadastro& lista_;
  std::function<void()> ler_;
  bool esperando_ = false;  // asked for while its tab was not shown
};

inline void pintar(QWidget* w, const QColor& cor) {
  QPalette p = w->palette();
  p.setColor(QPalette::Base, cor);
  w->setPalette(p);
}

}  // namespace faturamento
