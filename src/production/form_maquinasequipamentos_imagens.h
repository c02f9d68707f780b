#pragma once
// The pictures of the machine open in the screen: a register component of
// paths (only the path is kept), the picture read from its file at each
// click, and the file picked through the open dialog of the message service.
#include "production/form_maquinasequipamentos_quadro.h"

class ImagensDaMaquina : public ord::ParteDe<QuadroMaquinas>, public ord::GanchosCadastro {
 public:
  ImagensDaMaquina(QuadroMaquinas& quadro, Ui::Form_MaquinasEquipamentos* controles);

  ord::ControleCadastro& imagens() const { return *imagens_; }

  void LIMPA_TEXT_IMAGENS() { imagens_->limparQuadro(); }
  bool SALVAR_MAQUINA_EQUIPAMENTO_IMAGEM() { return imagens_->salvar(); }
  bool CARREGA_MAQUINAS_EQUIPAMENTOS_IMAGENS_EDITANDO() { return imagens_->carregarEditando(); }
  void CARREGA_LISTVIEW_MAQUINAS_EQUIPAMENTOS_IMAGENS() { imagens_->carregarLista(); }
  void ADICIONA_CAMINHO_IMAGEM();
  // Shows the picture file of the row; false when it cannot be shown.
  bool Abre_Imagem(qint64 idImagem);

  void lstv_PadroesVisuais_Click();
  void lstv_PadroesVisuais_DblClick() { imagens_->listaDblClick(); }
  void cmd_AdicionarImagem_Click();
  void cmd_AdicionarCaminho_Click() { ADICIONA_CAMINHO_IMAGEM(); }
  void cmd_SalvarPadraoVisual_Click() { imagens_->salvarClick(); }
  void cmd_fecharPadraoVisual_Click() { imagens_->fecharQuadroClick(); }

 private:
  void aoAdicionar() override { ui.Imagem_Maquina->clear(); }
  void aoClicar(qint64) override { lstv_PadroesVisuais_Click(); }
  void carregarQuadro(const ord::Linha&) override;

  void seguirMaquina();

  const ControlesImagensMaquina ui;
  ord::ControleCadastro* imagens_ = nullptr;
};
