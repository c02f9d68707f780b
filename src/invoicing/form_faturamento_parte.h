#pragma once
// What every part of the invoice screen holds: the frame it talks through
// (form_faturamento_quadro.h); never the screen nor another part. Each part
// holds the typed pointers of its own controls (form_faturamento_controles.h)
// as `ui`. A part is a child of the frame and lives as long as it.
#include "invoicing/form_faturamento_quadro.h"

class ParteFaturamento : public ord::ParteDocumento {
 protected:
  explicit ParteFaturamento(QuadroNota& quadro) : ord::ParteDocumento(quadro), quadro_(quadro) {}

  QuadroNota& quadro_;
};
