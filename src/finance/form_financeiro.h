#pragma once
// Payables and receivables: the company's titles filtered by kind,
// participant, due period, settlement status and title number, with their
// totals; the title frame to add (also as a monthly series), edit and delete
// titles with their chart accounts; the settlements of the title in the
// frame, and the full settlement of the title picked in the list.
//
// Two register components: the titles, and the settlements with the title
// in the frame as parent. What a settlement does to its title (paid total,
// balance, the refusal of more than is due) is MDL_BAIXAS, in the save's
// transaction.
#include <QDate>
#include <QWidget>

#include <functional>
#include <memory>

#include "platform/banco.h"
#include "screen_kit/apoio_telas.h"
#include "screen_kit/controle_cadastro.h"

namespace Ui {
class Form_Financeiro;
}

class QComboBox;
class QLineEdit;
class QRadioButton;

class Form_Financeiro : public QWidget {
  Q_OBJECT

 public:
  explicit Form_Financeiro(QWidget* parent = nullptr);
  ~Form_Financeiro() override;

  // The workstation's calendar, which gives the default due period (stamps,
  // today's settlement date and "Atrasados" take the server's date read at
  // start-up, MDL_GLOBAIS::DATA_SISTEMA). Set before the screen loads.
  void definirHoje(std::function<QDate()> hoje) { hoje_ = std::move(hoje); }

  // ------------------------------------------------ title list
  void CARREGA_LISTVIEW_FINANCEIRO();
  void RECEBE_ID_PESQUISA(qint64 idEntidade);
  void STATUS_TITULO();

  // ------------------------------------------------ title entry
  void LIMPA_TEXT_FINANCEIRO() { titulos_->limparQuadro(); }
  void CARREGA_FINANCEIRO_EDITANDO() { titulos_->carregarEditando(); }
  // Writes the frame (a new title, its copies, or the title opened); false
  // (after telling the user) when nothing was written.
  bool SALVAR_FINANCEIRO() { return titulos_->salvar(); }
  void CALCULAR_VALOR_FINAL();
  void CONTROLE_ITEM_CANCELADO(bool cancelado);
  // Deletes the title selected in the list.
  bool EXCLUIR_TITULOS_MANUALMENTE() { return titulos_->excluir(titulos_->idSelecionado()); }
  void RECEBE_ID_PESQUISA_PLANO_CONTAS(qint64 idConta);
  void RECEBE_ID_PESQUISA_PLANO_CONTAS_DEBITO(qint64 idConta);

  // ------------------------------------------------ settlements
  void LIMPA_TEXT_MOVIMENTOS() { movimentos_->limparQuadro(); }
  bool SALVA_MOVIMENTO_FIANCEIRO() { return movimentos_->salvar(); }
  void CARREGA_MOVIMENTO_FINANCEIRO_EDITANDO() { movimentos_->carregarEditando(); }
  void CARREGA_LISTVIEW_MOVIMENTO_FINANCEIRO() { movimentos_->carregarLista(); }
  // Shows the paid total and the balance the title's settlements give it.
  void CALCULA_TOTAL_PAGO();
  void BAIXAR_TITULO_TOTAL();
  void RECEBE_ID_PESQUISA_PLANO_CONTAS_LANCAMENTO(qint64 idConta);
  void RECEBE_ID_PESQUISA_PLANO_CONTAS_DEBITO_LANCAMENTO(qint64 idConta);

  ord::ControleCadastro& titulos() const { return *titulos_; }
  ord::ControleCadastro& movimentos() const { return *movimentos_; }

  // The screen's values, 0 meaning none.
  qint64 ID_ENTIDADE_FINANCEIRO = 0;       // the list's participant and the new title's
  qint64 ID_C_PAGAR_RECEBER_ATUAL = 0;     // the title picked in the list, then the title in the frame
  ord::EscolhaCombo ID_MOEDA_FINANCEIRO;
  ord::EscolhaCombo ID_CCUSTO_FINANCEIRO;
  ord::EscolhaCombo ID_BANCO_FINANCEIRO;
  qint64 ID_CONTA_CONTABIL_FINANCEIRO = 0;
  qint64 ID_CONTA_CONTABIL_DEBITO_FINANCEIRO = 0;
  qint64 ID_C_PAGAR_RECEBER_MOV_ATUAL = 0;  // the settlement picked in its list
  ord::EscolhaCombo ID_BANCO_MOVIMENTO;
  ord::EscolhaCombo ID_BANCO_CONTA_MOVIMENTO;
  qint64 ID_CONTA_CONTABIL_LANCAMENTO = 0;
  qint64 ID_CONTA_CONTABIL_DEBITO_LANCAMENTO = 0;

  // The tags under which the search dialogs hand rows back to this screen.
  static const QString kChamador;             // participant; the title's credit account
  static const QString kChamadorDebito;       // the title's debit account
  static const QString kChamadorLancCredito;  // the settlement's credit account
  static const QString kChamadorLancDebito;   // the settlement's debit account

 public Q_SLOTS:
  void Form_Load();
  void lstv_Financeiro_Click() { titulos_->listaClick(); }
  void lstv_Financeiro_DblClick() { titulos_->listaDblClick(); }
  void cmd_PESQUISAR_Click() { CARREGA_LISTVIEW_FINANCEIRO(); }
  void cmd_Busca_entidade_Click();
  void txt_Entidade_Change(const QString& texto);
  void opt_APagar_Click() { proporContas(); }
  void opt_AReceber_Click() { proporContas(); }
  void cbo_CentroCusto_Click(int indice);
  void cbo_CentroCusto_Change(const QString& texto);
  void cbo_Moeda_Click(int indice);
  void cbo_Moeda_Change(const QString& texto);
  void cbo_Banco_Click(int indice);
  void cbo_Banco_Change(const QString& texto);
  void cbo_cod_banco_Click(int indice);
  void cbo_cod_banco_Change(const QString& texto);
  void cbo_Conta_Contabil_Change(const QString& texto);
  void cbo_Conta_Contabil_Debito_Change(const QString& texto);

  void cmd_AdicionaManual_Click();
  void cmd_Salvar_Financeiro_Click();
  void cmd_FecharFrame_Click();
  void cmd_EXCLUIR_Click() { titulos_->excluirClick(); }
  void cmd_limpar_Click();
  void cmd_FECHAR_Click() { movimentos_->fecharQuadroClick(); }
  void cmd_Carregar_List_PlanoContas_Click();
  void cmd_carregar_list_planoContas_debito_Click();
  void txt_NFe_Change();
  void txt_ValorTitulo_LostFocus() { CALCULAR_VALOR_FINAL(); }
  void txt_Desconto_LostFocus() { CALCULAR_VALOR_FINAL(); }
  void txt_Acrescimo_LostFocus() { CALCULAR_VALOR_FINAL(); }

  void cmd_BaixarTitulo_Click();
  void cmd_BAIXAR_Click();
  void cmd_SalvarMovimento_Click() { movimentos_->salvarClick(); }
  void Opt_Lan_Mov_Titulo_Click() { tipoDeMovimento(); }
  void Opt_Lan_Mov_Desconto_Click() { tipoDeMovimento(); }
  void Opt_Lan_Mov_Acrescimo_Click() { tipoDeMovimento(); }
  void cbo_Banco_Mov_Click(int indice);
  void cbo_Banco_Mov_Change(const QString& texto);
  void cbo_NumBanco_Click(int indice);
  void cbo_NumBanco_Change(const QString& texto);
  void cbo_ContaCorrente_Mov_Click(int indice);
  void cbo_ContaCorrente_Mov_Change(const QString& texto);
  void cmd_load_conta_contabil_credito_lancamento_Click();
  void cmd_load_conta_contabil_debito_lancamento_Click();
  void LstV_Movimentacao_Click() { movimentos_->listaClick(); }
  void LstV_Movimentacao_DblClick() { movimentos_->listaDblClick(); }

 protected:
  void showEvent(QShowEvent* ev) override;
  bool eventFilter(QObject* alvo, QEvent* ev) override;

 private:
  // Hooks of the titulos_ component.
  class GanchosTitulos : public ord::GanchosCadastro {
   public:
    explicit GanchosTitulos(Form_Financeiro& tela) : t(tela) {}
    void filtroLista(QString&, ord::Params&) override;
    void aoListarLinha(const ord::LinhaLista&) override;
    void aoListar() override;
    void aoClicar(qint64) override;
    void aoLimpar() override;
    void carregarQuadro(const ord::Linha&) override;
    bool valoresDoQuadro(ord::Valores&) override;
    void gravarJunto(ord::Banco&, qint64) override;
    void aoAdicionar() override;
    void depoisDeSalvar(qint64) override;

   private:
    Form_Financeiro& t;
  };
  GanchosTitulos ganchosTitulos_{*this};

  // Hooks of the movimentos_ component.
  class GanchosMovimentos : public ord::GanchosCadastro {
   public:
    explicit GanchosMovimentos(Form_Financeiro& tela) : t(tela) {}
    void aoClicar(qint64) override;
    void aoLimpar() override;
    void carregarQuadro(const ord::Linha&) override;
    bool valoresDoQuadro(ord::Valores&) override;
    void antesDeGravar(ord::Banco&) override;
    void gravarJunto(ord::Banco&, qint64) override;
    void depoisDeSalvar(qint64) override;
    void aoAdicionar() override;

   private:
    Form_Financeiro& t;
  };
  GanchosMovimentos ganchosMovimentos_{*this};

  void montarTitulos();
  void montarMovimentos();
  void ligarSinais();

  void periodoPadrao();
  void filtrar(QString& condicoes, ord::Params& params) const;
  void somarTitulo(const ord::LinhaLista& l);
  void mostrarTotais();
  void proporContas();
  void tipoDeMovimento();
  // The accounts of the settlement proposed for the title's kind.
  void contasDaBaixa();
  // The map's accounts of the participant for a credit kind and its debit kind.
  void contasDoMapa(int tipoCredito, qint64& credito, qint64& debito);
  void mostrarContas();
  void mostrarContasLancamento();
  void passoContaCorrente();

  void limparTitulo();
  void carregarTitulo(const ord::Linha& l);
  bool valoresDoTitulo(ord::Valores& v);
  void gravarCopias(ord::Banco& b, qint64 id);
  void limparMovimento();
  void carregarMovimento(const ord::Linha& l);
  bool valoresDoMovimento(ord::Valores& v);

  std::unique_ptr<Ui::Form_Financeiro> ui;
  ord::ControleCadastro* titulos_ = nullptr;
  ord::ControleCadastro* movimentos_ = nullptr;
  std::function<QDate()> hoje_;
  bool carregada_ = false;

  // What the save of a new title writes again for each further copy.
  ord::Valores valoresTitulo_;
  int copias_ = 1;
  qint64 ultimoGravado_ = 0;  // the title a save wrote last: the one the frame shows next
  // The balances of the titles listed so far by the list's fill.
  double somaReceber_ = 0;
  double somaPagar_ = 0;
};
