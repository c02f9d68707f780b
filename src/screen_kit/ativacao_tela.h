#pragma once
// A screen's activation: each time the screen becomes the active window.
// Inside the main window that is its sub-window becoming the active one, so a
// message box taking the focus and giving it back is no activation, and a
// screen that warns when it is activated does not warn again after each of
// its own warnings. Shown on its own (a window of its own), it is each
// genuine activation of its window.
#include <functional>

class QWidget;

namespace ord {

// Calls aoAtivar at each activation of tela from now on, and at once when
// tela is already the active sub-window. Called by the screen once, when it
// is first shown and its load step has run.
void aoAtivarTela(QWidget* tela, std::function<void()> aoAtivar);

}  // namespace ord
