#include "shell/registro_telas.h"

#include "entities/telas_entities.h"
#include "finance/telas_finance.h"
#include "fiscal/telas_fiscal.h"
#include "fiscal_files/telas_fiscal_files.h"
#include "foundation/mdl_funcoes_data.h"
#include "foundation/telas_foundation.h"
#include "invoicing/telas_invoicing.h"
#include "items/telas_items.h"
#include "lookups/pesquisa.h"
#include "platform/telas.h"
#include "platform/telas_criadas.h"
#include "screen_kit/apoio_telas.h"
#include "production/telas_production.h"
#include "purchasing/telas_purchasing.h"
#include "registers/telas_registers.h"
#include "sales/telas_sales.h"
#include "shell/atualizacoes.h"
#include "shell/entradas_relatorios.h"
#include "shell/mdi.h"
#include "shell/telas_shell.h"

namespace ord {

void registrarTodasAsTelas() {
  static bool feito = false;
  if (feito) return;
  feito = true;
  Telas::definirJanelaPrincipal([] { return new MDI; });
  // The main window's load step reads the holiday list for the working-day arithmetic.
  Telas::definirCargaFeriados([] { MDL_Funcoes_Data::CARREGA_FERIADOS(); });
  // Every screen fills its lists of registers again when it is activated
  // again, so a register added meanwhile on another screen is offered.
  aoCriarTela([](QWidget* tela) { ligarAtivacao(tela, {}); });
  // Each subsystem's registration function; keep one line per subsystem.
  registrarTelasFoundation();
  registrarTelasLookups();
  registrarTelasRelatorios();
  registrarTelasShell();
  registrarTelasFiscal();
  registrarTelasAtualizacoes();
  registrarTelasRegisters();
  registrarTelasEntities();
  registrarTelasFiscalFiles();
  registrarTelasItems();
  registrarTelasSales();
  registrarTelasFinance();
  registrarTelasInvoicing();
  registrarTelasPurchasing();
  registrarTelasProduction();
}

}  // namespace ord
