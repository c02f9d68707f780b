#pragma once
// Purchase orders made from quotations, without widgets: the generation of
// one order per supplier from the approved quotations of a set of
// requisitions, the order totals and the next line number. Failures are
// thrown as ord::ErroBanco; every action runs inside the caller's transaction
// (or opens its own), so a failure leaves nothing written.
#include <QDate>
#include <QString>

#include <optional>
#include <vector>

#include "platform/banco.h"
#include "platform/colunas_linha.h"
#include "platform/gravacao.h"

namespace MDL_COMPRAS {

// The order header and its lines; a line's NUM_ITEM is the highest live
// number of its order + 1, drawn when it is inserted.
const ord::Tabela& TABELA_PEDIDO();
const ord::Tabela& TABELA_PEDIDO_ITENS();

// What a generation did: the orders it created (ascending supplier key),
// the quotations that became lines and those another workstation ordered
// first (passed over).
struct Geracao {
  std::vector<qint64> pedidos;
  int linhas = 0;
  int puladas = 0;
};

// Turns every live, approved (Gerar_Pedido), not yet ordered quotation of the
// requisitions into a line of a new order of its supplier (one order per
// supplier, lines numbered 1, 2, ... in quotation key order), appends each
// requisition's customer reference to its order's notes (item description,
// " - ", reference; lines joined by CR LF), marks each quotation ordered in
// its order, computes the orders' totals and marks every requisition given
// as ordered, even when nothing was left to order. One transaction. Each
// requisition is read again in it first: one deleted or ordered meanwhile
// refuses the whole generation (ord::Recusa, MSG_REQUISICAO_EXCLUIDA or
// MSG_REQUISICAO_COM_PEDIDO), nothing written.
Geracao GERAR_PEDIDOS(ord::Banco& b, const std::vector<qint64>& requisicoes, qint64 idEmpresa,
                      const ord::Carimbo& c);

// A line's value: quantity x unit price to the cent.
double SUBTOTAL_LINHA(double quantidade, double unitario);

// The order totals over its live lines, stored without stamps: each line's
// subtotal, IPI and ICMS amounts rounded to the cent and summed; the order
// total is products + IPI + freight (ICMS is not added). Key 0 does nothing.
struct TotaisPedido {
  double produtos = 0;
  double icms = 0;
  double ipi = 0;
  double frete = 0;
  double pedido = 0;
};
TotaisPedido CALCULA_VALOR_PEDIDO_COMPRA(ord::Banco& b, qint64 idPedido);

// ---------------------------------------------------------------- the order and its typed lines
// The screen reads and refuses its boxes first and hands the module these
// values; the writers run inside the caller's transaction (alone, in one of
// their own) and answer the row's key.

// The order header as its frame saves it.
struct Pedido {
  qint64 idPedido = 0;      // 0: a new order
  qint64 idEmpresa = 0;     // a new order's company
  qint64 idFornecedor = 0;  // ID_ENTIDADE
  QString obs{};            // empty: NULL
};
// The header row: the supplier and the notes (a new one also its company),
// with the stamps. The totals stay as the line saves left them.
qint64 SALVAR_PEDIDO_COMPRA(ord::Banco& b, const Pedido& p, const ord::Carimbo& c);
// The columns the header's fields are written to (a new order's company is added by the save).
const ord::ColunasLinha<Pedido>& COLUNAS_PEDIDO();

// A line typed on the order's line frame (an empty number box is 0).
struct ItemPedido {
  qint64 idPedido = 0;
  qint64 idLinha = 0;       // 0: a new line
  qint64 idEmpresa = 0;     // a new line's company
  qint64 idItem = 0;
  qint64 idFornecedor = 0;  // the order's supplier, whatever the header frame shows
  double quantidade = 0, valorUnitario = 0, ipi = 0, icms = 0;
  double frete = 0;         // kept to the cent
  std::optional<QDate> prazoEntrega{};  // nothing: NULL
  qint64 idFormaPgto = 0, idCCusto = 0, idMoeda = 0, idRastreio = 0;
  QString obs{};            // empty: NULL
};
// The columns a typed line writes: SubTotal is quantity x unit price to the
// cent, never a typed subtotal; a new line is no quotation's nor requisition's.
ord::Valores VALORES_ITEM_PEDIDO(const ItemPedido& i);
const ord::ColunasLinha<ItemPedido>& COLUNAS_ITEM_PEDIDO();
// The line save: the live order locked first (TRAVA_PEDIDO_COMPRA_VIVO, so
// one order's lines are numbered and totalled one save after the other), an
// edited line read again (TRAVA_LINHA_VIVA), the row (a new one numbered
// NUM_ITEM in the order), then the order's totals.
qint64 SALVAR_PEDIDO_COMPRA_ITEM(ord::Banco& b, const ItemPedido& i, const ord::Carimbo& c);

// ---------------------------------------------------------------- the order screen's actions
// Each runs in one transaction (its own, or the caller's) with the order
// locked first, and re-reads inside it what it decides on.

// Holds the order for the rest of the caller's transaction, so that the line
// saves, deletes and cancellations of one order run one after the other.
void TRAVA_PEDIDO_COMPRA(ord::Banco& b, qint64 idPedido);
// The same for a line save: throws ord::Recusa (MSG_PEDIDO_EXCLUIDO, the
// order's number in it), undoing the save, when the order was deleted
// meanwhile (at another workstation), so no live line lands in a deleted order.
void TRAVA_PEDIDO_COMPRA_VIVO(ord::Banco& b, qint64 idPedido);
// Holds a line being edited, refused (ord::Recusa, MSG_LINHA_EXCLUIDA) once
// it was deleted at another workstation: a deleted line is not written again.
void TRAVA_LINHA_VIVA(ord::Banco& b, qint64 idLinha);
inline const QString MSG_PEDIDO_EXCLUIDO =
    QStringLiteral("O Pedido de Compra Nº: %1 foi excluído em outra estação. Nada foi gravado.");
inline const QString MSG_LINHA_EXCLUIDA =
    QStringLiteral("Este item do Pedido de Compra foi excluído em outra estação. Nada foi gravado.");

// What an action on an order or one of its lines found.
enum class AcaoPedido {
  Feita,
  NaoEncontrada,  // the order, or the line, is gone or deleted
  OutroPedido,    // the line belongs to another order
  Recebida,       // a line goes into a supplier invoice: it never returns to quotation
};

// Whether the live order has been printed; nothing when there is no live order.
std::optional<bool> VERIFICAR_SE_JA_FOI_IMPRESSO(ord::Banco& b, qint64 idPedido);
// Marks the live order printed today (the stamps and Data_Impressao); false when there is none.
bool MARCAR_COMO_IMPRESSO(ord::Banco& b, qint64 idPedido, const ord::Carimbo& c);

// Clears a quotation's order marks while they still name that order (a
// quotation ordered again meanwhile keeps its new order); its approval stays.
// True when the quotation was returned.
bool RETORNAR_COTACAO(ord::Banco& b, qint64 idCotacao, qint64 idPedido, const ord::Carimbo& c);
// Clears a requisition's order mark unless a live line of a live order other
// than the line `idLinha` being deleted still names it (a requisition quoted
// by two suppliers stays ordered while the other order holds it). True when
// the mark was cleared.
bool RETORNAR_REQUISICAO(ord::Banco& b, qint64 idRequisicao, qint64 idLinha, const ord::Carimbo& c);

// Deletes one live line of the order: its quotation (and then its
// requisition) goes back to quotation first, and the order's totals are
// recomputed over the lines left. A received line is refused.
AcaoPedido EXCLUIR_PEDIDO_ITEM(ord::Banco& b, qint64 idPedido, qint64 idLinha, const ord::Carimbo& c);
// Cancels the order back to quotation: the header and its live lines
// deleted, each line's quotation and requisition returned; the stored
// totals stay. Refused, writing nothing, when a live line was received.
AcaoPedido CANCELAR_PEDIDO_COMPRA(ord::Banco& b, qint64 idPedido, const ord::Carimbo& c);
// Deletes the order for good: the header and its live lines (goods receipt
// stops offering them); quotations and requisitions keep their marks, so the
// generation never takes them again.
AcaoPedido EXCLUIR_PEDIDO_COMPRA(ord::Banco& b, qint64 idPedido, const ord::Carimbo& c);
// The delete's lines: every live line of the order marked deleted, in the caller's transaction.
void EXCLUIR_TODOS_ITENS_PEDIDO_COMPRA(ord::Banco& b, qint64 idPedido, const ord::Carimbo& c);

}  // namespace MDL_COMPRAS

namespace MDL_COMPRAS {

// The number the next line of the order gets: its highest live NUM_ITEM + 1
// (1 without live lines); 0 for the key 0.
qint64 RETORNA_PROXIMO_ITEM_PEDIDO_COMPRA(ord::Banco& b, qint64 idPedido);

}  // namespace MDL_COMPRAS
