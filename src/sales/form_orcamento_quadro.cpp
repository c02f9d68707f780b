/*
 * Keeps the quote frame's document and modes in step with the quote and item components. Each
 * follower connects to edicaoMudou and also applies the present state once, since the signal
 * reports only later changes.
 */
#include "sales/form_orcamento_quadro.h"

#include <QWidget>

QuadroOrcamento::QuadroOrcamento(QWidget& tela) : ord::QuadroDocumento(tela) {}

void QuadroOrcamento::seguirOrcamentos(ord::ControleCadastro& orcamentos) {
  const auto seguir = [this, &orcamentos] {
    const bool aberto = orcamentos.quadroAberto();
    // A closed frame means document 0, whatever idEdicao() holds.
    definirDocumento(aberto ? orcamentos.idEdicao() : 0);
    definirAlterandoCabecalho(aberto);
  };
  connect(&orcamentos, &ord::ControleCadastro::edicaoMudou, this, seguir);
  seguir();
}

void QuadroOrcamento::seguirItens(ord::ControleCadastro& itens) {
  connect(&itens, &ord::ControleCadastro::edicaoMudou, this, [this, &itens] { definirAlterandoLinha(itens.quadroAberto()); });
  definirAlterandoLinha(itens.quadroAberto());
}
