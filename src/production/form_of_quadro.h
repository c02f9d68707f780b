#pragma once
// The production-order screen's frame (ord::QuadroDocumento): the order
// selected in the order list (its document, ID_OP_SELECIONADA; orders are
// never edited here and the report frame's mode is its component's own, so
// the frame's modes are never set), the "Selecione uma OP." refusal every
// button on an order shares, and what one part tells or asks the other.
#include "production/form_of_controles.h"
#include "screen_kit/apoio_telas.h"
#include "screen_kit/quadro_documento.h"

// What the reports ask of the order list (OrdensOF): the selected order's
// item and routing for the report frame, the order found again after a
// report was saved or deleted, and the list an open report frame holds still.
class OrdemDoOF {
 public:
  virtual qint64 itemDaOrdem() const = 0;
  virtual qint64 roteiroDaOrdem() const = 0;
  virtual void reencontrarOrdem(qint64 idOp) = 0;
  virtual QWidget* listaDeOrdens() const = 0;

 protected:
  ~OrdemDoOF() = default;
};

class QuadroOF : public ord::QuadroDocumento {
  Q_OBJECT

 public:
  explicit QuadroOF(QWidget& tela) : ord::QuadroDocumento(tela) {}

  void responder(OrdemDoOF& parte) { ordem_ = &parte; }
  OrdemDoOF& ordem() const { return *ordem_; }

  // No order selected: "Selecione uma OP." is shown and true answered.
  bool semOp() const {
    if (documento() != 0) return false;
    ord::erro(QStringLiteral("Selecione uma OP."), ord::kErro);
    return true;
  }
 Q_SIGNALS:
  // The report frame is asked for on the selected order (the double-click).
  void apontamentoPedido();

 private:
  OrdemDoOF* ordem_ = nullptr;
};
