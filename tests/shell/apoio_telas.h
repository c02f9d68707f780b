#pragma once
// A database on each engine with every screen registered, as the program
// opens them by name, and the scripted prompts.
#include "platform/telas.h"
#include "shell/registro_telas.h"
#include "support/prompt_roteiro.h"
#include "support/tela_teste.h"

namespace teste {

class TelasRegistradas : public TelaComBanco {
 protected:
  void SetUp() override {
    TelaComBanco::SetUp();
    if (IsSkipped()) return;
    ord::registrarTodasAsTelas();
  }
  void TearDown() override {
    ord::Telas::esquecerInstancias();
    TelaComBanco::TearDown();
  }
  PromptRoteiro prompts;
};

}  // namespace teste
