#pragma once
// A part's typed row bound to its boxes once: each field of the module's row
// (MDL_VALES::Cabecalho, MDL_COMPRAS::Cotacao...) beside the box that edits
// it and that box's rule (caption, format, empty rule; a number the module
// declares takes its sign, size and decimals from its declaration,
// platform/dominio_numero.h, through the register component). The box's
// column is the one the module writes the field to (platform/colunas_linha.h),
// handed to the box's maker:
//
//   const ord::VinculoLinha<MDL_VALES::Cabecalho> vinculo_{MDL_VALES::COLUNAS_CABECALHO(), {
//       {&Cabecalho::dataVale, [&](const QString& c) { return ord::campoDataBr(ui.txt_DataVale, c, "Data"); }},
//       {&Cabecalho::idEntidade, [&](const QString& c) { return ord::campoChaveMostrada(ui.cbo_entidade, c, id_, nome); }},
//       ...}};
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
#include <iterator>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/colunas_linha.h"
#include "screen_kit/caixas_lidas.h"
#include "screen_kit/controle_cadastro.h"

namespace ord {

template <class R>
class VinculoLinha {
 public:
  // A box's maker, given the column its field is written to.
  using Caixa = std::function<ControleCadastro::Campo(const QString& coluna)>;

  // One field of the row and its box.
  struct Ligacao {
    // A field the module writes: the box takes the module's column.
    template <class T>
    Ligacao(T R::*campo, Caixa caixa) {
      fazer_ = [campo, caixa = std::move(caixa)](const ColunasLinha<R>& colunas) {
        const QString* coluna = colunas.coluna(campo);
        if (!coluna) qFatal("VinculoLinha: campo sem coluna declarada pelo módulo");
        return caixa(*coluna);
      };
      lerDe_ = leitor(campo);
    }

    // A field of the row the module does not write (a key shown, a value the
    // save works out), read from a box with its own column. A field the
    // module writes is never bound this way: its column would be spelt twice.
    template <class T>
    Ligacao(T R::*campo, ControleCadastro::Campo caixa) {
      fazer_ = [campo, caixa = std::move(caixa)](const ColunasLinha<R>& colunas) {
        if (colunas.coluna(campo)) qFatal("VinculoLinha: coluna do módulo escrita de novo na tela");
        if (caixa.coluna().isEmpty()) qFatal("VinculoLinha: caixa sem coluna");
        return caixa;
      };
      lerDe_ = leitor(campo);
    }

    // A box of the frame with no field of the row, in its place among the
    // others: a total the screen works out and shows, a box it fills and
    // reads itself.
    Ligacao(ControleCadastro::Campo caixa) {
      fazer_ = [caixa = std::move(caixa)](const ColunasLinha<R>&) { return caixa; };
    }

   private:
    friend class VinculoLinha;
    using Leitura = std::function<void(R&, const CaixasLidas&)>;

    template <class T>
    static std::function<Leitura(const QWidget*)> leitor(T R::*campo) {
      return [campo](const QWidget* w) -> Leitura {
        return [campo, w](R& r, const CaixasLidas& c) { r.*campo = valor<T>(c, w); };
      };
    }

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

    std::function<ControleCadastro::Campo(const ColunasLinha<R>&)> fazer_;
    std::function<Leitura(const QWidget*)> lerDe_;
  };

  // `colunas`: the module's declaration of the row's columns. The boxes are
  // made here, while whatever their makers refer to is still alive.
  VinculoLinha(const ColunasLinha<R>& colunas, std::initializer_list<Ligacao> ligacoes) {
    fazer(colunas, ligacoes.begin(), ligacoes.end());
  }
  // The same from a list a part builds from a module's map of its boxes.
  VinculoLinha(const ColunasLinha<R>& colunas, const std::vector<Ligacao>& ligacoes) {
    fazer(colunas, ligacoes.begin(), ligacoes.end());
  }

  // The component's boxes, in their order.
  std::vector<ControleCadastro::Campo> campos() const {
    std::vector<ControleCadastro::Campo> c;
    c.reserve(ligacoes_.size());
    for (const Feita& l : ligacoes_) c.push_back(l.caixa);
    return c;
  }

  // The row as the frame holds it: `linha` (what no box holds: the company,
  // the parent) with each bound field read from its box by its rule, as the
  // save reads it. Nothing after the first box that refuses its text (told,
  // naming it, the focus in it).
  std::optional<R> ler(ControleCadastro& cadastro, R linha) const {
    const std::optional<CaixasLidas> c = lerCaixas(cadastro);
    if (!c) return std::nullopt;
    for (const Feita& l : ligacoes_) {
      if (l.ler) l.ler(linha, *c);
    }
    return linha;
  }

 private:
  template <class It>
  void fazer(const ColunasLinha<R>& colunas, It inicio, It fim) {
    ligacoes_.reserve(static_cast<std::size_t>(std::distance(inicio, fim)));
    for (It l = inicio; l != fim; ++l) {
      Feita f{l->fazer_(colunas), {}};
      if (l->lerDe_) f.ler = l->lerDe_(f.caixa.controle);
      ligacoes_.push_back(std::move(f));
    }
  }

  struct Feita {
    ControleCadastro::Campo caixa;
    typename Ligacao::Leitura ler;
  };
  std::vector<Feita> ligacoes_;
};

}  // namespace ord
