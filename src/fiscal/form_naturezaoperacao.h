#pragma once
// Names of natures of operation, offered by the invoice and the invoice
// templates. Invoices copy the name, so a rename or a delete here leaves the
// invoices already saved as they are.
#include <memory>

#include "screen_kit/tela_cadastro.h"

namespace Ui {
class Form_NaturezaOperacao;
}

class Form_NaturezaOperacao : public ord::TelaCadastro {
  Q_OBJECT

 public:
  explicit Form_NaturezaOperacao(QWidget* parent = nullptr);
  ~Form_NaturezaOperacao() override;

  void LIMPA_TEXT_NATUREZA_OPERACAO() { limparQuadro(); }
  bool SALVAR_NATUREZA_OPERACAO() { return salvar(); }
  bool CARREGA_NATUREZA_OPERACAO_EDITANDO() { return carregarEditando(); }
  bool EXCLUIR_NATUREZA_OPERACAO() { return excluir(idSelecionado()); }
  void CARREGA_LISTVIEW_NATUREZA_OPERACAO() { carregarLista(); }

 public Q_SLOTS:
  void Form_Load() { formLoad(); }
  void lstv_NaturezaOperacao_Click() { listaClick(); }
  void lstv_NaturezaOperacao_DblClick() { listaDblClick(); }
  void cmd_Add_Motivo_Refugo_Click() { adicionarClick(); }
  void cmd_Salvar_Click() { salvarClick(); }
  void cmd_EXCLUIR_Click() { excluirClick(); }
  void cmd_fechar_registro_Click() { fecharQuadroClick(); }


 private:
  bool confirmarExclusao(qint64, const ord::LinhaLista&) override;

  std::unique_ptr<Ui::Form_NaturezaOperacao> ui;
};
