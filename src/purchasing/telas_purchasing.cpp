/*
 * Hands ord::Telas one entry for each purchasing screen, built by descartavel for the screen's
 * class and filed under the class name as a string.
 */
#include "purchasing/telas_purchasing.h"

#include "platform/telas.h"
#include "purchasing/form_cotacao.h"
#include "purchasing/form_estoque.h"
#include "purchasing/form_estoquemovimentacaodepositos.h"
#include "purchasing/form_pedidocompras.h"
#include "purchasing/form_recebimentomaterial.h"
#include "purchasing/form_requisicao.h"

namespace ord {

void registrarTelasPurchasing() {
  // Document screens: "LOGIN" closes them.
  Telas::Registro requisicoes = Telas::descartavel<form_Requisicao>();
  // The flag is set on the local entry before registrar receives it; the other document screens
  // below keep the same order.
  requisicoes.fechaNoLogin = true;
  Telas::registrar(QStringLiteral("form_Requisicao"), requisicoes);
  Telas::Registro cotacoes = Telas::descartavel<Form_Cotacao>();
  cotacoes.fechaNoLogin = true;
  Telas::registrar(QStringLiteral("Form_Cotacao"), cotacoes);
  Telas::Registro recebimento = Telas::descartavel<Form_RecebimentoMaterial>();
  recebimento.fechaNoLogin = true;
  Telas::registrar(QStringLiteral("Form_RecebimentoMaterial"), recebimento);
  Telas::Registro pedidos = Telas::descartavel<Form_PedidoCompras>();
  pedidos.fechaNoLogin = true;
  Telas::registrar(QStringLiteral("Form_PedidoCompras"), pedidos);
  // The two stock screens pass on the entry just as descartavel returns it, so fechaNoLogin stays
  // at its default for them.
  Telas::registrar(QStringLiteral("Form_Estoque"), Telas::descartavel<Form_Estoque>());
  Telas::registrar(QStringLiteral("Form_EstoqueMovimentacaoDepositos"),
                   Telas::descartavel<Form_EstoqueMovimentacaoDepositos>());
}

}  // namespace ord
