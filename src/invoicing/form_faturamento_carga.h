#pragma once
// One load of an invoice into the header's boxes: each box given its text
// once, a box already showing it left alone, the rest emptied at the end or
// before anything is told or asked midway.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalBlocker>

#include <utility>

#include "invoicing/form_faturamento_apoio.h"
#include "platform/banco.h"
#include "platform/prompt.h"
#include "screen_kit/controle_cadastro.h"

namespace faturamento {

// A box already showing what definir(w, texto) would leave in it.
inline bool jaMostra(QWidget* w, const QString& texto) {
  if (auto* e = qobject_cast<QLineEdit*>(w)) return e->text() == texto;
  if (auto* t = qobject_cast<QPlainTextEdit*>(w)) return t->toPlainText() == texto;
  if (auto* c = qobject_cast<QComboBox*>(w)) {
    // The entry shown is compared first, the cheapest no. Without an entry
    // shown, the box shows the text when the text is no entry and the box's
    // own line holds it (a free text of an editable box, an empty text).
    const int i = c->currentIndex();
    if (i >= 0 && c->itemText(i) != texto) return false;
    return ord::ControleCadastro::posicaoDoTexto(c, texto) == i && (!c->isEditable() || c->currentText() == texto);
  }
  if (auto* k = qobject_cast<QCheckBox*>(w)) return k->isChecked() == (texto == QStringLiteral("1"));
  if (auto* r = qobject_cast<QLabel*>(w)) return r->text() == texto;
  return false;
}

// A box already as esvaziar(w) (or a label's clear) would leave it.
inline bool jaVazia(QWidget* w) {
  if (auto* c = qobject_cast<QComboBox*>(w)) return c->currentIndex() == -1 && (!c->isEditable() || c->currentText().isEmpty());
  if (auto* k = qobject_cast<QCheckBox*>(w)) return !k->isChecked();
  return jaMostra(w, QString());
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
  explicit CargaDaNota(QList<QWidget*> caixas) : pendentes_(std::move(caixas)) {}
  ~CargaDaNota() override { esvaziarPendentes(); }

  // As definir: no change handler runs.
  void definir(QWidget* w, const QString& texto) {
    pendentes_.removeOne(w);
    if (jaMostra(w, texto)) return;
    if (auto* c = qobject_cast<QComboBox*>(w); c && c->isEditable()) {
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
    pendentes_.removeOne(e);
    if (e->text() != texto) e->setText(texto);
  }
  void escrever(QLabel* r, const QString& texto) {
    pendentes_.removeOne(r);
    r->setText(texto);
  }
  void esvaziar(QWidget* w) {
    pendentes_.removeOne(w);
    esvaziarCaixa(w);
  }
  // The texts a column holds when "present": neither Null nor an empty text.
  void seTiver(const ord::Linha& l, int coluna, QWidget* w) {
    const QVariant v = l.valor(coluna);
    if (v.isNull()) return;
    const QString t = v.toString();
    if (!t.isEmpty()) definir(w, t);
  }

 private:
  void antes() override { esvaziarPendentes(); }
  static void esvaziarCaixa(QWidget* w) {
    if (jaVazia(w)) return;
    if (auto* r = qobject_cast<QLabel*>(w)) {
      r->clear();
    } else if (auto* c = qobject_cast<QComboBox*>(w); c && c->isEditable()) {
      // As definir: the line is emptied once.
      const QSignalBlocker bloqueio(c);
      c->setCurrentIndex(-1);
      if (!c->currentText().isEmpty()) c->setEditText(QString());
    } else {
      faturamento::esvaziar(w);
    }
  }
  void esvaziarPendentes() {
    for (QWidget* w : std::exchange(pendentes_, {})) esvaziarCaixa(w);
  }

  QList<QWidget*> pendentes_;
};

}  // namespace faturamento
