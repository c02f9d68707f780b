#pragma once
// Which companies belong to each company group: pick a group, add companies
// to it, remove a membership.
#include <QWidget>

#include <memory>

namespace Ui {
class Form_Grupo_Empresas;
}
class QMdiSubWindow;

class Form_Grupo_Empresas : public QWidget {
  Q_OBJECT

 public:
  explicit Form_Grupo_Empresas(QWidget* parent = nullptr);
  ~Form_Grupo_Empresas() override;

  void LIMPA_TEXT_EMPRESAS();
  void CARREGA_LISTVIEW_GRUPOS();
  void CARREGA_LISTVIEW_EMPRESAS_GRUPO(qint64 idGrupo);
  // Adds the chosen company to the group the frame was opened for; false
  // (after telling the user) when nothing was written.
  bool SALVAR_GRUPO_EMPRESAS_EMPRESAS();
  // Deletes the membership selected in the member list.
  bool EXCLUIR_EMPRESA_GRUPO();
  bool VERIFICAR_EMPRESA_CADASTRADA_GRUPO(qint64 idGrupo, qint64 idEmpresa);

  qint64 grupoEscolhido() const { return idGrupo_; }
  qint64 empresaEscolhida() const { return idEmpresa_; }
  qint64 membroSelecionado() const;

 public Q_SLOTS:
  void Form_Load();
  void Form_Activate();
  void lstv_GrupoEmpesarial_Click();
  void List_EmpresasGrupo_Click();
  void cbo_Empresa_Click(int indice);
  void cbo_Empresa_Change(const QString& texto);
  void cmd_AddEmpresaGrupo_Click();
  void cmd_SalvarApontamento_Click();
  void cmd_FecharFrame_Click();
  void cmd_exlcuir_EmpresaGrupo_Click();

 protected:
  void showEvent(QShowEvent* ev) override;
  bool event(QEvent* ev) override;
  bool eventFilter(QObject* alvo, QEvent* ev) override;

 private:
  void fecharQuadro();
  QString descricaoGrupo(qint64 idGrupo) const;

  std::unique_ptr<Ui::Form_Grupo_Empresas> ui;
  bool carregada_ = false;
  bool ativa_ = false;
  qint64 idGrupo_ = 0;          // chosen in the group list
  qint64 idGrupoQuadro_ = 0;    // the group the input frame adds to
  qint64 idGrupoMembros_ = 0;   // the group the member list shows
  qint64 idEmpresa_ = 0;        // chosen in the company box
};
