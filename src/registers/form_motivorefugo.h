#pragma once
// Scrap reasons, picked by their text in the shop-floor reports, with a
// free text on what characterizes them. A delete marks the row and nothing else.
#include <memory>

#include "screen_kit/tela_cadastro.h"

namespace Ui {
class Form_MotivoRefugo;
}

class Form_MotivoRefugo : public ord::TelaCadastro {
  Q_OBJECT

 public:
  explicit Form_MotivoRefugo(QWidget* parent = nullptr);
  ~Form_MotivoRefugo() override;

  void LIMPA_TEXT_MOTIVO_REFUGO() { limparQuadro(); }
  bool SALVA_MOTIVO_REFUGO() { return salvar(); }
  bool CARREGA_MOTIVO_REFUGO_EDIITANDO() { return carregarEditando(); }
  void CARREGA_LISTVIEW_MOTIVO_REFUGO() { carregarLista(); }
  bool EXCLUIR_MOTIVO_REFUGO() { return excluir(idSelecionado()); }

 public Q_SLOTS:
  void Form_Load() { formLoad(); }
  void lstv_MotivoRefugo_Click() { listaClick(); }
  void lstv_MotivoRefugo_DblClick() { listaDblClick(); }
  void cmd_Add_Motivo_Refugo_Click() { adicionarClick(); }
  void cmd_Salvar_Click() { salvarClick(); }
  void cmd_fechar_registro_Click() { fecharQuadroClick(); }
  void cmd_EXCLUIR_Click() { excluirClick(); }

 private:
  std::unique_ptr<Ui::Form_MotivoRefugo> ui;
};
