#include "entities/form_entidade.h"

#include "foundation/mdl_funcoes_tela.h"
#include "platform/tela.h"
#include "ui_form_entidade.h"

Form_ENTIDADE::Form_ENTIDADE(QWidget* parent) : QWidget(parent), ui(std::make_unique<Ui::Form_ENTIDADE>()) {
  ui->setupUi(this);
  quadro_ = new QuadroEntidade(*this);
  // Each part is made after the parts it asks in its constructor: the address
  // and contact frames ask the record's buttons, the list the record's frame.
  registro_ = new RegistroEntidade(*quadro_, ControlesRegistroEntidade::de(ui.get()));
  enderecos_ = new EnderecosEntidade(*quadro_, ControlesEnderecosEntidade::de(ui.get()));
  contatos_ = new ContatosEntidade(*quadro_, ControlesContatosEntidade::de(ui.get()));
  lista_ = new ListaEntidades(*quadro_, ControlesListaEntidades::de(ui.get()));
  ord::FiltroTeclado::instalar(this);
  ord::carregarAoMostrar(*this, carregada_, [this] {
    Form_Load();
    ord::ligarAtivacao(this, [this] { lista_->Form_Activate(); });
  });
}

Form_ENTIDADE::~Form_ENTIDADE() = default;

void Form_ENTIDADE::closeEvent(QCloseEvent* ev) {
  lista_->Form_Unload();
  QWidget::closeEvent(ev);
}

void Form_ENTIDADE::Form_Load() {
  carregada_ = true;
  MDL_FUNCOES::CENTRALIZA_NA_JANELA_PRINCIPAL(this);
  enderecos_->carregarListas();
  registro_->carregarListas();
  lista_->Form_Activate();
  lista_->iniciar();
  enderecos_->enderecos().iniciar();
  contatos_->contatos().iniciar();
}
