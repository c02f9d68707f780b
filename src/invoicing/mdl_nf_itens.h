#pragma once
// MDL_NF_ITENS: the outgoing-invoice item (NOTA_FISCAL_SAIDA_ITENS) with its
// import declaration and addition, as the invoice screen writes and reads
// them. No widgets and no messages: failures are thrown (ord::ErroBanco, or
// ord::Recusa for a rule that says no), and the screen tells the user.
//
// The item is written from a typed Item (and a typed Declaracao and Adicao),
// which the screen builds from its boxes before the save's transaction,
// reading and refusing each box there (invoicing/leitura_item_nf.h); tests,
// the road and the benchmarks build the same structs. One box map per table
// (CAIXAS_ITEM, CAIXAS_DI, CAIXAS_DI_ADICAO) says, for every column, which box
// it belongs to, how the box is read and how a loaded value shows in it: the
// screen binds each box to its row's field with that rule (the field's column
// from COLUNAS_ITEM, COLUNAS_DI, COLUNAS_DI_ADICAO), and the item load fills
// the boxes through it, in the map's order, which is the order the boxes are
// filled in when an item is opened (each box's change handler runs as the box
// gets its text).
#include <QDate>
#include <QHash>
#include <QString>

#include <functional>
#include <optional>
#include <variant>
#include <vector>

#include "platform/banco.h"
#include "platform/colunas_linha.h"
#include "platform/erro.h"
#include "platform/gravacao.h"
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

// The item's boxes, one per column, in the order an opened item fills them;
// the stamps, the invoice and VALOR_TRIB are written by the save itself. The
// declaration's and the addition's boxes likewise.
const std::vector<Coluna>& CAIXAS_ITEM();
const std::vector<Coluna>& CAIXAS_DI();
const std::vector<Coluna>& CAIXAS_DI_ADICAO();

// The tables as the row writer sees them: stamps, logical delete, and the
// invoice as the item's parent.
const ord::Tabela& TABELA_ITENS();
const ord::Tabela& TABELA_DI();
const ord::Tabela& TABELA_DI_ADICAO();

// The rows the item's boxes name, as the screen holds them beside its boxes
// (each kept in step with its box; 0: none). The screen's reader puts them
// into the Item and the item load sets them, by the column's name.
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

// The text a loaded column puts into its box; nothing when the box keeps what
// it holds (the column is not loaded, or NULL or empty and not `sempre`). A
// lookup whose register row is gone throws ErroBanco.
std::optional<QString> textoCarga(const Coluna& c, const ord::Linha& l, const IdsItem& e);
// The held IDs an opened item takes from its row: every ID column, the
// warehouse and the salesperson only when above 0.
void carregarIds(const ord::Linha& l, IdsItem& e);

// ---------------------------------------------------------------- the typed rows

// One invoice item as the save writes it: every box read (and refused) by the
// screen, nothing of a widget. The fields carry their columns' names. What an
// empty box writes is in the type: a key, an amount, a rate or a quantity is
// 0; a text is NULL when empty; a date NULL when invalid; a flag 1 or 0; an
// optional number NULL when absent, except the interstate-difference group
// and the PIS/COFINS modes (`mantido` below), which an absent value leaves as
// stored.
struct Item {
  qint64 idNota = 0;      // the invoice
  qint64 idItemNota = 0;  // the item's row; 0: a new item
  // The held keys (0: none). ID_ESTOQUE_DEPOSITO 0: no stock and no order
  // effect; ID_PEDIDO_VENDA_ITEM: the order line the delivered quantity goes to.
  qint64 ID_ITEM = 0, ID_PEDIDO_VENDA_ITEM = 0, ID_ENTIDADE_VENDEDOR = 0, ID_CRT = 0, ID_CST_ICMS = 0,
         ID_CST_IPI = 0, ID_CST_PIS = 0, ID_CST_COFINS = 0, ID_ORIGEM = 0, ID_PEDIDO_VENDA = 0, ID_CFOP = 0,
         ID_NCM = 0, ID_Unidade = 0, ID_ESTOQUE_DEPOSITO = 0, ID_MOTIVO_ICMS_DESON = 0, ID_CEST = 0, ID_CELI = 0;
  double Percentual_Rep = 0;
  std::optional<qint64> NUM_ITEM{};
  QString DESCRI_ITEM{}, COD_ITEM{}, N_PED_COMPRA_CLI{}, N_PED_COMPRA_CLI_ITEM{};
  double QUANTIDADE = 0, VALOR_UNITARIO = 0, VALOR_DESCONTO = 0, VALOR_OUTRAS = 0, VALOR_FRETE = 0,
         VALOR_SEGURO = 0, VALOR_SUBTOTAL = 0;
  bool IND_TOT_FAZ_PARTE = false, Destinada_Industrialicacao = false, Escala_Irrelevante = false;
  QString Escala_CNPJ_Fabricante{}, Escala_Codigo{}, Rastreio_Numero{};
  std::optional<double> Rastreio_Quantidade{};
  QDate Rastreio_Data_Producao{}, Rastreio_Data_Validade{};
  QString Rastreio_Codigo_Agregacao{}, MODALIDADE_BC{};
  double ALIQ_ICMS = 0, ALIQ_RED_BC_ICMS = 0, VALOR_BC_ICMS = 0, VALOR_DIF_ICMS_OP = 0, ALIQ_DIF_ICMS_OP = 0,
         VALOR_ICMS_DIFERIDO = 0, VALOR_ICMS = 0;
  QString MODALIDADE_BC_ST{};
  double ALIQ_MVA_ST = 0, ALIQ_RED_BC_ICMS_ST = 0, VALOR_BC_ICMS_ST = 0, ALIQ_ICMS_ST = 0, VALOR_ICMS_ST = 0;
  QString UF_ICMS_ST{};
  double ALIQ_BC_OP = 0, VALOR_BC_ICMS_ST_RET = 0, VALOR_ICMS_ST_RET = 0, ALIQ_DESON_ICMS = 0, VALOR_ICMS_DESON = 0,
         ALIQ_ICMS_CRED_SN = 0, VALOR_CRED_ICMS_SN = 0, VALOR_BC_ICMS_ST_UF_DEST = 0, VALOR_ICMS_ST_UF_DEST = 0,
         ALIQ_FCP = 0;
  // mantido: absent leaves the stored value.
  std::optional<double> VALOR_BC_ICMS_UF_DEST{}, ALIQ_ICMS_UF_DEST{}, ALIQ_ICMS_INTER_UF{}, ALIQ_PROV_PART_ICMS{},
      VALOR_ICMS_FCP_UF_DEST{}, VALOR_ICMS_INTER_DEST{}, VALOR_ICMS_INTER_REMET{};
  double VALOR_BC_FCP_ST = 0, ALIQ_FCP_ST = 0, VALOR_FCP_ST = 0, ALIQ_pST_Consumidor_Final = 0,
         VALOR_BC_FCP_ST_Ret = 0, ALIQ_FCP_ST_Ret = 0, VALOR_FCP_ST_Ret = 0, ALIQ_FCP_ICMS = 0, VALOR_FCP_ICMS = 0,
         VALOR_ICMS_SUBSTITUTO = 0, ALIQ_Red_BC_Efet = 0, VALOR_BC_Efet = 0, ALIQ_ICMS_Efet = 0,
         VALOR_ICMS_Efet = 0, VALOR_BC_ICMS_ANTES_REDUCAO = 0, VALOR_BC_IPI = 0, ALIQ_IPI = 0, VALOR_IPI = 0,
         VALOR_BC_II = 0, ALIQ_II = 0, VALOR_DESP_ADU = 0, VALOR_II = 0, VALOR_IOF_II = 0;
  std::optional<QString> MODALIDADE_BC_PIS_ST{};  // mantido
  double VALOR_BC_PIS = 0, ALIQ_PIS = 0, VALOR_PIS = 0, QUANT_BC_PROD_PIS = 0, VALOR_ALIQ_PIS = 0;
  std::optional<QString> MODALIDADE_BC_COFINS_ST{};  // mantido
  double VALOR_BC_COFINS = 0, ALIQ_COFINS = 0, QUANT_BC_PROD_COFINS = 0, VALOR_ALIQ_COFINS = 0, VALOR_COFINS = 0;
  QString InfAdProd{};
  // The approximate tax total of the item (the totals set it to 0 for an
  // item whose regime is not 3).
  double VALOR_TRIB = 0;
};

// The item's import declaration and its addition (empty texts NULL; DATA_DI
// and DATA_DESEMBARACO NULL when invalid).
struct Declaracao {
  QString N_DI{};
  QDate DATA_DI{};
  QString LOCAL_DESEMBARACO_UF{}, LOCAL_DESEMBARACO{};
  QDate DATA_DESEMBARACO{};
  QString TIPO_VIA_TRANSPORTE{};
  double VALOR_AFRMM = 0;
  QString TIPO_INTERMEDIO{}, CNPJ_ENCOMENDANTE{}, UF_ENCOMENDANTE{}, COD_EXPORTADOR{};
};
struct Adicao {
  QString N_ADICAO{}, N_SEQUENCIAL{}, COD_FABRICANTE{};
  double VALOR_DESCONTO_ADICAO = 0;
  QString N_DRAWBACK_CONCESSORIO{};
};

// A field of a typed row and the column it is written to, in the order the
// columns are written (the column maps' order; VALOR_TRIB last). A `mantido`
// optional writes nothing when absent; another optional writes NULL.
template <class T>
struct Campo {
  using Membro = std::variant<qint64 T::*, double T::*, bool T::*, QString T::*, QDate T::*, std::optional<qint64> T::*,
                              std::optional<double> T::*, std::optional<QString> T::*>;
  QString coluna;
  Membro membro;
  bool mantido = false;
};
const std::vector<Campo<Item>>& CAMPOS_ITEM();
// The same fields as the rows' column declarations (platform/colunas_linha.h):
// what VALORES_ITEM, VALORES_DI and VALORES_DI_ADICAO write and where a box
// bound to a field takes its column.
const ord::ColunasLinha<Item>& COLUNAS_ITEM();
const std::vector<Campo<Declaracao>>& CAMPOS_DI();
const std::vector<Campo<Adicao>>& CAMPOS_DI_ADICAO();
const ord::ColunasLinha<Declaracao>& COLUNAS_DI();
const ord::ColunasLinha<Adicao>& COLUNAS_DI_ADICAO();

// The columns the save writes for a row (the stamps, the invoice and the
// item's key are the writer's).
ord::Valores VALORES_ITEM(const Item& i);
ord::Valores VALORES_DI(const Declaracao& d);
ord::Valores VALORES_DI_ADICAO(const Adicao& a);

// ---------------------------------------------------------------- writes (in the caller's transaction)

// The invoice row locked until the caller's transaction ends, so that two
// workstations saving items of one invoice total it one after the other, and
// read under the lock: an invoice cancelled (at another workstation since the
// screen loaded it) refuses with MSG_ITEM_DE_NOTA_CANCELADA, one deleted or
// that does not exist with ord::MSG_REGISTRO_EXCLUIDO.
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

// What the item save moves besides the row, taken from the item.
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
Efeitos EFEITOS_DO_ITEM(const Item& i);

// Who totals the invoice. Somar: the item save locks the invoice first and
// totals it last, as one save of the screen does. DoChamador: a caller that
// writes several items in one transaction (the adding of a whole order) has
// locked the invoice itself (TRAVA_NOTA) and totals it once after the last
// item (MDL_NF_EFEITOS::CALCULA_VALOR_TOTAL_NOTA_FISCAL).
enum class Totais { Somar, DoChamador };

// Before an item's row is written: the invoice locked and read (Somar; the
// caller's TRAVA_NOTA otherwise), an edited item read under that lock (gone,
// deleted or of another invoice: refused with MSG_ITEM_EXCLUIDO, nothing
// written), and, when it has a warehouse, its saved quantity given back to
// its order line and its warehouse (read from the row as it was saved); sets
// ef.linhaDevolvida and ef.itemNovo.
void ANTES_DE_GRAVAR(ord::Banco& b, Efeitos& ef, qint64 idItemEdicao, Totais totais = Totais::Somar);
// The item's declaration and its addition rows (SALVAR_DECLARACAO), for the
// item the save wrote, after ANTES_DE_GRAVAR.
void SALVAR_NF_ITENS_DI(ord::Banco& b, const Efeitos& ef, qint64 idItemNota, const Declaracao& di,
                        const ord::Carimbo& c);
void SALVAR_NF_ITENS_DI_ADICAO(ord::Banco& b, const Efeitos& ef, qint64 idItemNota, const Adicao& adicao,
                               const ord::Carimbo& c);
// After the row: the declaration and the addition (when given), the quantity
// added to the order line's delivered quantity and taken out of the
// warehouse (when there is one), then the invoice's totals (Somar, in the
// transaction ANTES_DE_GRAVAR locked the invoice in).
void DEPOIS_DE_GRAVAR(ord::Banco& b, const Efeitos& ef, qint64 idItemNota, const Declaracao* di,
                      const Adicao* adicao, const ord::Carimbo& c, Totais totais = Totais::Somar);

// The whole item save in the caller's transaction, the screen's (through its
// register component) and every other caller's: the give-back of the edited
// item, the row (a new one when i.idItemNota is 0), then DEPOIS_DE_GRAVAR,
// with the effects the item names (EFEITOS_DO_ITEM). A declaration or an
// addition not given is not written. Answers the row's key.
qint64 GRAVAR_ITEM(ord::Banco& b, const Item& i, const Declaracao* di, const Adicao* adicao, const ord::Carimbo& c,
                   Totais totais = Totais::Somar);

// Deletes the item idItemNota of the invoice idNota: its quantities back to
// its order line and its warehouse when it has one, then the row marked
// deleted with the stamps. The invoice is locked first and the item read
// under the lock; answers the invoice's key. The caller totals the invoice.
// Refuses, throwing ord::Recusa with a text for the user and moving nothing,
// an item already deleted or gone (a second delete of the same item:
// MSG_ITEM_EXCLUIDO), an item of another invoice (a key held from an invoice
// shown before) and an item of a cancelled invoice (its quantities went back
// with the cancellation).
qint64 EXCLUIR_NF_SAIDA_ITEM(ord::Banco& b, qint64 idNota, qint64 idItemNota, const ord::Carimbo& c);

inline const QString MSG_ITEM_DE_OUTRA_NOTA =
    QStringLiteral("O item não pertence à Nota Fiscal mostrada. Nada foi excluído.");
inline const QString MSG_ITEM_DE_NOTA_CANCELADA = QStringLiteral(
    "Esta Nota Fiscal está cancelada: os seus itens não podem ser gravados nem excluídos. Nada foi gravado.");
inline const QString MSG_ITEM_EXCLUIDO =
    QStringLiteral("Este item foi excluído da Nota Fiscal em outra estação. Nada foi gravado.");

}  // namespace MDL_NF_ITENS
