#pragma once
// What every part of the quote screen (form_orcamento.h) holds: the frame it
// talks through (form_orcamento_quadro.h). Each part holds the screen's
// procedures for what it does under their names, one line where a register
// component or a module does the work, reaches the other parts only through
// the frame (its signals and its asks), and holds the typed pointers of only
// its own controls (form_orcamento_controles.h) as `ui`, never the whole Ui
// nor a name lookup.
#include "sales/form_orcamento_quadro.h"
#include "screen_kit/modelo_cadastro.h"

// "Descrição do Item": the product's description for a registered product,
// the item's own for free text. The list reads ID_ITEM, DESCRI_EXT_ITEM and
// DESCRI_INT_ITEM as hidden columns.
ord::Coluna colunaDescricaoItem(int larguraTwips);

// What every part of the quote holds: the frame it talks through.
class ParteOrcamento : public ord::ParteDocumento {
 protected:
  explicit ParteOrcamento(QuadroOrcamento& quadro) : ord::ParteDocumento(quadro), quadro_(quadro) {}

  QuadroOrcamento& quadro_;
};

