#pragma once
// A read whose rule passes over a failure (a loader that answers 0 or an
// empty text on the way to filling a screen) still reaches the user: the
// module notes the failure here and goes on with its answer; the program
// shows it once the action is over, once however many reads of that action
// failed. A row that is merely not there is an answer, never noted.
//
// The program installs how a noted failure is shown (avisarFalhasAnotadas,
// at start-up); until then a failure is only kept, for tomarFalhaAnotada.
#include <functional>
#include <optional>

#include "platform/banco.h"

namespace ord {

// Notes a failed read; the first of an action is kept and shown.
void anotarFalha(const ErroBanco& e);
// The failure noted and not yet shown, taken (nothing when none).
std::optional<ErroBanco> tomarFalhaAnotada();
// How a noted failure is shown: called once the events of the action that
// noted it are over (nullptr: kept only).
void avisarFalhasAnotadas(std::function<void(const ErroBanco&)> aviso);

}  // namespace ord
