/*
 * Builds the invoice screen's frame by passing its widget to QuadroDocumento.
 */
#include "invoicing/form_faturamento_quadro.h"

QuadroNota::QuadroNota(QWidget& tela) : ord::QuadroDocumento(tela) {}
