/*
 * Builds the follow-up screen from two parts that share one ui object: the register part makes the
 * list's component and runs the frame, the agenda part filters that list. The first show runs the
 * load, which fills the boxes, clears the filters and then starts the register; later shows skip
 * it.
 */
#include "sales/form_followup.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStyle>
#include <QToolButton>

#include "foundation/mdl_funcoes_tela.h"
#include "lookups/mdl_load.h"
#include "platform/tela.h"
#include "sales/campos_vendas.h"
#include "sales/form_followup_agenda.h"
#include "sales/form_followup_registro.h"
#include "ui_form_followup.h"

using followup::encherSemSinais;

Form_FollowUp::Form_FollowUp(QWidget* parent) : QWidget(parent), ui(std::make_unique<Ui::Form_FollowUp>()) {
  ui->setupUi(this);
  // STATUS_FOLLOWUP holds 50 characters; the status may be typed.
  ui->cbo_status_followup->lineEdit()->setMaxLength(50);
  registro_ = new RegistroFollowUp(ui.get(), this);
  // The agenda takes a reference to the register's component, so the register part is made first.
  // It then gets the agenda back, because its filter hook goes through that pointer.
  agenda_ = new AgendaFollowUp(ui.get(), registro_->followups(), this);
  registro_->definirAgenda(*agenda_);
  ord::CaixaPesquisa::icone(ui->cmd_Busca_entidade, QStyle::SP_FileDialogContentsView);

  ui->txt_FollowUp->installEventFilter(this);
  ord::FiltroTeclado::instalar(this);
}

bool Form_FollowUp::eventFilter(QObject* alvo, QEvent* ev) {
  if (alvo == ui->txt_FollowUp && ev->type() == QEvent::KeyPress) {
    const auto* k = static_cast<QKeyEvent*>(ev);
    if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && (k->modifiers() & Qt::ControlModifier)) {
      // Returning true ends the key press here, so the box does not handle the same key a second
      // time.
      ui->txt_FollowUp->insertPlainText(QStringLiteral("\n"));
      return true;
    }
  }
  return QWidget::eventFilter(alvo, ev);
}

// Defined here, where Ui::Form_FollowUp is a complete type, as unique_ptr needs in order to delete
// it.
Form_FollowUp::~Form_FollowUp() = default;

ord::ControleCadastro& Form_FollowUp::followups() const { return registro_->followups(); }

// ---------------------------------------------------------------- load

void Form_FollowUp::showEvent(QShowEvent* ev) {
  QWidget::showEvent(ev);
  if (!carregada_) Form_Load();
}

void Form_FollowUp::Form_Load() {
  carregada_ = true;
  MDL_FUNCOES::CENTRALIZA_NA_JANELA_PRINCIPAL(this);
  vendas::carregarOuAvisar([this] {
    encherSemSinais(ui->cbo_resp_imediato, [](QComboBox& c) { MDL_LOAD::LOAD_COMBO_ENTIDADES(c, 0, 3); });
    encherSemSinais(ui->cbo_resp_imediato_pesquisa, [](QComboBox& c) { MDL_LOAD::LOAD_COMBO_ENTIDADES(c, 0, 3); });
    encherSemSinais(ui->cbo_orcamento, [](QComboBox& c) { MDL_LOAD::LOAD_COMBO_ORCAMENTOS(c); });
    encherSemSinais(ui->cbo_orcamento_pesquisa, [](QComboBox& c) { MDL_LOAD::LOAD_COMBO_ORCAMENTOS(c); });
    encherSemSinais(ui->cbo_entidade_pesquisa, [](QComboBox& c) { MDL_LOAD::LOAD_COMBO_ENTIDADES(c, 0, 0); });
  });
  // The search boxes were emptied with their signals blocked, so the filters did not follow them
  // and are cleared here, before the register starts.
  agenda_->limparFiltros();
  registro_->followups().iniciar();
}
