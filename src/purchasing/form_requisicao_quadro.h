#pragma once
// The requisition screen's frame (ord::QuadroDocumento): the current
// requisition (the document, ID_REQUISICAO_ATUAL: the row last clicked in the
// list, kept across reloads until another click or "ADICIONAR"; 0: none) and
// the entry frame's mode (Alterando; a requisition has no lines), both
// following the register.
#include "purchasing/form_requisicao_controles.h"
#include "screen_kit/apoio_telas.h"
#include "screen_kit/quadro_documento.h"

class QuadroRequisicao : public ord::QuadroDocumento {
 public:
  using QuadroDocumento::QuadroDocumento;
};
