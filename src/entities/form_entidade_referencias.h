#pragma once
// The reference choices of the participant (market segment, tax regime,
// default payment term, default carrier) and its two chart accounts, whose
// boxes the screen never shows: a pick holds the picked entry's row, typing
// keeps what is held, an emptied box lets it go; the record reads and loads
// the held keys through the frame.
#include "entities/form_entidade_quadro.h"

class ReferenciasEntidade : public ord::ParteDe<QuadroEntidade>, public ReferenciasDaEntidade {
 public:
  ReferenciasEntidade(QuadroEntidade& quadro, const ControlesReferenciasEntidade& controles);
  // The boxes' lists, when the screen loads.
  void carregarListas();

  // The IDs behind the boxes (id() 0: none).
  ord::EscolhaCombo ID_SEGMENTO, ID_CRT, ID_FORMA_PGTO, ID_TRANSP, ID_CONTA_CREDITO, ID_CONTA_DEBITO;

  void cbo_Segmento_Click(int indice) { ID_SEGMENTO.escolher(*ui.cbo_Segmento, indice); }
  void cbo_RegTributario_Click(int indice) { ID_CRT.escolher(*ui.cbo_RegTributario, indice); }
  void cbo_FormaPgtoPadrao_Click(int indice) { ID_FORMA_PGTO.escolher(*ui.cbo_FormaPgtoPadrao, indice); }
  void cbo_TransportadoraPadrao_Click(int indice) { ID_TRANSP.escolher(*ui.cbo_TransportadoraPadrao, indice); }
  void cbo_Segmento_Change(const QString& texto) { ID_SEGMENTO.aoMudarTexto(texto); }
  void cbo_RegTributario_Change(const QString& texto) { ID_CRT.aoMudarTexto(texto); }
  void cbo_FormaPgtoPadrao_Change(const QString& texto) { ID_FORMA_PGTO.aoMudarTexto(texto); }
  void cbo_TransportadoraPadrao_Change(const QString& texto) { ID_TRANSP.aoMudarTexto(texto); }
  void cbo_Conta_Contabil_Change(const QString& texto) { ID_CONTA_CREDITO.aoMudarTexto(texto); }
  void cbo_Conta_Contabil_Debito_Change(const QString& texto) { ID_CONTA_DEBITO.aoMudarTexto(texto); }

  // Asked by the record and the list.
  std::vector<QWidget*> caixas() const override;
  void ler(MDL_ENTIDADE::Quadro& q) const override;
  void carregar(const MDL_ENTIDADE::Quadro& q) override;
  void limpar() override;
  void recarregarTransportadoras() override;

 private:
  struct Referencia {
    QWidget* caixa;  // a combo box, or a hidden line edit for the accounts
    QString coluna;
    ord::EscolhaCombo* id;
  };
  const ControlesReferenciasEntidade ui;
  std::vector<Referencia> referencias_;
};
