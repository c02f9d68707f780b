#include "sales/telas_sales.h"

#include "platform/telas.h"
#include "sales/form_vales.h"

namespace ord {

void registrarTelasSales() {
  Telas::registrar(QStringLiteral("Form_VALES"), Telas::descartavel<Form_VALES>());
}

}  // namespace ord
