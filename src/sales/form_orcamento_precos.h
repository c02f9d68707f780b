#pragma once
#include "sales/form_orcamento_quadro.h"

// The product search panel: one product of a price list, at the list's
// price, into the item frame.
class PrecosOrcamento : public ParteOrcamento, public ord::GanchosCadastro {
 public:
  PrecosOrcamento(QuadroOrcamento& quadro, const ControlesPrecosOrcamento& controles);
  void iniciar();

  void CARREGA_LISTVIEW_PRODUTOS_LISTA_PRECO() { produtos_->carregarLista(); }
  void cmd_abrir_lista_precos_Click();
  void cbo_Nome_lista_Click(int indice);
  void cbo_Nome_lista_Change(const QString& texto);
  void lstv_Produtos_Lista_Preco_DblClick();
  void cmd_FECHAR_lista_precos_Click() { ui.frm_Lista_Precos->hide(); }

 protected:
  bool eventFilter(QObject* alvo, QEvent* ev) override;

 private:
  // The products of the list picked.
  void filtroLista(QString&, ord::Params&) override;

  ord::ControleCadastro* produtos_ = nullptr;
  qint64 listaSelecionada_ = 0;
  const ControlesPrecosOrcamento ui;
};
