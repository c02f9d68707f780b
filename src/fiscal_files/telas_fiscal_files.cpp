#include "fiscal_files/telas_fiscal_files.h"

#include <QDateTime>

#include "fiscal_files/mdl_efd.h"
#include "foundation/mdl_globais.h"
#include "platform/formato.h"
#include "platform/prompt.h"
#include "platform/telas.h"
#include "relatorio/periodo_relatorios.h"

namespace ord {

namespace {

// Asks one date into the main window's period; false when the box gave no date
// (Cancel, emptied, not a date), which leaves the field as it was.
bool perguntarData(QDate& campo, const QString& pergunta) {
  const std::optional<QString> resposta =
      prompt().entrada(pergunta, QStringLiteral("Ordenado por Data de Emissão"), MDL_GLOBAIS::DATA_SISTEMA_TEXTO());
  const QDate d = resposta ? lerDataBr(*resposta) : QDate();
  if (!d.isValid()) return false;
  campo = d;
  return true;
}

// "Integrações" > "Contimatic" > "Exportar Bloco C100": both dates asked, the
// export only when both are dates.
void Mnu_Integracoes_Contimatic_BC_Click() {
  PeriodoRelatorios& p = periodoRelatorios();
  const bool inicio = perguntarData(p.DATA_INICIAL_PERIODO, QStringLiteral("Digite a Data Inicial do Arquivo"));
  const bool fim = perguntarData(p.DATA_FINAL_PERIODO, QStringLiteral("Digite a data de Entrada Final"));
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
