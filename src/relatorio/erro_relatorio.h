#pragma once
// The failure of a report that cannot run as defined: apart from the rows
// (dados_relatorio.h), so that the temporary file the rows go to can throw it
// too without including them.
#include "platform/erro.h"

namespace ord::relatorio {

// A report that cannot run as defined: its file, its fields, its subreports.
class ErroRelatorio : public ord::Erro {
 public:
  using Erro::Erro;
};

// A read stopped by the user (the progress window's "Cancelar"): nothing of
// it is kept, and nothing is said.
class LeituraCancelada : public ErroRelatorio {
 public:
  LeituraCancelada() : ErroRelatorio(QStringLiteral("Leitura cancelada.")) {}
};

}  // namespace ord::relatorio
