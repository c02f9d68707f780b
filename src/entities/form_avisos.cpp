/*
 * Shows one participant's commercial notice in a separate window. The first show event runs
 * Form_Load, which places the window and reads the notice; later show events only read it again.
 * The row is found by the id in ID_ENTIDADE_AVISO, so that id has to be set before the window is
 * shown.
 */
#include "entities/form_avisos.h"

#include <QApplication>
#include <QPalette>
#include <QPlainTextEdit>

#include "foundation/mdl_funcoes_tela.h"
#include "platform/banco.h"
#include "platform/prompt.h"
#include "platform/tela.h"
#include "platform/telas.h"
#include "ui_form_avisos.h"

Form_Avisos::Form_Avisos(QWidget* parent) : QWidget(parent), ui(std::make_unique<Ui::Form_Avisos>()) {
  ui->setupUi(this);
  setWindowFlag(Qt::Window);
  // Read only, yet read easily: the disabled box keeps the normal text colour.
  QPalette paleta = ui->txt_Avisos->palette();
  paleta.setColor(QPalette::Disabled, QPalette::Text, paleta.color(QPalette::Active, QPalette::Text));
  ui->txt_Avisos->setPalette(paleta);
  ord::FiltroTeclado::instalar(this);
}

Form_Avisos::~Form_Avisos() = default;

void Form_Avisos::showEvent(QShowEvent* ev) {
  QWidget::showEvent(ev);
  if (!carregada_) Form_Load();
  else CARREGA_AVISO_CLIENTE();
}

void Form_Avisos::Form_Load() {
  carregada_ = true;
  move(0, 0);
  // A window of its own, placed over the main window.
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (auto* principal = qobject_cast<ord::JanelaPrincipal*>(w)) MDL_FUNCOES::CENTRALIZA_FORM(principal, this);
  }
  CARREGA_AVISO_CLIENTE();
}

void Form_Avisos::mostrar() {
  // show() on a visible window brings no new show event, so the text is read here; for a hidden
  // one showEvent reads it.
  if (isVisible()) CARREGA_AVISO_CLIENTE();
  show();
  raise();
  activateWindow();
}

void Form_Avisos::CARREGA_AVISO_CLIENTE() {
  // Cleared before the query, so a failed read leaves an empty box and not the previous customer's
  // notice.
  ui->txt_Avisos->clear();
  try {
    const QVariant v = ord::CONEXAO_BANCO().escalar(
        QStringLiteral("SELECT Observacao_Comercial FROM ENTIDADE WHERE ID_ENTIDADE = ?"), {ID_ENTIDADE_AVISO});
    ui->txt_Avisos->setPlainText(v.toString());
  } catch (const ord::ErroBanco& e) {
    ord::erro(e.texto());
  }
}
