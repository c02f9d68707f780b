#pragma once
// The value rules of a sales quote, without widgets: an item's discounted
// unit value and total from its base price, discount and quantity; a
// structure row's total; the quote's totals from its stored items; the
// item count of the quote list; the item delete. The quote screen calls
// them from its boxes and inside the transactions of its saves and deletes.
#include <QDate>
#include <QString>

#include <optional>

#include "platform/banco.h"
#include "platform/colunas_linha.h"
#include "platform/erro.h"
#include "platform/gravacao.h"
#include "platform/recusa.h"
#include "sales/mdl_orcamento_operacoes.h"

namespace MDL_ORCAMENTO {

// The quote tables, the agenda's hand-over (ID_ORCAMENTO_FOLLOWUP) and the
// quote-wide operations are in mdl_orcamento_operacoes.h.

// What the item frame's value boxes hold; a box that is not a number counts as 0.
struct EntradaValoresItem {
  std::optional<double> base;        // unit price before the discount
  std::optional<double> desconto;    // percent
  std::optional<double> quantidade;
};

struct ValoresItem {
  double unitario = 0;  // the discounted unit value, unrounded
  double total = 0;     // unitario x quantidade, unrounded
  // The total as stored and shown: rounded to cents, 0 when not above 0.
  double subtotal() const;
  QString textoUnitario() const;  // plain, decimal comma, no fixed decimals ("8,4915", "50")
  QString textoTotal() const;     // "###,##0.00"; "0,00" when not above 0
};

// A discount above 0 takes base x discount / 100 off the base; 0, a negative
// or no discount leaves the base.
ValoresItem CALCULA_VALOR_SUBTOTAL_ITEM(const EntradaValoresItem& e);

// A structure row's total as the frame shows it: "###,##0.00", or "0,00"
// when not above 0 (the value is CALCULA_VALOR_SUBTOTAL_ITEM_ESTRUTURA's).
QString TEXTO_VALOR_ESTRUTURA(double valor);

// Holds the quote row until the end of the caller's transaction (PostgreSQL),
// so that item saves and deletes of one quote total one after the other.
void TRAVA_ORCAMENTO(ord::Banco& b, qint64 idOrcamento);

struct TotaisOrcamento {
  double total = 0;  // the live items' stored subtotals
  double frete = 0;  // the live items' freight
};
// Sums the live items (any status) and writes Valor_Total and Valor_Frete,
// neither below 0, into the quote row; in the caller's transaction. A quote
// of 0 writes nothing.
TotaisOrcamento CALCULA_SUBTOTAL_ORCAMENTO(ord::Banco& b, qint64 idOrcamento);

// The quote's live items, whatever their status.
qint64 QUANTIDADE_ITENS_NO_ORCAMENTO(ord::Banco& b, qint64 idOrcamento);

// A delete asked for an item that is not one of the quote shown.
using ItemDeOutroOrcamento = ord::Recusa;
// Marks the item deleted (with the last-change stamps) and recomputes the
// quote's totals, in the caller's transaction. Throws ItemDeOutroOrcamento
// when the item is not a live item of that quote.
void EXCLUIR_ORCAMENTO_ITEM(ord::Banco& b, qint64 idOrcamento, qint64 idOrcamentoItem, const ord::Carimbo& c);

// The sum of the item's live structure rows (may be negative).
double SOMA_ESTRUTURA(ord::Banco& b, qint64 idOrcamentoItem);
// What a structure total makes of the item: the base price is the sum, and
// the unit value and total follow from the item's own discount and quantity.
// VALOR_TT_ESTRUTURA keeps the sum, 0 when negative.
struct ItemComEstrutura {
  double soma = 0;
  double valorTtEstrutura = 0;
  double base = 0;
  ValoresItem valores;
};
ItemComEstrutura VALORES_COM_ESTRUTURA(double soma, std::optional<double> desconto, std::optional<double> quantidade);

// ---------------------------------------------------------------- writing

// The header as the screen saves it: every box read, nothing of a widget.
struct Cabecalho {
  qint64 idOrcamento = 0;  // 0: a new quote
  qint64 idEmpresa = 0;    // written on insert only
  qint64 idEntidade = 0, idEndereco = 0, idContato = 0, idFormaPgto = 0, idTransportadora = 0;
  QString tipoFrete{}, obs{}, status{};  // empty: NULL
  QDate prazo{};                         // invalid: NULL
  double descontoGeral = 0;              // as typed
  qint64 prazoEntregaPadrao = 0;         // days
  bool diasUteisPadrao = false;
  // The default term changed against the stored header: every live item takes it.
  bool propagarPrazo = false;  // A copied quote (DUPLICAR_ORCAMENTO) keeps what the screen never writes:
  // its source's representative, creator, deleted mark and totals (the
  // items written under it total it again).
  struct Copia {
    qint64 idRepresentante = 0;
    QVariant usuarioCadastro{};
    bool excluido = false;
    QVariant valorTotal{}, valorFrete{};
  };
  std::optional<Copia> copia{};
};
// The columns the header's fields are written to (the company on insert and
// what a copy keeps are added by VALORES_CABECALHO).
const ord::ColunasLinha<Cabecalho>& COLUNAS_CABECALHO();
ord::Valores VALORES_CABECALHO(const Cabecalho& c);
// What the header about to be written changes in the stored quote
// idOrcamento: the general discount (offered to the items after the save),
// the default term or its working-days tick (written into the items by the
// save). Neither for a quote not found.
struct MudancasCabecalho {
  bool desconto = false;
  bool prazoPadrao = false;
};
MudancasCabecalho MUDANCAS_DO_CABECALHO(ord::Banco& banco, qint64 idOrcamento, const Cabecalho& c);
// Writes the header row (a new one when idOrcamento is 0) and, when asked,
// the default term into the items (PROPAGAR_PRAZO_ENTREGA_TODOS_OS_ITENS),
// inside the caller's transaction with no save point of its own (alone, one
// of its own). Answers the quote's key.
qint64 GRAVAR_CABECALHO(ord::Banco& banco, const Cabecalho& c, const ord::Carimbo& carimbo);

// The product texts an item picked from the register keeps: its texts are
// looked up by its key.
inline const QString BUSCA_PELO_ID = QStringLiteral("BUSCA PELO ID DO ITEM");

// One item as the screen saves it: every box read (and refused there).
struct Item {
  qint64 idOrcamento = 0;
  qint64 idOrcamentoItem = 0;  // 0: a new item
  // The product: a registered one by its key, or typed texts (idItem 0).
  qint64 idItem = 0;
  QString descricaoInterna{}, codigoInterno{};  // empty: NULL
  qint64 idUnidade = 0, idNcm = 0, idVendedor = 0, idRastreio = 0;
  // Nothing: NULL. The screen gives every one (an empty box 0); an item
  // brought in from a price list has no quantity and no price before the
  // discount (told apart from a price of 0), and only the product's measures
  // the product has.
  std::optional<double> quantidade{};  // 4 decimals
  std::optional<double> valorUnitarioOriginal{};
  double aliqDesconto = 0, valorUnitario = 0;                    // as typed
  double valorSubTotal = 0, frete = 0, seguro = 0, outras = 0;  // to the cent
  std::optional<double> altura{}, largura{}, profundidade{}, diamInterno{}, diamExterno{};
  double aliqIcms = 0, aliqIpi = 0;
  std::optional<double> quantEmbalagens{}, vidaUtil{}, pesoAcabado{};
  double percentualRep = 0;
  qint64 prazoEntrega = 0;  // days
  bool prazoDiasUteis = false, destinadaProducao = false;
  QString revisao{}, obs{}, status{}, consumidorFinal{};  // empty: NULL
  // The screen leaves these as the row holds them; a copied item carries
  // its source's (nothing: NULL for the commission).
  struct Copia {
    std::optional<double> comissao{};
    std::optional<double> valorTtEstrutura{};
    bool estruturaPersonalizada = false;
  };
  std::optional<Copia> copia{};
};
// The columns the item's fields are written to. The product's texts
// (DESCRI_INT_ITEM, COD_INT_ITEM: BUSCA_PELO_ID for a registered product) and
// what a copy carries are added by VALORES_ITEM.
const ord::ColunasLinha<Item>& COLUNAS_ITEM();
ord::Valores VALORES_ITEM(const Item& i);
// The item save: the quote held (as TRAVA_ORCAMENTO holds it, so that two
// workstations total one after the other) and read again, the row (a new one
// under the quote when idOrcamentoItem is 0) and the quote's totals
// (CALCULA_SUBTOTAL_ORCAMENTO). A quote deleted meanwhile
// (MSG_ORCAMENTO_EXCLUIDO), or an edited item deleted meanwhile
// (MSG_ITEM_EXCLUIDO), refuses it with ord::Recusa: nothing is written.
// Inside the caller's transaction with no save point of its own; alone, one
// of its own. Answers the item's key. A caller that has written the quote
// itself in the same transaction (the duplication: the copy of a quote
// deleted meanwhile is deleted too, as its source) says so, and the quote is
// held but not refused (Orcamento::NoMesmoTrabalho).
enum class Orcamento { Conferir, NoMesmoTrabalho };
inline const QString MSG_ORCAMENTO_EXCLUIDO =
    QStringLiteral("Este Orçamento foi excluído em outra estação. Nada foi gravado.");
inline const QString MSG_ITEM_EXCLUIDO =
    QStringLiteral("Este item do Orçamento foi excluído em outra estação. Nada foi gravado.");
qint64 GRAVAR_ITEM(ord::Banco& banco, const Item& i, const ord::Carimbo& carimbo,
                   Orcamento orcamento = Orcamento::Conferir);
// The saved item i.idOrcamentoItem written again from its structure, in the
// caller's transaction (the quote held by it): VALOR_TT_ESTRUTURA takes the
// structure's sum, the base price, unit value and total follow from it with
// the item's own discount and quantity (VALORES_COM_ESTRUTURA), the other
// columns are the item's; then the quote's totals. Refused as GRAVAR_ITEM
// refuses a deleted quote or item.
void GRAVAR_ITEM_COM_ESTRUTURA(ord::Banco& banco, Item i, const ord::Carimbo& carimbo);

}  // namespace MDL_ORCAMENTO
