#include "sales/form_vales.h"

#include "foundation/mdl_funcoes_tela.h"
#include "platform/tela.h"
#include "sales/campos_vendas.h"
#include "sales/form_vales_cabecalho.h"
#include "sales/form_vales_itens.h"
#include "sales/form_vales_lista.h"
#include "sales/form_vales_quadro.h"
#include "sales/form_vales_titulos.h"
#include "ui_form_vales.h"

Form_VALES::Form_VALES(QWidget* parent) : QWidget(parent), ui(std::make_unique<Ui::Form_VALES>()) {
  ui->setupUi(this);
  quadro_ = new QuadroVales(*this);
  // The voucher register first: the line register is locked on its list.
  cabecalho_ = new CabecalhoVale(*quadro_, ui.get());
  itens_ = new ItensVale(*quadro_, ui.get());
  lista_ = new ListaVales(*quadro_, ui.get());
  titulos_ = new TitulosVale(*quadro_, ui.get());
  ord::FiltroTeclado::instalar(this);
}

// The parts go before the controls they watch.
Form_VALES::~Form_VALES() { delete quadro_; }

ord::ControleCadastro& Form_VALES::vales() const { return quadro_->vales(); }
ord::ControleCadastro& Form_VALES::itens() const { return quadro_->itens(); }
qint64 Form_VALES::clienteDoFiltro() const { return lista_->clienteDoFiltro(); }

void Form_VALES::showEvent(QShowEvent* ev) {
  QWidget::showEvent(ev);
  if (!carregada_) Form_Load();
}

void Form_VALES::Form_Load() {
  carregada_ = true;
  MDL_FUNCOES::CENTRALIZA_NA_JANELA_PRINCIPAL(this);
  vendas::carregarOuAvisar([this] {
    cabecalho_->carregarCombos();
    itens_->carregarCombos();
  });
  lista_->iniciarFiltros();
  quadro_->itens().iniciar();
  quadro_->vales().iniciar();
  quadro_->seguirValeAtual();
}

// ---------------------------------------------------------------- what the tests and the shell call

void Form_VALES::CARREGA_LISTVIEW_VALES() { lista_->CARREGA_LISTVIEW_VALES(); }
void Form_VALES::cmd_atualizar_Click() { lista_->cmd_atualizar_Click(); }
void Form_VALES::lstV_Vales_Click() { cabecalho_->lstV_Vales_Click(); }
void Form_VALES::lstV_Vales_DblClick() { cabecalho_->lstV_Vales_DblClick(); }
void Form_VALES::cmd_Add_Click() { cabecalho_->cmd_Add_Click(); }
void Form_VALES::cmd_Salvar_Click() { cabecalho_->cmd_Salvar_Click(); }
void Form_VALES::cmd_FECHAR_Click() { cabecalho_->cmd_FECHAR_Click(); }
void Form_VALES::cmd_EXCLUIR_Click() { cabecalho_->cmd_EXCLUIR_Click(); }
void Form_VALES::lstV_ValesItens_DblClick() { itens_->lstV_ValesItens_DblClick(); }
void Form_VALES::cmd_AdicionarItens_Click() { itens_->cmd_AdicionarItens_Click(); }
void Form_VALES::cmd_SalvarItem_Click() { itens_->cmd_SalvarItem_Click(); }
void Form_VALES::cmd_fecharItem_Click() { itens_->cmd_fecharItem_Click(); }
void Form_VALES::cmd_ExcluirItem_Click() { itens_->cmd_ExcluirItem_Click(); }
void Form_VALES::txt_Quantidade_LostFocus() { itens_->txt_Quantidade_LostFocus(); }
void Form_VALES::txt_ValorUnitario_LostFocus() { itens_->txt_ValorUnitario_LostFocus(); }
void Form_VALES::cmd_BAIXAR_Click() { titulos_->cmd_BAIXAR_Click(); }
void Form_VALES::cmd_Gerar_Contas_Todos_Litsa_Click() { titulos_->cmd_Gerar_Contas_Todos_Litsa_Click(); }
void Form_VALES::cmd_IMPRIMIR_Click() { titulos_->cmd_IMPRIMIR_Click(); }
