/*
 * Fixes the wait window's size and picture when it is built; Form_Load then fits the MDI subwindow
 * around it, once, and centres it.
 */
#include "shell/form_aguarde.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStyle>

#include "foundation/mdl_funcoes_tela.h"
#include "platform/icone_padrao.h"
#include "ui_form_aguarde.h"

Form_Aguarde::Form_Aguarde(QWidget* parent) : QWidget(parent), ui(std::make_unique<Ui::Form_Aguarde>()) {
  ui->setupUi(this);
  setFixedSize(size());
  ui->Picture1->setPixmap(ord::iconePadrao(this, QStyle::SP_BrowserReload).pixmap(48, 48));
}

Form_Aguarde::~Form_Aguarde() = default;

void Form_Aguarde::Form_Load() {
  if (carregada_) return;
  carregada_ = true;
  // Outside an MDI area the cast gives null and the load ends here, already counted as made.
  auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget());
  if (!sub) return;
  sub->setWindowFlags(Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  sub->show();
  sub->adjustSize();
  sub->setFixedSize(sub->size());
  MDL_FUNCOES::CENTRALIZA_NA_JANELA_PRINCIPAL(this);
}
