#pragma once
// A part's typed row bound to its boxes once: each field of the module's row
// (MDL_VALES::Cabecalho, MDL_COMPRAS::Cotacao...) beside the box that edits
// it and that box's rule (column, caption, format, empty rule; a number the
// module declares takes its sign, size and decimals from its declaration,
// platform/dominio_numero.h, through the register component):
//
//   const ord::VinculoLinha<MDL_VALES::Cabecalho> vinculo_{
//       {&Cabecalho::dataVale, ord::campoDataBr(ui.txt_DataVale, "Data_Vale", "Data")},
//       {&Cabecalho::idEntidade, ord::campoChaveMostrada(ui.cbo_entidade, "ID_ENTIDADE", id_, nome)}, ...};
//
// From that one list come the component's boxes (campos: the rule each box
// follows, how it is filled from a loaded row and emptied) and the part's
// ler() (each field taken from its box as the save reads it). What the frame
// holds as changes is the same row: the component's watcher counts each
// bound box's value by its rule (ControleCadastro::linhaDoQuadro), so a key
// chosen through a search, a combo's pick and a tick are changes whatever
// the box's editability.
#include <QDate>
#include <QString>
#include <QTime>

#include <functional>
#include <initializer_list>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

#include "screen_kit/caixas_lidas.h"
#include "screen_kit/controle_cadastro.h"

namespace ord {

template <class R>
class VinculoLinha {
 public:
  // One field of the row and its box.
  struct Ligacao {
    template <class T>
    Ligacao(T R::*campo, ControleCadastro::Campo caixa) : caixa_(std::move(caixa)) {
      if (caixa_.coluna().isEmpty()) qFatal("VinculoLinha: caixa sem coluna");
      const QWidget* w = caixa_.controle;
      ler_ = [campo, w](R& r, const CaixasLidas& c) { r.*campo = valor<T>(c, w); };
    }

    // A box of the frame with no field of the row, in its place among the
    // others: a total the screen works out and shows, a box it fills and
    // reads itself.
    Ligacao(ControleCadastro::Campo caixa) : caixa_(std::move(caixa)) {}

   private:
    friend class VinculoLinha;
    template <class T>
    static T valor(const CaixasLidas& c, const QWidget* w) {
      if constexpr (std::is_same_v<T, QString>) return c.texto(w);
      else if constexpr (std::is_same_v<T, QDate>) return c.data(w);
      else if constexpr (std::is_same_v<T, bool>) return c.marca(w);
      else if constexpr (std::is_same_v<T, double>) return c.numero(w);
      else if constexpr (std::is_same_v<T, qint64>) return c.chave(w);
      else if constexpr (std::is_same_v<T, std::optional<double>>) return c.opcional<double>(w);
      else if constexpr (std::is_same_v<T, std::optional<QDate>>) return c.opcional<QDate>(w);
      else if constexpr (std::is_same_v<T, std::optional<qint64>>) return c.opcional<qint64>(w);
      else if constexpr (std::is_same_v<T, std::optional<QString>>) return c.opcional<QString>(w);
      else if constexpr (std::is_same_v<T, std::optional<QTime>>) return c.opcional<QTime>(w);
      else static_assert(!sizeof(T), "VinculoLinha: campo de tipo sem leitura");
    }

    ControleCadastro::Campo caixa_;
    std::function<void(R&, const CaixasLidas&)> ler_;
  };

  VinculoLinha(std::initializer_list<Ligacao> ligacoes) : ligacoes_(ligacoes) {}

  // The component's boxes, in their order.
  std::vector<ControleCadastro::Campo> campos() const {
    std::vector<ControleCadastro::Campo> c;
    c.reserve(ligacoes_.size());
    for (const Ligacao& l : ligacoes_) c.push_back(l.caixa_);
    return c;
  }

  // The row as the frame holds it: `linha` (what no box holds: the company,
  // the parent) with each bound field read from its box by its rule, as the
  // save reads it. Nothing after the first box that refuses its text (told,
  // naming it, the focus in it).
  std::optional<R> ler(ControleCadastro& cadastro, R linha) const {
    const std::optional<CaixasLidas> c = lerCaixas(cadastro);
    if (!c) return std::nullopt;
    for (const Ligacao& l : ligacoes_) {
      if (l.ler_) l.ler_(linha, *c);
    }
    return linha;
  }

 private:
  std::vector<Ligacao> ligacoes_;
};

}  // namespace ord
