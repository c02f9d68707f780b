/*
 * Puts the common register screen under the names used for units of measure. Each wrapper passes
 * straight on to a TelaCadastro step or handler, so it adds no checks or state of its own.
 */
#pragma once
// Units of measure: description, abbreviation (how every other screen picks
// a unit) and a factor kept as typed.
#include <memory>

#include "screen_kit/tela_cadastro.h"

namespace Ui {
class Form_UnidadeMedida;
}

class Form_UnidadeMedida : public ord::TelaCadastro {
  Q_OBJECT

 public:
  explicit Form_UnidadeMedida(QWidget* parent = nullptr);
  // The Ui type is incomplete here, so the unique_ptr member needs a destructor defined where that
  // type is complete.
  ~Form_UnidadeMedida() override;

  void LIMPA_TEXT_UNIDADE() { limparQuadro(); }
  bool SALVA_UNIDADE() { return salvar(); }
  bool CARREGA_UNIDADE_EDITANDO() { return carregarEditando(); }
  void CARREGA_LISTVIEW_UNIDADES() { carregarLista(); }
  bool EXCLUINDO_UNIDADE() { return excluir(idSelecionado()); }

 public Q_SLOTS:
  void Form_Load() { formLoad(); }
  void lstv_UnidadeMedida_Click() { listaClick(); }
  void lstv_UnidadeMedida_DblClick() { listaDblClick(); }
  void cmd_AddUnidadeMedida_Click() { adicionarClick(); }
  void cmd_SalvarUnidadeMedida_Click() { salvarClick(); }
  void cmd_fechar_registro_Click() { fecharQuadroClick(); }
  void cmd_exlcuir_end_Click() { excluirClick(); }

 private:
  std::unique_ptr<Ui::Form_UnidadeMedida> ui;
};
