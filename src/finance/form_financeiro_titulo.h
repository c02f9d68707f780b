#pragma once
// The finance screen's title frame: a title added by hand (also as a series
// of monthly copies), opened from the list, edited and deleted; its final
// value and balance, its due-date status and its cancelled mark. Holds the
// titles component, whose list half (columns, filters, totals) the list
// part describes and answers.
#include "finance/form_financeiro_quadro.h"
#include "finance/mdl_titulos.h"

class TituloFinanceiro : public ord::ParteDe<QuadroFinanceiro>, public TituloDoQuadro, public ord::GanchosCadastro {
 public:
  TituloFinanceiro(QuadroFinanceiro& quadro, Ui::Form_Financeiro* controles);

  ord::ControleCadastro& titulos() const override { return *titulos_; }

  void LIMPA_TEXT_FINANCEIRO() { titulos_->limparQuadro(); }
  void CARREGA_FINANCEIRO_EDITANDO() { titulos_->carregarEditando(); }
  // Writes the frame (a new title, its copies, or the title opened); false
  // (after telling the user) when nothing was written.
  bool SALVAR_FINANCEIRO() { return titulos_->salvar(); }
  void CALCULAR_VALOR_FINAL();
  void CONTROLE_ITEM_CANCELADO(bool cancelado);
  // Deletes the title selected in the list.
  bool EXCLUIR_TITULOS_MANUALMENTE() { return titulos_->excluir(titulos_->idSelecionado()); }
  void STATUS_TITULO();

  void cmd_AdicionaManual_Click();
  void cmd_Salvar_Financeiro_Click();
  void cmd_FecharFrame_Click();
  void cmd_EXCLUIR_Click() { titulos_->excluirClick(); }
  void opt_APagar_Click() { quadro_.referencias().proporContas(aPagar()); }
  void opt_AReceber_Click() { quadro_.referencias().proporContas(aPagar()); }
  void txt_NFe_Change();
  void txt_ValorTitulo_LostFocus() { CALCULAR_VALOR_FINAL(); }
  void txt_Desconto_LostFocus() { CALCULAR_VALOR_FINAL(); }
  void txt_Acrescimo_LostFocus() { CALCULAR_VALOR_FINAL(); }

  QString saldoABaixar() const override;
  QString meioDePagamento() const override;
  QString textoAcrescimo() const override;
  std::optional<double> descontoABaixar() const override;
  std::optional<bool> aPagar() const override;
  void mostrarTotalPago(const QString& pago, const QString& saldo) override;
  void focarSalvar() override;

 protected:
  bool eventFilter(QObject* alvo, QEvent* ev) override;

 private:
  void filtroLista(QString& condicoes, ord::Params& params) override;
  void aoListarLinha(const ord::LinhaLista& l) override;
  void aoListar() override;
  void aoClicar(qint64 id) override;
  void aoLimpar() override;
  void carregarQuadro(const ord::Linha& l) override;
  bool valoresDoQuadro(ord::Valores& v) override;
  void gravarJunto(ord::Banco& b, qint64 id) override;
  void aoAdicionar() override;
  void depoisDeSalvar(qint64 id) override;

  const ControlesTitulo ui;
  EstadoTitulos& estado_;
  ord::ControleCadastro* titulos_ = nullptr;
  // What the save of a new title writes again for each further copy, read from the boxes before it.
  MDL_TITULOS::Serie serie_;
  qint64 ultimoGravado_ = 0;  // the title a save wrote last: the one the frame shows next
};
