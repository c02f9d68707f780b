#include "invoicing/form_faturamento_quadro.h"

QuadroNota::QuadroNota(QWidget& tela, EstadoFaturamento& estado)
    : ord::QuadroDocumento(tela, estado.ID_NF_Saida, estado.Alterando, estado.Alterando_Item) {}

