#pragma once
// Production planning and production orders without widgets: taking a
// sales-order item into planning, releasing planning entries, joining them
// into a production order, deleting an order (its entries wait again), and
// the effects of a shop-floor report (stock entry of the approved output and
// the order's totals). Each action is one transaction that re-reads, inside
// it, the rows it decides on; a rule that refuses throws Recusa (nothing
// written), a database failure throws ord::ErroBanco.
#include <QDate>
#include <QString>

#include <optional>
#include <vector>

#include "platform/banco.h"
#include "platform/colunas_linha.h"
#include "platform/dominio_numero.h"
#include "platform/erro.h"
#include "platform/gravacao.h"
#include "platform/recusa.h"
#include "stock/mdl_estoque.h"

namespace MDL_PCP {

// A rule refused the action; its text is the message for the user.
using Recusa = ord::Recusa;

const ord::Tabela& TABELA_PCP();
const ord::Tabela& TABELA_ORDEM_PRODUCAO();
// Reports hang under their order (the parent column ID_OP).
const ord::Tabela& TABELA_LANCAMENTO();

// Quantities are kept with four decimals.
constexpr int kCasasQuantidade = 4;

// The quantity a new order is to make ("Qtde. OP"), as its box reads it.
const ord::DominioNumero& DOMINIO_QTDE_OP();

// Messages of the refusals.
QString MSG_ITEM_JA_ADICIONADO();  // "Item já adicionado ao PCP."
QString MSG_ENTRADA_ALTERADA();    // an entry was released or joined elsewhere
QString MSG_ITENS_DIFERENTES();    // entries of more than one item
QString MSG_OP_COM_LANCAMENTOS();  // "Ação não permitida.  Já existem lançamentos para essa OP."
QString MSG_OP_INEXISTENTE();      // the order was deleted elsewhere
QString MSG_LANCAMENTO_EXCLUIDO(); // the report was deleted elsewhere
QString MSG_LISTA_PCP_INVALIDA();  // IDs_PCP_Consulta is not a list of keys

// Takes the sales-order item into planning: claims it (Adicionado_PCP from 0
// to 1; an item already taken, or deleted, refuses with
// MSG_ITEM_JA_ADICIONADO), inserts the entry with the order item's own
// values and stores the entry's key on the order item. Answers ID_PCP.
qint64 ADICIONAR_PCP(ord::Banco& b, qint64 idPedidoVendaItem, const ord::Carimbo& c);
// Stores the new entry's key on the order item it took.
void SALVAR_LOG_PCP_PED_VENDA(ord::Banco& b, qint64 idPedidoVendaItem, qint64 idPcp);

// Releases waiting entries (not deleted, not joined) and offers their order
// items again. When any of them is no longer waiting, nothing is released
// (MSG_ENTRADA_ALTERADA).
void EXCLUIR_PCP(ord::Banco& b, const std::vector<qint64>& idsPcp);

// What the parameter frame gives a new order.
struct NovaOP {
  qint64 idItem = 0;
  std::optional<double> quantidadeOp{};  // none: the claimed sum
  QDate prazoEntrega{};                  // required
  QDate inicioProducao{};                // null: none
  QString obs{};                         // empty: NULL
  qint64 idRoteiro = 0;
};
struct OPCriada {
  qint64 id = 0;
  double quantidade = 0;  // the sum of the claimed entries
  QString idsPcp{};       // "0,12,15"
};
// Joins the waiting entries of one item into a new order: each entry is
// claimed (OP_Gerada from 0 to 1) and its stored quantity summed. An entry no
// longer waiting rolls everything back (MSG_ENTRADA_ALTERADA); entries of
// another item refuse (MSG_ITENS_DIFERENTES). Entries in the order given.
OPCriada CRIAR_OP(ord::Banco& b, const NovaOP& op, const std::vector<qint64>& idsPcp, const ord::Carimbo& c);
// CRIAR_OP's claim of the entries into the order op.id (numbered with it),
// their quantities summed into op.quantidade and their keys appended to op.idsPcp.
void SALVAR_ALTERACOES_FEITAS_PCP(ord::Banco& b, qint64 idItem, const std::vector<qint64>& idsPcp, OPCriada& op);

// Live reports of the order (any step).
qint64 CONTA_LANCAMENTOS_OP(ord::Banco& b, qint64 idOp);

// The keys of an IDs_PCP_Consulta text ("0,12,15": 0, 12, 15); none when the
// text is not a comma list of whole numbers.
std::optional<std::vector<qint64>> IDS_PCP(const QString& texto);

// Marks the order deleted (EXCLUIDO alone) and sends the entries its
// IDs_PCP_Consulta names back to waiting. Refused while it has a live report
// (counted inside the transaction), when it is gone, and when its list is
// not a list of keys.
void EXCLUIR_OP(ord::Banco& b, qint64 idOp);
// The entries the order joined, from its IDs_PCP_Consulta; refused
// (MSG_LISTA_PCP_INVALIDA) when that is not a list of keys.
std::vector<qint64> BUSCAR_IDs_PCP(ord::Banco& b, qint64 idOp);
// Sends those entries back to waiting (0 and unknown keys are passed over).
void RETORNAR_OP_PARA_PCP(ord::Banco& b, const std::vector<qint64>& idsPcp);

// Holds the live order for the rest of the caller's transaction (a report
// saved on it); a deleted or missing order refuses (MSG_OP_INEXISTENTE).
void TRAVAR_OP(ord::Banco& b, qint64 idOp);

// The order's totals over its live reports without a step or on a routing's
// last step, stored without stamps.
struct Totais {
  double produzida = 0;
  double liberada = 0;
  double refugo = 0;
  double quantidadeOp = 0;
  bool encerrada = false;
  // The approved total reached the quantity to produce: the user is asked
  // whether to close the order.
  bool perguntarEncerrar() const { return liberada >= quantidadeOp; }
};
Totais CALCULAR_TOTAL_PRODUZIDO(ord::Banco& b, qint64 idOp);

// Closes the order (ENCERRADA, without stamps). Nothing reopens one.
void ENCERRAR_OP(ord::Banco& b, qint64 idOp);

// What a saved or deleted report did.
struct Efeito {
  qint64 idOp = 0;
  bool semDeposito = false;  // no live warehouse (the user is told): a save posts nothing
  bool postado = false;      // stock moved: the save posted, or the delete gave back the save's postings
  Totais totais{};
};
// The report as the document its stock movements name.
MDL_ESTOQUE::Documento DOCUMENTO_LANCAMENTO(qint64 idLancamento);
// The effects of the report as stored, then the order's totals. Mode 1
// (saved) adds its approved quantity in the default warehouse when it has no
// step or its step is a routing's last one, the movement naming the report.
// Mode 0 (deleted) gives back exactly the movements the report recorded
// (ESTORNA_DOCUMENTO), not what today's default warehouse or last step would
// post; a report that recorded none (no posting, or saved before movements
// named their report) moves nothing. Runs inside the caller's transaction
// (a save point) or one of its own.
Efeito EFEITOS_LANCAMENTO(ord::Banco& b, qint64 idLancamento, int modo);
// The two modes by name: a saved report's posting, a deleted report's give-back.
inline Efeito ALIMENTAR_ESTOQUE_AO_SALVAR(ord::Banco& b, qint64 idLancamento) {
  return EFEITOS_LANCAMENTO(b, idLancamento, MDL_ESTOQUE::ADICIONA);
}
inline Efeito REMOVER_ESTOQUE_AO_EXCLUIR(ord::Banco& b, qint64 idLancamento) {
  return EFEITOS_LANCAMENTO(b, idLancamento, MDL_ESTOQUE::RETIRA);
}

// A report as typed.
struct Lancamento {
  qint64 idOp = 0;
  qint64 idItem = 0;
  qint64 idRoteiro = 0;
  qint64 idEtapa = 0;
  double aprovada = 0;
  double refugo = 0;
  qint64 idMotivoRefugo = 0;
  qint64 idColaborador = 0;
  QString obs{};
};
// The columns a report's fields are written to (its order is the parent).
const ord::ColunasLinha<Lancamento>& COLUNAS_LANCAMENTO();
// Inserts the report on its (locked, live) order and applies its effects:
// one transaction. Answers the new key; the effect in *efeito when given.
qint64 SALVAR_LANCAMENTO(ord::Banco& b, const Lancamento& l, const ord::Carimbo& c, Efeito* efeito = nullptr);
// Marks a live report deleted and takes its effects back: one transaction.
// A report or an order deleted at another workstation refuses
// (MSG_LANCAMENTO_EXCLUIDO, MSG_OP_INEXISTENTE).
Efeito EXCLUIR_LANCAMENTO(ord::Banco& b, qint64 idLancamento, const ord::Carimbo& c);

}  // namespace MDL_PCP
