/*
 * Keeps a document screen's key, edit modes and unsaved-changes state, and signals a value only
 * when it really changes. Register components drive the key and modes through their own signals,
 * while hand-made marks and the watchers' reports meet in mudarModificado.
 */
#include "screen_kit/quadro_documento.h"

#include <QAbstractButton>
#include <QWidget>

#include "screen_kit/controle_cadastro.h"

namespace ord {

QuadroDocumento::QuadroDocumento(QWidget& tela)
    : QObject(&tela),
      DonoDasAlteracoes(tela),
      tela_(tela),
      vigiado_(VigiaQuadro::alteracoesEm(&tela)),
      modificado_(vigiado_) {}

void QuadroDocumento::definirDocumento(qint64 id) {
  if (documento_ == id) return;
  documento_ = id;
  Q_EMIT documentoMudou(id);
}

void QuadroDocumento::definirAlterandoCabecalho(bool alterando) {
  if (alterandoCabecalho_ == alterando) return;
  alterandoCabecalho_ = alterando;
  Q_EMIT modoMudou();
}

void QuadroDocumento::definirAlterandoLinha(bool alterando) {
  if (alterandoLinha_ == alterando) return;
  alterandoLinha_ = alterando;
  Q_EMIT modoMudou();
}

namespace {

bool aberto(const ControleCadastro& c, QuadroDocumento::Aberto a) {
  return a == QuadroDocumento::Aberto::qualquer ? c.quadroAberto() : c.alterando();
}

}  // namespace

void QuadroDocumento::registrarCabecalho(ControleCadastro& c, Aberto a, Documento documento) {
  const auto seguir = [this, &c, a, documento] {
    if (documento != Documento::daTela) {
      // With the frame closed and row 7 selected, doQuadroOuDaLista gives 7 and doQuadro gives 0.
      const qint64 fechado = documento == Documento::doQuadroOuDaLista ? c.idSelecionado() : 0;
      definirDocumento(c.quadroAberto() ? c.idEdicao() : fechado);
    }
    // Comes after the key, so documentoMudou listeners still see the previous header mode.
    definirAlterandoCabecalho(aberto(c, a));
  };
  connect(&c, &ControleCadastro::edicaoMudou, this, seguir);
  if (documento == Documento::doQuadroOuDaLista) connect(&c, &ControleCadastro::selecaoMudou, this, seguir);
  // Run once now, because the component may already be open or have a row selected.
  seguir();
}

void QuadroDocumento::registrarLinha(ControleCadastro& c, Aberto a) {
  linhas_.emplace_back(&c, a);
  connect(&c, &ControleCadastro::edicaoMudou, this, &QuadroDocumento::seguirLinhas);
  seguirLinhas();
}

void QuadroDocumento::seguirLinhas() {
  bool aberta = false;
  // A destroyed component leaves a null QPointer here and counts as closed.
  for (const auto& [c, a] : linhas_) aberta = aberta || (c && aberto(*c, a));
  definirAlterandoLinha(aberta);
}

void QuadroDocumento::definirModificado(bool modificado) {
  // Clearing this mark leaves the screen modified while vigiado_ is still true.
  marcado_ = modificado;
  mudarModificado();
}

void QuadroDocumento::alteracoesDaArea(bool pendentes) {
  vigiado_ = pendentes;
  mudarModificado();
}

void QuadroDocumento::alteracoesDescartadas() {
  marcado_ = false;
  vigiado_ = false;
  mudarModificado();
}

void QuadroDocumento::mudarModificado() {
  const bool modificado = marcado_ || vigiado_;
  // If marcado_ is already true and vigiado_ turns true, the result stays true and nothing is
  // emitted.
  if (modificado_ == modificado) return;
  modificado_ = modificado;
  Q_EMIT modificadoMudou(modificado);
}

void QuadroDocumento::botoesDoDocumento(std::initializer_list<QAbstractButton*> botoes) {
  // Replaces any earlier list; the pointers are not owned, so the buttons must outlive their use
  // here.
  botoes_.assign(botoes.begin(), botoes.end());
}

void QuadroDocumento::habilitarBotoesDoDocumento(bool habilitar) {
  for (QAbstractButton* b : botoes_) b->setEnabled(habilitar);
}

}  // namespace ord
