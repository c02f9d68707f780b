#pragma once
// The approval of a supplier quotation for purchase ("apta para comprar"):
// the confirm button marks the current quotation after the logged-in user's
// right and approval limit are held against its stored subtotal; the save of
// the frame "Cotando" with "GERAR PEDIDO" ticked asks the same (through the
// frame) of the subtotal it is about to store. The rules (the limit in
// cents, the mark re-read in its transaction) are MDL_COMPRAS's.
#include "purchasing/form_cotacao_quadro.h"

class AprovacaoCotacao : public ParteCotacao, public AprovacaoDaCotacao {
 public:
  AprovacaoCotacao(QuadroCotacao& quadro, Ui::Form_Cotacao* controles);

  bool podeAprovar(double valor) override;
  bool SALVAR_COTACAO_PARA_COMPRAR();
  // Throws ord::ErroBanco when it cannot be read.
  bool CHECAR_REQ_COM_COTACAO_APTA(qint64 idRequisicao) override;

  void cmd_comprar_Item_Click();

 private:
  // The right and the limit for the amount `valor` answers (nothing: no
  // amount, refused silently); false after telling why.
  bool dentroDaAlcada(const std::function<std::optional<double>()>& valor);

  const ControlesAprovacaoCotacao ui;
};
