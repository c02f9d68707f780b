#pragma once
// The goods receipt's totals: the boxes the items give on the tab "Totais e
// Financeiro" (shown from the stored header, never typed) and their
// recomputation from the stored items by MDL_RECEBIMENTO, with the freight
// and insurance the header boxes hold. Answers the frame's TotaisDoRecebimento.
#include "purchasing/form_recebimentomaterial_quadro.h"

class TotaisRecebimento : public ParteRecebimento, public TotaisDoRecebimento {
 public:
  TotaisRecebimento(QuadroRecebimento& quadro, const ControlesTotaisRecebimento& controles);

  std::vector<QWidget*> caixas() const override;
  void mostrar(const ord::Linha& l) override;

  // Recomputes and stores the totals of the invoice shown, in a transaction of its own.
  bool CALCULA_VALOR_TOTAL_NOTA_FISCAL_ENTRADA();

 private:
  const ControlesTotaisRecebimento ui;
};
