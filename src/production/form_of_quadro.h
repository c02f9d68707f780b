#pragma once
// The production-order screen's frame (ord::QuadroDocumento): the order
// selected in the order list (its document, ID_OP_SELECIONADA; orders are
// never edited here and the report frame's mode is its component's own, so
// the frame's modes are never set), the "Selecione uma OP." refusal every
// button on an order shares, and what one part tells or asks the other.
#include "production/form_of_controles.h"
#include "screen_kit/apoio_telas.h"
#include "screen_kit/quadro_documento.h"

class QuadroOF : public ord::QuadroDocumento {
  Q_OBJECT

 public:
  explicit QuadroOF(QWidget& tela) : ord::QuadroDocumento(tela) {}

  // A column of the order selected in the order list (its item, its routing),
  // for the report frame.
  ord::Pergunta<qint64(const QString& coluna)> daOrdem;

  // No order selected: "Selecione uma OP." is shown and true answered.
  bool semOp() const {
    if (documento() != 0) return false;
    ord::erro(QStringLiteral("Selecione uma OP."), ord::kErro);
    return true;
  }
 Q_SIGNALS:
  // A report of the order was saved or deleted: the order list is refilled
  // and the order found again.
  void lancamentoFeito(qint64 idOp);
};
