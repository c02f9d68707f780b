#pragma once
// The three characteristic captions of the bill of materials, common to all
// items and kept in the first ITEM row (MDL_ITEM::LEGENDAS_CARAC): the labels
// beside the line's boxes, and the frame in which the user changes them.
#include "items/form_item_quadro.h"

class LegendasItem : public ord::ParteDe<QuadroItem> {
 public:
  LegendasItem(QuadroItem& quadro, Ui::form_ITEM* controles);

  void CARREGA_LBL_CARAC();
  void CARREGA_TXT_CARAC_EDITANDO();
  // Writes the three captions; false, after telling the user, when nothing was written.
  bool SALVA_CARAC();

  void cmd_EDITAR_Carac_Click();
  void cmd_CONFIRMAR_carac_Click();
  void cmd_FECHAR_carac_Click();

 private:
  const ControlesLegendasItem ui;
};
