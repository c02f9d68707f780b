/*
 * Forwards both print calls, arguments unchanged, to functions looked up by name in the print
 * module, which keeps Qt Print Support out of this code.
 */
#include "platform/impressao.h"

#include "platform/modulo.h"

namespace ord {

namespace {
// Nothing checks Fn against the function the name finds: change a signature here and in the module
// together.
template <class Fn>
Fn funcaoDeImpressao(const char* simbolo) {
  return funcaoExigida<Fn>("ordanix_impressao", simbolo, QStringLiteral("de impressão"));
}
}  // namespace

bool imprimirComDialogo(QWidget* pai, const PedidoImpressao& pedido) {
  return funcaoDeImpressao<bool (*)(QWidget*, const PedidoImpressao&)>("ordanix_impressao_imprimir")(pai, pedido);
}

void imprimirNaImpressora(QPagedPaintDevice& impressora, const PedidoImpressao& pedido) {
  funcaoDeImpressao<void (*)(QPagedPaintDevice&, const PedidoImpressao&)>("ordanix_impressao_na_impressora")(
      impressora, pedido);
}

}  // namespace ord
