#pragma once
// Exchange rates by day: currency, date, sale and purchase rate. Picking the
// dollar or the euro fetches the day's rates from the exchange-rate service.
#include <memory>

#include "screen_kit/tela_cadastro.h"

namespace Ui {
class Form_CotacaoCambial;
}

class Form_CotacaoCambial : public ord::TelaCadastro {
  Q_OBJECT

 public:
  explicit Form_CotacaoCambial(QWidget* parent = nullptr);
  ~Form_CotacaoCambial() override;

  void LIMPA_TEXT_CAMBIO() { limparQuadro(); }
  bool SALVA_COTACAO_CAMBIAL() { return salvar(); }
  bool CARREGA_COTACAO_EDITANDO() { return carregarEditando(); }
  void CARREGA_LISTVIEW_COTACAO() { carregarLista(); }
  bool EXCLUIR_COTACAO() { return excluir(idSelecionado()); }
  // Fills the date and both rates with the service's quote of the day for
  // "Dolar" or "Euro"; any other currency leaves them empty.
  void CARREGAR_DADOS_MOEDA_DIA(const QString& moeda);

 public Q_SLOTS:
  void Form_Load() { formLoad(); }
  void lstv_CotacaoCambial_Click() { listaClick(); }
  void lstv_CotacaoCambial_DblClick() { listaDblClick(); }
  void cmd_AddCotacao_Click() { adicionarClick(); }
  void cmd_SalvarCotacao_Click() { salvarClick(); }
  void cmd_Fechar_Click() { fecharQuadroClick(); }
  void cmd_ExcluirCotacao_Click() { excluirClick(); }
  void cbo_Moeda_Click();

 private:
  void aoCarregar() override;
  void aoAdicionar() override;

  std::unique_ptr<Ui::Form_CotacaoCambial> ui;
};
