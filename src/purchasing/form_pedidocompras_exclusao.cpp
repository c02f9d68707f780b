/*
 * Carries out the three deletes of the purchase-order screen: one line, the order returned to
 * quotation, the order for good. Each button slot first checks that something is current and no
 * frame is open, then asks, and only on a yes runs the action, which calls MDL_COMPRAS inside
 * ord::semFalha. The current order comes from quadro_ and the current line from estado_. On
 * success the lists and totals are read again through the header and line parts, since the module
 * changed the data beneath them.
 */
#include "purchasing/form_pedidocompras_exclusao.h"

#include "foundation/mdl_globais.h"
#include "purchasing/comum_compras.h"
#include "purchasing/mdl_pedidos_compra.h"

namespace G = MDL_GLOBAIS;
namespace P = MDL_COMPRAS;
using compras::kErro;

const QString kRecebido = QStringLiteral("Item já Recebido em Nota Fiscal de Entrada. Ação não permitida.");

ExclusaoPedidoCompras::ExclusaoPedidoCompras(QuadroPedidoCompras& quadro, Ui::Form_PedidoCompras* controles)
    : PartePedidoCompras(quadro), ui(ControlesExclusaoPedidoCompras::de(controles)) {
  connect(ui.cmd_EXCLUIR_DEF, &QToolButton::clicked, this, &ExclusaoPedidoCompras::cmd_EXCLUIR_DEF_Click);
  connect(ui.cmd_EXCLUIR, &QToolButton::clicked, this, &ExclusaoPedidoCompras::cmd_EXCLUIR_Click);
  connect(ui.cmd_excluir_Itens_Pedido, &QToolButton::clicked, this,
          &ExclusaoPedidoCompras::cmd_excluir_Itens_Pedido_Click);
}

void ExclusaoPedidoCompras::depoisDeTirarPedido() {
  quadro_.cabecalho().CARREGA_LISTVIEW_PEDIDOS_COMPRA();
  quadro_.definirPedido(0, 0);
}

void ExclusaoPedidoCompras::EXCLUIR_PEDIDO_COMPRA() {
  // A failed delete yields false here, so the list and the current order stay as they were and the
  // user can try again.
  if (ord::semFalha([&] { P::EXCLUIR_PEDIDO_COMPRA(ord::CONEXAO_BANCO(), quadro_.documento(), G::CARIMBO()); })) {
    depoisDeTirarPedido();
  }
}

void ExclusaoPedidoCompras::cmd_EXCLUIR_DEF_Click() {
  if (quadro_.documento() == 0 || quadroAberto()) return;
  if (!ord::pergunta(QuadroPedidoCompras::numeroPedido(quadro_.documento()) +
                         QStringLiteral("\r\n\r\nAtenção!! Deseja realmente Excluir por Definitivo esse Pedido? "),
                     QStringLiteral("EXCLUINDO"))) {
    return;
  }
  EXCLUIR_PEDIDO_COMPRA();
}

void ExclusaoPedidoCompras::CANCELAR_PEDIDO_COMPRA() {
  // The number is copied because depoisDeTirarPedido() sets the current order to 0, and the
  // closing notice still has to name the one cancelled.
  const qint64 id = quadro_.documento();
  P::AcaoPedido r = P::AcaoPedido::NaoEncontrada;
  if (!ord::semFalha([&] { r = P::CANCELAR_PEDIDO_COMPRA(ord::CONEXAO_BANCO(), id, G::CARIMBO()); })) return;
  if (r == P::AcaoPedido::Recebida) {
    ord::erro(QuadroPedidoCompras::numeroPedido(id) + QStringLiteral("\r\n\r\n") + kRecebido, kErro);
    return;
  }
  // NaoEncontrada gets here as well: the order is already gone, so the screen is refreshed without
  // the notice. Only Recebida keeps the order on show.
  depoisDeTirarPedido();
  if (r == P::AcaoPedido::Feita) {
    ord::aviso(QStringLiteral("Itens Estornados para Cotação. O Pedido de Compra Nº: %1 foi cancelado.").arg(id),
               ord::Icone::Informacao, QStringLiteral("ESTORNADO."));
  }
}

void ExclusaoPedidoCompras::cmd_EXCLUIR_Click() {
  if (quadro_.documento() == 0 || quadroAberto()) return;
  if (!ord::pergunta(
          QuadroPedidoCompras::numeroPedido(quadro_.documento()) +
              QStringLiteral("\r\n\r\nAtenção!! Deseja realmente Estornar esse Pedido e RETORNAR para COTAÇÂO ?"),
          QStringLiteral("ESTORNANDO"))) {
    return;
  }
  CANCELAR_PEDIDO_COMPRA();
}

void ExclusaoPedidoCompras::EXCLUIR_PEDIDO_ITEM() {
  P::AcaoPedido r = P::AcaoPedido::NaoEncontrada;
  if (!ord::semFalha([&] {
        r = P::EXCLUIR_PEDIDO_ITEM(ord::CONEXAO_BANCO(), quadro_.documento(), estado_.ID_PEDIDO_COMPRA_ITEM_ATUAL,
                                   G::CARIMBO());
      })) {
    return;
  }
  if (r == P::AcaoPedido::Recebida) {
    ord::erro(kRecebido, kErro);
    return;
  }
  LinhasDoPedidoCompras& linhas = quadro_.linhas();
  linhas.LIMPA_TEXT_VALORES_PEDIDO();
  linhas.CARREGAR_VALORES_PEDIDO_COMPRA();
  linhas.CARREGA_LISTVIEW_ITENS_PEDIDO_COMPRA();
}

void ExclusaoPedidoCompras::cmd_excluir_Itens_Pedido_Click() {
  if (quadro_.linhas().linhaAberta()) return;
  // Must come before the test for 0 and the question, so that the line deleted is the one selected
  // now and not one clicked earlier.
  quadro_.linhas().seguirLinhaSelecionada();
  if (estado_.ID_PEDIDO_COMPRA_ITEM_ATUAL == 0) return;
  if (!ord::pergunta(QStringLiteral("Atenção!! Deseja realmente Excluir esse Item do Pedido ?"),
                     QStringLiteral("EXCLUINDO"))) {
    return;
  }
  EXCLUIR_PEDIDO_ITEM();
}
