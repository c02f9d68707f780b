#pragma once
// The machine register of the machines screen: the list of live machines of
// every company and the machine header. The header's frame covers the list:
// open, the list and its buttons are hidden. Saving reopens the header on the
// row saved, so a second save updates it.
#include "production/form_maquinasequipamentos_quadro.h"

class MaquinaCadastro : public ord::ParteDe<QuadroMaquinas>, public ord::GanchosCadastro {
 public:
  MaquinaCadastro(QuadroMaquinas& quadro, Ui::Form_MaquinasEquipamentos* controles);

  ord::ControleCadastro& maquinas() const { return *maquinas_; }
  bool editandoMaquina() const { return maquinas_->quadroAberto(); }

  void LIMPA_TEXT() { maquinas_->limparQuadro(); }
  bool SALVAR_MAQUINA_EQUIPAMENTO() { return maquinas_->salvar(); }
  bool CARREGA_MAQUINAS_EQUIPAMENTOS_EDITANDO() { return maquinas_->carregarEditando(); }
  void CARREGA_LISTVIEW_MAQUINAS_EQUIPAMENTOS() { maquinas_->carregarLista(); }
  bool EXCLUIR_MAQUINA_EQUIPAMENTO() { return maquinas_->excluir(maquinas_->idSelecionado()); }

  void lstv_MaquinasEquipamentos_DblClick() { maquinas_->listaDblClick(); }
  void cmd_NovoRegistro_Click() { maquinas_->adicionarClick(); }
  void cmd_SalvarEquipamento_Click() { maquinas_->salvarClick(); }
  void cmd_fechar_registro_Click();
  void cmd_EXCLUIR_Click() { maquinas_->excluirClick(); }

 private:
  void aoAdicionar() override { quadro_.abrirMaquina(0); }
  void carregarQuadro(const ord::Linha&) override;
  bool confirmarExclusao(qint64, const ord::LinhaLista&) override;
  void gravado(qint64) override { QuadroMaquinas::salvoComSucesso(); }
  void depoisDeSalvar(qint64 id) override { maquinas_->editar(id); }

  void mostrarEstado();

  const ControlesMaquinaCadastro ui;
  ord::ControleCadastro* maquinas_ = nullptr;
};
