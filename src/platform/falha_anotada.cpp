#include "platform/falha_anotada.h"

#include <QCoreApplication>
#include <QTimer>

namespace ord {

namespace {

std::optional<ErroBanco>& anotada() {
  static std::optional<ErroBanco> f;
  return f;
}

std::function<void(const ErroBanco&)>& aviso() {
  static std::function<void(const ErroBanco&)> a;
  return a;
}

}  // namespace

void anotarFalha(const ErroBanco& e) {
  if (anotada()) return;  // the action already has its failure to show
  anotada() = e;
  QCoreApplication* app = QCoreApplication::instance();
  if (!aviso() || !app) return;
  // Shown when control is back in the event loop: after the action, which
  // goes on with the loader's answer, not in the middle of it.
  QTimer::singleShot(0, app, [] {
    if (const std::optional<ErroBanco> f = tomarFalhaAnotada(); f && aviso()) aviso()(*f);
  });
}

std::optional<ErroBanco> tomarFalhaAnotada() { return std::exchange(anotada(), std::nullopt); }

void avisarFalhasAnotadas(std::function<void(const ErroBanco&)> a) { aviso() = std::move(a); }

}  // namespace ord
