#include "purchasing/form_recebimentomaterial_quadro.h"

QuadroRecebimento::QuadroRecebimento(QWidget& tela, EstadoRecebimento& estado)
    : ord::QuadroDocumento(tela, estado.ID_NF_ENTRADA_ATUAL, estado.Alterando, estado.ALTERANDO_ITEM),
      estado_(estado) {}
