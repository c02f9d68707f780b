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
  quadro_ = new QuadroMaquinas(*this);
  maquina_ = new MaquinaCadastro(*quadro_, ui.get());
  historico_ = new HistoricoMaquina(*quadro_, ui.get());
  imagens_ = new ImagensDaMaquina(*quadro_, ui.get());
  ord::FiltroTeclado::instalar(this);
}

Form_MaquinasEquipamentos::~Form_MaquinasEquipamentos() = default;

qint64 Form_MaquinasEquipamentos::manutencaoAtual() const { return historico_->materiais().pai(); }
bool Form_MaquinasEquipamentos::editandoMaquina() const { return maquina_->editandoMaquina(); }
ord::ControleCadastro& Form_MaquinasEquipamentos::imagens() const { return imagens_->imagens(); }

void Form_MaquinasEquipamentos::showEvent(QShowEvent* ev) {
  QWidget::showEvent(ev);
  if (!carregada_) Form_Load();
}

void Form_MaquinasEquipamentos::Form_Load() {
  carregada_ = true;
  MDL_FUNCOES::CENTRALIZA_NA_JANELA_PRINCIPAL(this);
  maquina_->maquinas().iniciar();
  historico_->paradas().iniciar();
  historico_->materiais().iniciar();
  imagens_->imagens().iniciar();
  historico_->carregarListas();
  maquina_->mostrarEstado();
}

void Form_MaquinasEquipamentos::CARREGA_LISTVIEW_MAQUINAS_EQUIPAMENTOS() {
  maquina_->CARREGA_LISTVIEW_MAQUINAS_EQUIPAMENTOS();
}
void Form_MaquinasEquipamentos::cmd_NovoRegistro_Click() { maquina_->cmd_NovoRegistro_Click(); }
void Form_MaquinasEquipamentos::cmd_SalvarEquipamento_Click() { maquina_->cmd_SalvarEquipamento_Click(); }
void Form_MaquinasEquipamentos::cmd_fechar_registro_Click() { maquina_->cmd_fechar_registro_Click(); }
void Form_MaquinasEquipamentos::cmd_EXCLUIR_Click() { maquina_->cmd_EXCLUIR_Click(); }
void Form_MaquinasEquipamentos::cmd_AdicionarHistorico_Click() { historico_->cmd_AdicionarHistorico_Click(); }
void Form_MaquinasEquipamentos::cmd_Salvar_Manutencao_Click() { historico_->cmd_Salvar_Manutencao_Click(); }
void Form_MaquinasEquipamentos::cmd_Voltar_Manutencao_Click() { historico_->cmd_Voltar_Manutencao_Click(); }
void Form_MaquinasEquipamentos::cmd_AdicionarMateriais_Click() { historico_->cmd_AdicionarMateriais_Click(); }
void Form_MaquinasEquipamentos::cmd_salvar_Itens_Click() { historico_->cmd_salvar_Itens_Click(); }
void Form_MaquinasEquipamentos::cmd_Fechar_Add_Itens_Click() { historico_->cmd_Fechar_Add_Itens_Click(); }
void Form_MaquinasEquipamentos::cmd_AdicionarImagem_Click() { imagens_->cmd_AdicionarImagem_Click(); }
void Form_MaquinasEquipamentos::cmd_AdicionarCaminho_Click() { imagens_->cmd_AdicionarCaminho_Click(); }
void Form_MaquinasEquipamentos::cmd_SalvarPadraoVisual_Click() { imagens_->cmd_SalvarPadraoVisual_Click(); }
void Form_MaquinasEquipamentos::cmd_fecharPadraoVisual_Click() { imagens_->cmd_fecharPadraoVisual_Click(); }
