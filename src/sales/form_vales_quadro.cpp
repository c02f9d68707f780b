/*
 * Keeps the current voucher and the two editing modes in step with the voucher and line registers,
 * through their signals.
 */
#include "sales/form_vales_quadro.h"

#include <QWidget>

#include "screen_kit/controle_cadastro.h"

QuadroVales::QuadroVales(QWidget& tela) : ord::QuadroDocumento(tela) {}

void QuadroVales::registrarVales(ord::ControleCadastro& vales) {
  vales_ = &vales;
  connect(&vales, &ord::ControleCadastro::edicaoMudou, this, &QuadroVales::seguirVales);
  connect(&vales, &ord::ControleCadastro::selecaoMudou, this, &QuadroVales::seguirVales);
  // The signals only tell later changes, so the state the register already has is taken once here.
  seguirVales();
}

void QuadroVales::registrarItens(ord::ControleCadastro& itens) {
  itens_ = &itens;
  // The line register sets only the line's mode; the current voucher depends on the voucher
  // register alone.
  connect(&itens, &ord::ControleCadastro::edicaoMudou, this, [this] { definirAlterandoLinha(itens_->alterando()); });
  definirAlterandoLinha(itens.alterando());
}

void QuadroVales::seguirVales() {
  definirAlterandoCabecalho(vales_->alterando());
  definirDocumento(vales_->quadroAberto() ? vales_->idEdicao() : vales_->idSelecionado());
}
