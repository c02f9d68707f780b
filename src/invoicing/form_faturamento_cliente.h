#pragma once
// The invoice header's customer, with its addresses and payment terms, and
// the header's combo boxes that keep a held ID (payment terms, carrier,
// fiscal term, delivery place, marketplace) or fill other boxes (payment
// means, kind of operation).
#include "invoicing/form_faturamento_quadro.h"

class ClienteNota : public ParteFaturamento {
 public:
  ClienteNota(QuadroNota& quadro, Ui::Form_FATURAMENTO* controles, EstadoNota& nota);

  void RECEBE_ID_BUSCA();
  QString CARREGA_DADOS_CLIENTE();
  QString CARREGA_DADOS_CLIENTE_ENDERECO();
  void CARREGA_DADOS_FORMA_PGTO(qint64 idEntidade);

  void cmd_Busca_entidade_Click();
  void cbo_FormaPgto_Click(int indice) { nota_.ID_Forma_Pgto.escolher(*ui.cbo_FormaPgto, indice); }
  void cbo_FormaPgto_Change(const QString& texto) { nota_.ID_Forma_Pgto.aoMudarTexto(texto); }
  void cbo_Transportadora_Click(int indice) { nota_.ID_Transportadora.escolher(*ui.cbo_Transportadora, indice); }
  void cbo_Transportadora_Change(const QString& texto) { nota_.ID_Transportadora.aoMudarTexto(texto); }
  void cbo_TermoFiscal_Click(int indice) { nota_.ID_Termo_Fiscal.escolher(*ui.cbo_TermoFiscal, indice); }
  void cbo_TermoFiscal_Change(const QString& texto) { nota_.ID_Termo_Fiscal.aoMudarTexto(texto); }
  void cbo_Local_Entrega_Click(int indice);
  void cbo_Local_Entrega_Change(const QString& texto);
  void cbo_MarketPlace_Click(int indice);
  void cbo_Meio_Pagamento_Click(int indice);
  void cbo_Tipo_operacao_Click(int indice);

 private:
  const ControlesCliente ui;
  EstadoNota& nota_;
};
