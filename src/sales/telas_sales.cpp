#include "sales/telas_sales.h"

#include "platform/telas.h"
#include "sales/form_followup.h"
#include "sales/form_formacao_preco.h"
#include "sales/form_listaprecos.h"
#include "sales/form_orcamento.h"
#include "sales/form_pedidoimportar.h"
#include "sales/form_pedidovendas.h"
#include "sales/form_vales.h"

namespace ord {

void registrarTelasSales() {
  // The order screen is a document screen: "LOGIN" closes it.
  Telas::Registro pedidos = Telas::descartavel<Form_PedidoVendas>();
  pedidos.fechaNoLogin = true;
  Telas::registrar(QStringLiteral("Form_PedidoVendas"), pedidos);
  // The quote screen is a document screen: "LOGIN" closes it.
  Telas::Registro orcamentos = Telas::descartavel<Form_Orcamento>();
  orcamentos.fechaNoLogin = true;
  Telas::registrar(QStringLiteral("Form_Orcamento"), orcamentos);
  // Its menu entry stays inactive; the quotes open it by name.
  Telas::registrar(QStringLiteral("Form_ListaPrecos"), Telas::descartavel<Form_ListaPrecos>());
  Telas::registrar(QStringLiteral("Form_VALES"), Telas::descartavel<Form_VALES>());
  // Its menu entry stays inactive; the screen exists for when it is enabled.
  Telas::registrar(QStringLiteral("Form_Formacao_Preco"), Telas::descartavel<Form_Formacao_Preco>());
  // The orders are fetched when the screen loads: closed and opened again, it fetches anew.
  Telas::registrar(QStringLiteral("Form_PedidoImportar"), Telas::descartavel<Form_PedidoImportar>());
  // Opened again after it was closed, it starts with no filter.
  Telas::registrar(QStringLiteral("Form_FollowUp"), Telas::descartavel<Form_FollowUp>());
}

}  // namespace ord
