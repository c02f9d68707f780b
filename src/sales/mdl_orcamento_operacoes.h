#pragma once
// What the quote screen does to a whole quote, without widgets: the sales
// order made from its approved items, the items brought in from a price list,
// the valued structure of an item, the quote-wide discount, term and status,
// and the copy of a quote. The screen passes what its boxes hold as values;
// nothing here reads a widget or shows a message.
//
// Each action is one transaction (a save point inside the caller's), with the
// rows it reads and writes taken in key order: a failure anywhere rolls the
// whole action back and is thrown as ord::ErroBanco for the screen to show.
// Messages that belong to the middle of an action (an approved item that is
// not registered) come back in the result, for the screen to show after the
// commit. Last-change stamps are written only where the quote screen writes
// them by hand: the quote-wide updates, the conversion's marks on the quote,
// the structure value and the rows a bill of materials brings write none.
#include <QDate>
#include <QString>

#include <optional>
#include <vector>

#include "platform/colunas_linha.h"
#include "platform/gravacao.h"

namespace ord {
class Banco;
}

namespace MDL_ORCAMENTO {

// The quote the follow-up agenda asks the quote screen to open: the agenda
// sets it just before it calls the quote screen's list double-click, which
// opens it when the screen holds no quote of its own. 0 = none.
inline qint64 ID_ORCAMENTO_FOLLOWUP = 0;

// Item statuses, as stored.
inline const QString STATUS_EM_ABERTO = QStringLiteral("Em Aberto");
inline const QString STATUS_APROVADO = QStringLiteral("Aprovado");
inline const QString STATUS_DECLINADO = QStringLiteral("Declinado");
// The quote's status once it made a sales order.
inline const QString STATUS_PEDIDO_GERADO = QStringLiteral("Pedido Gerado");

// ------------------------------------------------------------------ tables
// Quote header and items: logical delete with the last-change stamps; items
// under ID_ORCAMENTO.
const ord::Tabela& TABELA_ORCAMENTO();
const ord::Tabela& TABELA_ORCAMENTO_ITENS();
// Structure rows of a quote item, under ID_ORCAMENTO_ITEM.
const ord::Tabela& TABELA_ORCAMENTO_ITENS_ESTRUTURA();
// Follow-ups: DATA_ULT_ALT holds the contact's date as typed, so the writer
// stamps only the creation; the agenda writes HORA_ULT_ALT and
// USUARIO_ULT_ALT itself.
const ord::Tabela& TABELA_ORCAMENTO_FOLLOWUP();

// ------------------------------------------------- conversion to an order
// Whether the quote has a live item, approved in any letter case, naming a
// registered product (ID_ITEM > 0) and not yet carried into a sales order:
// the conversion button's test before it asks for the base date.
bool VERIFICAR_ITENS_APROVADOS_ORCAMENTO_COM_IDITEM(ord::Banco& banco, qint64 idOrcamento);

// The number the next item of a sales order takes (0 for order 0).
qint64 GERAR_PROXIMO_NUM_ITEM(ord::Banco& banco, qint64 idPedidoVenda);

struct ResultadoConversao {
  enum class Situacao {
    Convertido,         // the order was made
    DataBaseInvalida,   // the base date was empty or no date: nothing written
    SemItensAprovados,  // nothing to convert (any more): nothing written
    SemQuantidade,      // approved registered items without a quantity: nothing written
  };
  Situacao situacao = Situacao::SemItensAprovados;
  qint64 idPedidoVenda = 0;
  // The items that became order lines, in key order (their line numbers are 1, 2, ...).
  std::vector<qint64> itensConvertidos;
  // DESCRI_INT_ITEM of each approved free-text item left out, in key order:
  // one "O Item: ..." message each, after the commit.
  std::vector<QString> itensNaoCadastrados;
  // SemQuantidade: the product's description of each approved registered
  // item whose quantity is empty or not above 0 (brought in from a price list
  // and never edited), in key order.
  std::vector<QString> itensSemQuantidade;
};

// Makes a sales order of the quote's approved items, as the conversion
// button does with the base date typed in its input box ("dd/mm/yyyy"; an
// empty text is a cancelled box). The base date is checked first. In one
// transaction: the order header (the company, stamps and Data_Pedido from
// carimbo, customer, payment term, freight and carrier from the quote), one
// line per live approved registered item not yet converted, numbered within
// the order, with its delivery date (working days by
// MDL_FUNCOES::SOMA_DIAS_UTEIS, else calendar days; an item without a term
// delivers on the base date), the item marked Pedido_Gerado, the quote's
// N_Pedido_Venda and Status, and the order's totals. Refused, writing
// nothing, while an approved registered item has no quantity: its order line
// would carry none and the order total 0. A quote deleted at another
// workstation (read again under its lock) is refused with
// MSG_ORCAMENTO_EXCLUIDO (ord::Recusa), as is a line whose product, or an
// order whose customer, is gone; a failing write throws. Nothing is left.
ResultadoConversao MIGRAR_ORCAMENTO_PARA_PEDIDO_VENDA(ord::Banco& banco, qint64 idOrcamento,
                                                     const QString& dataBasePrazo, qint64 idEmpresa,
                                                     const ord::Carimbo& carimbo);

// The texts the screen shows for the conversion.
QString MSG_ITENS_NAO_APROVADOS();  // "Um ou mais Item(s) não está(ão) APROVADO(s) ..."
QString MSG_ITEM_NAO_CADASTRADO(const QString& descricao);  // "O Item: ... - Não esta cadastro ..."
QString MSG_DATA_BASE_INVALIDA();
// The refusal naming the approved items without a quantity, one a line.
QString MSG_ITENS_SEM_QUANTIDADE(const std::vector<QString>& descricoes);

// The quote list's default range: from the first day of the month before the
// workstation's date to the last day of DATA_SISTEMA's month.
struct PeriodoLista {
  QDate inicio;
  QDate fim;
};
PeriodoLista IMPUT_DATA(const QDate& dataEstacao, const QDate& dataSistema);

// ------------------------------------------------------- price-list import
// One new open item per live row of the price list, in key order, with the
// working-days flag, the list's unit value and rates and the product's unit,
// NCM, revision, dimensions, packages, service life and weight (each only
// when the product has it: NULL and empty text are left out, 0 is copied).
// Each is written by the item save (MDL_ORCAMENTO::GRAVAR_ITEM: the quote
// held, the row, the quote's totals), with no quantity and no price before
// the discount. Rows already in the quote are not looked at: importing twice
// adds them twice. One transaction; answers how many items were added (none
// for quote 0).
qint64 IMPORTAR_ITENS_DA_LISTA_DE_PRECO(ord::Banco& banco, qint64 idOrcamento, qint64 idListaPreco,
                                        const ord::Carimbo& carimbo);

// ------------------------------------------------------- valued structure
// A structure row as the structure frame holds it.
struct LinhaEstrutura {
  qint64 idEstrutura = 0;  // 0: a new row
  qint64 idOrcamentoItem = 0;
  qint64 idOrcamento = 0;
  qint64 idItem = 0;  // the component; 0 when none was picked
  double quantidade = 0;
  double valorUnitario = 0;
  double valorSubTotal = 0;
};
// The columns a structure row's fields are written to (a new row's quote,
// ID_ORCAMENTO, is added by the save; the item is its parent).
const ord::ColunasLinha<LinhaEstrutura>& COLUNAS_LINHA_ESTRUTURA();

// The frame's row total: unit value x quantity, each read the Brazilian way
// (no number counts 0), rounded to cents; 0 when not above 0.
double CALCULA_VALOR_SUBTOTAL_ITEM_ESTRUTURA(const QString& quantidade, const QString& valorUnitario);

// The component as the frame shows it after a pick (read by key, deleted or
// not); nothing when the item does not exist.
struct DadosComponente {
  QString codigo;     // COD_EXT_ITEM
  QString descricao;  // DESCRI_EXT_ITEM
  std::optional<double> valorVenda;  // VALOR_VENDA; nothing when NULL
};
std::optional<DadosComponente> CARREGA_DADOS_PRODUTO_ESTRUTURA(ord::Banco& banco, qint64 idItem);

// The item's structure value: the sum of its live rows' Valor_SubTotal (NULL
// adds nothing) rounded to the cent, what the screen shows, and
// VALOR_TT_ESTRUTURA as stored (never below 0; VALORES_COM_ESTRUTURA's),
// written without stamps.
struct ValorEstrutura {
  double soma = 0;
  double gravado = 0;
};
ValorEstrutura CALCULA_SUBTOTAL_ESTRUTURA(ord::Banco& banco, qint64 idOrcamentoItem);

bool VERIFICAR_SE_JA_EXISTE_ITENS_DE_ESTRUTURA_CADASTRADOS(ord::Banco& banco, qint64 idOrcamentoItem);

// Inserts (idEstrutura 0) or updates one row from the frame, with the
// stamps; answers its key. Throws when the row to update is gone.
qint64 SALVAR_ORCAMENTO_ITEM_ESTRUTURA(ord::Banco& banco, const LinhaEstrutura& linha, const ord::Carimbo& carimbo);
// ESTRUTURA_PERSONALIZADA of the item, without stamps.
void SALVAR_ESTRUTURA_PERSONALIZADA(ord::Banco& banco, qint64 idOrcamentoItem);
// One row marked deleted with the stamps (nothing for 0).
void EXCLUIR_ORCAMENTO_ITEM_ESTRUTURA(ord::Banco& banco, qint64 idEstrutura, const ord::Carimbo& carimbo);
// Every row of the item, deleted ones too, marked deleted with the stamps.
void EXCLUIR_TODOS_ORCAMENTO_ITEM_ESTRUTURA(ord::Banco& banco, qint64 idOrcamentoItem,
                                            const ord::Carimbo& carimbo);
// One new row per live bill-of-materials line of the product, in key order:
// component, line quantity, the component's VALOR_VENDA and quantity x value
// unrounded (NULL when either is NULL); creation stamps only. Answers how
// many rows were added.
qint64 SALVAR_ORCAMENTO_ITEM_ESTRUTURA_TRAZENDO_DO_ITEM(ord::Banco& banco, qint64 idItem, qint64 idOrcamento,
                                                       qint64 idOrcamentoItem, const ord::Carimbo& carimbo);

// The structure actions of the quote screen, each one transaction, each
// ending with the structure value (the screen then recomputes and saves the
// item from it):
// "CONFIRMAR": the row saved, the item marked hand-edited, the value; the
// row's key in *idEstrutura when given.
ValorEstrutura CONFIRMAR_LINHA_ESTRUTURA(ord::Banco& banco, const LinhaEstrutura& linha,
                                         const ord::Carimbo& carimbo, qint64* idEstrutura = nullptr);
// "EXCLUIR" on the list: the row deleted, the value.
ValorEstrutura EXCLUIR_LINHA_ESTRUTURA(ord::Banco& banco, qint64 idEstrutura, qint64 idOrcamentoItem,
                                       const ord::Carimbo& carimbo);
// "Carregar Estrutura" (substituir true: every row deleted first) and the
// offer after an item save (substituir false): the product's bill imported,
// the value.
ValorEstrutura CARREGAR_ESTRUTURA_DO_ITEM(ord::Banco& banco, qint64 idItem, qint64 idOrcamento,
                                          qint64 idOrcamentoItem, bool substituir, const ord::Carimbo& carimbo);

// -------------------------------------------------- quote-wide operations
// Whether the quote has a live item.
bool VERIFICAR_SE_ITEM_CADASTRADO(ord::Banco& banco, qint64 idOrcamento);

// The unit value and subtotal of one item under a discount (percent):
// unit = base - base x discount / 100 when the discount is above 0, else the
// base; subtotal = unit x quantity rounded to cents, as the item frame
// stores it (freight, insurance and other amounts stay in their own columns).
struct ValoresDesconto {
  double unitario = 0;
  double subTotal = 0;
};
ValoresDesconto VALORES_COM_DESCONTO(double valorBase, double quantidade, double desconto);

struct ResultadoDesconto {
  qint64 itens = 0;  // items updated
  double valorTotal = 0;  // the quote's Valor_Total afterwards
  double valorFrete = 0;  // the quote's Valor_Frete afterwards
};
// Applies the quote's stored Desconto_Geral to each live item, from its
// Valor_Unitario_Original (never compounding): Aliq_Desconto, Valor_Unitario
// and Valor_SubTotal; an item without Valor_Unitario_Original (brought in
// from a price list and never edited) keeps its unit value and discount and
// gets its subtotal from them; a NULL quantity counts 0. The quote's totals
// are recomputed in the same transaction. No stamps. A quote deleted
// meanwhile refuses it (ord::Recusa, MSG_ORCAMENTO_EXCLUIDO), nothing written.
ResultadoDesconto ATUALIZAR_VALORES_COM_BASE_DESCONTO(ord::Banco& banco, qint64 idOrcamento);

// Every live item "Aprovado" / "Declinado", converted ones too; nothing for
// quote 0. No stamps. Answers how many items were written; a quote deleted
// meanwhile refuses it (ord::Recusa, MSG_ORCAMENTO_EXCLUIDO).
qint64 APROVAR_TODOS_ITENS_ORCAMENTO(ord::Banco& banco, qint64 idOrcamento);
qint64 DECLINAR_TODOS_ITENS_ORCAMENTO(ord::Banco& banco, qint64 idOrcamento);

// The default term (days) and its working-days flag into every live item.
// No stamps. Answers how many items were written.
qint64 PROPAGAR_PRAZO_ENTREGA_TODOS_OS_ITENS(ord::Banco& banco, qint64 idOrcamento, qint64 prazoDias,
                                             bool diasUteis);

// The representative, final-consumer choice and commission of the item just
// saved, carried into the next item of the same quote.
struct DadosGuardados {
  qint64 idOrcamento = 0;  // the quote they were kept under; 0 = nothing kept
  qint64 idRepresentante = 0;
  QString consumidorFinal;
  QString comissao;
};
DadosGuardados GUARDANDO_DADOS_AO_SALVAR(qint64 idOrcamento, qint64 idRepresentante, const QString& consumidorFinal,
                                         const QString& comissao);
// What goes back into the item frame: the kept values while the quote is the
// one they were kept under; nothing otherwise.
std::optional<DadosGuardados> CARREGA_DADOS_SALVOS_ITEM_ORCAMENTO(const DadosGuardados& guardados,
                                                                   qint64 idOrcamentoAtual);

// ---------------------------------------------------------------- copy
struct ResultadoDuplicacao {
  qint64 idNovo = 0;  // 0: nothing copied (quote 0)
  qint64 itens = 0;
};
// Copies the quote (deleted or not) under a new header: "Em Aberto", no
// sales order, the source's company, creator and EXCLUIDO; dated and last
// changed by carimbo. Each live item copied "Em Aberto", not converted,
// with its structure value and mark but no structure rows and no tracking
// ID, stamped by carimbo. Header and items go through GRAVAR_CABECALHO and
// GRAVAR_ITEM, so the copy's totals are its items'. One transaction; nothing for quote 0; throws when
// the quote is gone.
ResultadoDuplicacao DUPLICAR_ORCAMENTO(ord::Banco& banco, qint64 idOrcamento, const ord::Carimbo& carimbo);
// "Orçamento [N] Duplicado com Exito." naming the source quote.
QString MSG_DUPLICADO(qint64 idOrcamento);

}  // namespace MDL_ORCAMENTO
