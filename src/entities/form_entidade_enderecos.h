#pragma once
// The addresses of the participant shown: their list and frame (a register
// component with the participant as parent), the country, state and city
// chain with their codes, the postal-code lookup, the reminder of a missing
// main address, and the address a CNPJ lookup found, offered to the next one.
#include "entities/form_entidade_quadro.h"

class EnderecosEntidade : public ord::ParteDe<QuadroEntidade>, public ord::GanchosCadastro {
 public:
  EnderecosEntidade(QuadroEntidade& quadro, const ControlesEnderecosEntidade& controles);
  void carregarListas();

  ord::ControleCadastro& enderecos() const { return *enderecos_; }
  ord::EscolhaCombo ID_PAIS, ID_ESTADO, ID_CIDADE;
  // The address of the last CNPJ lookup, offered to the next new address.
  QString CEP_BUSCA_CNPJ, NUM_BUSCA_CNPJ, COMPLEMENTO_BUSCA_CNPJ;

  void LIMPA_TEXT_END() { enderecos_->limparQuadro(); }
  bool SALVAR_ENDERECO() { return enderecos_->salvar(); }
  void CARREGA_LISTVIEW_ENDERECO();
  bool EXCLUIR_ENDERECO() { return enderecos_->excluir(enderecos_->idSelecionado()); }
  void CARREGA_ENDERECO_EDITANDO() { enderecos_->listaDblClick(); }
  void CARREGAR_DADOS_PELO_CEP(const QString& cep);

  void cmd_add_endereco_Click();
  void lstv_Enderecos_DblClick() { CARREGA_ENDERECO_EDITANDO(); }
  void cmd_SalvarEndereco_Click() { enderecos_->salvarClick(); }
  void cmd_fechar_endereco_Click() { enderecos_->fecharQuadroClick(); }
  void cmd_exlcuir_end_Click() { enderecos_->excluirClick(); }
  void cbo_Pais_Click(int indice);
  void cbo_UF_Click(int indice);
  void cbo_Municipio_Click(int indice);
  void txt_CEP_LostFocus();

 protected:
  bool eventFilter(QObject* alvo, QEvent* ev) override;

 private:
  // Hooks of enderecos_ (this class is them).
  void aoLimpar() override;
  void carregarQuadro(const ord::Linha&) override;
  bool valoresDoQuadro(ord::Valores&) override;
  void depoisDeSalvar(qint64) override { lembrarEnderecoPrincipal(); }
  void depoisDeExcluir(qint64) override { lembrarEnderecoPrincipal(); }

  void lembrarEnderecoPrincipal();
  bool resolverDigitados();

  const ControlesEnderecosEntidade ui;
  ord::ControleCadastro* enderecos_ = nullptr;
};
