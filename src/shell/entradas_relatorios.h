#pragma once
// The main window's report entries: those that run a fixed report key and
// those that first ask for a period (or a cut-off date). Each is a menu
// action named "MDI.<menu control>_Click".
#include "relatorio/periodo_relatorios.h"

namespace ord {

// Registers every report entry as a menu action.
void registrarTelasRelatorios();

}  // namespace ord
