/*
 * Runs the replacement action if one is set, otherwise leaves the Qt event loop with code 0.
 */
#include "platform/programa.h"

#include <QCoreApplication>

namespace ord {

namespace {
std::function<void()>& acao() {
  static std::function<void()> fn;
  return fn;
}
}  // namespace

void encerrarPrograma() {
  if (acao()) {
    acao()();
    return;
  }
  QCoreApplication::exit(0);
}

// An empty function restores the normal exit.
void definirEncerramento(std::function<void()> fn) { acao() = std::move(fn); }

}  // namespace ord
