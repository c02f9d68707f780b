#pragma once
// The invoice item frame's boxes read into the rows the item save writes
// (MDL_NF_ITENS::Item, Declaracao, Adicao): every box by its column's rule in
// the column map's order, the Brazilian way ("1.234,56"), before the save's
// transaction, so that the module sees typed values only. A box whose text
// its column cannot take refuses the save naming the box; nothing is written.
//
// No widgets: the boxes' texts in each column map's order (TextosNaOrdem), as
// the road and the tests give them (a check box "1" when ticked, "0"
// otherwise; an ID column's place is not read). The screen reads the same
// rules through its boxes' binding to the row (form_faturamento_itens.cpp). Texts by control name (Textos) are put in the map's order first; a
// name missing reads as an empty box. The held keys come from the screen's
// IdsItem, never from a box's text.
#include <QHash>
#include <QString>

#include <optional>
#include <vector>

#include "invoicing/mdl_nf_itens.h"
#include "platform/recusa.h"

namespace faturamento {

using Textos = QHash<QString, QString>;
// A column map's boxes' texts, one per column in the map's order.
using TextosNaOrdem = std::vector<QString>;

// The texts by control name in the order of mapa.
TextosNaOrdem naOrdem(const Textos& textos, const std::vector<MDL_NF_ITENS::Coluna>& mapa);

// A box whose text its column cannot take (letters in a quantity, an
// impossible date).
class CaixaInvalida : public ord::Recusa {
 public:
  explicit CaixaInvalida(const QString& caixa, QString recusa = {});
  const QString& caixa() const { return caixa_; }
  // The column's own refusal, naming the box (a number below zero, above the
  // largest value, with more decimals than the column keeps); empty: the box
  // holds no number at all.
  const QString& recusa() const { return recusa_; }

 private:
  QString caixa_;
  QString recusa_;
};

// The item of the invoice idNota with what no box of it holds: its row
// (idItemNota 0: a new item) and the held keys (none below 0). The screen
// reads its boxes into it through their binding to the row's fields.
MDL_NF_ITENS::Item itemDasChaves(const MDL_NF_ITENS::IdsItem& ids, qint64 idNota, qint64 idItemNota = 0);

// The item of the invoice idNota as its boxes and held keys give it
// (idItemNota 0: a new item), with its tax total (VALOR_TRIB). Throws
// CaixaInvalida for the first box in the map's order that cannot be read.
// The NaOrdem forms take the texts of CAIXAS_ITEM, CAIXAS_DI and
// CAIXAS_DI_ADICAO in their order.
MDL_NF_ITENS::Item lerItemNaOrdem(const TextosNaOrdem& item, const MDL_NF_ITENS::IdsItem& ids, qint64 idNota,
                                  qint64 idItemNota = 0);
MDL_NF_ITENS::Declaracao lerDeclaracaoNaOrdem(const TextosNaOrdem& di);
MDL_NF_ITENS::Adicao lerAdicaoNaOrdem(const TextosNaOrdem& adicao);
MDL_NF_ITENS::Item lerItem(const Textos& textos, const MDL_NF_ITENS::IdsItem& ids, qint64 idNota,
                           qint64 idItemNota = 0);
MDL_NF_ITENS::Declaracao lerDeclaracao(const Textos& textos);
MDL_NF_ITENS::Adicao lerAdicao(const Textos& textos);

// The approximate tax total of the item: ICMS + IPI + PIS + COFINS in cents,
// 0 when any of the four boxes is empty or cannot be read, or the sum is not
// above 0.
double VALOR_TRIB(const Textos& textos);
double VALOR_TRIB_NA_ORDEM(const TextosNaOrdem& item);

// The item's base from the loaded boxes: total − discount + other + freight +
// insurance, in cents (what the tax routines take as the base before the
// ICMS reduction); nothing when a box cannot be read.
std::optional<double> BASE_ITEM(const TextosNaOrdem& item);

}  // namespace faturamento
