#pragma once
// A module's typed row and the columns it writes, declared once, field by
// field, beside the module's other declarations of its table:
//
//   const ord::ColunasLinha<Item>& COLUNAS_ITEM() {
//     static const ord::ColunasLinha<Item> c{
//         {&Item::idItem, "ID_ITEM"},
//         {&Item::placa, "Placa", ord::textoOuNulo},
//         {&Item::valorUnit, "Valor_Unit", ord::aoCentavo}};
//     return c;
//   }
//
// The module's values for a save come from it (valores), and a screen binds
// its boxes to the fields (screen_kit/vinculo_linha.h), taking each box's
// column from here: a column's name is written in one place, so a box and
// the save cannot drift to two spellings of it.
#include <QDate>
#include <QString>
#include <QTime>
#include <QVariant>

#include <functional>
#include <initializer_list>
#include <optional>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "platform/banco.h"
#include "platform/formato.h"

namespace ord {

// Conversions a column may declare in place of the field as it holds it.
inline QVariant textoOuNulo(const QString& t) { return t.isEmpty() ? QVariant() : QVariant(t); }
// Only blanks are no text either; a text is kept as typed ("0015" stays).
inline QVariant textoNaoBrancoOuNulo(const QString& t) { return t.trimmed().isEmpty() ? QVariant() : QVariant(t); }
inline QVariant aoCentavo(double v) { return QVariant(arredondar(v)); }
inline QVariant aoCentavoOuNulo(const std::optional<double>& v) { return v ? QVariant(arredondar(*v)) : QVariant(); }
inline QVariant chaveOuNula(qint64 id) { return id > 0 ? QVariant(id) : QVariant(); }

template <class R>
class ColunasLinha {
 public:
  struct Coluna {
    // The field written as it holds it: an empty optional and an invalid
    // date as NULL, a tick as 1 or 0.
    template <class T>
    Coluna(T R::*campo, QString nome)
        : Coluna(campo, std::move(nome), [](const T& v) { return comoValor(v); }) {}

    // The field written through `gravar` (a text NULL when empty, an amount
    // to the cent...).
    template <class T, class F>
      requires(std::is_invocable_r_v<QVariant, F, const T&> &&
               !std::is_same_v<std::invoke_result_t<F, const T&>, std::optional<QVariant>>)
    Coluna(T R::*campo, QString nome, F gravar) : nome_(std::move(nome)) {
      valor_ = [campo, gravar](const R& r) { return std::optional<QVariant>(QVariant(gravar(r.*campo))); };
      eh_ = [campo](const std::type_info& tipo, const void* outro) {
        return tipo == typeid(T) && *static_cast<T R::* const*>(outro) == campo;
      };
    }

    // The field written through `gravar`, which answers nothing when the
    // column is not to be written at all (a value left as stored).
    template <class T, class F>
      requires std::is_same_v<std::invoke_result_t<F, const T&>, std::optional<QVariant>>
    Coluna(T R::*campo, QString nome, F gravar) : nome_(std::move(nome)) {
      valor_ = [campo, gravar](const R& r) { return gravar(r.*campo); };
      eh_ = [campo](const std::type_info& tipo, const void* outro) {
        return tipo == typeid(T) && *static_cast<T R::* const*>(outro) == campo;
      };
    }

   private:
    friend class ColunasLinha;
    template <class T>
    static QVariant comoValor(const T& v) {
      if constexpr (std::is_same_v<T, bool>) return QVariant(v ? 1 : 0);
      else if constexpr (std::is_same_v<T, QDate>) return v.isValid() ? QVariant(v) : QVariant();
      else if constexpr (requires { v.has_value(); }) return v ? comoValor(*v) : QVariant();
      else return QVariant::fromValue(v);
    }

    QString nome_;
    std::function<std::optional<QVariant>(const R&)> valor_;
    std::function<bool(const std::type_info&, const void*)> eh_;
  };

  ColunasLinha(std::initializer_list<Coluna> colunas) : colunas_(colunas) {}
  // Declared from a list a module builds (each field of a row it also reads
  // by column).
  explicit ColunasLinha(std::vector<Coluna> colunas) : colunas_(std::move(colunas)) {}

  // Every declared column with its field's value, in the declaration's order
  // (but a column whose conversion answers nothing).
  Valores valores(const R& r) const {
    Valores v;
    v.reserve(colunas_.size() + 2);
    for (const Coluna& c : colunas_) {
      if (std::optional<QVariant> valor = c.valor_(r)) v.emplace_back(c.nome_, std::move(*valor));
    }
    return v;
  }

  // The column `campo` is written to; nullptr when the module writes no
  // column from it.
  template <class T>
  const QString* coluna(T R::*campo) const {
    for (const Coluna& c : colunas_) {
      if (c.eh_(typeid(T), &campo)) return &c.nome_;
    }
    return nullptr;
  }

 private:
  std::vector<Coluna> colunas_;
};

}  // namespace ord
