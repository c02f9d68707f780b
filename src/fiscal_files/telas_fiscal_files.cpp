#include "fiscal_files/telas_fiscal_files.h"

#include <QDateTime>

#include "fiscal_files/mdl_efd.h"
#include "foundation/mdl_globais.h"
#include "platform/prompt.h"
#include "platform/telas.h"
#include "relatorio/periodo_relatorios.h"

namespace ord {

namespace {

// "Integrações" > "Contimatic" > "Exportar Bloco C100": both dates asked (a
// text that is no date is refused and asked again), the export only when
// both are dates.
void Mnu_Integracoes_Contimatic_BC_Click() {
  PeriodoRelatorios& p = periodoRelatorios();
  const QString titulo = QStringLiteral("Ordenado por Data de Emissão");
  const QString padrao = MDL_GLOBAIS::DATA_SISTEMA_TEXTO();
  const bool inicio = perguntarDataDoPeriodo(p.DATA_INICIAL_PERIODO, QStringLiteral("Digite a Data Inicial do Arquivo"),
                                             titulo, padrao);
  const bool fim = perguntarDataDoPeriodo(p.DATA_FINAL_PERIODO, QStringLiteral("Digite a data de Entrada Final"),
                                          titulo, padrao);
  if (!inicio || !fim) return;
  QDateTime de(p.DATA_INICIAL_PERIODO, QTime(0, 0));
  QDateTime ate(p.DATA_FINAL_PERIODO, QTime(0, 0));
  MDL_EFD::GERA_TXT_BLOCO_C(de, ate, MDL_GLOBAIS::ID_EMPRESA_LOGADA, prompt());
}

}  // namespace

void registrarTelasFiscalFiles() {
  Telas::registrarAcao(QStringLiteral("MDI.Mnu_Integracoes_Contimatic_BC_Click"), Mnu_Integracoes_Contimatic_BC_Click);
}

}  // namespace ord
