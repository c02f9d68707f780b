#pragma once
// The sale-price build-up on the commercial tab of the item screen: the sale
// price follows the structure price at every change of it, and the markup
// when its box is left (the rule is MDL_ITEM::VALOR_VENDA). A sale price
// typed by hand stays until one of them runs the rule again.
#include "items/form_item_quadro.h"

class PrecoItem : public ord::ParteDe<QuadroItem> {
 public:
  PrecoItem(QuadroItem& quadro, Ui::form_ITEM* controles);

  void txt_Preco_Estrutura_Change();
  void txt_MarkUp_LostFocus() { txt_Preco_Estrutura_Change(); }

 protected:
  bool eventFilter(QObject* alvo, QEvent* ev) override;

 private:
  const ControlesPrecoItem ui;
};
