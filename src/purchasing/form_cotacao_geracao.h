#pragma once
// What the quotation screen does with the ticked requisitions in quotation:
// the purchase orders generated from their approved quotations (one order
// per supplier, MDL_COMPRAS::GERAR_PEDIDOS in one transaction), and their
// removal from quotation. The ticks are read, and a requisition without an
// approved quotation unticked, through the frame.
#include "purchasing/form_cotacao_quadro.h"

class GeracaoCotacao : public ParteCotacao {
 public:
  GeracaoCotacao(QuadroCotacao& quadro, Ui::Form_Cotacao* controles);

  // The ticked requisitions that have an approved quotation; the others are
  // unticked. Throws ord::ErroBanco when a requisition cannot be read.
  void AGLUTINAR_IDs_REQUISICOES_PEDIDO();
  // The orders of the gathered requisitions; false after telling the failure.
  bool GERAR_PEDIDOS();
  void cmd_Gerar_Ped_Click();

  void AGLUTINAR_IDs_REQUISICOES_PARA_EXCLUIR();
  void EXCLUIR_COTACOES();
  void cmd_Excluir_Cotacao_Click();

 private:
  const ControlesGeracaoCotacao ui;
};
