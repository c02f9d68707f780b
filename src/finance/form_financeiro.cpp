#include "finance/form_financeiro.h"

#include "finance/form_financeiro_baixas.h"
#include "finance/form_financeiro_lista.h"
#include "finance/form_financeiro_referencias.h"
#include "finance/form_financeiro_titulo.h"
#include "foundation/mdl_funcoes_tela.h"
#include "platform/prompt.h"
#include "platform/tela.h"
#include "screen_kit/campos.h"
#include "ui_form_financeiro.h"

Form_Financeiro::Form_Financeiro(QWidget* parent) : QWidget(parent), ui(std::make_unique<Ui::Form_Financeiro>()) {
  ui->setupUi(this);
  // The frame, then the parts: the title frame describes its component with
  // the list's half, so the list (and the references it asks) come first.
  quadro_ = new QuadroFinanceiro(*this, estado_);
  lista_ = new ListaFinanceiro(*quadro_, ui.get());
  referencias_ = new ReferenciasTitulo(*quadro_, ui.get(), estado_);
  titulo_ = new TituloFinanceiro(*quadro_, ui.get());
  baixas_ = new BaixasFinanceiro(*quadro_, ui.get(), estado_);
  ord::FiltroTeclado::instalar(this);
}

Form_Financeiro::~Form_Financeiro() = default;

void Form_Financeiro::definirHoje(std::function<QDate()> hoje) { lista_->definirHoje(std::move(hoje)); }

ord::ControleCadastro& Form_Financeiro::titulos() const { return titulo_->titulos(); }
qint64 Form_Financeiro::ID_C_PAGAR_RECEBER_ATUAL() const { return quadro_->documento(); }
ord::ControleCadastro& Form_Financeiro::movimentos() const { return baixas_->movimentos(); }

void Form_Financeiro::showEvent(QShowEvent* ev) {
  QWidget::showEvent(ev);
  if (!carregada_) Form_Load();
}

void Form_Financeiro::Form_Load() {
  carregada_ = true;
  MDL_FUNCOES::CENTRALIZA_NA_JANELA_PRINCIPAL(this);
  estado_.ID_ENTIDADE_FINANCEIRO = 0;
  try {
    referencias_->carregarListas();
    baixas_->carregarListas();
  } catch (const ord::ErroBanco& e) {
    ord::erro(e.texto(), ord::kErro);
  }
  lista_->iniciar();
  baixas_->movimentos().iniciar();
  titulo_->titulos().iniciar();
}

// ---------------------------------------------------------------- what tests, the road and the benchmarks call

void Form_Financeiro::CARREGA_LISTVIEW_FINANCEIRO() { lista_->CARREGA_LISTVIEW_FINANCEIRO(); }
void Form_Financeiro::STATUS_TITULO() { titulo_->STATUS_TITULO(); }
void Form_Financeiro::RECEBE_ID_PESQUISA(qint64 idEntidade) { lista_->RECEBE_ID_PESQUISA(idEntidade); }
void Form_Financeiro::lstv_Financeiro_Click() { lista_->lstv_Financeiro_Click(); }
void Form_Financeiro::cmd_PESQUISAR_Click() { lista_->cmd_PESQUISAR_Click(); }
void Form_Financeiro::cmd_AdicionaManual_Click() { titulo_->cmd_AdicionaManual_Click(); }
void Form_Financeiro::cmd_Salvar_Financeiro_Click() { titulo_->cmd_Salvar_Financeiro_Click(); }
void Form_Financeiro::cmd_FecharFrame_Click() { titulo_->cmd_FecharFrame_Click(); }
void Form_Financeiro::cmd_EXCLUIR_Click() { titulo_->cmd_EXCLUIR_Click(); }
void Form_Financeiro::cmd_FECHAR_Click() { baixas_->cmd_FECHAR_Click(); }
void Form_Financeiro::cmd_BaixarTitulo_Click() { baixas_->cmd_BaixarTitulo_Click(); }
void Form_Financeiro::cmd_BAIXAR_Click() { baixas_->cmd_BAIXAR_Click(); }
void Form_Financeiro::cmd_SalvarMovimento_Click() { baixas_->cmd_SalvarMovimento_Click(); }
void Form_Financeiro::LstV_Movimentacao_Click() { baixas_->LstV_Movimentacao_Click(); }
