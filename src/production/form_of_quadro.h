#pragma once
// The production-order screen's frame (ord::QuadroDocumento): the order
// selected in the order list (its document, ID_OP_SELECIONADA; orders are
// never edited here and the report frame's mode is its component's own, so
// the frame's modes are never set) and the "Selecione uma OP." refusal every
// button on an order shares.
#include "production/form_of_controles.h"
#include "screen_kit/apoio_telas.h"
#include "screen_kit/quadro_documento.h"

class QuadroOF : public ord::QuadroDocumento {
 public:
  explicit QuadroOF(QWidget& tela) : ord::QuadroDocumento(tela) {}

  // No order selected: "Selecione uma OP." is shown and true answered.
  bool semOp() const {
    if (documento() != 0) return false;
    ord::erro(QStringLiteral("Selecione uma OP."), ord::kErro);
    return true;
  }
};
