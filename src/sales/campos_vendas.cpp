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

QVariant valorDe(const ord::Valores& valores, const char* coluna) {
  for (const auto& [c, v] : valores) {
    if (c.compare(QLatin1String(coluna), Qt::CaseInsensitive) == 0) return v;
  }
  return {};
}

}  // namespace vendas
