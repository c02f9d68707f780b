#include "platform/completador_combo.h"

#include <QCoreApplication>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QPointer>

#include <utility>
#include <vector>

namespace ord {

namespace {

// The line of a box whose completer waits. No Q_OBJECT: to everything that
// asks it is a QLineEdit.
class LinhaAdiada final : public QLineEdit {
 public:
  using QLineEdit::QLineEdit;

  // Qt's default completer of the box, made once, as QComboBox::setLineEdit
  // makes it, with the adjustments asked meanwhile.
  void completar() {
    if (!pendente_) return;
    pendente_ = false;
    auto* caixa = qobject_cast<QComboBox*>(parentWidget());
    if (caixa == nullptr || caixa->lineEdit() != this || completer() != nullptr) return;
    auto* c = new QCompleter(caixa->model(), this);
    c->setCaseSensitivity(Qt::CaseInsensitive);
    c->setCompletionMode(QCompleter::InlineCompletion);
    c->setCompletionColumn(caixa->modelColumn());
    caixa->setCompleter(c);
    for (const auto& a : std::exchange(ajustes_, {})) a(*c);
  }
  bool pendente() const { return pendente_; }
  void guardar(const std::function<void(QCompleter&)>& ajuste) { ajustes_.push_back(ajuste); }

 protected:
  // The box hands its own focus and keys to its line (QComboBox::focusInEvent,
  // keyPressEvent): the completer is there before Qt's line looks for it.
  void focusInEvent(QFocusEvent* e) override {
    completar();
    QLineEdit::focusInEvent(e);
  }
  void keyPressEvent(QKeyEvent* e) override {
    completar();
    QLineEdit::keyPressEvent(e);
  }
  void inputMethodEvent(QInputMethodEvent* e) override {
    completar();
    QLineEdit::inputMethodEvent(e);
  }

 private:
  bool pendente_ = true;
  std::vector<std::function<void(QCompleter&)>> ajustes_;
};

// A line that already has a completer gets none from setLineEdit: this one,
// shared, stands in for the moment setLineEdit runs and is taken away after.
// Inline mode: asked for its popup, it makes none.
QCompleter& marcador() {
  static QPointer<QCompleter> c;
  if (c.isNull()) {
    c = new QCompleter(QCoreApplication::instance());
    c->setCompletionMode(QCompleter::InlineCompletion);
  }
  return *c;
}

}  // namespace

LinhaDeCombo linhaComCompletadorAoUsar(QComboBox& caixa) {
  auto* linha = new LinhaAdiada(&caixa);
  linha->setCompleter(&marcador());
  return {linha, [linha] { linha->setCompleter(nullptr); }};
}

void ajustarCompletador(QComboBox& caixa, const std::function<void(QCompleter&)>& ajuste) {
  if (auto* linha = dynamic_cast<LinhaAdiada*>(caixa.lineEdit()); linha != nullptr && linha->pendente()) {
    linha->guardar(ajuste);
    return;
  }
  if (QCompleter* c = caixa.completer()) ajuste(*c);
}

}  // namespace ord
