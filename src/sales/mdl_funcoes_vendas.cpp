/*
 * Answers questions about order items and price lists from the database. The planning guards have
 * two forms: the short one uses CONEXAO_BANCO(), the other the connection it is given. A caller
 * about to delete should ask on the connection and inside the transaction of its delete, or the
 * row locks end before it.
 */
#include "sales/mdl_funcoes_vendas.h"

#include "platform/banco.h"

namespace MDL_FUNCOES_VENDAS {

namespace {

// Rows read to decide a write are locked until the write's transaction ends
// (SQLite's writing transaction holds the whole database already).
QString bloqueio(const ord::Banco& b) {
  return b.motor() == ord::Motor::PostgreSQL ? QStringLiteral(" FOR UPDATE") : QString();
}

}  // namespace

qint64 VERIFICA_PEDIDO_NO_PCP(qint64 idPedidoVenda) { return VERIFICA_PEDIDO_NO_PCP(ord::CONEXAO_BANCO(), idPedidoVenda); }

qint64 VERIFICA_PEDIDO_NO_PCP(ord::Banco& b, qint64 idPedidoVenda) {
  if (idPedidoVenda == 0) return 0;
  qint64 n = 0;
  // The rows are read and counted here because PostgreSQL refuses FOR UPDATE with COUNT. Unplanned
  // rows are read too, so they are locked as well. Flags 1, 0, 1 give 2.
  b.percorrer(QStringLiteral("SELECT Adicionado_PCP FROM PEDIDO_VENDA_ITENS WHERE ID_PEDIDO_VENDA = ?") + bloqueio(b),
              {idPedidoVenda}, [&](const ord::Linha& l) {
                if (l.logico(QStringLiteral("Adicionado_PCP"))) ++n;
                return true;
              });
  return n;
}

bool VERIFICA_ITEM_PEDIDO_NO_PCP(qint64 idPedidoVendaItem) {
  return VERIFICA_ITEM_PEDIDO_NO_PCP(ord::CONEXAO_BANCO(), idPedidoVendaItem);
}

bool VERIFICA_ITEM_PEDIDO_NO_PCP(ord::Banco& b, qint64 idPedidoVendaItem) {
  if (idPedidoVendaItem == 0) return false;
  const auto l = b.primeira(
      QStringLiteral("SELECT Adicionado_PCP FROM PEDIDO_VENDA_ITENS WHERE ID_PEDIDO_VENDA_ITEM = ?") + bloqueio(b),
      {idPedidoVendaItem});
  return l && l->logico(QStringLiteral("Adicionado_PCP"));
}

qint64 CONTA_ITENS_LISTA_PRECO(qint64 idListaPreco) {
  // Counted without a lock, so the number can change right after.
  return ord::CONEXAO_BANCO()
      .escalar(QStringLiteral("SELECT COUNT(*) FROM LISTA_PRECO_ITENS WHERE ID_LISTA_PRECO = ? AND EXCLUIDO = 0"),
               {idListaPreco})
      .toLongLong();
}

}  // namespace MDL_FUNCOES_VENDAS
