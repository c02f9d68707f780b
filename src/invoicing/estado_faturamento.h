#pragma once
// The values the invoice screen keeps from one event to the next: one name
// for each, shared by everything that works on the screen (the header,
// navigation, customer, templates and XML; the item entry; the taxes, totals,
// receivables and cancellation). Keys are 64-bit; 0 means none.
//
// Who sets what:
// - the header values are set by the invoice load (CARREGA_NOTA), emptied by
//   the header clearing (LIMPA_TEXT_NOTA_FISCAL_SAIDA) and kept in step with
//   their combo boxes by the header's pick and change handlers;
// - the item values belong to the item frame: cleared with it, set by its
//   pick handlers and by the item load;
// - the tax module's own values between events (the base before and after
//   the ICMS reduction, the customer's state, the NCM's ST flag, the state's
//   ST method, the order line's open quantity, the customer-order flags) live
//   in `fiscal`; the screen copies the header and item values the module reads
//   into it before each call (see invoicing/mdl_impostos_item.h).
#include <QtGlobal>

#include "invoicing/mdl_impostos_item.h"

struct EstadoFaturamento {
  // ---------------------------------------------------------------- the invoice shown
  qint64 ID_NF_Saida = 0;      // the invoice shown; 0: none yet (a new invoice, an empty list)
  qint64 ID_CLIENTE = 0;       // its customer (ID_ENTIDADE_CLIENTE)
  qint64 ID_ENTIDADE_END = 0;  // the delivery address chosen among the customer's
  bool Cancelada = false;      // the invoice shown is cancelled
  bool Devolucao = false;      // the invoice shown is a return
  bool Contribuinte_ICMS = false;  // the customer pays ICMS; taken with the customer
  qint64 ID_Transportadora = 0;    // ID_ENTIDADE_TRANSP
  qint64 ID_Forma_Pgto = 0;        // ID_FORMA_PGTO
  qint64 ID_Termo_Fiscal = 0;      // ID_TERMO_FISCAL
  qint64 ID_Marketplace = 0;       // ID_ENTIDADE_MARKETPLACE
  qint64 ID_Modelo_NFe = 0;        // the template the invoice was made from
  // The header holds a saved invoice opened for change: the header save
  // updates row ID_NF_Saida instead of inserting one.
  bool Alterando = false;

  // ---------------------------------------------------------------- receivables
  qint64 ID_Titulo_Receber = 0;  // the receivable chosen in LstV_CReceber

  // ---------------------------------------------------------------- the item frame
  // The item chosen in LstV_NFItens, or the item just written; cleared by
  // every invoice load and every refill of the list.
  qint64 ID_NF_Saida_Item = 0;
  qint64 ID_NF_Saida_Item_DI = 0;
  qint64 ID_NF_Saida_Item_DI_Adicao = 0;
  // The frame holds a saved item, its import declaration, its addition.
  bool Alterando_Item = false;
  bool Alterando_Item_DI = false;
  bool Alterando_Item_DI_Adicao = false;

  // The rows the item's boxes name, each kept in step with its box.
  qint64 ID_ITEM = 0;
  qint64 ID_NCM = 0;
  qint64 ID_CFOP = 0;
  qint64 ID_Unidade = 0;
  qint64 ID_ORIGEM = 0;
  // The item's tax regime: the logged-in company's on every activation of the
  // screen, or the one loaded with an item or picked; the item clearing keeps it.
  qint64 ID_CRT = 0;
  qint64 ID_CST_ICMS = 0;
  qint64 ID_CELI = 0;
  qint64 ID_CEST = 0;
  qint64 ID_CST_IPI = 0;
  qint64 ID_CST_PIS = 0;
  qint64 ID_CST_COFINS = 0;
  qint64 ID_MOTIVO_ICMS_DESON = 0;
  qint64 ID_ESTOQUE_DEPOSITO = 0;   // 0: the item moves no stock and no order balance
  qint64 ID_ENTIDADE_VENDEDOR = 0;
  qint64 ID_PEDIDO_VENDA = 0;       // the sales order the item comes from
  qint64 ID_PEDIDO_VENDA_ITEM = 0;  // and its line

  // The rates the item's CFOP imposes, and which of them it imposes.
  double Aliq_ICMS_Imposta = 0;
  double Aliq_IPI_Imposta = 0;
  double Aliq_PIS_Imposta = 0;
  double Aliq_COFINS_Imposta = 0;
  double Aliq_Reducao_BC_ICMS = 0;
  bool Impor_ICMS_CFOP = false;
  bool Impor_IPI_CFOP = false;
  bool Impor_PIS_CFOP = false;
  bool Impor_COFINS_CFOP = false;
  // The template's CFOP is being loaded into the item (no "imposed rates"
  // tip); set only for that load.
  bool CFOP_Do_Modelo = false;

  // The tax module's values between events.
  MDL_IMPOSTOS_ITEM::ItemFiscal fiscal;
};
