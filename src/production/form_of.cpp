/*
 * Builds the production-order screen from its frame and its part, and puts off reading the lists
 * until the widget is shown.
 */
#include "production/form_of.h"

#include "foundation/mdl_funcoes_tela.h"
#include "platform/tela.h"
#include "production/form_of_ordens.h"
#include "ui_form_of.h"

Form_OF::Form_OF(QWidget* parent) : QWidget(parent), ui(std::make_unique<Ui::Form_OF>()) {
  ui->setupUi(this);
  quadro_ = new QuadroOF(*this);
  // The part holds a reference to the frame, so the frame is created first.
  ordens_ = new OrdensOF(*quadro_, ui.get());
  ord::FiltroTeclado::instalar(this);
  ord::carregarAoMostrar(*this, carregada_, [this] { Form_Load(); });
}

Form_OF::~Form_OF() = default;

void Form_OF::Form_Load() {
  carregada_ = true;
  MDL_FUNCOES::CENTRALIZA_NA_JANELA_PRINCIPAL(this);
  ordens_->carregarListas();
  ordens_->ordens().iniciar();
  ordens_->lancamentos().iniciar();
  ordens_->CARREGA_LISTVIEW_ORDEM_PROD();
}
