/*
 * Assembles the finance screen from one shared frame object and two parts, the titles and the
 * settlements, which do the work on the form's controls. Loading fills the parts' lists before
 * their record controllers are started.
 */
#include "finance/form_financeiro.h"

#include "finance/form_financeiro_baixas.h"
#include "finance/form_financeiro_titulo.h"
#include "foundation/mdl_funcoes_tela.h"
#include "platform/tela.h"
#include "ui_form_financeiro.h"

Form_Financeiro::Form_Financeiro(QWidget* parent) : QWidget(parent), ui(std::make_unique<Ui::Form_Financeiro>()) {
  ui->setupUi(this);
  // The frame comes first because both parts are built on a reference to it.
  quadro_ = new QuadroFinanceiro(*this, estado_);
  titulo_ = new TituloFinanceiro(*quadro_, ui.get());
  baixas_ = new BaixasFinanceiro(*quadro_, ui.get());
  ord::FiltroTeclado::instalar(this);
  ord::carregarAoMostrar(*this, carregada_, [this] { Form_Load(); });
}

Form_Financeiro::~Form_Financeiro() = default;

void Form_Financeiro::definirHoje(std::function<QDate()> hoje) { titulo_->definirHoje(std::move(hoje)); }

void Form_Financeiro::Form_Load() {
  carregada_ = true;
  MDL_FUNCOES::CENTRALIZA_NA_JANELA_PRINCIPAL(this);
  // No title is held when a load begins.
  estado_.ID_ENTIDADE_FINANCEIRO = 0;
  ord::semFalha([this] {
    titulo_->carregarListas();
    baixas_->carregarListas();
  });
  titulo_->iniciar();
  baixas_->movimentos().iniciar();
  titulo_->titulos().iniciar();
}
