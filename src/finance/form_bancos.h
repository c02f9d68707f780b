#pragma once
// Banks, the chosen bank's accounts and the chosen account's collection
// agreements on one screen: three registers, each the parent of the next.
// Choosing, adding or deleting on a level clears the levels below it, so an
// account or agreement is never written under a row that is not in view.
#include <QWidget>

#include <memory>

#include "screen_kit/controle_cadastro.h"

namespace Ui {
class Form_Bancos;
}

class Form_Bancos : public QWidget, public ord::GanchosCadastro {
  Q_OBJECT

 public:
  explicit Form_Bancos(QWidget* parent = nullptr);
  ~Form_Bancos() override;

  void LIMPA_TEXT_BANCOS() { bancos_->limparQuadro(); }
  bool SALVAR_BANCOS() { return bancos_->salvar(); }
  bool CARREGA_BANCOS_EDITANDO() { return bancos_->carregarEditando(); }
  bool EXCLUIR_BANCOS() { return bancos_->excluir(bancos_->idSelecionado()); }
  void CARREGAR_LISTVIEW_BANCOS() { bancos_->carregarLista(); }
  void LIMPA_TEXT_CONTAS() { contas_->limparQuadro(); }
  bool SALVAR_BANCOS_CONTAS() { return contas_->salvar(); }
  bool CARREGA_BANCOS_CONTAS_EDITANDO() { return contas_->carregarEditando(); }
  bool EXCLUIR_BANCOS_CONTAS() { return contas_->excluir(contas_->idSelecionado()); }
  void CARREGAR_LISTVIEW_BANCOS_CONTAS() { contas_->carregarLista(); }
  void LIMPA_TEXT_CONVENIOS() { convenios_->limparQuadro(); }
  bool SALVAR_BANCOS_CONTAS_CONVENIOS() { return convenios_->salvar(); }
  bool CARREGA_BANCOS_CONTAS_CONVENIOS_EDITANDO() { return convenios_->carregarEditando(); }
  bool EXCLUIR_BANCOS_CONTAS_CONVENIO() { return convenios_->excluir(convenios_->idSelecionado()); }
  void CARREGAR_LISTVIEW_BANCOS_CONTAS_CONVENIOS() { convenios_->carregarLista(); }

  // The chosen rows: the bank whose accounts are listed, the account whose
  // agreements are listed (0: none).
  qint64 bancoEscolhido() const { return contas_->pai(); }
  qint64 contaEscolhida() const { return convenios_->pai(); }
  ord::ControleCadastro& bancos() const { return *bancos_; }
  ord::ControleCadastro& contas() const { return *contas_; }
  ord::ControleCadastro& convenios() const { return *convenios_; }

 public Q_SLOTS:
  void Form_Load();
  void cmd_Add_Banco_Click() { bancos_->adicionarClick(); }
  void lstv_Bancos_Click() { escolherBanco(bancos_->idSelecionado()); }
  void lstv_Bancos_DblClick() { bancos_->listaDblClick(); }
  void cmd_Salvar_Banco_Click() { bancos_->salvarClick(); }
  void cmd_Fechar_Banco_Click() { bancos_->fecharQuadroClick(); }
  void cmd_Excluir_Banco_Click() { bancos_->excluirClick(); }
  void cmd_Add_CCorrente_Click();
  void lstv_CCorrente_Click() { convenios_->definirPai(contas_->idSelecionado()); }
  void lstv_CCorrente_DblClick() { contas_->listaDblClick(); }
  void cmd_Salvar_CCorrente_Click() { contas_->salvarClick(); }
  void cmd_Fechar_CCorrente_Click() { contas_->fecharQuadroClick(); }
  void cmd_Excluir_CCorrente_Click() { contas_->excluirClick(); }
  void cmd_Add_Convenio_Click();
  void LstV_Convenios_DblClick() { convenios_->listaDblClick(); }
  void cmd_Salvar_Convenio_Click() { convenios_->salvarClick(); }
  void cmd_Fechar_Convenio_Click() { convenios_->fecharQuadroClick(); }
  void cmd_Excluir_Convenio_Click() { convenios_->excluirClick(); }
  void txt_pesquisa_Change(const QString& texto);
  void opt_razaosocial_Click() { bancos_->carregarLista(); }
  void opt_fantasia_Click() { bancos_->carregarLista(); }

 protected:
  void showEvent(QShowEvent* ev) override;

 private:
  // Hooks of the bancos_ component (the screen is them).
  void filtroLista(QString&, ord::Params&) override;
  void aoClicar(qint64) override;
  void aoAdicionar() override;
  void depoisDeExcluir(qint64) override;

  // Hooks of the contas_ component.
  class GanchosContas : public ord::GanchosCadastro {
   public:
    explicit GanchosContas(Form_Bancos& tela) : t(tela) {}
    void aoClicar(qint64) override;
    void depoisDeExcluir(qint64) override;

   private:
    Form_Bancos& t;
  };
  GanchosContas ganchosContas_{*this};

  // Hooks of the convenios_ component.
  class GanchosConvenios : public ord::GanchosCadastro {
   public:
    explicit GanchosConvenios(Form_Bancos& tela) : t(tela) {}
    void gravarJunto(ord::Banco&, qint64) override;

   private:
    Form_Bancos& t;
  };
  GanchosConvenios ganchosConvenios_{*this};

  void escolherBanco(qint64 id);

  std::unique_ptr<Ui::Form_Bancos> ui;
  ord::ControleCadastro* bancos_ = nullptr;
  ord::ControleCadastro* contas_ = nullptr;
  ord::ControleCadastro* convenios_ = nullptr;
  QString pesquisa_;  // the search text, apostrophes removed
  bool carregada_ = false;
};
