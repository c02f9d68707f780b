/*
 * Gives the operations inherited from ord::TelaCadastro the names used for this screen, each
 * public method or slot being a one-line forward. The slots go to the click handlers, while the
 * other methods reach the operation directly, the bool ones passing back its result. The two
 * private overrides add the membership rule to deletion.
 */
#pragma once
// Company groups: a short name. A group is deleted for good, and only while
// no company belongs to it.
#include <memory>

#include "screen_kit/tela_cadastro.h"

namespace Ui {
class Form_GrupoEmpresarial;
}

class Form_GrupoEmpresarial : public ord::TelaCadastro {
  Q_OBJECT

 public:
  explicit Form_GrupoEmpresarial(QWidget* parent = nullptr);
  ~Form_GrupoEmpresarial() override;

  void LIMPA_TEXT() { limparQuadro(); }
  void CARREGA_LISTVIEW_GRUPOS() { carregarLista(); }
  bool CARREGA_GRUPO_EDITANDO() { return carregarEditando(); }
  bool SALVAR_GRUPO() { return salvar(); }
  // Takes the group selected in the list, which need not be one opened for editing.
  bool EXCLUIR_GRUPO_EMPRESA() { return excluir(idSelecionado()); }

 public Q_SLOTS:
  void Form_Load() { formLoad(); }
  void lstv_GrupoEmpesarial_Click() { listaClick(); }
  void lstv_GrupoEmpesarial_DblClick() { listaDblClick(); }
  void cmd_AddGrupo_Click() { adicionarClick(); }
  void cmd_SalvarGrupo_Click() { salvarClick(); }
  void cmd_fechar_registro_Click() { fecharQuadroClick(); }
  void cmd_exlcuir_Grupo_Click() { excluirClick(); }

 private:
  std::optional<ord::MensagemTela> recusaExclusao(ord::Banco&, qint64) override;
  void falhaExclusao(const ord::ErroBanco&, qint64) override;

  std::unique_ptr<Ui::Form_GrupoEmpresarial> ui;
};
