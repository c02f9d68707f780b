#include "sales/form_vales.h"

#include "foundation/mdl_funcoes_tela.h"
#include "platform/tela.h"
#include "sales/campos_vendas.h"
#include "sales/form_vales_cabecalho.h"
#include "sales/form_vales_itens.h"
#include "ui_form_vales.h"

Form_VALES::Form_VALES(QWidget* parent) : QWidget(parent), ui(std::make_unique<Ui::Form_VALES>()) {
  ui->setupUi(this);
  quadro_ = new QuadroVales(*this);
  // The voucher register first: the line register is locked on its list.
  cabecalho_ = new CabecalhoVale(*quadro_, ui.get());
  itens_ = new ItensVale(*quadro_, ui.get());
  ord::carregarAoMostrar(*this, carregada_, [this] { Form_Load(); });
  ord::FiltroTeclado::instalar(this);
}

// The parts go before the controls they watch.
Form_VALES::~Form_VALES() { delete quadro_; }

void Form_VALES::Form_Load() {
  carregada_ = true;
  MDL_FUNCOES::CENTRALIZA_NA_JANELA_PRINCIPAL(this);
  vendas::carregarOuAvisar([this] {
    cabecalho_->carregarCombos();
    itens_->carregarCombos();
  });
  cabecalho_->iniciarFiltros();
  quadro_->itens().iniciar();
  quadro_->vales().iniciar();
  cabecalho_->atualizarBaixar();
}

