/*
 * Puts this screen's own names on the register operations inherited from ord::TelaCadastro.
 * Methods and slots are one-line forwards without state of their own, so a change in behaviour
 * belongs in the base class or in the constructor's configuration, not here.
 */
#pragma once
// Production operations, chosen by name in the routings of the items.
#include <memory>

#include "screen_kit/tela_cadastro.h"

namespace Ui {
class Form_Operacoes;
}

class Form_Operacoes : public ord::TelaCadastro {
  Q_OBJECT

 public:
  explicit Form_Operacoes(QWidget* parent = nullptr);
  ~Form_Operacoes() override;

  void Limpa_Text_Operações() { limparQuadro(); }
  bool SALVA_OPERACAO() { return salvar(); }
  bool CARREGA_OPERACAO_EDITANDO() { return carregarEditando(); }
  void CARREGA_LISTVIEW_OPERACOES() { carregarLista(); }
  // Works on the list selection, not on an operation open in the edit frame.
  bool EXCLUIR_OPERACAO() { return excluir(idSelecionado()); }

 public Q_SLOTS:
  void Form_Load() { formLoad(); }
  void lstv_Operacoes_Click() { listaClick(); }
  void lstv_Operacoes_DblClick() { listaDblClick(); }
  void cmd_Add_Operacoes_Click() { adicionarClick(); }
  void cmd_Salvar_Click() { salvarClick(); }
  void cmd_fechar_registro_Click() { fecharQuadroClick(); }
  void cmd_EXCLUIR_Click() { excluirClick(); }

 private:
  std::unique_ptr<Ui::Form_Operacoes> ui;
};
