/*
 * Makes the general register screens available by name. Each call hands Telas a text key and the
 * value that Telas::descartavel builds for one form class. The key is plain text that spells the
 * class name letter for letter, so the compiler does not tie the two together: renaming a class
 * leaves its key as it was.
 */
#include "registers/telas_registers.h"

#include "registers/form_centrocusto.h"
#include "registers/form_cotacaocambial.h"
#include "registers/form_depositos.h"
#include "registers/form_feriados.h"
#include "registers/form_formapagamento.h"
#include "registers/form_grupoempresarial.h"
#include "registers/form_grupo_empresas.h"
#include "registers/form_motivorefugo.h"
#include "registers/form_operacoes.h"
#include "registers/form_planocontas.h"
#include "registers/form_unidademedida.h"
#include "platform/telas.h"

namespace ord {

void registrarTelasRegisters() {
  Telas::registrar(QStringLiteral("Form_CentroCusto"), Telas::descartavel<Form_CentroCusto>());
  Telas::registrar(QStringLiteral("Form_Depositos"), Telas::descartavel<Form_Depositos>());
  Telas::registrar(QStringLiteral("Form_FormaPagamento"), Telas::descartavel<Form_FormaPagamento>());
  Telas::registrar(QStringLiteral("Form_UnidadeMedida"), Telas::descartavel<Form_UnidadeMedida>());
  Telas::registrar(QStringLiteral("Form_Operacoes"), Telas::descartavel<Form_Operacoes>());
  Telas::registrar(QStringLiteral("Form_MotivoRefugo"), Telas::descartavel<Form_MotivoRefugo>());
  Telas::registrar(QStringLiteral("Form_Feriados"), Telas::descartavel<Form_Feriados>());
  Telas::registrar(QStringLiteral("Form_CotacaoCambial"), Telas::descartavel<Form_CotacaoCambial>());
  Telas::registrar(QStringLiteral("Form_PlanoContas"), Telas::descartavel<Form_PlanoContas>());
  Telas::registrar(QStringLiteral("Form_GrupoEmpresarial"), Telas::descartavel<Form_GrupoEmpresarial>());
  // The key keeps the second underscore of its class; Form_GrupoEmpresarial above is a different
  // screen with a similar name.
  Telas::registrar(QStringLiteral("Form_Grupo_Empresas"), Telas::descartavel<Form_Grupo_Empresas>());
}

}  // namespace ord
