#pragma once
// The company's boletos: the list, the edit area that lies under it (payer,
// number, amounts, dates, instructions, guarantor and the bank, account and
// agreement picked one below the other) and the TX2 file of the boleto
// chosen in the list.
#include <QWidget>

#include <memory>

#include "screen_kit/apoio_telas.h"
#include "screen_kit/controle_cadastro.h"

namespace Ui {
class Form_EmissaoBoleto;
}

class QComboBox;

class Form_EmissaoBoleto : public QWidget, public ord::GanchosCadastro {
  Q_OBJECT

 public:
  explicit Form_EmissaoBoleto(QWidget* parent = nullptr);
  ~Form_EmissaoBoleto() override;

  void LIMPA_TEXT_BOLETO() { boletos_->limparQuadro(); }
  bool SALVAR_BOLETO() { return boletos_->salvar(); }
  bool CARREGA_EMISSAO_BOLETO_EDITANDO() { return boletos_->carregarEditando(); }
  void CARREGA_LISTVIEW_BOLETOS() { boletos_->carregarLista(); }
  bool EXCLUIR_BOLETO() { return boletos_->excluir(boletos_->idSelecionado()); }
  void GERA_NOVO_NOSSO_NUMERO();

  ord::ControleCadastro& boletos() const { return *boletos_; }
  qint64 idSacado() const { return sacado_.id(); }
  qint64 idAvalista() const { return avalista_.id(); }
  qint64 idBanco() const { return banco_.id(); }
  qint64 idConta() const { return conta_.id(); }
  qint64 idConvenio() const { return convenio_.id(); }

 public Q_SLOTS:
  void Form_Load();
  void cmd_NovoRegistro_Click() { boletos_->adicionarClick(); }
  void listview_Boletos_DblClick() { boletos_->listaDblClick(); }
  void cmd_Salvar_Click() { boletos_->salvarClick(); }
  void cmd_FECHAR_Click() { boletos_->fecharQuadroClick(); }
  void cmd_EXCLUIR_Click() { boletos_->excluirClick(); }
  void cmd_GerarBoleto_Click();
  void cbo_Participante_Click(int indice);
  void cbo_Avalista_Click(int indice);
  void cbo_Banco_Click(int indice);
  void cbo_CodBanco_Click(int indice);
  void cbo_CC_Click(int indice);
  void cbo_ContaApelido_Click(int indice);
  void cbo_Convenio_Click(int indice);

 protected:
  void showEvent(QShowEvent* ev) override;
  bool eventFilter(QObject* alvo, QEvent* ev) override;

 private:
  // Hooks of boletos_ (this class is them).
  void aoLimpar() override;
  void aoAdicionar() override;
  bool valoresDoQuadro(ord::Valores&) override;
  void carregarQuadro(const ord::Linha&) override;
  void gravarJunto(ord::Banco&, qint64) override;
  void falhaSalvar(const ord::ErroBanco&) override;

  // Amounts and number a bank takes; otherwise the first refusal is told,
  // its box gets the focus and nothing is written.
  bool aceitoPeloBanco(const ord::Valores& v);
  // The bank's accounts into both account boxes, the account's agreements
  // into the agreement box; the boxes' texts are emptied.
  void encherContas();
  void encherConvenios();
  // A bank was picked (its key held): the code or name box, the accounts.
  void bancoEscolhido(QComboBox* outra, bool porCodigo);
  // An account was picked: the other account box, the agreements.
  void contaEscolhida(QComboBox* outra, int seletor);
  // The Change rules: an emptied box clears its key and what hangs below.
  void ligarMudancas();

  std::unique_ptr<Ui::Form_EmissaoBoleto> ui;
  ord::ControleCadastro* boletos_ = nullptr;
  ord::EscolhaCombo sacado_, avalista_, banco_, conta_, convenio_;
  QString proposta_;     // the number the box was given by "ADICIONAR"
  bool numerar_ = false;  // the save draws the number again (the proposal was left as it was)
  bool enchendo_ = false;  // a box is being refilled or set by the screen: no Change rule runs
  bool carregada_ = false;
};
