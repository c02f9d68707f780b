#include "purchasing/form_requisicao_quadro.h"

#include <QWidget>

#include "screen_kit/controle_cadastro.h"

QuadroRequisicao::QuadroRequisicao(QWidget& tela)
    : ord::QuadroDocumento(tela, estado_.ID_REQUISICAO_ATUAL, estado_.Alterando, estado_.linha) {}

qint64 QuadroRequisicao::requisicaoAtual() {
  estado_.Alterando = requisicoes_->alterando();
  return estado_.ID_REQUISICAO_ATUAL;
}
