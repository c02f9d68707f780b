#include "fiscal/telas_fiscal.h"

#include "fiscal/form_aliquotas_simulacao.h"
#include "fiscal/form_aliquotasestado.h"
#include "shell/telas.h"

namespace ord {

void registrarTelasFiscal() {
  Telas::registrar(QStringLiteral("Form_AliquotasEstado"), {[] { return new Form_AliquotasEstado; }});
  Telas::registrar(QStringLiteral("Form_Aliquotas_Simulacao"), {[] { return new Form_Aliquotas_Simulacao; }});
}

}  // namespace ord
