#include "production/telas_production.h"

#include "platform/telas.h"
#include "production/form_maquinasequipamentos.h"

namespace ord {

void registrarTelasProduction() {
  Telas::registrar(QStringLiteral("Form_MaquinasEquipamentos"), Telas::descartavel<Form_MaquinasEquipamentos>());
}

}  // namespace ord
