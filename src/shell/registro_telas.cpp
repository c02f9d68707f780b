#include "shell/registro_telas.h"

#include "foundation/mdl_funcoes_data.h"
#include "shell/mdi.h"
#include "foundation/telas_empresas.h"
#include "registers/telas_registers.h"

namespace ord {

// Each subsystem's registration function; keep one line per subsystem.

void registrarTodasAsTelas() {
  static bool feito = false;
  if (feito) return;
  feito = true;
  // The main window's load step reads the holiday list for the working-day arithmetic.
  MDI::definirCargaFeriados([] { MDL_Funcoes_Data::CARREGA_FERIADOS(); });
  registrarTelasFoundationEmpresas();
  registrarTelasRegisters();
}

}  // namespace ord
