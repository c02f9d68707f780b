#pragma once
// The finance screen's titles component, its list and its frame. The list:
// the company's titles filtered by kind, participant (through the participant
// search), due period, settlement status and title number, with the totals of
// the titles listed. The frame: a title added by hand (also as a series of
// monthly copies), opened from the list, edited and deleted; its final value
// and balance, its due-date status and its cancelled mark; its references:
// the cost centre, currency and bank boxes (each keeps its ID in step with its
// text; the bank's name and code boxes stay in step), and the credit and debit
// chart accounts, proposed from the participant's map or picked in the
// account search.
#include <QDate>

#include "finance/form_financeiro_quadro.h"
#include "finance/mdl_titulos.h"

class TituloFinanceiro : public ord::ParteDe<QuadroFinanceiro>, public ord::GanchosCadastro {
 public:
  TituloFinanceiro(QuadroFinanceiro& quadro, Ui::Form_Financeiro* controles);
  ~TituloFinanceiro() override;

  ord::ControleCadastro& titulos() const { return *titulos_; }
  // The lists of the reference boxes, filled as the screen loads; throws ErroBanco.
  void carregarListas();
  void definirHoje(std::function<QDate()> hoje) { hoje_ = std::move(hoje); }
  // The load step: the default period, no title searched.
  void iniciar();

  void CARREGA_LISTVIEW_FINANCEIRO();
  void RECEBE_ID_PESQUISA(qint64 idEntidade);

  void LIMPA_TEXT_FINANCEIRO() { titulos_->limparQuadro(); }
  void CARREGA_FINANCEIRO_EDITANDO() { titulos_->carregarEditando(); }
  // Writes the frame (a new title, its copies, or the title opened); false
  // (after telling the user) when nothing was written.
  bool SALVAR_FINANCEIRO() { return titulos_->salvar(); }
  void CALCULAR_VALOR_FINAL();
  void CONTROLE_ITEM_CANCELADO(bool cancelado);
  bool EXCLUIR_TITULOS_MANUALMENTE() { return titulos_->excluir(titulos_->idSelecionado()); }
  void STATUS_TITULO();
  void RECEBE_ID_PESQUISA_PLANO_CONTAS(qint64 idConta);
  void RECEBE_ID_PESQUISA_PLANO_CONTAS_DEBITO(qint64 idConta);

  void cmd_PESQUISAR_Click() { CARREGA_LISTVIEW_FINANCEIRO(); }
  void cmd_Busca_entidade_Click();
  void txt_Entidade_Change(const QString& texto);
  void cmd_limpar_Click();
  void lstv_Financeiro_Click() { titulos_->listaClick(); }
  void lstv_Financeiro_DblClick() { titulos_->listaDblClick(); }
  void cmd_AdicionaManual_Click();
  void cmd_Salvar_Financeiro_Click();
  void cmd_FecharFrame_Click();
  void cmd_EXCLUIR_Click() { titulos_->excluirClick(); }
  void opt_APagar_Click() { proporContas(); }
  void opt_AReceber_Click() { proporContas(); }
  void txt_NFe_Change();
  void txt_ValorTitulo_LostFocus() { CALCULAR_VALOR_FINAL(); }
  void txt_Desconto_LostFocus() { CALCULAR_VALOR_FINAL(); }
  void txt_Acrescimo_LostFocus() { CALCULAR_VALOR_FINAL(); }
  void cbo_CentroCusto_Click(int indice) { estado_.ID_CCUSTO_FINANCEIRO.escolher(*ui.cbo_CentroCusto, indice); }
  void cbo_CentroCusto_Change(const QString& texto) { estado_.ID_CCUSTO_FINANCEIRO.aoMudarTexto(texto); }
  void cbo_Moeda_Click(int indice) { estado_.ID_MOEDA_FINANCEIRO.escolher(*ui.cbo_Moeda, indice); }
  void cbo_Moeda_Change(const QString& texto) { estado_.ID_MOEDA_FINANCEIRO.aoMudarTexto(texto); }
  void cbo_Banco_Click(int indice);
  void cbo_Banco_Change(const QString& texto);
  void cbo_cod_banco_Click(int indice);
  void cbo_cod_banco_Change(const QString& texto);
  void cbo_Conta_Contabil_Change(const QString& texto) {
    if (texto.isEmpty()) estado_.ID_CONTA_CONTABIL_FINANCEIRO = 0;
  }
  void cbo_Conta_Contabil_Debito_Change(const QString& texto) {
    if (texto.isEmpty()) estado_.ID_CONTA_CONTABIL_DEBITO_FINANCEIRO = 0;
  }
  void cmd_Carregar_List_PlanoContas_Click();
  void cmd_carregar_list_planoContas_debito_Click();

 protected:
  bool eventFilter(QObject* alvo, QEvent* ev) override;

 private:
  void filtroLista(QString& condicoes, ord::Params& params) override;
  void aoListarLinha(const ord::LinhaLista& l) override;
  void aoListar() override;
  void aoClicar(qint64 id) override { quadro_.definirDocumento(id); }
  void aoLimpar() override;
  void carregarQuadro(const ord::Linha& l) override;
  bool valoresDoQuadro(ord::Valores& v) override;
  void gravarJunto(ord::Banco& b, qint64 id) override;
  void aoAdicionar() override;
  void depoisDeSalvar(qint64 id) override;

  void mostrarParticipante();
  std::optional<double> descontoABaixar() const;
  std::optional<bool> aPagar() const;
  // A new title marked payable or receivable gets the participant's accounts; an opened one keeps its own.
  void proporContas();
  void mostrarContas();

  const ControlesTitulo ui;
  EstadoFinanceiro& estado_;
  ord::ControleCadastro* titulos_ = nullptr;
  std::function<QDate()> hoje_ = [] { return QDate::currentDate(); };
  // The balances of the titles listed so far by the list's fill.
  double somaReceber_ = 0;
  double somaPagar_ = 0;
  // What the save of a new title writes again for each further copy, read from the boxes before it.
  MDL_TITULOS::Serie serie_;
  qint64 ultimoGravado_ = 0;  // the title a save wrote last: the one the frame shows next
};
