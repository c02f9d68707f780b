#include "items/form_item_quadro.h"

QuadroItem::QuadroItem(QWidget& tela, EstadoCadastroItem& estado)
    : ord::QuadroDocumento(tela, estado.ID_ITEM_ATUAL, estado.semModoCabecalho, estado.semModoLinha),
      estado_(estado) {}
