#pragma once
// The goods receipt without widgets: an incoming invoice's item amounts and
// totals, the stock its items put into the warehouses, the purchase-order
// lines they received, and the delete of an item or of the whole invoice.
//
// Every function runs inside the caller's transaction (as a save point when
// one is open, in one of its own otherwise) and throws on failure
// (ord::ErroBanco for the database, ord::Erro for a refusal the user is told
// as it stands), so the caller rolls its whole action back and shows the text.
//
// The item save is GRAVAR_ITEM, from the typed Item the screen builds from
// its boxes (the boxes read and refused there, before the transaction):
//   PREPARAR_GRAVACAO_ITEM(b, nota, itemNf, deposito, produto);  // lock, checks, stored quantity back out
//   ... the item row, VALORES_ITEM ...
//   LANCAR_ITEM(b, nota, itemNf, deposito, produto, quantidade, frete, seguro);  // posting and totals
#include <QString>

#include <QDate>
#include <QTime>

#include <optional>
#include <vector>

#include "finance/mdl_parcelas.h"
#include "platform/colunas_linha.h"
#include "platform/gravacao.h"
#include "stock/mdl_estoque.h"

namespace ord {
class Banco;
}

namespace MDL_RECEBIMENTO {

// What a write into a receipt deleted at another workstation is told ("%1": its key).
inline const QString MSG_NOTA_EXCLUIDA = QStringLiteral("A nota fiscal de entrada %1 foi excluída.");
inline const QString MSG_ITEM_EXCLUIDO =
    QStringLiteral("O item %1 não é um item desta nota fiscal ou já foi excluído.");

const ord::Tabela& TABELA_NOTA();   // NOTA_FISCAL_ENTRADA
const ord::Tabela& TABELA_ITENS();  // NOTA_FISCAL_ENTRADA_ITENS under its invoice

// ---------------------------------------------------------------- amounts

// QUANTIDADE keeps four decimals: the row and its stock posting carry the
// same rounded quantity, so a give-back of the stored value undoes the posting.
inline constexpr int CASAS_QUANTIDADE = 4;
// VALOR_UNITARIO keeps six; the amounts are computed from the stored price.
inline constexpr int CASAS_VALOR_UNITARIO = 6;
double QUANTIDADE_GRAVADA(double quantidade);

struct ValoresItem {
  double subtotal = 0;  // quantity x unit price, to the cent; the discount does not lower it
  double ipi = 0;       // (subtotal - discount) x IPI rate / 100, to the cent
  double icms = 0;      // (subtotal - discount) x ICMS rate / 100, to the cent
};

// The amounts of one item as its boxes hold them (nothing: an empty box),
// from the quantity as the row keeps it (QUANTIDADE_GRAVADA). Without
// quantity or unit price the subtotal is 0; without a rate its amount is 0.
// The item save and the purchase-order import both compute them here.
ValoresItem CALCULA_VALOR_SUBTOTAL_ITEM(std::optional<double> quantidade, std::optional<double> valorUnitario,
                                        double desconto, std::optional<double> aliqIpi,
                                        std::optional<double> aliqIcms);

// The eleven totals the invoice header stores.
struct Totais {
  double produtos = 0, icms = 0, baseIcms = 0, ipi = 0, desconto = 0, baseIcmsSt = 0, icmsSt = 0;
  double frete = 0, seguro = 0, nota = 0, fatura = 0;
};

// Recomputes and stores the invoice's totals from its live items: each item
// amount is taken to the cent, so every total is the sum of its rounded
// parts. TT_VALOR_NOTA = products + IPI + ICMS-ST + freight + insurance -
// discount; TT_VALOR_FATURA leaves out the subtotals of items whose CFOP
// generates no title (an item without a readable live CFOP, or with the flag
// empty, counts as generating one). Freight and insurance are what the
// header boxes hold now. Nothing else of the row changes. Invoice 0 does
// nothing. Throws ord::ErroBanco when the invoice does not exist.
Totais CALCULA_VALOR_TOTAL_NOTA_FISCAL_ENTRADA(ord::Banco& b, qint64 idNota, double frete, double seguro);

// ---------------------------------------------------------------- header

// True when a live invoice of that supplier has that number (any company).
bool VERIFICA_NF_ENTRADA_IGUAL(ord::Banco& b, qint64 numero, qint64 idFornecedor);

// Locks the invoice's row for the rest of the caller's transaction; refuses
// (ord::Erro) an invoice deleted meanwhile, ord::ErroBanco one that is gone.
void TRAVA_NOTA(ord::Banco& b, qint64 idNota);

// The invoice's header as the screen saves it: every box read, nothing of a widget.
struct Nota {
  qint64 idNota = 0;                   // 0: a new invoice
  qint64 idEmpresa = 0;                // a new one's company
  qint64 idFornecedor = 0;
  std::optional<qint64> numero{};      // nothing: NULL
  QString serie{};                     // empty: NULL, as every text of the header
  QDate dataEmissao{}, dataEntrada{};  // not a date: NULL
  std::optional<QTime> horaEmissao{};
  QString especieVolume{}, marcaVolume{};
  double quantVolume = 0, numeracaoVolume = 0, pesoBruto = 0, pesoLiquido = 0;
  qint64 idTransportadora = 0;
  QString modalidadeFrete{};
  double frete = 0, seguro = 0;  // to the cent
  qint64 idFormaPgto = 0;
  QString modoPagamento{};
  qint64 idCfopPadrao = 0, idTipoDocumento = 0;
  QString chaveNfe{};
  double outras = 0, iss = 0, inss = 0, pis = 0, cofins = 0, csll = 0, ir = 0;  // to the cent
};
// The columns the header's typed fields are written to (a new invoice's
// company is added by the save; the totals are CALCULA_VALOR_TOTAL_NOTA_FISCAL_ENTRADA's).
const ord::ColunasLinha<Nota>& COLUNAS_NOTA();
// The header save: an edited invoice locked first (TRAVA_NOTA: one deleted
// meanwhile is refused, nothing written), the row (a new one with its
// company) and the totals with its freight and insurance. Inside the
// caller's transaction; answers the key.
qint64 GRAVAR_NOTA(ord::Banco& b, const Nota& n, const ord::Carimbo& c);

// ---------------------------------------------------------------- items

// Refuses (ord::Recusa, MDL_ESTOQUE::MSG_SEM_SALDO) a warehouse that holds no
// live balance row for the item: nothing may be written for a posting that
// cannot be made. Warehouse 0 passes.
void EXIGE_SALDO(ord::Banco& b, qint64 idDeposito, qint64 idItem);

// Before an item row is written: locks the invoice, refuses a deleted item
// or one of another invoice, checks the chosen warehouse's balance row, and
// for a stored item (idItemNf > 0) takes its stored quantity back out of its
// stored warehouse. The purchase-order line it came from stays received.
void PREPARAR_GRAVACAO_ITEM(ord::Banco& b, qint64 idNota, qint64 idItemNf, qint64 idDeposito, qint64 idProduto);

// Takes a stored item's quantity out of its stored warehouse's live balance,
// without a movement row (the posting of the new quantity is the one logged).
// An item without a warehouse changes nothing; a warehouse without a live
// balance row for the item is refused (ord::Recusa, MDL_ESTOQUE::MSG_SEM_SALDO).
void ESTORNAR_ESTOQUE_ITEM_DBL_CLICK(ord::Banco& b, qint64 idItemNf);

// Once the row is written: the quantity as the row stores it
// (QUANTIDADE_GRAVADA) into the warehouse (one movement row naming the item,
// DOCUMENTO_ITEM; warehouse 0 posts nothing) and the invoice's totals.
void LANCAR_ITEM(ord::Banco& b, qint64 idNota, qint64 idItemNf, qint64 idDeposito, qint64 idProduto,
                 double quantidade, double frete, double seguro);

// The receipt item as the document its stock movements name.
MDL_ESTOQUE::Documento DOCUMENTO_ITEM(qint64 idItemNf);

// One item as the screen saves it: every box read, nothing of a widget.
struct Item {
  qint64 idNota = 0;
  qint64 idItemNf = 0;  // 0: a new item
  qint64 idCfop = 0, idProduto = 0;
  std::optional<qint64> idUnidade = 0;  // nothing: NULL (an imported line whose product has no unit)
  qint64 idCCusto = 0, idDeposito = 0, idNcm = 0;
  std::optional<double> quantidade = 0;  // nothing: NULL (an imported line without one; it posts nothing)
  std::optional<double> valorUnitario{}, aliqIpi{}, aliqIcms{};
  double desconto = 0, baseIcmsSt = 0, valorIcmsSt = 0;
  QString pedidoFornecedor{};
  // The purchase-order line an imported item comes from (0: none, and an
  // edit keeps the stored one).
  qint64 idPedidoCompraItem = 0;
};
// Why the item's discount cannot be stored: it is above the item's value
// (its subtotal, as VALORES_ITEM stores the two, to the cent), which would
// take the invoice's total below what its other parts add up to. Nothing when
// it can; a discount of the whole value can. `rotulo` names the box.
std::optional<QString> RECUSA_DESCONTO(const Item& item, const QString& rotulo = QStringLiteral("Valor Desconto"));
// The columns the item's typed fields are written to: the quantity to four
// decimals, the unit price to six, the discount and the ST amounts to the
// cent, the rates as typed, an empty supplier's order as NULL.
const ord::ColunasLinha<Item>& COLUNAS_ITEM();
// The item's 17 columns (18 with the purchase-order line) as the save writes
// them: COLUNAS_ITEM, and the subtotal, IPI and ICMS computed here from those
// stored values (CALCULA_VALOR_SUBTOTAL_ITEM).
ord::Valores VALORES_ITEM(const Item& item);
// The item save, the screen's and every other caller's: the checks and the
// stored quantity back out (PREPARAR_GRAVACAO_ITEM), the row (a new one when
// idItemNf is 0), its posting and the invoice's totals with the freight and
// insurance given. Inside the caller's transaction, with no save point of its
// own (a failure reaches the caller, whose rollback takes all back); alone, a
// transaction of its own. Answers the item's key. A discount RECUSA_DESCONTO
// refuses is refused (ord::Recusa) before anything is written.
qint64 GRAVAR_ITEM(ord::Banco& b, const Item& item, const ord::Carimbo& c, double frete = 0, double seguro = 0);
// The same for one item of many its caller writes (Lote::Sim: the import of
// a purchase order): the row only. For a new item the caller has locked the
// invoice and checked the balance row; it posts the items, by product, and
// totals the invoice once after the last.
enum class Lote { Nao, Sim };
qint64 GRAVAR_ITEM(ord::Banco& b, const Item& item, const ord::Carimbo& c, Lote lote, double frete = 0,
                   double seguro = 0);

// EXCLUIR_ITEM's own row: the item marked deleted (stamps and EXCLUIDO).
inline void EXCLUIR_NOTA_FISCAL_ENTRADA_ITEM(ord::Banco& b, qint64 idItemNf, const ord::Carimbo& c) {
  ord::excluirLinha(b, TABELA_ITENS(), idItemNf, c);
}
// Deletes one item of the invoice in one transaction: its stored quantity
// out of its warehouse (no movement row), its purchase-order line open again,
// the row marked deleted with stamps, the totals recomputed. Refuses
// (ord::Erro) an item that is not a live item of that invoice, or an invoice
// that is deleted.
void EXCLUIR_ITEM(ord::Banco& b, qint64 idNota, qint64 idItemNf, const ord::Carimbo& c, double frete = 0,
                  double seguro = 0);

// The purchase-order line is open again (Recebido = 0). Line 0 does nothing.
void EXTORNANDO_PEDIDO_COMPRA_ITEN_RECEBIDO(ord::Banco& b, qint64 idPedidoCompraItem);

// ---------------------------------------------------------------- payables

inline const QString MSG_SALVE_CABECALHO = QStringLiteral(
    "O Fornecedor ou a Forma de Pagamento da tela difere do Cabeçalho gravado.\r\n"
    "Salve o Cabeçalho antes de gerar os Títulos.");

// The invoice's payables by the instalment rule, from its stored header.
// The screen's supplier and payment term must be the stored ones: a header
// changed and not saved is refused (Recusado, MSG_SALVE_CABECALHO) with
// nothing written. Runs inside the caller's transaction.
MDL_PARCELAS::ResultadoGeracao GERAR_CONTAS_PAGAR(ord::Banco& b, qint64 idNota, qint64 idFornecedorTela,
                                                  qint64 idFormaPgtoTela);

// The receipt's live payables, as generated (the sum of Valor_Inicial),
// against the total the instalment rule gives for its stored TT_VALOR_FATURA
// now (with the surcharge of its stored payment term): an item saved,
// deleted or imported after the generation changes the one and not the other.
// Nothing when the receipt has no live payable or both agree to the cent.
struct TitulosDesatualizados {
  double soma = 0;   // what the payables add up to
  double total = 0;  // what the rule gives now
};
std::optional<TitulosDesatualizados> TITULOS_DESATUALIZADOS(ord::Banco& b, qint64 idNota);

inline const QString MSG_TITULOS_DESATUALIZADOS = QStringLiteral(
    "Os Títulos desta Nota Fiscal somam R$ %1, mas o Total da Fatura agora dá R$ %2.\r\n"
    "Gere o Movimento Financeiro novamente para que os Títulos acompanhem a Nota.");

// A payable edited on the receipt: the due date and the amount typed
// (nothing: the column keeps its value). The title is locked before it is
// looked at; Valor_Final = Valor - Valor_Desconto + Valor_Acrescimo and
// Valor_Saldo = Valor_Final - Valor_Pago follow the amount. Refused
// (ord::Erro): a title that is not a payable of the invoice, a new amount on a
// title with settlements, a negative amount or one below what was paid.
struct AlteracaoTitulo {
  std::optional<QDate> vencimento;
  std::optional<double> valor;
};
void ALTERA_TITULO(ord::Banco& b, qint64 idNota, qint64 idTitulo, const AlteracaoTitulo& a, const ord::Carimbo& c);

// ---------------------------------------------------------------- purchase-order import

// An open line of a purchase order, as the clerk is asked about it.
struct LinhaPedido {
  qint64 idLinha = 0;  // ID_PEDIDO_COMPRA_ITEM
  qint64 idItem = 0;
  QString descricao;   // DESCRI_EXT_ITEM
  double subtotal = 0;
};

// The order's live lines not yet received, in line order.
std::vector<LinhaPedido> LINHAS_ABERTAS_PEDIDO(ord::Banco& b, qint64 idPedido);

// What an import did with the lines it was given.
struct ResultadoImportacao {
  int importadas = 0;  // items written
  int tomadas = 0;     // lines already received (at another workstation, meanwhile): passed over
  int excluidas = 0;   // lines deleted or gone meanwhile: passed over
  int semProduto = 0;  // lines whose product was deleted: passed over, left open
  int semDeposito = 0; // items written without a warehouse: no stock entered
};

inline const QString MSG_LINHAS_TOMADAS = QStringLiteral(
    "Itens do Pedido de Compra já recebidos em outra estação, não importados nesta Nota Fiscal: %1.");
inline const QString MSG_LINHAS_EXCLUIDAS =
    QStringLiteral("Itens do Pedido de Compra excluídos, não importados nesta Nota Fiscal: %1.");
inline const QString MSG_LINHAS_SEM_PRODUTO =
    QStringLiteral("Itens do Pedido de Compra com produto excluído, não importados nesta Nota Fiscal: %1.");

// The lines passed over, told in one text; nothing when every line was imported.
std::optional<QString> LINHAS_NAO_IMPORTADAS(const ResultadoImportacao& r);

// What the clerk is told of the invoice's live items without warehouse (they
// moved no stock); nothing when there is none.
inline const QString MSG_ITENS_SEM_DEPOSITO = QStringLiteral(
    "Itens sem depósito nesta Nota Fiscal: %1. Eles não movimentaram o estoque.\r\n"
    "Abra cada item, escolha o Depósito e confirme para dar entrada no estoque.");
inline const QString SEM_DEPOSITO = QStringLiteral("sem depósito");  // the item list's warehouse cell
int ITENS_SEM_DEPOSITO(ord::Banco& b, qint64 idNota);
std::optional<QString> AVISO_ITENS_SEM_DEPOSITO(ord::Banco& b, qint64 idNota);

// Copies the lines into the invoice as items with the invoice's default
// CFOP and the default warehouse (MDL_ESTOQUE::RETORNA_DEPOSITO_PADRAO),
// each row written by the item save (GRAVAR_ITEM) and posted as it posts
// (one movement row naming the item). An item without a quantity or a
// live balance row in that warehouse (or with no warehouse at all) is written
// without warehouse, moves no stock and is counted (semDeposito); a line
// whose product was deleted is passed over, left open and counted
// (semProduto): no new item points to a deleted product; a line
// without a quantity is written with 0. Each line is marked received by the
// same statement that checks it is still open: a line another workstation
// took meanwhile, or deleted, is passed over and counted. The postings come
// once every line is written, by product. Runs inside the caller's
// transaction; refuses (ord::Erro) an invoice that is deleted.
ResultadoImportacao IMPORTAR_LINHAS_PEDIDO(ord::Banco& b, qint64 idNota, const std::vector<qint64>& linhas,
                                           qint64 idCfop, const ord::Carimbo& c, double frete = 0,
                                           double seguro = 0);

// ---------------------------------------------------------------- invoice delete

inline const QString MSG_NOTA_COM_BAIXA =
    QStringLiteral("A Nota Fiscal %1 tem Títulos com Baixa e não pode ser excluída.");

// Why the invoice cannot be deleted, when it cannot: a live payable of it has
// a settlement. The titles are locked first.
std::optional<QString> MOTIVO_PARA_NAO_EXCLUIR(ord::Banco& b, qint64 idNota);

// Deletes the invoice in one transaction: each live item with a warehouse
// gives its quantity back (one movement row each), each purchase-order line
// is open again, the live payables are cancelled with stamps and the header
// is marked deleted with stamps. Its items keep their rows as they are.
// Refuses (ord::Erro) an invoice already deleted or with settled payables.
void EXCLUIR_NOTA(ord::Banco& b, qint64 idNota, const ord::Carimbo& c);
// The steps of EXCLUIR_NOTA, in its transaction: every live item's stock
// taken out where it went in (the movements naming the item) and its
// purchase-order line received no more; then the titles cancelled and the
// invoice marked deleted.
void ESTORNAR_ESTOQUE_TODOS_ITENS(ord::Banco& b, qint64 idNota);
void EXCLUIR_NOTA_FISCAL_ENTRADA(ord::Banco& b, qint64 idNota, const ord::Carimbo& c);

}  // namespace MDL_RECEBIMENTO
