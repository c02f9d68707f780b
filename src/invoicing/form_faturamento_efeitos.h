#pragma once
// The invoice screen's buttons that move money and goods or hand the invoice
// on: the receivables (generated from the payment term, one instalment edited
// by hand), the NF-e button that hands the invoice to the file writer, the
// authorised XML, and the cancellation. The rules are in MDL_NF_EFEITOS,
// MDL_PARCELAS and MDL_NF_SAIDA; here the screen asks, opens the transaction
// and tells the outcome.
#include "fiscal_files/mdl_nf_eletronica.h"
#include "invoicing/form_faturamento_quadro.h"

namespace faturamento {
class ListaNaAba;
}

class EfeitosNota : public ParteFaturamento, public ord::GanchosCadastro {
 public:
  EfeitosNota(QuadroNota& quadro, Ui::Form_FATURAMENTO* controles, EstadoReceber& receber, EstadoNota& nota);

  // ---------------------------------------------------------------- receivables
  // The invoice's titles from its payment term: the questions first, then
  // one transaction; tells the outcome. False when the invoice is cancelled
  // or deleted (told as refused): nothing more is done for it.
  bool GERAR_CONTAS_RECEBER();
  void CARREGA_LISTVIEW_FATURAS_FINANCEIRO();
  void LIMPA_TEXT_MOVIEMNTO_FATURA();
  void CARREGA_MOVIEMNTO_CRECEBER_EDITANDO();
  // Writes the instalment frame into the title it was opened with; false,
  // after telling the user, when a box cannot be read or the write fails.
  bool SALVAR_MOVIMENTO_CRECEBER();

  // ---------------------------------------------------------------- authorised XML
  void SALVANDO_DOCUMENTO_E_CHAVE_XML(qint64 idNota, const QString& caminho);
  void BAIXANDO_XML(qint64 idNota);

  // ---------------------------------------------------------------- handlers
  void cmd_GerarNFe_Click();
  void cmd_Gerar_Contas_Click();
  void LstV_CReceber_Click(qint64 id) { titulos_.ID_Titulo_Receber = id; }
  void LstV_CReceber_DblClick();
  void cmd_ConfirmaCReceber_Click();
  void cmd_fechar_Mov_CReceber_Click();
  void cmd_Add_XML_Click();
  void cmd_GET_XML_Click();
  void cmd_Caminho_XML_refNFe_Click();
  void cmd_HabilitarCancelamento_Click();
  void txt_Motivo_Cancelamento_Change(const QString& texto);
  void Cmd_CancelarNFe_Click();

 private:
  // Hooks of receber_ (this class is them).
  void filtroLista(QString&, ord::Params&) override;
  void aoClicar(qint64 id) override { LstV_CReceber_Click(id); }

  const ControlesEfeitos ui;
  EstadoReceber& titulos_;
  EstadoNota& nota_;
  ord::ControleCadastro* receber_ = nullptr;
  // The list read when its tab is shown (the frame's titulosPedidos).
  faturamento::ListaNaAba* titulosNaAba_ = nullptr;
};
