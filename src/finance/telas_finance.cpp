/*
 * Puts five finance screens into the Telas registry under the names they are opened by, each with
 * the maker that descartavel gives for its class.
 */
#include "finance/telas_finance.h"

#include "finance/form_bancos.h"
#include "finance/form_emissaoboleto.h"
#include "finance/form_financeiro.h"
#include "finance/form_financeiro_fluxo.h"
#include "finance/form_mapa_ccontabil.h"
#include "platform/telas.h"

namespace ord {

void registrarTelasFinance() {
  Telas::registrar(QStringLiteral("Form_Mapa_CContabil"), Telas::descartavel<Form_Mapa_CContabil>());
  // A document screen: LOGIN closes it.
  Telas::Registro financeiro = Telas::descartavel<Form_Financeiro>();
  // The mark goes on the record before std::move hands it over: once moved, the local record is no
  // longer the registered one, and a change to it would not reach the registry.
  financeiro.fechaNoLogin = true;
  Telas::registrar(QStringLiteral("Form_Financeiro"), std::move(financeiro));
  // One cash-flow screen; LOGIN closes it.
  Telas::Registro fluxo = Telas::descartavel<Form_Financeiro_Fluxo>();
  fluxo.fechaNoLogin = true;
  Telas::registrar(QStringLiteral("Form_Financeiro_Fluxo"), std::move(fluxo));
  Telas::registrar(QStringLiteral("Form_Bancos"), Telas::descartavel<Form_Bancos>());
  // The logged-in company's boletos: LOGIN closes it.
  Telas::Registro boletos = Telas::descartavel<Form_EmissaoBoleto>();
  boletos.fechaNoLogin = true;
  Telas::registrar(QStringLiteral("Form_EmissaoBoleto"), std::move(boletos));
}

}  // namespace ord
