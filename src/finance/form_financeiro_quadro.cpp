/*
 * Gives the screen's parts one shared state and looks up a participant's pair of chart accounts.
 */
#include "finance/form_financeiro_quadro.h"

#include "finance/mdl_funcoes_financeiro.h"
#include "foundation/mdl_globais.h"

QuadroFinanceiro::QuadroFinanceiro(QWidget& tela, EstadoFinanceiro& estado)
    : ord::QuadroDocumento(tela), estado_(estado) {}

void QuadroFinanceiro::contasDoMapa(int tipoCredito, qint64& credito, qint64& debito) const {
  namespace F = MDL_FUNCOES_FINANCEIRO;
  const qint64 empresa = MDL_GLOBAIS::ID_EMPRESA_LOGADA;
  ord::semFalha([&] {
    credito = F::RETORNA_CONTA_CONTABIL(empresa, estado_.ID_ENTIDADE_FINANCEIRO, tipoCredito);
    // The debit kind is the credit kind plus one, so each pair of kinds must stay consecutive.
    debito = F::RETORNA_CONTA_CONTABIL(empresa, estado_.ID_ENTIDADE_FINANCEIRO, tipoCredito + 1);
  });
}
