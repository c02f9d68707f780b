#pragma once
#include "sales/form_orcamento_quadro.h"

// The price lists' panels: one product of a list, at the list's price, into
// the item frame (the product search), or every product of a list into the
// quote (the import).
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

  void CARREGA_LISTVIEW_LISTA_PRECO() { listas_->carregarLista(); }
  void cmd_ImportarItens_Click();
  void cmd_fecharBusca_LP_Click() { ui.frame_Lista_Precos->hide(); }
  void txt_pesquisa_Nome_lista_Change(const QString& texto);
  void listview_ListaPrecos_DblClick();
  // Every live row of the price list becomes an item of the quote; false
  // (after telling the user) when nothing was written.
  bool importarLista(qint64 idOrcamento, qint64 idListaPreco);

 protected:
  bool eventFilter(QObject* alvo, QEvent* ev) override;

 private:
  // The products of the list picked.
  void filtroLista(QString&, ord::Params&) override;

  // Hooks of the import's list: the lists whose name holds the text typed.
  struct GanchosListas : public ord::GanchosCadastro {
    void filtroLista(QString&, ord::Params&) override;
    QString textoPesquisa;
  };
  GanchosListas ganchosListas_;

  ord::ControleCadastro* produtos_ = nullptr;
  ord::ControleCadastro* listas_ = nullptr;
  qint64 listaSelecionada_ = 0;
  const ControlesPrecosOrcamento ui;
};
