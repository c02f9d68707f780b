#pragma once
// Payment terms: description, interest rate, number of instalments, days to
// the first due date and days between due dates, as the instalment rule of
// the documents reads them.
#include <memory>

#include "screen_kit/tela_cadastro.h"

namespace Ui {
class Form_FormaPagamento;
}

class Form_FormaPagamento : public ord::TelaCadastro {
  Q_OBJECT

 public:
  explicit Form_FormaPagamento(QWidget* parent = nullptr);
  ~Form_FormaPagamento() override;

  void LIMPA_TEXT_PGTO() { limparQuadro(); }
  bool SALVAR_FORMA_PGTO() { return salvar(); }
  bool CARREGA_FORMA_PGTO_EDITANDO() { return carregarEditando(); }
  void CARREGA_LISTVIEW_FORMA_PGTO() { carregarLista(); }
  bool EXCLUIR_FORMA_PGTO() { return excluir(idSelecionado()); }

 public Q_SLOTS:
  void Form_Load() { formLoad(); }
  void lstv_FormaPagamento_Click() { listaClick(); }
  void lstv_FormaPagamento_DblClick() { listaDblClick(); }
  void cmd_AddFormaPagamento_Click() { adicionarClick(); }
  void cmd_SalvarFormaPagamento_Click() { salvarClick(); }
  void cmd_fechar_forma_pgto_Click() { fecharQuadroClick(); }
  void cmd_excluir_registro_Click() { excluirClick(); }
  // The days to the first due date are proposed as the days between due dates.
  void txt_PrimeiroVencimento_Change();

 private:
  std::unique_ptr<Ui::Form_FormaPagamento> ui;
};
