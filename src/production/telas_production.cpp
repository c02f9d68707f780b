#include "production/telas_production.h"

#include "platform/telas.h"
#include "production/form_maquinasequipamentos.h"
#include "production/form_of.h"
#include "production/form_pcp.h"
#include "production/form_treinamentos.h"

namespace ord {

void registrarTelasProduction() {
  Telas::registrar(QStringLiteral("Form_MaquinasEquipamentos"), Telas::descartavel<Form_MaquinasEquipamentos>());
  Telas::registrar(QStringLiteral("Form_PCP"), Telas::descartavel<Form_PCP>());
  Telas::registrar(QStringLiteral("Form_OF"), Telas::descartavel<Form_OF>());
  Telas::registrar(QStringLiteral("Form_Treinamentos"), Telas::descartavel<Form_Treinamentos>());
}

}  // namespace ord
