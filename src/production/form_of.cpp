#include "production/form_of.h"

#include "foundation/mdl_funcoes_tela.h"
#include "platform/tela.h"
#include "production/form_of_lancamentos.h"
#include "production/form_of_ordens.h"
#include "screen_kit/apoio_telas.h"
#include "ui_form_of.h"

Form_OF::Form_OF(QWidget* parent) : QWidget(parent), ui(std::make_unique<Ui::Form_OF>()) {
  ui->setupUi(this);
  quadro_ = new QuadroOF(*this);
  // The order list answers the reports' questions: made first.
  ordens_ = new OrdensOF(*quadro_, ui.get());
  lancamentos_ = new LancamentosOF(*quadro_, ui.get());
  ord::FiltroTeclado::instalar(this);
}

Form_OF::~Form_OF() = default;

ord::ControleCadastro& Form_OF::ordens() const { return ordens_->ordens(); }
void Form_OF::CARREGA_LISTVIEW_ORDEM_PROD() { ordens_->CARREGA_LISTVIEW_ORDEM_PROD(); }
ord::ControleCadastro& Form_OF::lancamentos() const { return lancamentos_->lancamentos(); }
qint64 Form_OF::etapaEscolhida() const { return lancamentos_->etapaEscolhida(); }

void Form_OF::showEvent(QShowEvent* ev) {
  QWidget::showEvent(ev);
  if (!carregada_) Form_Load();
  // Coming back to the screen offers the collaborators and machines registered meanwhile.
  if (!ativacaoLigada_) {
    ativacaoLigada_ = true;
    ord::ligarAtivacao(this, {});
  }
}

void Form_OF::Form_Load() {
  carregada_ = true;
  MDL_FUNCOES::CENTRALIZA_NA_JANELA_PRINCIPAL(this);
  lancamentos_->carregarListas();
  ordens_->ordens().iniciar();
  lancamentos_->lancamentos().iniciar();
  ordens_->CARREGA_LISTVIEW_ORDEM_PROD();
}

void Form_OF::chk_MostrarEncerrados_Click() { ordens_->chk_MostrarEncerrados_Click(); }
void Form_OF::LstV_OP_DblClick() { ordens_->LstV_OP_DblClick(); }
void Form_OF::cmd_EXCLUIR_Click() { ordens_->cmd_EXCLUIR_Click(); }
void Form_OF::cmd_IMPRIMIR_Click() { ordens_->cmd_IMPRIMIR_Click(); }
void Form_OF::cmd_pirnt_op_borracha_Click() { ordens_->cmd_pirnt_op_borracha_Click(); }
void Form_OF::Prin_OF_Inspecao_Click() { ordens_->Prin_OF_Inspecao_Click(); }
void Form_OF::Prin_OF_SemRoteiro_Click() { ordens_->Prin_OF_SemRoteiro_Click(); }
void Form_OF::cmd_AdicionarApontamento_Click() { lancamentos_->cmd_AdicionarApontamento_Click(); }
void Form_OF::cmd_SalvarApontamento_Click() { lancamentos_->cmd_SalvarApontamento_Click(); }
void Form_OF::cmd_FecharFrame_Click() { lancamentos_->cmd_FecharFrame_Click(); }
void Form_OF::cmd_Excluir_Apontamento_Click() { lancamentos_->cmd_Excluir_Apontamento_Click(); }
