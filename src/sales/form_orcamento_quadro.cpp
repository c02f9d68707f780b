#include "sales/form_orcamento_quadro.h"

#include <QWidget>

QuadroOrcamento::QuadroOrcamento(QWidget& tela) : ord::QuadroDocumento(tela) {}
