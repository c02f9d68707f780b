/*
 * Builds the machines screen from a shared frame object and three parts working on it, and on load
 * starts the four registers the parts hold. The history's combo lists are filled last, once the
 * registers are started.
 */
#include "production/form_maquinasequipamentos.h"

#include "foundation/mdl_funcoes_tela.h"
#include "platform/tela.h"
#include "production/form_maquinasequipamentos_cadastro.h"
#include "production/form_maquinasequipamentos_historico.h"
#include "production/form_maquinasequipamentos_imagens.h"
#include "ui_form_maquinasequipamentos.h"

Form_MaquinasEquipamentos::Form_MaquinasEquipamentos(QWidget* parent)
    : QWidget(parent), ui(std::make_unique<Ui::Form_MaquinasEquipamentos>()) {
  ui->setupUi(this);
  // The frame comes first: each part below receives a reference to it in its constructor.
  quadro_ = new QuadroMaquinas(*this);
  maquina_ = new MaquinaCadastro(*quadro_, ui.get());
  historico_ = new HistoricoMaquina(*quadro_, ui.get());
  imagens_ = new ImagensDaMaquina(*quadro_, ui.get());
  ord::FiltroTeclado::instalar(this);
  ord::carregarAoMostrar(*this, carregada_, [this] { Form_Load(); });
}

Form_MaquinasEquipamentos::~Form_MaquinasEquipamentos() = default;

void Form_MaquinasEquipamentos::Form_Load() {
  carregada_ = true;
  MDL_FUNCOES::CENTRALIZA_NA_JANELA_PRINCIPAL(this);
  maquina_->maquinas().iniciar();
  historico_->paradas().iniciar();
  historico_->materiais().iniciar();
  imagens_->imagens().iniciar();
  historico_->carregarListas();
}
