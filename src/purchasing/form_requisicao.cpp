/*
 * Assembles the requisition screen and hands its work to the register. The widgets must exist
 * before the register binds them, and the frame before the register that refers to it. Form_Load
 * is deferred until the window is shown, then centres it and starts the register.
 */
#include "purchasing/form_requisicao.h"

#include "foundation/mdl_funcoes_tela.h"
#include "platform/tela.h"
#include "purchasing/form_requisicao_registro.h"
#include "ui_form_requisicao.h"

form_Requisicao::form_Requisicao(QWidget* parent) : QWidget(parent), ui(std::make_unique<Ui::form_Requisicao>()) {
  ui->setupUi(this);
  quadro_ = new QuadroRequisicao(*this);
  registro_ = new RegistroRequisicao(*quadro_, ui.get());
  ord::carregarAoMostrar(*this, carregada_, [this] { Form_Load(); });
  ord::FiltroTeclado::instalar(this);
}

// The register goes before the controls it works on.
form_Requisicao::~form_Requisicao() { delete quadro_; }

qint64 form_Requisicao::requisicaoAtual() const { return quadro_->documento(); }
ord::ControleCadastro& form_Requisicao::requisicoes() const { return registro_->requisicoes(); }

void form_Requisicao::Form_Load() {
  carregada_ = true;
  MDL_FUNCOES::CENTRALIZA_NA_JANELA_PRINCIPAL(this);
  registro_->iniciar();
}
