#pragma once
// MDL_IMPOSTOS_ITEM: the taxes of one outgoing-invoice item, computed in the
// texts of the item frame's boxes while the user types: product total, ICMS
// base with its reduction, ICMS, Zona Franca desoneration, DIFAL and FCP,
// ICMS-ST and FCP-ST, IPI, PIS, COFINS, the import values, the Simples
// Nacional credit, and the "AVALIAR TRIBUTAÇÃO ST" rate discovery. No
// widgets, no message boxes, no database writes.
//
// ---------------------------------------------------------------- for the invoice screen
//
// The screen keeps one ItemFiscal for as long as it lives: it is where the
// screen's own values (BC_Item_Sem_Reducao, BC_ICMS_Item, UF_Cliente,
// ID_NCM_ST, ST_NCM_Estado, Tipo_Calc_ST, the order-number flags...) live
// between events. Before each call the screen copies into it the texts of the
// boxes CAIXAS_LIDAS() names (the boxes whose object name that is:
// QLineEdit::text, QComboBox::currentText) and the values marked "the screen
// sets" below; after the call it applies the Resultado. Each method of the
// screen with a name below is then a one-liner:
//
//   void ImpostosItemNota::CALCULA_BASE_ITENS() {
//     aplicar(MDL_IMPOSTOS_ITEM::CALCULA_BASE_ITENS(lerItem(), consultas_));
//   }
//   // lerItem(): copies CAIXAS_LIDAS() and the header values into item_, answers item_.
//   // aplicar(r):
//   //   - for each (caixa, texto) of r.textos: the widget's setText with its
//   //     signals blocked (the module has already run what a change of
//   //     txt_Qtde runs; letting the signal through would run it twice);
//   //   - when r.limparCores: background COR_ORDINARIA on CAIXAS_COR_ORDINARIA();
//   //     then COR_DESCOBERTA on each box of r.destaques;
//   //   - each aviso: ord::aviso(a.texto, a.icone, a.titulo), in order.
//
// Triggers: the screen installs one focus-out event filter on the boxes of
// GATILHOS_SAIDA() (a focus-out, not editingFinished; ignore the focus going
// to a popup or another window) that calls SAIR_DA_CAIXA(objectName, ...), and
// connects txt_Qtde's textChanged to ALTERAR_QTDE. The order-number box asks
// a Yes/No question: pass a Perguntar that calls ord::pergunta.
//
// What the screen does not get here: which rows are stored (the item save
// stores the boxes as they stand), the cancel-button gate of the header, and
// the item entry (a product, a CFOP or an order line chosen), which calls
// these functions in its own order. CALCULA_ICMS_ITEM already ends with the
// ICMS-ST; a caller must not run CALCULA_ICMS_ST_ITEM again right after it:
// a second run works on the base the first one wrote and adds the IPI and the
// reduction to it once more.
//
// ---------------------------------------------------------------- how numbers are read
//
// A box is read with pt-BR rules (ord::lerNumeroBr); an empty or non-numeric
// text cannot be read. Results are written as "plain" text (ord::textoSimples:
// 900, 2050,615), "cents" (###,##0.00) or four decimals (###,##0.0000), each
// box as the users have always seen it. Arithmetic is in double precision and
// rounds half away from zero with ord::arredondar.
//
// The rule for what cannot be read: a statement whose read fails is passed
// over and leaves its target as it was; a condition that cannot be evaluated
// counts as holding, so the steps it guards run (each again passed over if it
// fails). Nothing of this is reported: the boxes show what could be computed.
// The one exception: an empty or unreadable ICMS reduction box counts as no
// reduction (it used to keep a base computed for an earlier item).
#include <QColor>
#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

#include "invoicing/consultas_impostos.h"
#include "platform/mensagem.h"

namespace MDL_IMPOSTOS_ITEM {

struct ItemFiscal {
  // Texts of the item frame's boxes and of the header boxes read, by control
  // name (the screen sets them). A name missing reads as an empty box.
  QHash<QString, QString> textos;
  // chk_NFe_Destinada_Industrializacao is ticked (value 1; grey is not ticked).
  // The screen sets it.
  bool Destinada_Industrializacao = false;

  // The invoice's customer and whether it pays ICMS (Contribuinte_ICMS_Cliente).
  // The screen sets them.
  qint64 ID_CLIENTE = 0;
  bool Contribuinte_ICMS = false;

  // The item's base before and after the ICMS reduction. Written by the base
  // and ICMS computations; the item loader sets them for a saved item.
  QString BC_Item_Sem_Reducao;
  double BC_ICMS_Item = 0;

  // Set by the ST computation and the discovery at each run and never reset:
  // a lookup that fails leaves the value of the previous run.
  QString UF_Cliente;
  qint64 ID_NCM_ST = 0;
  bool ST_NCM_Estado = false;
  QString Tipo_Calc_ST;

  // For the triggers. The screen sets Alterando_Item (a saved item is open),
  // ID_PEDIDO_VENDA_ITEM and Qtde_Disponivel_Pedido (the sales-order line and
  // its open quantity) and clears the two flags when it clears the frame.
  bool Alterando_Item = false;
  qint64 ID_PEDIDO_VENDA_ITEM = 0;
  double Qtde_Disponivel_Pedido = 0;
  bool PedCli_Inserido = false;       // the customer's order number is in txt_InfAdProd
  bool Item_PedCli_Inserido = false;  // and so is the customer's order item
};

struct Aviso {
  QString texto;
  ord::Icone icone = ord::Icone::Informacao;
  QString titulo;
  bool operator==(const Aviso&) const = default;
};

struct Resultado {
  // The boxes whose text changed, with their new text.
  QHash<QString, QString> textos;
  // Set all of CAIXAS_COR_ORDINARIA() to COR_ORDINARIA before the highlights.
  bool limparCores = false;
  // Boxes to show in COR_DESCOBERTA, in order.
  QStringList destaques;
  // Messages to show, in order.
  std::vector<Aviso> avisos;

  // This result followed by a later one of the same item.
  void juntar(const Resultado& depois);
};

// Asks a Yes/No question (No the default); true on Yes.
using Perguntar = std::function<bool(const QString& texto, const QString& titulo)>;

// Background colours of the tax boxes.
inline const QColor COR_ORDINARIA(238, 247, 251);
inline const QColor COR_DESCOBERTA(192, 255, 192);  // a rate filled by the discovery
// The 37 tax boxes the colour reset (LIMPAR_COR_ALIQUOTAS_ICMS_SITUACOES) covers.
const QStringList& CAIXAS_COR_ORDINARIA();
// Every box and header box whose text the functions below read.
const QStringList& CAIXAS_LIDAS();

// ---------------------------------------------------------------- computations

// Product total, the base before (BC_Item_Sem_Reducao) and after the ICMS
// reduction, and the ICMS, IPI, PIS and COFINS bases. Empty value boxes get
// "0,0000" (quantity) or "0,00"; filling the quantity runs what a change of
// txt_Qtde runs (ALTERAR_QTDE) before going on.
Resultado CALCULA_BASE_ITENS(ItemFiscal& item, ConsultasImpostos& consultas);
// ICMS value, Zona Franca desoneration (CFOP 6109, 6110), DIFAL with the
// destination's FCP, the item's own FCP; ends with CALCULA_ICMS_ST_ITEM.
Resultado CALCULA_ICMS_ITEM(ItemFiscal& item, ConsultasImpostos& consultas);
// ICMS-ST and FCP-ST by the customer's situation: a final consumer that pays
// ICMS in another state by the state's method, a reseller by the MVA. Also
// rewrites the ICMS base and value on its computing paths.
Resultado CALCULA_ICMS_ST_ITEM(ItemFiscal& item, ConsultasImpostos& consultas);
Resultado CALCULA_IPI_ITEM(ItemFiscal& item);
Resultado CALCULA_PIS_ITEM(ItemFiscal& item);
Resultado CALCULA_COFINS_ITEM(ItemFiscal& item);
// The import tax is computed by MODULO_NOTA_IMPORTACAO; this changes nothing.
Resultado CALCULA_II_ITEM(ItemFiscal& item);
// An item with a foreign-trade CFOP ("3..."): customs value, II, the IPI, PIS
// and COFINS bases and values, other expenses, and the ICMS base grossed up
// by the ICMS rate over the whole import cost.
Resultado MODULO_NOTA_IMPORTACAO(ItemFiscal& item);

// "AVALIAR TRIBUTAÇÃO ST": fills the rate boxes for the customer's state and
// the item's NCM, highlights them and names the ST situation. Computes no tax.
Resultado DESCOBRIR_ALIQUOTAS_ICMS_SITUACOES(ItemFiscal& item, ConsultasImpostos& consultas);

// ---------------------------------------------------------------- triggers

enum class Recalculo {
  Completo,                 // base, IPI, ICMS (with the ST), PIS, COFINS, II
  CompletoSalvoImportacao,  // MODULO_NOTA_IMPORTACAO when the CFOP begins with "3", else Completo
  Icms,                     // CALCULA_ICMS_ITEM
  Importacao,               // MODULO_NOTA_IMPORTACAO
  BaseIcms,                 // IPI, ICMS, PIS, COFINS, II
  BaseIpi,                  // IPI, ICMS
  BasePis,                  // PIS
  BaseCofins,               // COFINS
  II,                       // CALCULA_II_ITEM: nothing changes
  CreditoSimples,           // the Simples Nacional credit
  ConfereQuantidade,        // warns of a quantity above the order line's open quantity
  PedidoCliente,            // offers to append the customer's order number to txt_InfAdProd
  ItemPedidoCliente,        // appends the customer's order item after the number
};

struct Gatilho {
  QString caixa;
  Recalculo recalculo;
};

// The boxes whose focus-out does something, and what.
const std::vector<Gatilho>& GATILHOS_SAIDA();
// The focus left the box: runs its trigger (nothing for a box not listed).
Resultado SAIR_DA_CAIXA(const QString& caixa, ItemFiscal& item, ConsultasImpostos& consultas,
                        const Perguntar& perguntar = {});
// The text of txt_Qtde changed (typed or set by the program): a full recalculation.
Resultado ALTERAR_QTDE(ItemFiscal& item, ConsultasImpostos& consultas);
// Runs one recalculation as a trigger would.
Resultado RECALCULAR(Recalculo r, ItemFiscal& item, ConsultasImpostos& consultas, const Perguntar& perguntar = {});

// Messages of the triggers and of the discovery.
inline const QString MSG_QTDE_ACIMA_PEDIDO = QStringLiteral("Quantidade acima da Quantidade disponível no pedido");
inline const QString MSG_INSERIR_PEDIDO_CLIENTE =
    QStringLiteral("Deseja inserir o Pedido do Cliente nas Informações Adicionais?");
inline const QString MSG_NAO_SUJEITA_ST = QStringLiteral("NOTA FISCAL NÃO SUJEITA A SUBSTITUIÇÃO TRIBUTÁRIA.");
inline const QString MSG_NCM_NAO_ENCONTRADO = QStringLiteral("NCM NÃO ENCONTRADO.");
inline const QString MSG_ALIQUOTAS_NCM = QStringLiteral("Alíquotas por NCM detectadas.");
inline const QString MSG_UF_NAO_ENCONTRADA = QStringLiteral("UF NÃO encontrada.");

}  // namespace MDL_IMPOSTOS_ITEM
