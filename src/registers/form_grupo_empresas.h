#pragma once
// Which companies belong to each company group: pick a group, add companies
// to it, remove a membership. Two register components: the groups, a list to
// choose from, and the memberships, with the chosen group as their parent.
// The screen is the memberships' hooks.
#include <QWidget>

#include <memory>

#include "screen_kit/controle_cadastro.h"

namespace Ui {
class Form_Grupo_Empresas;
}

class Form_Grupo_Empresas : public QWidget, private ord::GanchosCadastro {
  Q_OBJECT

 public:
  explicit Form_Grupo_Empresas(QWidget* parent = nullptr);
  ~Form_Grupo_Empresas() override;

  void LIMPA_TEXT_EMPRESAS() { membros_->limparQuadro(); }
  void CARREGA_LISTVIEW_GRUPOS() { grupos_->carregarLista(); }
  void CARREGA_LISTVIEW_EMPRESAS_GRUPO(qint64 idGrupo) { membros_->definirPai(idGrupo); }
  // Adds the chosen company to the group the frame was opened for; false
  // (after telling the user) when nothing was written.
  bool SALVAR_GRUPO_EMPRESAS_EMPRESAS() { return membros_->salvar(); }
  // Deletes the membership selected in the member list.
  bool EXCLUIR_EMPRESA_GRUPO() { return membros_->excluir(membros_->idSelecionado()); }
  bool VERIFICAR_EMPRESA_CADASTRADA_GRUPO(qint64 idGrupo, qint64 idEmpresa);

  qint64 grupoEscolhido() const { return idGrupo_; }
  qint64 empresaEscolhida() const { return idEmpresa_; }

  // The two components (the document script drives them).
  ord::ControleCadastro& grupos() const { return *grupos_; }
  ord::ControleCadastro& membros() const { return *membros_; }

 public Q_SLOTS:
  void Form_Load();
  void Form_Activate();
  void lstv_GrupoEmpesarial_Click() { grupos_->listaClick(); }
  void List_EmpresasGrupo_Click() { membros_->listaClick(); }
  void cbo_Empresa_Click(int indice);
  void cbo_Empresa_Change(const QString& texto);
  void cmd_AddEmpresaGrupo_Click();
  void cmd_SalvarApontamento_Click() { membros_->salvarClick(); }
  void cmd_FecharFrame_Click() { membros_->fecharQuadroClick(); }
  void cmd_exlcuir_EmpresaGrupo_Click() { membros_->excluirClick(); }

 protected:
  void showEvent(QShowEvent* ev) override;
  bool event(QEvent* ev) override;

 private:
  // Hooks of the grupos_ component: a group clicked is the members' parent.
  class GanchosGrupos : public ord::GanchosCadastro {
   public:
    explicit GanchosGrupos(Form_Grupo_Empresas& tela) : t(tela) {}
    void aoClicar(qint64) override;

   private:
    Form_Grupo_Empresas& t;
  };
  GanchosGrupos ganchosGrupos_{*this};

  void aoLimpar() override;
  void aoAdicionar() override;
  void falhaSalvar(const ord::ErroBanco&) override;
  bool confirmarExclusao(qint64, const ord::LinhaLista&) override;

  QString descricaoGrupo(qint64 idGrupo) const;

  std::unique_ptr<Ui::Form_Grupo_Empresas> ui;
  ord::ControleCadastro* grupos_ = nullptr;
  ord::ControleCadastro* membros_ = nullptr;
  bool carregada_ = false;
  bool ativa_ = false;
  qint64 idGrupo_ = 0;    // chosen in the group list
  qint64 idEmpresa_ = 0;  // chosen in the company box
};
