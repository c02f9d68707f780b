/*
 * Takes over the item component and copies its edit mode to the frame's header mode, at once and
 * at each edicaoMudou.
 */
#include "items/form_item_quadro.h"

QuadroItem::QuadroItem(QWidget& tela, EstadoCadastroItem& estado) : ord::QuadroDocumento(tela), estado_(estado) {}

void QuadroItem::usarItens(ord::ControleCadastro& itens) {
  itens_ = &itens;
  connect(&itens, &ord::ControleCadastro::edicaoMudou, this, [this] { definirAlterandoCabecalho(itens_->alterando()); });
  definirAlterandoCabecalho(itens.alterando());
}
