#pragma once
// What every part of the quote screen holds: the frame it talks through, and
// the list column two parts share.
#include "sales/form_orcamento_quadro.h"
#include "screen_kit/modelo_cadastro.h"

// "Descrição do Item": the product's description for a registered product,
// the item's own for free text. The list reads ID_ITEM, DESCRI_EXT_ITEM and
// DESCRI_INT_ITEM as hidden columns.
ord::Coluna colunaDescricaoItem(int larguraTwips);

using ParteOrcamento = ord::ParteDe<QuadroOrcamento>;

