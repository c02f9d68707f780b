#include "finance/telas_finance.h"

#include "finance/form_mapa_ccontabil.h"
#include "platform/telas.h"

namespace ord {

void registrarTelasFinance() {
  Telas::registrar(QStringLiteral("Form_Mapa_CContabil"), Telas::descartavel<Form_Mapa_CContabil>());
}

}  // namespace ord
