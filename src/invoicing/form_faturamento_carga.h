#pragma once
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QTextDocument>

#include <algorithm>
#include <utility>
#include <vector>

#include "invoicing/form_faturamento_apoio.h"
#include "platform/banco.h"
#include "platform/prompt.h"
#include "screen_kit/controle_cadastro.h"

namespace faturamento {

// A box of the header with its kind, found once for the screen: asking each
// box its class at every write and at every check, load after load, was a
// good part of what a load does besides its reads.
struct CaixaDaCarga {
  enum class Tipo { Linha, Texto, Combo, Marca, Rotulo, Outra };
  QWidget* w;
  Tipo tipo;
};

inline CaixaDaCarga::Tipo tipoDe(QWidget* w) {
  using T = CaixaDaCarga::Tipo;
  if (qobject_cast<QLineEdit*>(w)) return T::Linha;
  if (qobject_cast<QPlainTextEdit*>(w)) return T::Texto;
  if (qobject_cast<QComboBox*>(w)) return T::Combo;
  if (qobject_cast<QCheckBox*>(w)) return T::Marca;
  if (qobject_cast<QLabel*>(w)) return T::Rotulo;
  return T::Outra;
}

inline std::vector<CaixaDaCarga> caixasDaCarga(const QList<QWidget*>& caixas) {
  std::vector<CaixaDaCarga> v;
  v.reserve(static_cast<std::size_t>(caixas.size()));
  for (QWidget* w : caixas) v.push_back({w, tipoDe(w)});
  return v;
}

// A box already showing what definir(w, texto) would leave in it.
inline bool jaMostra(const CaixaDaCarga& k, const QString& texto) {
  using T = CaixaDaCarga::Tipo;
  switch (k.tipo) {
    case T::Linha: return static_cast<QLineEdit*>(k.w)->text() == texto;
    case T::Texto: {
      // An empty box is told without making its text.
      const QTextDocument* d = static_cast<QPlainTextEdit*>(k.w)->document();
      return texto.isEmpty() ? d->isEmpty() : d->toPlainText() == texto;
    }
    case T::Combo: {
      auto* c = static_cast<QComboBox*>(k.w);
      // The entry shown is compared first, the cheapest no. Without an entry
      // shown, the box shows the text when the text is no entry and the box's
      // own line holds it (a free text of an editable box, an empty text).
      const int i = c->currentIndex();
      if (i >= 0 && c->itemText(i) != texto) return false;
      return ord::ControleCadastro::posicaoDoTexto(c, texto) == i && (!c->isEditable() || c->currentText() == texto);
    }
    case T::Marca: return static_cast<QCheckBox*>(k.w)->isChecked() == (texto == QStringLiteral("1"));
    case T::Rotulo: return static_cast<QLabel*>(k.w)->text() == texto;
    case T::Outra: return false;
  }
  return false;
}

// A box already as esvaziar(w) (or a label's clear) would leave it.
inline bool jaVazia(const CaixaDaCarga& k) {
  using T = CaixaDaCarga::Tipo;
  if (k.tipo == T::Combo) {
    auto* c = static_cast<QComboBox*>(k.w);
    return c->currentIndex() == -1 && (!c->isEditable() || c->currentText().isEmpty());
  }
  if (k.tipo == T::Marca) return !static_cast<QCheckBox*>(k.w)->isChecked();
  return jaMostra(k, QString());
}

// The boxes of one load of an invoice. Each is given its text once, and a box
// that already shows it is left alone: laying a box's text out again is most
// of what showing an invoice costs, and the next invoice mostly shares the
// series, the kinds and the empty boxes of the one before. The boxes the load
// gives no text are emptied when it ends, and before anything is told or asked
// midway, so at every message, and after a failure, the screen is what it was
// when each load emptied every box before filling them: what was loaded up to
// that point, the rest empty.
class CargaDaNota : public ord::PromptRepassador {
 public:
  explicit CargaDaNota(std::vector<CaixaDaCarga> caixas) : pendentes_(std::move(caixas)) {}
  ~CargaDaNota() override { esvaziarPendentes(); }

  // As definir: no change handler runs.
  void definir(QWidget* w, const QString& texto) {
    const CaixaDaCarga k = tirar(w);
    if (jaMostra(k, texto)) return;
    if (k.tipo == CaixaDaCarga::Tipo::Combo && static_cast<QComboBox*>(w)->isEditable()) {
      auto* c = static_cast<QComboBox*>(w);
      // Choosing the entry writes its text in the box's line already: the
      // line is written again only when the text is no entry's. Each write
      // lays the line's text out anew, whatever it held.
      const QSignalBlocker bloqueio(c);
      c->setCurrentIndex(ord::ControleCadastro::posicaoDoTexto(c, texto));
      if (c->currentText() != texto) c->setEditText(texto);
      return;
    }
    faturamento::definir(w, texto);
  }
  // As the box's own setText, which runs its change handler.
  void escrever(QLineEdit* e, const QString& texto) {
    tirar(e);
    if (e->text() != texto) e->setText(texto);
  }
  void escrever(QLabel* r, const QString& texto) {
    tirar(r);
    r->setText(texto);
  }
  void esvaziar(QWidget* w) { esvaziarCaixa(tirar(w)); }
  // The texts a column holds when "present": neither Null nor an empty text.
  void seTiver(const ord::Linha& l, int coluna, QWidget* w) {
    if (l.nulo(coluna)) return;
    const QString t = l.texto(coluna);
    if (!t.isEmpty()) definir(w, t);
  }

 private:
  void antes() override { esvaziarPendentes(); }
  static void esvaziarCaixa(const CaixaDaCarga& k) {
    if (jaVazia(k)) return;
    QWidget* w = k.w;
    if (k.tipo == CaixaDaCarga::Tipo::Rotulo) {
      static_cast<QLabel*>(w)->clear();
    } else if (k.tipo == CaixaDaCarga::Tipo::Combo && static_cast<QComboBox*>(w)->isEditable()) {
      auto* c = static_cast<QComboBox*>(w);
      // As definir: the line is emptied once.
      const QSignalBlocker bloqueio(c);
      c->setCurrentIndex(-1);
      if (!c->currentText().isEmpty()) c->setEditText(QString());
    } else {
      faturamento::esvaziar(w);
    }
  }
  void esvaziarPendentes() {
    for (const CaixaDaCarga& k : std::exchange(pendentes_, {})) esvaziarCaixa(k);
  }
  // w with its kind, no longer pending; a box not among the load's is asked its kind.
  CaixaDaCarga tirar(QWidget* w) {
    const auto p = std::find_if(pendentes_.begin(), pendentes_.end(), [w](const CaixaDaCarga& k) { return k.w == w; });
    if (p == pendentes_.end()) return {w, tipoDe(w)};
    const CaixaDaCarga k = *p;
    pendentes_.erase(p);
    return k;
  }

  std::vector<CaixaDaCarga> pendentes_;
};

}  // namespace faturamento
