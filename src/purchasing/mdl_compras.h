#pragma once
// The rules of requisitions and supplier quotations, without widgets: the
// requisition's states and the actions that move them, the quotation's value,
// its approval for purchase, and the test order generation makes of a
// requisition. Screens hand in keys, typed values and the stamp; failures are
// thrown as ord::ErroBanco and nothing is shown here.
//
// An action over several requisitions is one transaction: each row is written
// by a conditional update that re-reads, in the database, the state the action
// starts from, so a row another workstation changed since the list was read is
// passed over (and counted), never forced into the new state.
#include <QDate>
#include <QString>
#include <QTime>
#include <QVariant>

#include <optional>
#include <vector>

#include "platform/banco.h"
#include "platform/colunas_linha.h"
#include "platform/gravacao.h"

namespace MDL_COMPRAS {

// What a requisition or a quotation deleted, or already in a purchase order,
// tells an edit, a quotation or a generation ("%1": its number).
inline const QString MSG_REQUISICAO_EXCLUIDA =
    QStringLiteral("A Requisição %1 foi excluída em outra estação. Nada foi gravado.");
inline const QString MSG_REQUISICAO_COM_PEDIDO =
    QStringLiteral("A Requisição %1 já tem Pedido de Compra gerado e não pode mais ser alterada. Nada foi gravado.");
inline const QString MSG_COTACAO_EXCLUIDA =
    QStringLiteral("A Cotação %1 foi excluída em outra estação. Nada foi gravado.");
inline const QString MSG_COTACAO_COM_PEDIDO =
    QStringLiteral("A Cotação %1 já tem Pedido de Compra gerado e não pode mais ser alterada. Nada foi gravado.");

// The two records, as the screens' components and the order generation
// write them: a requisition deleted or ordered takes no edit and no new
// quotation, and a quotation deleted or ordered (or whose requisition is) no edit.
const ord::Tabela& TABELA_REQUISICAO();
const ord::Tabela& TABELA_COTACAO();

// A requisition as its frame saves it (the boxes read and refused there).
struct Requisicao {
  qint64 idRequisicao = 0;  // 0: a new one
  qint64 idEmpresa = 0;     // a new one's company
  qint64 idItem = 0;
  std::optional<QTime> hora{};    // HORA_REQUISICAO; nothing: NULL
  double quantidade = 0;
  std::optional<QDate> prazo{};   // PRAZO_REQUISICAO; nothing: NULL
  QString obs{};                // empty: NULL
  QString referencia{};         // Referencia_Cliente; empty: NULL
  QString solicitante{};        // written on a new one only
};
// The requisition save: the row with its stamps, and every save, a new one or
// an edit, leaves it waiting (APROVADA 0, REPROVADA 0). Inside the caller's
// transaction; answers the key.
qint64 SALVAR_REQUISICAO(ord::Banco& b, const Requisicao& r, const ord::Carimbo& c);
// The columns the fields are written to (SOLICITANTE and ID_EMPRESA, on a new
// one only, and the waiting marks are added by the save).
const ord::ColunasLinha<Requisicao>& COLUNAS_REQUISICAO();

// The number a new requisition will probably get: the highest of the whole
// table (every company, deleted ones too) + 1, 1 for an empty table. Only
// shown; the stored number is the key the database gives.
qint64 NUMERO_REQUISICAO(ord::Banco& b);

// Whether the requisition has already had an action (sent or cancelled; a
// NULL flag counts as set). A requisition that has no row at all counts as
// acted on: nothing can be done to it.
bool REQUISICAO_JA_SOFREU_ACAO(ord::Banco& b, qint64 idRequisicao);

// How many of the rows asked for were written, and how many were passed
// over because their state was no longer the one the action starts from.
struct Resultado {
  int gravadas = 0;
  int puladas = 0;
};

// Sends to quotation (APROVADA 1, REPROVADA 0) the requisitions still pending and live.
Resultado ENVIAR_PARA_COTACAO(ord::Banco& b, const std::vector<qint64>& ids, const ord::Carimbo& c);
// Cancels (APROVADA 0, REPROVADA 1) the requisitions still pending and live.
Resultado CANCELAR_REQUISICOES(ord::Banco& b, const std::vector<qint64>& ids, const ord::Carimbo& c);
// Deletes one pending, live requisition; false when it is no longer one.
bool EXCLUIR_REQUISICAO(ord::Banco& b, qint64 idRequisicao, const ord::Carimbo& c);
// Takes requisitions out of quotation (EXCLUIDO 1): only live ones still in
// quotation and without a purchase order; their quotations stay as they are.
Resultado EXCLUIR_COTACOES(ord::Banco& b, const std::vector<qint64>& ids, const ord::Carimbo& c);

// The text of a list of keys for a report's selection: "0" and then "," and
// each key ("0,57,52"), never empty.
QString LISTA_IDS(const std::vector<qint64>& ids);

// The requisition's item and quantity (0 when no row has that key; deleted rows are read too).
qint64 BUSCAR_ID_ITEM_REQUISICAO(ord::Banco& b, qint64 idRequisicao);
double BUSCAR_QTDE_REQUISICAO(ord::Banco& b, qint64 idRequisicao);

// A quotation's value from its typed factors (each nothing when its box is
// empty or holds no number): the unit price is the gross one less the
// discount percentage, rounded to cents, when the discount is above 0, else
// the gross price; the subtotal is quantity x unit price in cents, 0 when not
// above 0. Taxes, freight and the exchange rate play no part.
struct ValorCotacao {
  double unitario = 0;
  double original = 0;
  double subtotal = 0;
};
ValorCotacao CALCULA_VALOR_SUBTOTAL(std::optional<double> quantidade, std::optional<double> original,
                                    std::optional<double> desconto);

// A supplier quotation as its frame saves it (an empty number box is 0).
struct Cotacao {
  qint64 idCotacao = 0;     // 0: a new one
  qint64 idRequisicao = 0;  // the requisition quoted (a new one's parent)
  qint64 idEmpresa = 0;     // a new one's company
  qint64 idItem = 0;        // a new one's item (the requisition's); an edit keeps its own
  qint64 idFornecedor = 0;
  QString contato{}, telefone{}, email{};  // empty: NULL
  qint64 idMoeda = 0;
  std::optional<QDate> dataCambio{};
  double valorCambial = 0;
  double quantidade = 0, valorOriginal = 0, desconto = 0;  // the value's factors (CALCULA_VALOR_SUBTOTAL)
  double ipi = 0, icms = 0, frete = 0;
  std::optional<QDate> prazoEntrega{};
  qint64 idFormaPgto = 0, idCCusto = 0, idRastreio = 0;
  QString obs{};  // empty: NULL
  bool gerarPedido = false;
};
// The quotation save: the row with its stamps, the unit price and subtotal
// worked out here from quantity, gross price and discount, never a typed
// subtotal. A requisition or quotation deleted or ordered refuses it
// (ord::Recusa, nothing written). Inside the caller's transaction; answers the key.
qint64 SALVAR_COTACAO(ord::Banco& b, const Cotacao& q, const ord::Carimbo& c);
// The columns the typed fields are written to (the worked-out price and
// subtotal, and a new one's item and company, are added by the save).
const ord::ColunasLinha<Cotacao>& COLUNAS_COTACAO();

// The stored subtotal of a quotation; nothing when no row has that key.
std::optional<double> SUBTOTAL_COTACAO(ord::Banco& b, qint64 idCotacao);

// Marks the quotation fit to buy (Gerar_Pedido 1) with the last-change
// stamps; false when no row has that key. A quotation or requisition deleted
// or ordered refuses it (ord::Recusa).
bool SALVAR_COTACAO_PARA_COMPRAR(ord::Banco& b, qint64 idCotacao, const ord::Carimbo& c);

// The confirm button's approval: the stored subtotal, read again in the
// write's transaction, held against the user's limit; marked only within it.
enum class Aprovacao { Aprovada, ExcedeLimite, NaoEncontrada };
Aprovacao APROVAR_COTACAO(ord::Banco& b, qint64 idCotacao, qint64 idUsuario, const ord::Carimbo& c);

// Whether the requisition has a live quotation marked fit to buy (ordered or not).
bool CHECAR_REQ_COM_COTACAO_APTA(ord::Banco& b, qint64 idRequisicao);

}  // namespace MDL_COMPRAS

namespace MDL_COMPRAS {

// Whether the amount lies within the user's approval limit (Valor_Aprovado),
// compared in cents; a limit equal to the amount passes. A user without a
// live row, or whose limit is empty, has the limit 0.
bool VERIFICA_ALCADA_APROVACAO(ord::Banco& b, qint64 idUsuario, double valor);

}  // namespace MDL_COMPRAS
