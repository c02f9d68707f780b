/*
 * Passes each libFuzzer input to the JSON property through fuzz::executa.
 */
#include "alvo.h"
#include "propriedades.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dados, std::size_t tamanho) {
  return fuzz::executa(fuzz::propriedadeJson, dados, tamanho);
}
