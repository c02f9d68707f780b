#pragma once
// Ending the program: screens ask for it, tests replace it.
#include <functional>

namespace ord {

// Ends the program at once (the event loop stops; unsaved entries are dropped).
void encerrarPrograma();
// Replaces what encerrarPrograma does (tests record the request instead).
void definirEncerramento(std::function<void()> fn);

}  // namespace ord
