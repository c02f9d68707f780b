#pragma once
// The finance screen's settlements: the settlement frame and list of the
// title in the title frame (a new settlement of any amount up to the
// balance, or one reopened from its list), with bank, current account,
// means of payment and chart accounts; and the full settlement of the title
// picked in the title list. What a settlement does to its title (paid
// total, balance, the refusal of more than is due) is MDL_BAIXAS, in the
// save's transaction.
#include "finance/form_financeiro_quadro.h"

class BaixasFinanceiro : public ord::ParteDe<QuadroFinanceiro>, public ord::GanchosCadastro {
 public:
  BaixasFinanceiro(QuadroFinanceiro& quadro, Ui::Form_Financeiro* controles);
  ~BaixasFinanceiro() override;

  ord::ControleCadastro& movimentos() const { return *movimentos_; }
  // The lists of the bank boxes, filled as the screen loads; throws ErroBanco.
  void carregarListas();

  void LIMPA_TEXT_MOVIMENTOS() { movimentos_->limparQuadro(); }
  bool SALVA_MOVIMENTO_FIANCEIRO() { return movimentos_->salvar(); }
  void CARREGA_MOVIMENTO_FINANCEIRO_EDITANDO() { movimentos_->carregarEditando(); }
  void CARREGA_LISTVIEW_MOVIMENTO_FINANCEIRO() { movimentos_->carregarLista(); }
  // Shows the paid total and the balance the title's settlements give it.
  void CALCULA_TOTAL_PAGO();
  void BAIXAR_TITULO_TOTAL();
  void RECEBE_ID_PESQUISA_PLANO_CONTAS_LANCAMENTO(qint64 idConta);
  void RECEBE_ID_PESQUISA_PLANO_CONTAS_DEBITO_LANCAMENTO(qint64 idConta);

  void cmd_BaixarTitulo_Click();
  void cmd_BAIXAR_Click();
  void cmd_SalvarMovimento_Click() { movimentos_->salvarClick(); }
  void cmd_FECHAR_Click() { movimentos_->fecharQuadroClick(); }
  void Opt_Lan_Mov_Titulo_Click() { tipoDeMovimento(); }
  void Opt_Lan_Mov_Desconto_Click() { tipoDeMovimento(); }
  void Opt_Lan_Mov_Acrescimo_Click() { tipoDeMovimento(); }
  void cbo_Banco_Mov_Click(int indice);
  void cbo_Banco_Mov_Change(const QString& texto);
  void cbo_NumBanco_Click(int indice);
  void cbo_NumBanco_Change(const QString& texto) { cbo_Banco_Mov_Change(texto); }
  void cbo_ContaCorrente_Mov_Click(int indice) { ID_BANCO_CONTA_MOVIMENTO.escolher(*ui.cbo_ContaCorrente_Mov, indice); }
  void cbo_ContaCorrente_Mov_Change(const QString& texto) { ID_BANCO_CONTA_MOVIMENTO.aoMudarTexto(texto); }
  void cmd_load_conta_contabil_credito_lancamento_Click();
  void cmd_load_conta_contabil_debito_lancamento_Click();
  void LstV_Movimentacao_Click() { movimentos_->listaClick(); }
  void LstV_Movimentacao_DblClick() { movimentos_->listaDblClick(); }

 private:
  void aoLimpar() override;
  void carregarQuadro(const ord::Linha& l) override;
  bool valoresDoQuadro(ord::Valores& v) override;
  void antesDeGravar(ord::Banco& b) override;
  void gravarJunto(ord::Banco& b, qint64 id) override;
  void depoisDeSalvar(qint64 id) override;
  void aoAdicionar() override;

  void tipoDeMovimento();
  // The accounts of the settlement proposed for the title's kind.
  void contasDaBaixa();
  void mostrarContasLancamento();
  void passoContaCorrente();

  const ControlesBaixas ui;
  ord::ControleCadastro* movimentos_ = nullptr;
  ord::EscolhaCombo ID_BANCO_MOVIMENTO;
  ord::EscolhaCombo ID_BANCO_CONTA_MOVIMENTO;
  qint64 ID_CONTA_CONTABIL_LANCAMENTO = 0;
  qint64 ID_CONTA_CONTABIL_DEBITO_LANCAMENTO = 0;
};
