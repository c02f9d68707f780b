#include "entities/form_entidade_quadro.h"

#include <QWidget>

QuadroEntidade::QuadroEntidade(QWidget& tela, qint64& codEntidade)
    : ord::QuadroDocumento(tela), codEntidade_(codEntidade) {}

bool QuadroEntidade::alterandoCabecalho() const { return entidades_ && entidades_->alterando(); }

bool QuadroEntidade::alterandoLinha() const {
  for (const ord::ControleCadastro* c : linhas_) {
    if (c->quadroAberto()) return true;
  }
  return false;
}
