#pragma once
// Every statement the data layer sends, with the values bound to it as the
// engine gets them, handed to a listener before it runs: a benchmark replays
// them through the engine's C API to know what our layers cost on top of
// the database (preparado: a statement kept prepared on the session, which
// the replay prepares once too). Nothing listens in the program.
#include <functional>

#include "platform/banco.h"

namespace ord {

using EscutaComandos = std::function<void(const QString& sql, const Params& valores, bool preparado)>;
// Sets the listener of every connection (an empty one stops listening).
void escutarComandos(EscutaComandos escuta);
// Whether a listener is set: a writer that reaches the engine by a way of its
// own sends its statements through the data layer while someone listens.
bool escutandoComandos();

}  // namespace ord
