#pragma once
// The logged-in company's chart of accounts for the accounting integration:
// account code, description and reduced code. Changing or deleting an account
// that titles use asks first.
#include <memory>

#include "screen_kit/tela_cadastro.h"

namespace Ui {
class Form_PlanoContas;
}

class Form_PlanoContas : public ord::TelaCadastro {
  Q_OBJECT

 public:
  explicit Form_PlanoContas(QWidget* parent = nullptr);
  ~Form_PlanoContas() override;

  void LIMPA_TEXT() { limparQuadro(); }
  void CARREGA_LIST_VIEW_PLANO_DE_CONTAS() { carregarLista(); }
  bool CARREGA_PLANO_CONTA_EDITANDO() { return carregarEditando(); }
  bool SALVAR_PLANO_DE_CONTAS() { return salvar(); }
  bool EXCLUIR_PLANO_DE_CONTA() { return excluir(idSelecionado()); }
  bool PROTOCOLO_DE_SALVAR_CONTA() { return salvarEConcluir(); }

 public Q_SLOTS:
  void Form_Load() { formLoad(); }
  void lstv_PlanodeContas_Click() { listaClick(); }
  void lstv_PlanodeContas_DblClick() { listaDblClick(); }
  void cmd_AddUnidadeMedida_Click() { adicionarClick(); }
  void cmd_SalvaCC_Click() { salvarClick(); }
  void cmd_fechar_registro_Click() { fecharQuadroClick(); }
  void cmd_exlcuir_end_Click() { excluirClick(); }

 private:
  bool confirmarSalvar() override;
  bool confirmarExclusao(qint64 id, const ord::LinhaLista& linha) override;
  // Whether titles use the account; nothing when it could not be read (told).
  std::optional<bool> emUso(qint64 id);

  std::unique_ptr<Ui::Form_PlanoContas> ui;
};
