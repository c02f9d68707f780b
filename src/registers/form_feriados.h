#pragma once
// Holidays on a fixed day of every year (kept in the year 2000), with a name
// and a scope. Holidays are not deleted; each save reloads the holiday list
// the working-day arithmetic reads.
#include <memory>

#include "screen_kit/tela_cadastro.h"

namespace Ui {
class Form_Feriados;
}

class Form_Feriados : public ord::TelaCadastro {
  Q_OBJECT

 public:
  explicit Form_Feriados(QWidget* parent = nullptr);
  ~Form_Feriados() override;

  void LIMPA_TEXT() { limparQuadro(); }
  bool SALVAR_FERIADO() { return salvar(); }
  bool CARREGA_FERIADO_EDITANDO() { return carregarEditando(); }
  void CARREGA_LISTVIEW_FERIADOS() { carregarLista(); }

 public Q_SLOTS:
  void Form_Load() { formLoad(); }
  void lstv_Feriados_Click() { listaClick(); }
  void lstv_Feriados_DblClick() { listaDblClick(); }
  void cmd_AddFormaPagamento_Click() { adicionarClick(); }
  void cmd_SalvarFormaPagamento_Click() { salvarClick(); }
  void cmd_fechar_feriados_Click() { fecharQuadroClick(); }

 private:
  bool valoresDoQuadro(ord::Valores& valores) override;
  void carregarQuadro(const ord::Linha& linha) override;
  void depoisDeSalvar(qint64 id) override;  // the working days read the holidays again

  std::unique_ptr<Ui::Form_Feriados> ui;
};
