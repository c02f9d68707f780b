#pragma once
// Named texts (terms and remarks) that invoices, quotes and purchase orders
// offer for choice: a name and a free, multi-line text.
#include <memory>

#include "screen_kit/tela_cadastro.h"

namespace Ui {
class Form_TermoFiscal;
}

class Form_TermoFiscal : public ord::TelaCadastro {
  Q_OBJECT

 public:
  explicit Form_TermoFiscal(QWidget* parent = nullptr);
  ~Form_TermoFiscal() override;

  void LIMPA_TEXT_TERMO() { limparQuadro(); }
  bool SALVAR_TERMO() { return salvar(); }
  bool CARREGA_TERMO_EDITANDO() { return carregarEditando(); }
  void CARREGA_LISTVIEW_TERMO() { carregarLista(); }
  bool EXCLUINDO_TERMO() { return excluir(idSelecionado()); }

 public Q_SLOTS:
  void Form_Load() { formLoad(); }
  void lstv_TermoFiscal_Click() { listaClick(); }
  void lstv_TermoFiscal_DblClick() { listaDblClick(); }
  void cmd_AddTermoFiscal_Click() { adicionarClick(); }
  void cmd_SalvarTermoFiscal_Click() { salvarClick(); }
  void cmd_fechar_registro_Click() { fecharQuadroClick(); }
  void cmd_ExcluirTermoFiscal_Click() { excluirClick(); }

 private:
  std::unique_ptr<Ui::Form_TermoFiscal> ui;
};
