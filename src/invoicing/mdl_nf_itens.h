#pragma once
// MDL_NF_ITENS: the outgoing-invoice item (NOTA_FISCAL_SAIDA_ITENS) with its
// import declaration and addition, as the invoice screen writes and reads
// them. No widgets and no messages: failures are thrown (ord::ErroBanco, or
// CaixaInvalida for a box whose text its column cannot take), and the screen
// tells the user.
//
// One column map per table says, for every column, which box or held ID it
// comes from, what an empty box writes (NULL, 0, or nothing at all, so that
// an edit keeps the stored value) and how a loaded value shows in its box. The
// save reads the boxes through it and the item load fills them through it, in
// the map's order, which is the order the boxes are filled in when an item is
// opened (each box's change handler runs as the box gets its text).
//
// Box texts are read the Brazilian way ("1.234,56") and bound as numbers;
// nothing reaches the database as a formatted text.
#include <QHash>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

#include "platform/banco.h"
#include "platform/erro.h"
#include "platform/gravacao.h"
#include "platform/recusa.h"
#include "platform/regra_coluna.h"

namespace MDL_NF_ITENS {

// What a column holds and how its box is read, and what an empty box
// writes: the shared rules of platform/regra_coluna.h (a held ID is Fonte::Id,
// read from the screen's held IDs, never from the box's text).
using Fonte = ord::Fonte;
using Vazio = ord::Vazio;

// How a loaded value shows in its box.
enum class Carga {
  Nenhuma,   // not loaded (written only)
  Simples,   // as the rule shows it: its number format (7,6; 18; 0,00), a date dd/mm/yyyy, a text as it is
  Consulta,  // the register's current text for a held ID
};

// A column of a map: its rule (column, box, kind, empty rule, format, size)
// and how an opened item loads it.
struct Coluna : ord::RegraColuna {
  Carga carga = Carga::Simples;
  // Loaded even when the column is NULL or empty (otherwise only when present).
  bool sempre = false;
  // Carga::Consulta: the text for the held ID of `idConsulta` (this column when empty).
  std::function<QString(qint64)> consulta{};
  QString idConsulta{};
};

// The item row's columns in the order an opened item fills its boxes; the
// stamps, the invoice and VALOR_TRIB are written by the save itself.
const std::vector<Coluna>& COLUNAS_ITEM();
const std::vector<Coluna>& COLUNAS_DI();
const std::vector<Coluna>& COLUNAS_DI_ADICAO();

// The tables as the row writer sees them: stamps, logical delete, and the
// invoice as the item's parent.
const ord::Tabela& TABELA_ITENS();
const ord::Tabela& TABELA_DI();
const ord::Tabela& TABELA_DI_ADICAO();

// A box whose text its column cannot take (letters in a quantity, an
// impossible date): nothing is written.
class CaixaInvalida : public ord::Recusa {
 public:
  explicit CaixaInvalida(const QString& caixa);
  const QString& caixa() const { return caixa_; }

 private:
  QString caixa_;
};

// The boxes' texts by control name; a name missing reads as an empty box.
using Textos = QHash<QString, QString>;

// The rows the item's boxes name, as the screen holds them beside its boxes
// (each kept in step with its box; 0: none). The column maps write them and
// the item load sets them, by the column's name.
struct IdsItem {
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
};

// The held ID a column names (ID_ITEM, ID_CST_ICMS...); 0 for another column.
qint64 idGuardado(const IdsItem& e, const QString& coluna);
void guardarId(IdsItem& e, const QString& coluna, qint64 id);

// The columns a map writes from the boxes and the held IDs. Throws
// CaixaInvalida for the first box in the map's order that cannot be read.
ord::Valores valores(const std::vector<Coluna>& mapa, const Textos& textos, const IdsItem& e);
// The item's columns: the map's and VALOR_TRIB.
ord::Valores valoresItem(const Textos& textos, const IdsItem& e);

// The approximate tax total of the item: ICMS + IPI + PIS + COFINS in cents,
// 0 when any of the four cannot be read or the sum is not above 0.
double VALOR_TRIB(const Textos& textos);

// The text a loaded column puts into its box; nothing when the box keeps what
// it holds (the column is not loaded, or NULL or empty and not `sempre`). A
// lookup whose register row is gone throws ErroBanco.
std::optional<QString> textoCarga(const Coluna& c, const ord::Linha& l, const IdsItem& e);
// The held IDs an opened item takes from its row: every ID column, the
// warehouse and the salesperson only when above 0.
void carregarIds(const ord::Linha& l, IdsItem& e);
// The item's base from the loaded boxes: total − discount + other + freight +
// insurance, in cents (what the tax routines take as the base before the
// ICMS reduction); nothing when a box cannot be read.
std::optional<double> BASE_ITEM(const Textos& textos);

// ---------------------------------------------------------------- writes (in the caller's transaction)

// The invoice row locked until the caller's transaction ends, so that two
// workstations saving items of one invoice total it one after the other.
void TRAVA_NOTA(ord::Banco& b, qint64 idNota);

// The item's declaration or addition row: its row updated when it has one,
// inserted otherwise (an item saved without them, by the adding of a whole
// order, gets them at its next save). `itemNovo`: the item's row was inserted
// by this save, so it has none yet and the row is inserted without a look
// (keys are never used twice, so no older row can name it).
void SALVAR_DECLARACAO(ord::Banco& b, const ord::Tabela& t, qint64 idNota, qint64 idItemNota, ord::Valores colunas,
                       const ord::Carimbo& c, bool itemNovo = false);

// The item's row, read whether deleted or not; nothing when it does not exist.
std::optional<ord::Linha> LINHA_ITEM(ord::Banco& b, qint64 idItemNota);
std::optional<ord::Linha> LINHA_DECLARACAO(ord::Banco& b, const ord::Tabela& t, qint64 idItemNota);

// What the item save moves besides the row.
struct Efeitos {
  qint64 idNota = 0;
  qint64 idDeposito = 0;  // 0: no stock and no order effect
  qint64 idItem = 0;
  qint64 idPedidoVendaItem = 0;
  double quantidade = 0;
  // Set by ANTES_DE_GRAVAR: the order line the edited item's saved quantity
  // was given back to (0: none), which takes the new quantity even when it
  // has been marked deleted since.
  qint64 linhaDevolvida = 0;
  // Set by ANTES_DE_GRAVAR: the save inserts the item's row (no item to edit).
  bool itemNovo = false;
};

// Before an edited item's row is rewritten: the invoice locked and, when it
// has a warehouse, its saved quantity given back to its order line and its
// warehouse (read from the row as it was saved); sets ef.linhaDevolvida and
// ef.itemNovo.
void ANTES_DE_GRAVAR(ord::Banco& b, Efeitos& ef, qint64 idItemEdicao);
// The item's declaration and its addition rows (SALVAR_DECLARACAO), for the
// item the save wrote, after ANTES_DE_GRAVAR.
void SALVAR_NF_ITENS_DI(ord::Banco& b, const Efeitos& ef, qint64 idItemNota, const ord::Valores& di,
                        const ord::Carimbo& c);
void SALVAR_NF_ITENS_DI_ADICAO(ord::Banco& b, const Efeitos& ef, qint64 idItemNota, const ord::Valores& adicao,
                               const ord::Carimbo& c);
// After the row: the declaration and the addition (when given), the quantity
// added to the order line's delivered quantity and taken out of the
// warehouse (when there is one), then the invoice's totals (in the
// transaction ANTES_DE_GRAVAR locked the invoice in).
void DEPOIS_DE_GRAVAR(ord::Banco& b, const Efeitos& ef, qint64 idItemNota, const ord::Valores* di,
                      const ord::Valores* adicao, const ord::Carimbo& c);

// The whole item save in the caller's transaction, the screen's (through its
// register component) and every other caller's: the give-back of the edited
// item, the row (a new one when idItemEdicao is 0), then DEPOIS_DE_GRAVAR.
// Answers the row's key.
qint64 GRAVAR_ITEM(ord::Banco& b, Efeitos ef, qint64 idItemEdicao, ord::Valores item, const ord::Valores* di,
                   const ord::Valores* adicao, const ord::Carimbo& c);

// Deletes the item idItemNota of the invoice idNota: its quantities back to
// its order line and its warehouse when it has one, then the row marked
// deleted with the stamps. The invoice is locked first and the item read
// under the lock. An item already deleted (a second delete of the same
// item) or gone moves nothing: answers 0; otherwise the invoice's key. The
// caller totals the invoice. Refuses, throwing ord::Erro with a text for the
// user and moving nothing, an item of another invoice (a key held from an
// invoice shown before) and an item of a cancelled invoice (its quantities
// went back with the cancellation).
qint64 EXCLUIR_NF_SAIDA_ITEM(ord::Banco& b, qint64 idNota, qint64 idItemNota, const ord::Carimbo& c);

inline const QString MSG_ITEM_DE_OUTRA_NOTA =
    QStringLiteral("O item não pertence à Nota Fiscal mostrada. Nada foi excluído.");
inline const QString MSG_ITEM_DE_NOTA_CANCELADA =
    QStringLiteral("Esta Nota Fiscal está cancelada: os seus itens não podem ser excluídos. Nada foi excluído.");

}  // namespace MDL_NF_ITENS
