/*
 * Keeps the frame's two editing modes in step with its register components, by listening to their
 * edicaoMudou signal.
 */
#include "entities/form_entidade_quadro.h"

#include <QWidget>

QuadroEntidade::QuadroEntidade(QWidget& tela) : ord::QuadroDocumento(tela) {}

void QuadroEntidade::definirEntidades(ord::ControleCadastro& c) {
  entidades_ = &c;
  connect(&c, &ord::ControleCadastro::edicaoMudou, this, [this] { definirAlterandoCabecalho(entidades_->alterando()); });
  definirAlterandoCabecalho(c.alterando());
}

void QuadroEntidade::linha(ord::ControleCadastro& c) {
  linhas_.push_back(&c);
  connect(&c, &ord::ControleCadastro::edicaoMudou, this, &QuadroEntidade::seguirLinhas);
  seguirLinhas();
}

// Recomputed over all components: closing the contact frame while an address is open must keep the
// mode on.
void QuadroEntidade::seguirLinhas() {
  bool aberta = false;
  for (const ord::ControleCadastro* c : linhas_) aberta = aberta || c->quadroAberto();
  definirAlterandoLinha(aberta);
}
