#include "invoicing/telas_invoicing.h"

#include "invoicing/form_consulta_nfe.h"
#include "invoicing/form_faturamento.h"
#include "invoicing/form_parametrizanfe.h"
#include "platform/telas.h"

namespace ord {

void registrarTelasInvoicing() {
  // The invoice screen is a document screen: the main window's "LOGIN" closes
  // it, and it refuses while an invoice or an item is open for change.
  Telas::Registro faturamento = Telas::descartavel<Form_FATURAMENTO>();
  faturamento.fechaNoLogin = true;
  Telas::registrar(QStringLiteral("Form_FATURAMENTO"), faturamento);
  Telas::registrar(QStringLiteral("Form_ParametrizaNFe"), Telas::descartavel<Form_ParametrizaNFe>());
  Telas::registrar(QStringLiteral("Form_Consulta_NFe"), Telas::descartavel<Form_Consulta_NFe>());
}

}  // namespace ord
