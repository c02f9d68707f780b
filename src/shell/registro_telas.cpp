#include "shell/registro_telas.h"

#include "shell/entradas_relatorios.h"

namespace ord {

// Each subsystem's registration function; keep one line per subsystem.
// (None yet: the user and company registers add theirs.)

void registrarTodasAsTelas() {
  static bool feito = false;
  if (feito) return;
  feito = true;
  registrarTelasRelatorios();
}

}  // namespace ord
