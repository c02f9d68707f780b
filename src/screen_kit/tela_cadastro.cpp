/*
 * Takes a register screen from setup to closing: iniciar builds the component, the first show
 * loads it, and an accepted close also closes the sub-window. iniciar must run before that show,
 * since formLoad uses c_.
 */
#include "screen_kit/tela_cadastro.h"

#include <QCloseEvent>
#include <QMdiSubWindow>

#include "foundation/mdl_funcoes_tela.h"

namespace ord {

TelaCadastro::TelaCadastro(QWidget* parent) : QWidget(parent) {}

TelaCadastro::~TelaCadastro() = default;

ControleCadastro& TelaCadastro::iniciar(Descricao descricao, FiltroTeclado::Opcoes teclado) {
  c_ = new ControleCadastro(std::move(descricao), *this, this);
  FiltroTeclado::instalar(this, teclado);
  return *c_;
}

void TelaCadastro::showEvent(QShowEvent* ev) {
  QWidget::showEvent(ev);
  if (!carregada_) formLoad();
}

void TelaCadastro::closeEvent(QCloseEvent* ev) {
  QWidget::closeEvent(ev);
  // Esc closes the screen itself: its window in the main window goes with it.
  if (ev->isAccepted()) {
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()); sub && sub->isVisible()) {
      // Queued, so the sub-window closes after this event handler has returned.
      QMetaObject::invokeMethod(sub, &QWidget::close, Qt::QueuedConnection);
    }
  }
}

void TelaCadastro::formLoad() {
  carregada_ = true;
  MDL_FUNCOES::CENTRALIZA_NA_JANELA_PRINCIPAL(this);
  c_->iniciar();
}

}  // namespace ord
