#include "shell/registro_telas.h"

namespace ord {

// Each subsystem's registration function; keep one line per subsystem.
// (None yet: the user and company registers add theirs.)
void registrarTelasLookups();

void registrarTodasAsTelas() {
  static bool feito = false;
  if (feito) return;
  feito = true;
  registrarTelasLookups();
}

}  // namespace ord
