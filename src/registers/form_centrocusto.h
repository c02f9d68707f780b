/*
 * Declares the cost-centre screen as a thin layer over ord::TelaCadastro, where the named methods
 * and slots forward to the base class and only the widgets are held here.
 */
#pragma once
// Cost centres: a description seen by every company.
#include <memory>

#include "screen_kit/tela_cadastro.h"

namespace Ui {
class Form_CentroCusto;
}

class Form_CentroCusto : public ord::TelaCadastro {
  Q_OBJECT

 public:
  explicit Form_CentroCusto(QWidget* parent = nullptr);
  ~Form_CentroCusto() override;

  void LIMPA_TEXT_C_CUSTO() { limparQuadro(); }
  bool SALVAR_C_CUSTO() { return salvar(); }
  bool CARREGA_C_CUSTO_EDITANDO() { return carregarEditando(); }
  void CARREGA_LISTVIEW_C_CUSTO() { carregarLista(); }
  // The key comes from the list's current selection, so the caller chooses the row before calling.
  bool EXCLUIR_C_CUSTO() { return excluir(idSelecionado()); }

 public Q_SLOTS:
  void Form_Load() { formLoad(); }
  void lstv_CentroCusto_Click() { listaClick(); }
  void lstv_CentroCusto_DblClick() { listaDblClick(); }
  void cmd_AddCentroCusto_Click() { adicionarClick(); }
  void cmd_SalvarCentrodeCusto_Click() { salvarClick(); }
  void cmd_fechar_registro_Click() { fecharQuadroClick(); }
  void cmd_fechar_excluir_Click() { excluirClick(); }

 private:
  // Owned by the screen; the type is incomplete here, which is why the destructor is only declared
  // above.
  std::unique_ptr<Ui::Form_CentroCusto> ui;
};
