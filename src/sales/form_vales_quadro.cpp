#include "sales/form_vales_quadro.h"

#include <QWidget>

#include "screen_kit/controle_cadastro.h"

QuadroVales::QuadroVales(QWidget& tela)
    : ord::QuadroDocumento(tela, estado_.ID_Vale_Atual, estado_.Alterando, estado_.Alterando_Item) {}

qint64 QuadroVales::valeAtual() {
  estado_.Alterando = vales_->alterando();
  estado_.Alterando_Item = itens_->alterando();
  estado_.ID_Vale_Atual = vales_->quadroAberto() ? vales_->idEdicao() : vales_->idSelecionado();
  return estado_.ID_Vale_Atual;
}
