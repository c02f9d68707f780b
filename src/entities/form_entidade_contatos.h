/*
 * Gives the buttons and the other parts of the screen short named calls, which pass straight on to
 * the one ControleCadastro that holds the contacts.
 */
#pragma once
// The contacts of the participant shown: their list and frame, a register
// component with the participant as parent.
#include "entities/form_entidade_quadro.h"

class ContatosEntidade : public ord::ParteDe<QuadroEntidade> {
 public:
  ContatosEntidade(QuadroEntidade& quadro, const ControlesContatosEntidade& controles);

  ord::ControleCadastro& contatos() const { return *contatos_; }

  void LIMPA_TEXT_CONTATOS() { contatos_->limparQuadro(); }
  bool SALVAR_CONTATO() { return contatos_->salvar(); }
  // Takes the participant open at the moment of the call, so it has to run again when another one
  // is opened.
  void CARREGA_LISTVIEW_CONTATOS() { contatos_->definirPai(quadro_.documento()); }
  // The id comes from the list's selection, not from the contact open in the frame.
  bool EXCLUIR_CONTATO() { return contatos_->excluir(contatos_->idSelecionado()); }
  void CARREGA_CONTATO_EDITANDO() { contatos_->listaDblClick(); }

  void lstv_Contatos_DblClick() { CARREGA_CONTATO_EDITANDO(); }
  void cmd_AdicionarContatos_Click() { contatos_->adicionarClick(); }
  void cmd_SalvarContato_Click() { contatos_->salvarClick(); }
  void cmd_fechar_contato_Click() { contatos_->fecharQuadroClick(); }
  void cmd_excluir_contato_Click() { contatos_->excluirClick(); }

 private:
  const ControlesContatosEntidade ui;
  ord::ControleCadastro* contatos_ = nullptr;
};
