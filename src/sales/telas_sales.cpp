#include "sales/telas_sales.h"

#include "platform/telas.h"
#include "sales/form_listaprecos.h"
#include "sales/form_pedidovendas.h"

namespace ord {

void registrarTelasSales() {
  // The order screen is a document screen: "LOGIN" closes it.
  Telas::Registro pedidos = Telas::descartavel<Form_PedidoVendas>();
  pedidos.fechaNoLogin = true;
  Telas::registrar(QStringLiteral("Form_PedidoVendas"), pedidos);
  // Its menu entry stays inactive; the quotes open it by name.
  Telas::registrar(QStringLiteral("Form_ListaPrecos"), Telas::descartavel<Form_ListaPrecos>());
}

}  // namespace ord
