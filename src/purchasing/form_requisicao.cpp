#include "purchasing/form_requisicao.h"

#include "foundation/mdl_funcoes_tela.h"
#include "platform/tela.h"
#include "purchasing/form_requisicao_entrada.h"
#include "purchasing/form_requisicao_lista.h"
#include "ui_form_requisicao.h"

form_Requisicao::form_Requisicao(QWidget* parent) : QWidget(parent), ui(std::make_unique<Ui::form_Requisicao>()) {
  ui->setupUi(this);
  quadro_ = new QuadroRequisicao(*this);
  // The register first: the list face works on it.
  entrada_ = new EntradaRequisicao(*quadro_, ui.get());
  lista_ = new ListaRequisicoes(*quadro_, ui.get());
  ord::carregarAoMostrar(*this, carregada_, [this] { Form_Load(); });
  ord::FiltroTeclado::instalar(this);
}

// The parts go before the controls they work on.
form_Requisicao::~form_Requisicao() { delete quadro_; }

qint64 form_Requisicao::requisicaoAtual() const { return quadro_->documento(); }
ord::ControleCadastro& form_Requisicao::requisicoes() const { return quadro_->requisicoes(); }

void form_Requisicao::Form_Load() {
  carregada_ = true;
  MDL_FUNCOES::CENTRALIZA_NA_JANELA_PRINCIPAL(this);
  entrada_->carregarCombos();
  lista_->iniciar();
  quadro_->requisicoes().iniciar();
}
