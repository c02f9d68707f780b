#pragma once
// The values the invoice screen keeps from one event to the next, one name
// for each, in three slices: the invoice shown (its header and navigation),
// the item frame, and the receivables. Each part of the screen works on its
// own slice (and reads the header's); the screen holds the three together,
// so that `estado()` still answers every value by its name. Keys are 64-bit;
// 0 means none.
//
// Who sets what:
// - the header values are set by the invoice load (CARREGA_NOTA), emptied by
//   the header clearing (LIMPA_TEXT_NOTA_FISCAL_SAIDA) and kept in step with
//   their combo boxes by the header's pick and change handlers;
// - the item values belong to the item frame: cleared with it, set by its
//   pick handlers and by the item load; the held IDs the column maps write
//   are the item module's own struct (MDL_NF_ITENS::IdsItem);
// - the tax module's own values between events (the base before and after
//   the ICMS reduction, the customer's state, the NCM's ST flag, the state's
//   ST method, the order line's open quantity, the customer-order flags) live
//   in `fiscal`; the taxes part copies the header and item values the module
//   reads into it before each call (see invoicing/mdl_impostos_item.h).
#include <QtGlobal>

#include "invoicing/mdl_impostos_item.h"
#include "invoicing/mdl_nf_itens.h"
#include "screen_kit/apoio_telas.h"

// ---------------------------------------------------------------- the invoice shown
struct EstadoNota {
  // The invoice shown (ID_NF_Saida; 0: none yet, a new invoice or an empty
  // list) and whether the header holds a saved invoice opened for change
  // (Alterando: the header save updates that row instead of inserting one)
  // are the frame's (QuadroNota).
  qint64 ID_CLIENTE = 0;       // its customer (ID_ENTIDADE_CLIENTE)
  qint64 ID_ENTIDADE_END = 0;  // the delivery address chosen among the customer's
  bool Cancelada = false;      // the invoice shown is cancelled
  bool Devolucao = false;      // the invoice shown is a return
  bool Contribuinte_ICMS = false;  // the customer pays ICMS; taken with the customer
  // The header's combo boxes hold their keys the one way combo boxes do.
  ord::EscolhaCombo ID_Transportadora;  // ID_ENTIDADE_TRANSP
  ord::EscolhaCombo ID_Forma_Pgto;      // ID_FORMA_PGTO
  ord::EscolhaCombo ID_Termo_Fiscal;    // ID_TERMO_FISCAL
  ord::EscolhaCombo ID_Marketplace;     // ID_ENTIDADE_MARKETPLACE
  qint64 ID_Modelo_NFe = 0;        // the template the invoice was made from
};

// ---------------------------------------------------------------- the item frame
// The held IDs of the item's boxes come from the item module (ID_ITEM,
// ID_NCM, ID_CFOP, ID_CRT, ID_ESTOQUE_DEPOSITO, ID_PEDIDO_VENDA_ITEM...).
// The item entry holds them: the product, its unit and NCM and the CFOP in
// its product part, the other boxes' as their picks (EntradaItemNota::
// Escolhas). Their fields here are an opened item's, then filled from the
// entry by EntradaItemNota::ids(), which is what the item module is given.
// The keys the item's other combo boxes hold (EntradaItemNota): the user's
// pick, the opened item's, or what the CFOP, the sales-order line or the
// company brought.
struct EscolhasItem {
  ord::EscolhaCombo cstIcms, cstIpi, cstPis, cstCofins, origem, motivoDeson, cest, deposito, crt, celi, vendedor,
      pedido, itemPedido;
};

struct EstadoItem : MDL_NF_ITENS::IdsItem {
  // The item chosen in LstV_NFItens, or the item just written; cleared by
  // every invoice load and every refill of the list.
  qint64 ID_NF_Saida_Item = 0;
  qint64 ID_NF_Saida_Item_DI = 0;
  qint64 ID_NF_Saida_Item_DI_Adicao = 0;
  // The frame holds a saved item's import declaration, its addition (that
  // it holds a saved item, Alterando_Item, is the frame's line mode).
  bool Alterando_Item_DI = false;
  bool Alterando_Item_DI_Adicao = false;

  // The template's CFOP is being loaded into the item (no "imposed rates"
  // tip); set only for that load.
  bool CFOP_Do_Modelo = false;

  // The tax module's values between events.
  MDL_IMPOSTOS_ITEM::ItemFiscal fiscal;
};

// ---------------------------------------------------------------- receivables
struct EstadoReceber {
  qint64 ID_Titulo_Receber = 0;  // the receivable chosen in LstV_CReceber
  qint64 tituloEditado = 0;      // the title the instalment frame was opened with
};

struct EstadoFaturamento : EstadoNota, EstadoItem, EstadoReceber {};
