#pragma once
// The hooks of a register whose rows a module writes from a typed row (a
// document's header or line: MDL_VALES::Item, MDL_COMPRAS::Pedido...): the
// read and the write as a pair. `ler` builds the row from the frame before
// the save's transaction; `gravar` hands that same row to the module's writer
// inside it. The row is kept here from one to the other, so the part keeps no
// copy of it, and a column's value is taken from its box (lerCaixas,
// caixas_lidas.h), never looked up again by the column's name.
#include <optional>
#include <utility>

#include <QtGlobal>

#include "screen_kit/caixas_lidas.h"
#include "screen_kit/controle_cadastro.h"

namespace ord {

template <class R>
class GanchosDoModulo : public GanchosCadastro {
 public:
  // The row as the frame holds it: the boxes read by their rules
  // (ord::lerCaixas, each value taken by its box) and what no box holds (the
  // company, a key chosen through a search). Nothing, the user told why,
  // refuses the save.
  virtual std::optional<R> ler() = 0;
  // Inside the save's transaction: the module writes the row read (`id`: the
  // row the frame edits, 0 for a new one) and answers its key.
  virtual qint64 gravar(Banco& banco, R& linha, qint64 id, const Carimbo& carimbo) = 0;

  // The component's column values are not read for the common write: a
  // unique code (which checks them) is the common register's.
  bool valoresDoQuadro(Valores&) override {
    if (cadastro().descricao().codigoUnico) qFatal("GanchosDoModulo: codigo unico sem os valores das colunas");
    linha_ = ler();
    return linha_.has_value();
  }
  qint64 gravarLinha(Banco& banco, qint64 id, const Carimbo& carimbo) override {
    if (!linha_) qFatal("GanchosDoModulo: gravar sem ler");
    R linha = *std::exchange(linha_, std::nullopt);
    return gravar(banco, linha, id, carimbo);
  }

 private:
  std::optional<R> linha_;  // read by the running save's valoresDoQuadro, taken by its write
};

}  // namespace ord
