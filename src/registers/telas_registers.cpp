#include "registers/telas_registers.h"

#include "registers/form_centro_custo.h"
#include "registers/form_cotacao_cambial.h"
#include "registers/form_depositos.h"
#include "registers/form_feriados.h"
#include "registers/form_forma_pagamento.h"
#include "registers/form_grupo_empresarial.h"
#include "registers/form_grupo_empresas.h"
#include "registers/form_motivo_refugo.h"
#include "registers/form_operacoes.h"
#include "registers/form_plano_contas.h"
#include "registers/form_unidade_medida.h"
#include "shell/telas.h"

namespace ord {

namespace {

// A register closed by Esc or its close box is unloaded: the next opening
// loads it anew.
template <class T>
Telas::Registro registro() {
  return {[] {
            auto* tela = new T;
            tela->setAttribute(Qt::WA_DeleteOnClose);
            return static_cast<QWidget*>(tela);
          },
          false, false};
}

}  // namespace

void registrarTelasRegisters() {
  Telas::registrar(QStringLiteral("Form_CentroCusto"), registro<Form_CentroCusto>());
  Telas::registrar(QStringLiteral("Form_Depositos"), registro<Form_Depositos>());
  Telas::registrar(QStringLiteral("Form_FormaPagamento"), registro<Form_FormaPagamento>());
  Telas::registrar(QStringLiteral("Form_UnidadeMedida"), registro<Form_UnidadeMedida>());
  Telas::registrar(QStringLiteral("Form_Operacoes"), registro<Form_Operacoes>());
  Telas::registrar(QStringLiteral("Form_MotivoRefugo"), registro<Form_MotivoRefugo>());
  Telas::registrar(QStringLiteral("Form_Feriados"), registro<Form_Feriados>());
  Telas::registrar(QStringLiteral("Form_CotacaoCambial"), registro<Form_CotacaoCambial>());
  Telas::registrar(QStringLiteral("Form_PlanoContas"), registro<Form_PlanoContas>());
  Telas::registrar(QStringLiteral("Form_GrupoEmpresarial"), registro<Form_GrupoEmpresarial>());
  Telas::registrar(QStringLiteral("Form_Grupo_Empresas"), registro<Form_Grupo_Empresas>());
}

}  // namespace ord
