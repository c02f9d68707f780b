/*
 * Reads a register's column boxes into pairs of box and value, in the order of its description, so
 * that a value is later found by the box's pointer.
 */
#include "screen_kit/caixas_lidas.h"

#include <QWidget>

#include <algorithm>

#include "screen_kit/controle_cadastro.h"

namespace ord {

QVariant CaixasLidas::valor(const QWidget* caixa) const {
  const auto l = std::find_if(lidas_.cbegin(), lidas_.cend(), [caixa](const auto& x) { return x.first == caixa; });
  if (l == lidas_.cend()) {
    qFatal("CaixasLidas: %s nao foi lida como coluna", caixa ? qPrintable(caixa->objectName()) : "caixa nula");
  }
  return l->second;
}

std::optional<CaixasLidas> lerCaixas(ControleCadastro& cadastro) {
  CaixasLidas lidas;
  for (const ControleCadastro::Campo& c : cadastro.descricao().campos) {
    if (c.coluna().isEmpty()) continue;
    std::optional<QVariant> v = cadastro.valorDaCaixa(c.controle);
    // The values read so far go with `lidas`: a caller never gets a partly read frame.
    if (!v) return std::nullopt;
    lidas.lidas_.emplace_back(c.controle, std::move(*v));
  }
  return lidas;
}

}  // namespace ord
