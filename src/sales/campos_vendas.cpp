#include "sales/campos_vendas.h"

#include "platform/banco.h"
#include "platform/prompt.h"

namespace vendas {

void carregarOuAvisar(const std::function<void()>& carga) {
  try {
    carga();
  } catch (const ord::ErroBanco& e) {
    ord::erro(e.texto(), QStringLiteral("ERRO."));
  }
}

}  // namespace vendas
