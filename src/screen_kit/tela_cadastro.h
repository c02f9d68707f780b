#pragma once
// The screen of a plain register: a widget owning one ControleCadastro (the
// list, the edit frame, add, change and delete; see controle_cadastro.h for
// what it guarantees), placed in the main window, with the keyboard rule of
// typing screens and Esc closing its sub-window.
//
// A register's constructor runs setupUi, describes its table and controls in
// a ControleCadastro::Descricao and calls iniciar(); the screen is its
// component's hooks (GanchosCadastro) and overrides those it needs. Its
// Part-named methods call the steps below.
#include <QWidget>

#include "platform/tela.h"
#include "screen_kit/controle_cadastro.h"

class QTreeView;

namespace ord {

class TelaCadastro : public QWidget, public GanchosCadastro {
  Q_OBJECT

 public:
  using Exclusao = ord::Exclusao;
  using TravaLista = ord::TravaLista;
  using Descricao = ControleCadastro::Descricao;
  using Coluna = ControleCadastro::Coluna;
  using Campo = ControleCadastro::Campo;
  using Obrigatorio = ControleCadastro::Obrigatorio;

  explicit TelaCadastro(QWidget* parent = nullptr);
  ~TelaCadastro() override;

  ControleCadastro& cadastro() const { return *c_; }

  // State of the screen.
  bool alterando() const { return c_->alterando(); }
  qint64 idEdicao() const { return c_->idEdicao(); }
  qint64 idSelecionado() const { return c_->idSelecionado(); }
  bool quadroAberto() const { return c_->quadroAberto(); }
  QTreeView* lista() const { return c_->lista(); }

  // The steps, as the registers name them.
  void carregarLista() { c_->carregarLista(); }
  void limparQuadro() { c_->limparQuadro(); }
  bool carregarEditando() { return c_->carregarEditando(); }
  bool salvar() { return c_->salvar(); }
  bool excluir(qint64 id) { return c_->excluir(id); }
  bool salvarEConcluir() { return c_->salvarEConcluir(); }

  // The handlers.
  void formLoad();
  void listaClick() { c_->listaClick(); }
  void listaDblClick() { c_->listaDblClick(); }
  void adicionarClick() { c_->adicionarClick(); }
  void salvarClick() { c_->salvarClick(); }
  void fecharQuadroClick() { c_->fecharQuadroClick(); }
  void excluirClick() { c_->excluirClick(); }

 protected:
  // Makes the screen's controller; called by the register's constructor after setupUi.
  ControleCadastro& iniciar(Descricao descricao, FiltroTeclado::Opcoes teclado = {});

  void showEvent(QShowEvent* ev) override;
  void closeEvent(QCloseEvent* ev) override;

 private:
  ControleCadastro* c_ = nullptr;
  bool carregada_ = false;
};

}  // namespace ord
