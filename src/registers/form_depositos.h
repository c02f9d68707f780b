#pragma once
// Warehouses: name, location and whether the warehouse reserves stock.
// Stamped with the company that created them, listed for all companies; a
// warehouse that still holds stock cannot be deleted.
#include <memory>

#include "screen_kit/tela_cadastro.h"

namespace Ui {
class Form_Depositos;
}

class Form_Depositos : public ord::TelaCadastro {
  Q_OBJECT

 public:
  explicit Form_Depositos(QWidget* parent = nullptr);
  ~Form_Depositos() override;

  void LIMPA_TEXT_DEPOSITO() { limparQuadro(); }
  bool SALVAR_DEPOSITO() { return salvar(); }
  bool CARREGA_DEPOSITO_EDITANDO() { return carregarEditando(); }
  bool EXCLUIR_DEPOSITO() { return excluir(idSelecionado()); }
  void CARREGA_LISTVIEW_DEPOSITOS() { carregarLista(); }

 public Q_SLOTS:
  void Form_Load() { formLoad(); }
  void lstv_Depositos_Click() { listaClick(); }
  void lstv_Depositos_DblClick() { listaDblClick(); }
  void cmd_AddDeposito_Click() { adicionarClick(); }
  void cmd_SalvarDeposito_Click() { salvarClick(); }
  void cmd_fechar_registro_Click() { fecharQuadroClick(); }
  void cmd_fechar_excluir_Click() { excluirClick(); }

 private:
  bool confirmarExclusao(qint64, const ord::LinhaLista&) override;
  std::optional<ord::MensagemTela> recusaExclusao(ord::Banco&, qint64) override;

  std::unique_ptr<Ui::Form_Depositos> ui;
};
