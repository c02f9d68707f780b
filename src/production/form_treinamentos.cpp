/*
 * Builds the form in the constructor, where list headers, icons and button connections are set and
 * both frames start hidden. The first show event then runs Form_Load to centre the window, and
 * carregada_ remembers that it ran. After that the four connected buttons switch the frames
 * independently of each other.
 */
#include "production/form_treinamentos.h"

#include <QStyle>

#include "foundation/mdl_funcoes_tela.h"
#include "platform/tela.h"
#include "screen_kit/apoio_telas.h"
#include "ui_form_treinamentos.h"

Form_Treinamentos::Form_Treinamentos(QWidget* parent)
    : QWidget(parent), ui(std::make_unique<Ui::Form_Treinamentos>()) {
  ui->setupUi(this);
  ui->lstv_Treinamentos->setHeaderLabels({QStringLiteral("id"), QStringLiteral("Descrição do Curso e Treinamento"),
                                          QStringLiteral("Total Horas"), QStringLiteral("Instrutor/Palestrante"),
                                          QStringLiteral("Data Inicio"), QStringLiteral("Data Final"),
                                          QStringLiteral("SGQ"), QStringLiteral("Participantes")});
  // Hiding column 0 does not renumber the others, so index 1 below is still the course description
  // and index 3 the instructor.
  ui->lstv_Treinamentos->setColumnHidden(0, true);
  ui->lstv_Treinamentos->setColumnWidth(1, 320);
  ui->lstv_Treinamentos->setColumnWidth(3, 170);
  ui->ListV_Colaboradores->setHeaderLabels(
      {QStringLiteral("id"), QStringLiteral("Colaborador"), QStringLiteral("Observações")});
  ui->ListV_Colaboradores->setColumnHidden(0, true);
  ui->ListV_Colaboradores->setColumnWidth(1, 400);
  ui->Frame_Treinamentos->hide();
  ui->frame_AdicionandoColaborador->hide();

  ord::CaixaPesquisa::icone(ui->cmd_AdicionarTreinamento, QStyle::SP_FileIcon);
  ord::CaixaPesquisa::icone(ui->cmd_FecharTreinamento, QStyle::SP_DialogCloseButton);
  ord::CaixaPesquisa::icone(ui->cmd_SalvarTreinamento, QStyle::SP_DialogSaveButton);
  ord::CaixaPesquisa::icone(ui->cmd_AdicionarColaborador, QStyle::SP_FileIcon);
  ord::CaixaPesquisa::icone(ui->cmd_Fechar, QStyle::SP_DialogCloseButton);
  ord::CaixaPesquisa::icone(ui->cmd_SalvarListaProduto, QStyle::SP_DialogSaveButton);

  connect(ui->cmd_AdicionarTreinamento, &QToolButton::clicked, this,
          &Form_Treinamentos::cmd_AdicionarTreinamento_Click);
  connect(ui->cmd_FecharTreinamento, &QToolButton::clicked, this, &Form_Treinamentos::cmd_FecharTreinamento_Click);
  connect(ui->cmd_AdicionarColaborador, &QToolButton::clicked, this,
          &Form_Treinamentos::cmd_AdicionarColaborador_Click);
  connect(ui->cmd_Fechar, &QToolButton::clicked, this, &Form_Treinamentos::cmd_FECHAR_Click);
  // The screen sees keys only while it holds the focus itself.
  ord::FiltroTeclado::instalar(this, {.soQuandoTelaTemFoco = true});
}

// Defined here because unique_ptr needs the complete Ui::Form_Treinamentos to delete it, and the
// header only forward-declares that type.
Form_Treinamentos::~Form_Treinamentos() = default;

void Form_Treinamentos::showEvent(QShowEvent* ev) {
  QWidget::showEvent(ev);
  // Qt sends a show event each time the widget is shown again; without this test, reopening the
  // form would recentre it.
  if (!carregada_) Form_Load();
}

void Form_Treinamentos::Form_Load() {
  // Set before centring, so a show event arriving meanwhile cannot start a second load; calling
  // Form_Load before the first show also makes showEvent skip it.
  carregada_ = true;
  MDL_FUNCOES::CENTRALIZA_NA_JANELA_PRINCIPAL(this);
}

void Form_Treinamentos::cmd_AdicionarTreinamento_Click() { ui->Frame_Treinamentos->show(); }
void Form_Treinamentos::cmd_FecharTreinamento_Click() { ui->Frame_Treinamentos->hide(); }
void Form_Treinamentos::cmd_AdicionarColaborador_Click() { ui->frame_AdicionandoColaborador->show(); }
// Closes the collaborator frame, not the form; hiding it leaves its fields as they were.
void Form_Treinamentos::cmd_FECHAR_Click() { ui->frame_AdicionandoColaborador->hide(); }
