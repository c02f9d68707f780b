/*
 * Ties the names of the seven fiscal screens to the factories that build them, so that a screen
 * can be opened by name without its header.
 */
#include "fiscal/telas_fiscal.h"

#include "fiscal/form_aliquotas_simulacao.h"
#include "fiscal/form_aliquotasestado.h"
#include "fiscal/form_cfop.h"
#include "fiscal/form_excecao_ncm.h"
#include "fiscal/form_naturezaoperacao.h"
#include "fiscal/form_ncm.h"
#include "fiscal/form_termofiscal.h"
#include "platform/telas.h"

namespace ord {

void registrarTelasFiscal() {
  // These two return a new form on each call, built with default arguments; the five below leave
  // the factory to Telas::descartavel.
  Telas::registrar(QStringLiteral("Form_AliquotasEstado"), {[] { return new Form_AliquotasEstado; }});
  Telas::registrar(QStringLiteral("Form_Aliquotas_Simulacao"), {[] { return new Form_Aliquotas_Simulacao; }});
  Telas::registrar(QStringLiteral("Form_CFOP"), Telas::descartavel<Form_CFOP>());
  Telas::registrar(QStringLiteral("Form_NCM"), Telas::descartavel<Form_NCM>());
  Telas::registrar(QStringLiteral("Form_TermoFiscal"), Telas::descartavel<Form_TermoFiscal>());
  Telas::registrar(QStringLiteral("Form_NaturezaOperacao"), Telas::descartavel<Form_NaturezaOperacao>());
  Telas::registrar(QStringLiteral("Form_Excecao_NCM"), Telas::descartavel<Form_Excecao_NCM>());
}

}  // namespace ord
