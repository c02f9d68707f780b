#pragma once
// What every screen gets once it is first opened by name, whatever its
// subsystem: set by the shell, which knows the screen kit, so the registry
// of screens below it needs no knowledge of it.
#include <QWidget>

#include <functional>

namespace ord {

// Runs `fn` on each screen Telas::abrir creates, once it is shown inside the
// main window and active (its own show handling has run by then).
void aoCriarTela(std::function<void(QWidget*)> fn);

}  // namespace ord
