#pragma once
// A database on each engine with every screen registered, as the program
// opens them by name, and the scripted prompts.
#include "entities/telas_entities.h"
#include "finance/telas_finance.h"
#include "fiscal/telas_fiscal.h"
#include "fiscal_files/telas_fiscal_files.h"
#include "foundation/telas_foundation.h"
#include "invoicing/telas_invoicing.h"
#include "items/telas_items.h"
#include "lookups/pesquisa.h"
#include "platform/telas.h"
#include "platform/telas_criadas.h"
#include "production/telas_production.h"
#include "purchasing/telas_purchasing.h"
#include "registers/telas_registers.h"
#include "sales/telas_sales.h"
#include "screen_kit/apoio_telas.h"
#include "shell/atualizacoes.h"
#include "shell/entradas_relatorios.h"
#include "shell/registro_telas.h"
#include "shell/telas_shell.h"
#include "support/prompt_roteiro.h"
#include "support/tela_teste.h"

namespace teste {

// Every screen registered as the program registers them when it starts. The
// program does it once; in one process the tests that register screens of
// their own forget every registration when they end, and some drop the
// screens' activation, so here both are given again. The tests that walk
// every screen's controls see them all: the parts a screen makes on first
// use (a document's frame before one is opened) are made as that use makes them.
inline void registrarTodasAsTelas() {
  ord::registrarTodasAsTelas();
  ord::aoCriarTela([](QWidget* tela) {
    ord::ligarAtivacao(tela, {});
    ord::montarPartesAdiadas(*tela);
  });
  for (void (*registrar)() :
       {&ord::registrarTelasFoundation, &ord::registrarTelasLookups, &ord::registrarTelasRelatorios,
        &ord::registrarTelasShell, &ord::registrarTelasFiscal, &ord::registrarTelasAtualizacoes,
        &ord::registrarTelasRegisters, &ord::registrarTelasEntities, &ord::registrarTelasFiscalFiles,
        &ord::registrarTelasItems, &ord::registrarTelasSales, &ord::registrarTelasFinance,
        &ord::registrarTelasInvoicing, &ord::registrarTelasPurchasing, &ord::registrarTelasProduction}) {
    registrar();
  }
}

class TelasRegistradas : public TelaComBanco {
 protected:
  void SetUp() override {
    TelaComBanco::SetUp();
    if (IsSkipped()) return;
    registrarTodasAsTelas();
  }
  void TearDown() override {
    ord::Telas::esquecerInstancias();
    TelaComBanco::TearDown();
  }
  PromptRoteiro prompts;
};

}  // namespace teste
