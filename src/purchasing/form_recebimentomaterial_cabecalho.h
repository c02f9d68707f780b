#pragma once
// The goods receipt's invoices: one component (NOTA_FISCAL_ENTRADA) whose
// list is read by the search (supplier name or CNPJ), the issue-date range
// and the supplier filter, and whose frame is the header: its boxes and keys,
// the supplier taken from the search, the totals the items give, the save
// with its checks (the totals recomputed by MDL_RECEBIMENTO inside its
// transaction), a new invoice, the way back to the list and the delete of the
// invoice selected. Answers the frame's CabecalhoDoRecebimento.
#include "purchasing/form_recebimentomaterial_quadro.h"
#include "purchasing/mdl_recebimento.h"
#include "screen_kit/ganchos_do_modulo.h"
#include "screen_kit/vinculo_linha.h"

class CabecalhoRecebimento : public ParteRecebimento,
                             public CabecalhoDoRecebimento,
                             public ord::GanchosDoModulo<MDL_RECEBIMENTO::Nota> {
 public:
  // The list's controls; the invoice's frame is empty until montarQuadro.
  CabecalhoRecebimento(QuadroRecebimento& quadro, const ControlesCabecalhoRecebimento& controles);
  // The frame's controls, made the first time an invoice is shown or started:
  // bound to the invoice's columns and wired (once).
  void montarQuadro(const ControlesCabecalhoRecebimentoNota& controles);

  ord::ControleCadastro& notas() const { return *notas_; }
  std::optional<std::pair<double, double>> freteESeguro() override;
  bool CARREGA_NOTA_FISCAL_ENTRADA_EDITANDO() override;
  qint64 fornecedor() const override { return idFornecedor_; }
  qint64 formaPagamento() const override { return formaPgto_.id(); }
  qint64 cfopPadrao() const override { return cfopPadrao_.id(); }
  void pedirCabecalho() override;
  // The list (true) or the invoice is shown.
  void mostrar(bool lista);

  void LIMPA_TEXT_RECEBIMENTO_NFE() { notas_->limparQuadro(); }
  bool SALVAR_RECEBIMENTO_NOTA() { return notas_->salvar(); }
  bool VERIFICA_NF_ENTRADA_IGUAL(qint64 numero, qint64 idFornecedor);
  void RECEBE_ID_BUSCA(qint64 idEntidade);
  // Marks the invoice deleted with all it did (MDL_RECEBIMENTO::EXCLUIR_NOTA); the failure is told.
  void EXCLUIR_NOTA_FISCAL_ENTRADA(qint64 idNota);
  void CARREGA_LISTVIEW_NOTA_FISCAL_ENTRADA() { notas_->carregarLista(); }
  // From the first day of last month (the workstation's clock) to the system date.
  void IMPUT_DATA();
  // The screen's load: no supplier picked in the filter.
  void soltarFornecedor() { idEntidadeBusca_ = 0; }

  void cmd_NovoRegistro_Click();
  void cmd_fechar_registro_Click();
  void cmd_SalvarNFRecebimento_Click();
  void cmd_SalvarNFRecebimento_1_Click() { cmd_SalvarNFRecebimento_Click(); }
  void cmd_Busca_entidade_Click();
  void cmd_ExcluirNFe_Click();
  void cbo_fornecedor_Change(const QString& texto) { if (texto.isEmpty()) idFornecedor_ = 0; }
  // A pick keeps the entry's key; emptying the box lets it go; typed text keeps the last pick.
  void cbo_Transportadora_Click(int indice) { transportadora_.escolher(*nota_->cbo_Transportadora, indice); }
  void cbo_Transportadora_Change(const QString& texto) { recebimento::soltar(transportadora_, texto); }
  void cbo_FormaPagamento_Click(int indice) { formaPgto_.escolher(*nota_->cbo_FormaPagamento, indice); }
  void cbo_FormaPagamento_Change(const QString& texto) { recebimento::soltar(formaPgto_, texto); }
  void cbo_CFOPPradrao_Click(int indice) { cfopPadrao_.escolher(*nota_->cbo_CFOPPradrao, indice); }
  void cbo_CFOPPradrao_Change(const QString& texto) { recebimento::soltar(cfopPadrao_, texto); }
  void cbo_Tipo_Documento_Click(int indice) { tipoDocumento_.escolher(*nota_->cbo_Tipo_Documento, indice); }
  void cbo_Tipo_Documento_Change(const QString& texto) { recebimento::soltar(tipoDocumento_, texto); }
  void cmd_atualizar_Click() { CARREGA_LISTVIEW_NOTA_FISCAL_ENTRADA(); }
  void opt_razaosocial_Click() { CARREGA_LISTVIEW_NOTA_FISCAL_ENTRADA(); }
  void opt_cnpj_Click() { CARREGA_LISTVIEW_NOTA_FISCAL_ENTRADA(); }
  void txt_pesquisa_Change(const QString& texto);
  void cbo_Entidade_Busca_Click(int indice);
  void cbo_Entidade_Busca_Change(const QString& texto);
  void lstv_NFeRecebimento_Click();
  void lstv_NFeRecebimento_DblClick();

 private:
  // Both dates or none, the search text as typed (bound), the supplier picked.
  void filtroLista(QString& condicoes, ord::Params& params) override;
  void aoLimpar() override;
  std::optional<MDL_RECEBIMENTO::Nota> ler() override;
  qint64 gravar(ord::Banco&, MDL_RECEBIMENTO::Nota&, qint64, const ord::Carimbo&) override;

  const ControlesCabecalhoRecebimento ui;
  std::optional<ControlesCabecalhoRecebimentoNota> nota_;  // the invoice's frame, once made
  // Each field of the header bound to its box once: the boxes, the row read and the row loaded.
  std::optional<ord::VinculoLinha<MDL_RECEBIMENTO::Nota>> vinculo_;
  ord::ControleCadastro* notas_ = nullptr;
  qint64 idFornecedor_ = 0;
  qint64 idEntidadeBusca_ = 0;  // the list's supplier filter
  QString pesquisa_;
  ord::EscolhaCombo transportadora_, formaPgto_, cfopPadrao_, tipoDocumento_;
};
