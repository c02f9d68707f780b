#include "sales/mdl_funcoes_vendas.h"

#include "platform/banco.h"
#include "sales/mdl_pedido_venda.h"

namespace MDL_FUNCOES {

namespace {

// Rows read to decide a write are locked until the write's transaction ends
// (SQLite's writing transaction holds the whole database already).
QString bloqueio(const ord::Banco& b) {
  return b.motor() == ord::Motor::PostgreSQL ? QStringLiteral(" FOR UPDATE") : QString();
}

}  // namespace

void ATUALIZA_TOTAIS_PEDIDO_VENDA(qint64 idPedidoVenda) { ATUALIZA_TOTAIS_PEDIDO_VENDA(ord::CONEXAO_BANCO(), idPedidoVenda); }

void ATUALIZA_TOTAIS_PEDIDO_VENDA(ord::Banco& b, qint64 idPedidoVenda) {
  ord::Transacao t(b);
  // The order first: a second workstation's item save waits here and then
  // reads this one's committed item.
  const auto pedido = b.primeira(
      QStringLiteral("SELECT ID_PEDIDO_VENDA FROM PEDIDO_VENDA WHERE ID_PEDIDO_VENDA = ?") + bloqueio(b),
      {idPedidoVenda});
  if (!pedido) return;
  std::vector<MDL_PEDIDO_VENDA::ValoresItem> itens;
  b.percorrer(QStringLiteral("SELECT Valor_SubTotal, Quantidade_Entregue, Valor_Unitario FROM PEDIDO_VENDA_ITENS "
                             "WHERE ID_PEDIDO_VENDA = ? AND EXCLUIDO = 0"),
              {idPedidoVenda}, [&](const ord::Linha& l) {
                itens.push_back({l.numero(QStringLiteral("Valor_SubTotal")),
                                 l.numero(QStringLiteral("Quantidade_Entregue")),
                                 l.numero(QStringLiteral("Valor_Unitario"))});
                return true;
              });
  const MDL_PEDIDO_VENDA::Totais totais = MDL_PEDIDO_VENDA::CALCULA_TOTAIS(itens);
  b.executar(QStringLiteral("UPDATE PEDIDO_VENDA SET Valor_Total_Pedido = ?, Valor_Total_Faturado = ?, "
                            "Valor_Total_Saldo = ? WHERE ID_PEDIDO_VENDA = ?"),
             {totais.pedido, totais.faturado, totais.saldo, idPedidoVenda});
  t.confirmar();
}

qint64 VERIFICA_PEDIDO_NO_PCP(qint64 idPedidoVenda) { return VERIFICA_PEDIDO_NO_PCP(ord::CONEXAO_BANCO(), idPedidoVenda); }

qint64 VERIFICA_PEDIDO_NO_PCP(ord::Banco& b, qint64 idPedidoVenda) {
  if (idPedidoVenda == 0) return 0;
  qint64 n = 0;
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
  return ord::CONEXAO_BANCO()
      .escalar(QStringLiteral("SELECT COUNT(*) FROM LISTA_PRECO_ITENS WHERE ID_LISTA_PRECO = ? AND EXCLUIDO = 0"),
               {idListaPreco})
      .toLongLong();
}

}  // namespace MDL_FUNCOES
