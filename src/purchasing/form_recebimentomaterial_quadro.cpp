/*
 * Passes the screen widget to the ord::QuadroDocumento base, adding nothing.
 */
#include "purchasing/form_recebimentomaterial_quadro.h"

QuadroRecebimento::QuadroRecebimento(QWidget& tela) : ord::QuadroDocumento(tela) {}
