/*
 * Settles a selected sales order item by hand. The click handler asks for confirmation,
 * BAIXA_ITEM_PEDIDO_MANUALMENTE does the write and reports an error, and the item list is read
 * again only when it returns true.
 */
#include "sales/form_pedidovendas_baixa.h"

#include <QStyle>

#include "foundation/mdl_globais.h"
#include "sales/mdl_pedido_venda.h"

BaixaPedido::BaixaPedido(QuadroPedido& quadro, Ui::Form_PedidoVendas* controles)
    : PartePedido(quadro), ui(ControlesBaixaPedido::de(controles)) {
  connect(ui.cmd_baixa_manual, &QToolButton::clicked, this, &BaixaPedido::cmd_baixa_manual_Click);
  ord::CaixaPesquisa::icone(ui.cmd_baixa_manual, QStyle::SP_DialogYesButton);
}

void BaixaPedido::cmd_baixa_manual_Click() {
  ItensDoPedido& itens = quadro_.itens();
  if (itens.itens().idSelecionado() == 0) return;
  if (!ord::pergunta(QStringLiteral("Item Número: ") +
                         itens.itens().valorSelecionado(QStringLiteral("NUM_ITEM")).toString() +
                         QStringLiteral("\n\nAtenção!! Deseja realmente baixar esse Item ?"),
                     QStringLiteral("EXCLUINDO"))) {
    return;
  }
  if (BAIXA_ITEM_PEDIDO_MANUALMENTE()) itens.CARREGA_LISTVIEW_PEDIDOS_ITEM();
}

bool BaixaPedido::BAIXA_ITEM_PEDIDO_MANUALMENTE() {
  // The selection is read again instead of being passed in, so the method checks for itself that a
  // row is selected; 0 returns false before any database call.
  const qint64 id = quadro_.itens().itens().idSelecionado();
  if (id == 0) return false;
  try {
    MDL_PEDIDO_VENDA::BAIXA_ITEM_PEDIDO_MANUALMENTE(ord::CONEXAO_BANCO(), id, MDL_GLOBAIS::CARIMBO());
  } catch (const ord::Erro& e) {
    ord::erro(e.texto(), ord::kErro);
    return false;
  }
  return true;
}
