/*
 * Turns the texts of the item frame's boxes into the typed rows the save writes, and works out two
 * amounts from the same texts. Texts arrive by box name or already in the order of a column map;
 * the first kind is put in order by naOrdem, so both end in the same reader. That reader walks the
 * map, takes held keys from the screen and passes each other text through its column's rule,
 * throwing CaixaInvalida at the first refusal. Position links a text to its column, so a list must
 * follow the map it is read with.
 */
#include "invoicing/leitura_item_nf.h"

#include <algorithm>
#include <type_traits>

#include "platform/formato.h"
#include "platform/regra_coluna.h"

namespace faturamento {

namespace NI = MDL_NF_ITENS;

namespace {

// The field a column of the map is read into.
template <class T>
const NI::Campo<T>& campoDe(const std::vector<NI::Campo<T>>& campos, const QString& coluna) {
  // Built once for each row type, from the first list passed, and it keeps pointers into that
  // list. The list must therefore outlive every call and be the same one each time for a given T.
  static const QHash<QString, const NI::Campo<T>*> indice = [&campos] {
    QHash<QString, const NI::Campo<T>*> h;
    for (const NI::Campo<T>& c : campos) h.insert(c.coluna, &c);
    return h;
  }();
  const NI::Campo<T>* c = indice.value(coluna);
  // Every column of a map has its field: a map and its row are written together.
  if (!c) throw ord::Erro(QStringLiteral("A coluna %1 não tem campo na linha do item.").arg(coluna));
  return *c;
}

// The value a box's rule read, into its field as the field's type holds it
// (a NULL: an empty text, an invalid date, an absent optional).
template <class T>
void atribuir(T& x, const NI::Campo<T>& c, const QVariant& v) {
  // The variant holds a pointer to a member, and its type picks the conversion. The last two
  // branches take the field for an optional, so a NULL leaves a double at 0 but an
  // optional<double> absent. A field of a new plain type needs its own branch to compile.
  std::visit(
      [&](auto membro) {
        auto& campo = x.*membro;
        using V = std::decay_t<decltype(campo)>;
        if constexpr (std::is_same_v<V, bool>) {
          campo = v.toInt() != 0;
        } else if constexpr (std::is_same_v<V, QString>) {
          campo = v.toString();
        } else if constexpr (std::is_same_v<V, QDate>) {
          campo = v.toDate();
        } else if constexpr (std::is_same_v<V, qint64>) {
          campo = v.toLongLong();
        } else if constexpr (std::is_same_v<V, double>) {
          campo = v.toDouble();
        } else if (v.isNull()) {
          campo.reset();
        } else {
          campo = v.value<typename V::value_type>();
        }
      },
      c.membro);
}

// A held key into its field: the screen's, never below 0.
template <class T>
void atribuirChave(T& x, const std::vector<NI::Campo<T>>& campos, const NI::Coluna& c, const NI::IdsItem& ids) {
  // A held -1 becomes 0. The QVariant is not NULL, so an optional key field would hold 0 rather
  // than nothing.
  atribuir(x, campoDe(campos, c.coluna), QVariant(std::max<qint64>(NI::idGuardado(ids, c.coluna), 0)));
}

template <class T>
T ler(const std::vector<NI::Coluna>& mapa, const std::vector<NI::Campo<T>>& campos, const TextosNaOrdem& textos,
      const NI::IdsItem& ids) {
  T x{};
  for (std::size_t i = 0; i < mapa.size(); ++i) {
    const NI::Coluna& c = mapa[i];
    // A held key has no box, yet it still takes up a place in textos, which keeps the later
    // positions in step.
    if (c.fonte == ord::Fonte::Id) {
      atribuirChave(x, campos, c, ids);
      continue;
    }
    // A list shorter than the map reads as empty boxes from there on, and each column's rule
    // decides what an empty box means.
    const ord::Escrita e = ord::escritaDaCaixa(c, i < textos.size() ? textos[i] : QString());
    if (e.invalida()) throw CaixaInvalida(c.caixa, e.recusa);
    // An empty box of a kept column leaves its field absent: the save keeps what is stored.
    if (e.grava()) atribuir(x, campoDe(campos, c.coluna), e.valor);
  }
  return x;
}

// The text of the item's box caixa, by its place in CAIXAS_ITEM.
QString textoDoItem(const TextosNaOrdem& item, const char* caixa) {
  static const QHash<QString, std::size_t> lugares = [] {
    QHash<QString, std::size_t> h;
    const std::vector<NI::Coluna>& mapa = NI::CAIXAS_ITEM();
    for (std::size_t i = 0; i < mapa.size(); ++i) h.insert(mapa[i].caixa, i);
    return h;
  }();
  const auto it = lugares.constFind(QString::fromLatin1(caixa));
  // A name outside the map, or a place past the end of the list, gives an empty text.
  return it != lugares.cend() && *it < item.size() ? item[*it] : QString();
}

}  // namespace

// The result has one text for each column of the map; a box missing from textos gets an empty one,
// so no position shifts.
TextosNaOrdem naOrdem(const Textos& textos, const std::vector<NI::Coluna>& mapa) {
  TextosNaOrdem t;
  t.reserve(mapa.size());
  for (const NI::Coluna& c : mapa) t.push_back(textos.value(c.caixa));
  return t;
}

// The base is built first and copies recusa; only then is it moved into recusa_. That member stays
// empty when the rule gave no message, though the user is shown the general one.
CaixaInvalida::CaixaInvalida(const QString& caixa, QString recusa)
    : ord::Recusa(recusa.isEmpty() ? QStringLiteral("O campo %1 não contém um valor válido.").arg(caixa) : recusa),
      caixa_(caixa),
      recusa_(std::move(recusa)) {}

// Fills only the keys; every other field keeps its initial value, as no box is read.
NI::Item itemDasChaves(const NI::IdsItem& ids, qint64 idNota, qint64 idItemNota) {
  NI::Item i{};
  for (const NI::Coluna& c : NI::CAIXAS_ITEM()) {
    if (c.fonte == ord::Fonte::Id) atribuirChave(i, NI::CAMPOS_ITEM(), c, ids);
  }
  i.idNota = idNota;
  i.idItemNota = idItemNota;
  return i;
}

NI::Item lerItemNaOrdem(const TextosNaOrdem& item, const NI::IdsItem& ids, qint64 idNota, qint64 idItemNota) {
  NI::Item i = ler(NI::CAIXAS_ITEM(), NI::CAMPOS_ITEM(), item, ids);
  // Set after the read, so the caller's keys and the computed total replace anything the map put
  // in these fields.
  i.idNota = idNota;
  i.idItemNota = idItemNota;
  i.VALOR_TRIB = VALOR_TRIB_NA_ORDEM(item);
  return i;
}

// No held key of the screen goes into the declaration, hence the empty IdsItem.
NI::Declaracao lerDeclaracaoNaOrdem(const TextosNaOrdem& di) {
  return ler(NI::CAIXAS_DI(), NI::CAMPOS_DI(), di, NI::IdsItem{});
}

NI::Adicao lerAdicaoNaOrdem(const TextosNaOrdem& adicao) {
  return ler(NI::CAIXAS_DI_ADICAO(), NI::CAMPOS_DI_ADICAO(), adicao, NI::IdsItem{});
}

NI::Item lerItem(const Textos& textos, const NI::IdsItem& ids, qint64 idNota, qint64 idItemNota) {
  return lerItemNaOrdem(naOrdem(textos, NI::CAIXAS_ITEM()), ids, idNota, idItemNota);
}

NI::Declaracao lerDeclaracao(const Textos& textos) { return lerDeclaracaoNaOrdem(naOrdem(textos, NI::CAIXAS_DI())); }

NI::Adicao lerAdicao(const Textos& textos) { return lerAdicaoNaOrdem(naOrdem(textos, NI::CAIXAS_DI_ADICAO())); }

double VALOR_TRIB(const Textos& textos) { return VALOR_TRIB_NA_ORDEM(naOrdem(textos, NI::CAIXAS_ITEM())); }

double VALOR_TRIB_NA_ORDEM(const TextosNaOrdem& item) {
  double soma = 0;
  // Rounding each amount first matters: 1,234 and 2,344 with two zeros give 1.23 + 2.34 = 3.57,
  // while their plain sum, 3.578, would give 3.58. One unreadable amount makes the whole total 0,
  // not a partial sum.
  for (const char* cx : {"txt_ValICMSItem", "txt_vl_IPI_Item", "txt_vl_PIS_Item", "txt_vl_COFINS_Item"}) {
    const std::optional<double> n = ord::lerNumeroBr(textoDoItem(item, cx));
    if (!n) return 0;
    // Each amount as its box writes it, in cents: the total is of the amounts stored.
    soma += ord::arredondar(*n, 2);
  }
  const double t = ord::arredondar(soma, 2);
  return t > 0 ? t : 0;
}

// Total less discount, plus other costs, freight and insurance: 100 - 10 + 5 + 20 + 2 gives 117.
// An unreadable text returns nothing, which the caller can tell from a base of 0. Only the result
// is rounded, and it may be negative.
std::optional<double> BASE_ITEM(const TextosNaOrdem& item) {
  double base = 0;
  const std::pair<const char*, double> partes[] = {{"txt_ValorTotal", 1},
                                                   {"txt_ValorDesconto_Item", -1},
                                                   {"txt_OutrosItem", 1},
                                                   {"txt_ValorFreteItem", 1},
                                                   {"txt_ValorSeguroItem", 1}};
  for (const auto& [cx, sinal] : partes) {
    const std::optional<double> n = ord::lerNumeroBr(textoDoItem(item, cx));
    if (!n) return std::nullopt;
    base += sinal * *n;
  }
  return ord::arredondar(base, 2);
}

}  // namespace faturamento
