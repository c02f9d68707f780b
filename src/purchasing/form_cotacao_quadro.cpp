/*
 * Binds the frame to its widget and the shared state.
 */
#include "purchasing/form_cotacao_quadro.h"

#include <QWidget>

QuadroCotacao::QuadroCotacao(QWidget& tela, EstadoCotacao& estado)
    : ord::QuadroDocumento(tela), estado_(estado) {}
