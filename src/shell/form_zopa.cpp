/*
 * Builds the screen from its designer form, gives the picture buttons their standard icons and
 * connects the one that reveals the maintenance frame, hidden at construction. The first show runs
 * the load step, which centres the screen.
 */
#include "shell/form_zopa.h"

#include <QStyle>

#include "foundation/mdl_funcoes_tela.h"
#include "platform/icone_padrao.h"
#include "ui_form_zopa.h"

Form_ZOPA::Form_ZOPA(QWidget* parent) : QWidget(parent), ui(std::make_unique<Ui::Form_ZOPA>()) {
  ui->setupUi(this);
  ui->Frame_Manutencao_Item->hide();
  // Picture buttons: the hint says what each is for.
  const auto figura = [this](QAbstractButton* b, QStyle::StandardPixmap p) { b->setIcon(ord::iconePadrao(this, p)); };
  figura(ui->cmd_PESQUISAR, QStyle::SP_FileDialogContentsView);
  figura(ui->cmd_NOVO, QStyle::SP_FileIcon);
  for (QAbstractButton* b : {ui->cmd_Add_Documento, ui->cmd_Add_Foto}) figura(b, QStyle::SP_FileIcon);
  for (QAbstractButton* b : {ui->cmd_Excluir_Documento, ui->cmd_Excluir_Foto}) figura(b, QStyle::SP_TrashIcon);
  figura(ui->cmd_Salvar_Manutencao, QStyle::SP_DialogApplyButton);
  figura(ui->cmd_Fechar_Manutencao, QStyle::SP_ArrowBack);
  connect(ui->cmd_NOVO, &QAbstractButton::clicked, this, &Form_ZOPA::cmd_NOVO_Click);
}

Form_ZOPA::~Form_ZOPA() = default;

void Form_ZOPA::showEvent(QShowEvent* ev) {
  QWidget::showEvent(ev);
  // Form_Load sets the flag itself, so a call made before the first show also counts, and later
  // shows leave the screen where the user moved it.
  if (!carregada_) Form_Load();
}

void Form_ZOPA::Form_Load() {
  carregada_ = true;
  MDL_FUNCOES::CENTRALIZA_NA_JANELA_PRINCIPAL(this);
}

void Form_ZOPA::cmd_NOVO_Click() { ui->Frame_Manutencao_Item->show(); }
