#include "registers/telas_registers.h"

#include "registers/form_centro_custo.h"
#include "shell/telas.h"

namespace ord {

namespace {

// A register closed by Esc or its close box is unloaded: the next opening
// loads it anew.
template <class T>
Telas::Registro registro() {
  return {[] {
            auto* tela = new T;
            tela->setAttribute(Qt::WA_DeleteOnClose);
            return static_cast<QWidget*>(tela);
          },
          false, false};
}

}  // namespace

void registrarTelasRegisters() {
  Telas::registrar(QStringLiteral("Form_CentroCusto"), registro<Form_CentroCusto>());
}

}  // namespace ord
