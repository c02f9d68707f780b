#pragma once
#include "sales/form_orcamento_quadro.h"
#include "screen_kit/ganchos_do_modulo.h"
#include "screen_kit/vinculo_linha.h"

// The header of the open quote: its client, address, contact and terms, save,
// load, close and delete. Its register is the quote list's too: the list's
// own work (filters, preview, opening from it) is ListaOrcamentos', which the
// list's hooks here ask.
class CabecalhoOrcamento : public ParteOrcamento, public CabecalhoDoOrcamento, public ord::GanchosDoModulo<MDL_ORCAMENTO::Cabecalho> {
 public:
  CabecalhoOrcamento(QuadroOrcamento& quadro, const ControlesCabecalhoOrcamento& controles);
  void iniciar();

  ord::ControleCadastro& orcamentos() const override { return *orcamentos_; }
  bool aberto() const { return orcamentos_->quadroAberto(); }
  // The open quote (0: a new one not saved yet, or none open).
  qint64 orcamentoAberto() const { return quadro_.documento(); }
  qint64 cliente() const override { return cliente_; }
  qint64 contato() const override { return contato_.chave(*ui.cbo_contato); }

  // Opens a quote; false when it cannot be read.
  bool abrir(qint64 id) override;
  void cmd_Busca_entidade_Click();
  // The participant's default carrier (0: none).
  static qint64 BUSCAR_ID_TRANSP(qint64 idEntidade);
  void RECEBE_ID_PARTICIPANTE(qint64 idEntidade);

  void LIMPA_TEXT_CABECALHO() { orcamentos_->limparQuadro(); }
  void LIMPA_TEXT_CONTATO();
  void LIMPA_TEXT_ENDERECO();
  void CARREGA_CNPJ_ENTIDADE();
  void CARREGA_DADOS_CONTATO();
  void CARREGA_DADOS_ENDERECO();
  void CARREGA_CABECALHO_ORCAMENTO_EDITANDO() override;
  void cmd_NovoRegistro_Click();
  void cmd_SalvarOrcamento_Click();
  void cmd_fechar_registro_Click() override;
  void cmd_EXCLUIR_Click() { EXCLUIR_ORCAMENTO(); }
  // As the save and delete buttons run them: the frame's checks and the
  // question first, then the write.
  void SALVAR_CABECALHO_ORCAMENTO() { orcamentos_->salvarClick(); }
  void EXCLUIR_ORCAMENTO() { orcamentos_->excluirClick(); }
  void cmd_Avisos_Click();
  void cbo_OBS_Cadastrada_Click(int indice);

  void mostrarTotais(bool mostrar) override;

 private:
  // The list's hooks are the list part's work. Moving through the quote list
  // with the keys shows each quote's items.
  void aoSoltarTecla() override { quadro_.lista().lstv_Orcamentos_KeyUp(); }
  void filtroLista(QString& c, ord::Params& p) override { quadro_.lista().filtroLista(c, p); }
  void aoClicar(qint64) override { quadro_.lista().CARREGA_LISTVIEW_ITENS_ORCAMENTO_TELA_INICIAL(); }
  void aoListar() override { quadro_.lista().CARREGA_LISTVIEW_ITENS_ORCAMENTO_TELA_INICIAL(); }
  bool confirmarExclusao(qint64, const ord::LinhaLista&) override;
  void aoLimpar() override;
  void aoAdicionar() override;
  void carregarQuadro(const ord::Linha&) override;
  std::optional<MDL_ORCAMENTO::Cabecalho> ler() override;
  qint64 gravar(ord::Banco&, MDL_ORCAMENTO::Cabecalho&, qint64, const ord::Carimbo&) override;
  void depoisDeSalvar(qint64) override;
  void depoisDeExcluir(qint64) override { quadro_.lista().CARREGA_LISTVIEW_ITENS_ORCAMENTO_TELA_INICIAL(); }

  void mostrarValores(const ord::Linha& l);
  void avisoCliente(qint64 idEntidade);
  void recarregarContatoEndereco();

  // The header's fields bound to their boxes (the register's boxes, the row read).
  std::optional<ord::VinculoLinha<MDL_ORCAMENTO::Cabecalho>> vinculo_;
  ord::ControleCadastro* orcamentos_ = nullptr;  // the quote list and the header frame
  qint64 cliente_ = 0;
  ord::EscolhaCombo endereco_, contato_, formaPgto_, transportadora_;
  QString contatoSalvo_;
  QString tipoEndSalvo_;
  // Whether the last save changed the general discount, or the default
  // delivery term or its working-days tick.
  bool DESCONTO_ALTERADO = false;
  bool PRAZO_PADRAO_ALTERADO = false;
  const ControlesCabecalhoOrcamento ui;
};

