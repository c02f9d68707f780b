/*
 * Ties the frame's editing mode to the register: copied once at registration, then again each time
 * the register signals that its editing state changed.
 */
#include "purchasing/form_requisicao_quadro.h"

#include <QWidget>

#include "screen_kit/controle_cadastro.h"

QuadroRequisicao::QuadroRequisicao(QWidget& tela) : ord::QuadroDocumento(tela) {}

void QuadroRequisicao::registrar(ord::ControleCadastro& requisicoes) {
  requisicoes_ = &requisicoes;
  connect(&requisicoes, &ord::ControleCadastro::edicaoMudou, this,
          [this] { definirAlterandoCabecalho(requisicoes_->alterando()); });
  definirAlterandoCabecalho(requisicoes.alterando());
}
