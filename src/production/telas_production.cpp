/*
 * Ties seven production form classes to the names under which Telas knows them, each through a
 * descartavel factory for its class.
 */
#include "production/telas_production.h"

#include "platform/telas.h"
#include "production/form_hubtracker.h"
#include "production/form_maquinasequipamentos.h"
#include "production/form_of.h"
#include "production/form_pcp.h"
#include "production/form_rastreio_manutencao.h"
#include "production/form_trackerid.h"
#include "production/form_treinamentos.h"

namespace ord {

// The name is a plain string that the compiler does not check against the class beside it, so
// renaming a form means changing both. A new production screen needs its own line here.
void registrarTelasProduction() {
  Telas::registrar(QStringLiteral("Form_MaquinasEquipamentos"), Telas::descartavel<Form_MaquinasEquipamentos>());
  Telas::registrar(QStringLiteral("Form_PCP"), Telas::descartavel<Form_PCP>());
  Telas::registrar(QStringLiteral("Form_OF"), Telas::descartavel<Form_OF>());
  Telas::registrar(QStringLiteral("Form_Treinamentos"), Telas::descartavel<Form_Treinamentos>());
  Telas::registrar(QStringLiteral("Form_RASTREIO_MANUTENCAO"), Telas::descartavel<Form_RASTREIO_MANUTENCAO>());
  Telas::registrar(QStringLiteral("Form_TrackerID"), Telas::descartavel<Form_TrackerID>());
  Telas::registrar(QStringLiteral("Form_HubTracker"), Telas::descartavel<Form_HubTracker>());
}

}  // namespace ord
