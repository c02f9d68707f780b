#pragma once
// The item record as the item screen writes and shows it: which box goes to
// which ITEM column and what an empty box stores there, how a stored value
// comes back into its box, the sale price built from the structure price and
// the markup, and the three characteristic captions that all items share.
// No widgets and no messages: the screen reads its boxes, hands their texts
// here and tells the user what comes back refused.
#include <QString>
#include <QVariant>

#include <array>
#include <optional>
#include <vector>

#include "platform/banco.h"
#include "platform/gravacao.h"
#include "platform/regra_coluna.h"

namespace MDL_ITEM {

// What a write naming an item deleted at another workstation is told ("%1": the item's key).
QString MSG_ITEM_EXCLUIDO();

// A box of the edit frame and its ITEM column (platform/regra_coluna.h):
// texts as typed (NULL when empty), numbers read the Brazilian way (NULL or 0
// when empty; prices shown "###,##0.0000", the markup "###,##0.00"), the two
// GTINs "SEM GTIN" when empty, the status 1 only for the exact text
// "Inativo", check boxes 1 or 0, and the lookup boxes the key of the entry
// picked, which the screen keeps (0 for none).
using Coluna = ord::RegraColuna;

// The 41 columns every save writes, in the order it writes them.
const std::vector<Coluna>& COLUNAS();
// The column of a box; throws ord::Erro for a box that has none.
const Coluna& COLUNA_DA_CAIXA(const QString& caixa);

// The value a box's text stores; nothing when a number box holds no number.
// A lookup column stores its key, which the screen passes as the text
// (ord::escritaDaCaixa).
std::optional<QVariant> VALOR(const Coluna& c, const QString& texto);
// The text a box gets back from the stored row; empty when the box keeps the
// empty text the clearing gave it. Lookup columns come back through their
// loaders' texts (the screen's part), and give the empty text here.
QString TEXTO(const Coluna& c, const ord::Linha& linha);
// Refuses a save whose number box holds no number (title "ERRO").
QString MENSAGEM_NUMERO_INVALIDO(const Coluna& c);

// ITEM as the row writer keeps it: the creation stamps on insert, the
// last-change stamps on every save and on the delete, which is logical.
ord::Tabela TABELA();

// How many items are live.
qint64 QTDE_ITENS(ord::Banco& b);

// The sale-price rule: the sale price box's new text from the structure price
// and the markup (in per cent) as typed, or nothing when the box keeps its
// text. A positive markup gives price + price x markup / 100, shown
// "###,##0.0000"; a markup of 0 or less shows the structure price itself in
// that format (an empty one empties the box, one that is no number is copied);
// a markup that is no number, or a positive one beside a price that is no
// number, changes nothing.
std::optional<QString> VALOR_VENDA(const QString& precoEstrutura, const QString& markup);

// ---------------------------------------------------------------- characteristic captions
// The three captions of the bill-of-materials characteristics are kept for all
// items in one row, the carrier: the lowest ID_ITEM, deleted or not.

inline const std::array<QString, 3> LEGENDAS_PADRAO = {QStringLiteral("Caracaterística 1"),
                                                       QStringLiteral("Caracaterística 2"),
                                                       QStringLiteral("Caracaterística 3")};
// A caption as stored: nothing for NULL.
using Legendas = std::array<std::optional<QString>, 3>;

// The carrier's three captions; nothing when ITEM has no row.
std::optional<Legendas> LEGENDAS_CARAC(ord::Banco& b);
// What the label of characteristic n (0 to 2) shows for its stored caption:
// the caption, or the default one when it is NULL or empty.
QString LEGENDA_EXIBIDA(const std::optional<QString>& guardada, int n);
// Writes the three captions into the carrier (an empty text as NULL); no
// other column changes. False, with nothing written, when ITEM has no row.
bool SALVA_CARAC(ord::Banco& b, const std::array<QString, 3>& textos);

}  // namespace MDL_ITEM
