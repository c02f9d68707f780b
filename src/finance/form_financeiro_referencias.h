#pragma once
// The title frame's references: the cost centre, currency and bank boxes
// (each keeps its ID in step with its text; the bank's name and code boxes
// stay in step), and the title's credit and debit chart accounts, proposed
// from the participant's map or picked in the account search.
#include "finance/form_financeiro_quadro.h"

class ReferenciasTitulo : public ord::ParteDe<QuadroFinanceiro>, public ReferenciasDoTitulo {
 public:
  ReferenciasTitulo(QuadroFinanceiro& quadro, Ui::Form_Financeiro* controles, EstadoReferencias& estado);
  ~ReferenciasTitulo() override;

  // The lists of the boxes, filled as the screen loads; throws ErroBanco.
  void carregarListas();

  void RECEBE_ID_PESQUISA_PLANO_CONTAS(qint64 idConta);
  void RECEBE_ID_PESQUISA_PLANO_CONTAS_DEBITO(qint64 idConta);

  void cbo_CentroCusto_Click(int indice) { estado_.ID_CCUSTO_FINANCEIRO.escolher(*ui.cbo_CentroCusto, indice); }
  void cbo_CentroCusto_Change(const QString& texto) { estado_.ID_CCUSTO_FINANCEIRO.aoMudarTexto(texto); }
  void cbo_Moeda_Click(int indice) { estado_.ID_MOEDA_FINANCEIRO.escolher(*ui.cbo_Moeda, indice); }
  void cbo_Moeda_Change(const QString& texto) { estado_.ID_MOEDA_FINANCEIRO.aoMudarTexto(texto); }
  void cbo_Banco_Click(int indice);
  void cbo_Banco_Change(const QString& texto);
  void cbo_cod_banco_Click(int indice);
  void cbo_cod_banco_Change(const QString& texto);
  void cbo_Conta_Contabil_Change(const QString& texto);
  void cbo_Conta_Contabil_Debito_Change(const QString& texto);
  void cmd_Carregar_List_PlanoContas_Click();
  void cmd_carregar_list_planoContas_debito_Click();

  void limpar() override;
  void carregar(const ord::Linha& l) override;
  void escrever(ord::Valores& v) const override;
  void proporContas(std::optional<bool> aPagar) override;

 private:
  void mostrarContas();

  const ControlesReferencias ui;
  EstadoReferencias& estado_;
};
