#include "fiscal/telas_fiscal.h"

#include "fiscal/form_aliquotas_simulacao.h"
#include "fiscal/form_aliquotasestado.h"
#include "fiscal/form_cfop.h"
#include "fiscal/form_excecao_ncm.h"
#include "fiscal/form_naturezaoperacao.h"
#include "fiscal/form_ncm.h"
#include "fiscal/form_termofiscal.h"
#include "shell/telas.h"

namespace ord {

namespace {

// A register closed by Esc or its close box is unloaded: the next opening
// loads it anew, with its lists filled again.
template <class T>
Telas::Registro cadastro() {
  return {[] {
            auto* tela = new T;
            tela->setAttribute(Qt::WA_DeleteOnClose);
            return static_cast<QWidget*>(tela);
          },
          false, false};
}

}  // namespace

void registrarTelasFiscal() {
  Telas::registrar(QStringLiteral("Form_AliquotasEstado"), {[] { return new Form_AliquotasEstado; }});
  Telas::registrar(QStringLiteral("Form_Aliquotas_Simulacao"), {[] { return new Form_Aliquotas_Simulacao; }});
  Telas::registrar(QStringLiteral("Form_CFOP"), cadastro<Form_CFOP>());
  Telas::registrar(QStringLiteral("Form_NCM"), cadastro<Form_NCM>());
  Telas::registrar(QStringLiteral("Form_TermoFiscal"), cadastro<Form_TermoFiscal>());
  Telas::registrar(QStringLiteral("Form_NaturezaOperacao"), cadastro<Form_NaturezaOperacao>());
  Telas::registrar(QStringLiteral("Form_Excecao_NCM"), cadastro<Form_Excecao_NCM>());
}

}  // namespace ord
