#pragma once
#include <QObject>
#include <QString>

#include "platform/banco.h"
#include "sales/form_orcamento_controles.h"
#include "sales/form_orcamento_parte.h"
#include "sales/mdl_orcamento.h"
#include "screen_kit/apoio_telas.h"
#include "screen_kit/controle_cadastro.h"

// The product search panel (one product of a price list at its price) and
// the import panel (every product of a price list into the quote).
class ListasPrecoOrcamento : public ParteOrcamento {
 public:
  ListasPrecoOrcamento(QuadroOrcamento& quadro, const ControlesListasPrecoOrcamento& controles);
  void iniciar();

  ord::ControleCadastro& produtos() const { return *produtos_; }
  ord::ControleCadastro& listas() const { return *listas_; }

  void CARREGA_LISTVIEW_PRODUTOS_LISTA_PRECO() { produtos_->carregarLista(); }
  void CARREGA_LISTVIEW_LISTA_PRECO() { listas_->carregarLista(); }
  void cmd_abrir_lista_precos_Click();
  void cbo_Nome_lista_Click(int indice);
  void cbo_Nome_lista_Change(const QString& texto);
  void lstv_Produtos_Lista_Preco_DblClick();
  void cmd_FECHAR_lista_precos_Click();
  void cmd_ImportarItens_Click();
  void cmd_fecharBusca_LP_Click();
  void txt_pesquisa_Nome_lista_Change(const QString& texto);
  void listview_ListaPrecos_DblClick();
  // Every live row of the price list becomes an item of the quote; false
  // (after telling the user) when nothing was written.
  bool importarLista(qint64 idOrcamento, qint64 idListaPreco);

 private:
  // Hooks of the produtos_ component.
  class GanchosProdutos : public ord::GanchosCadastro {
   public:
    explicit GanchosProdutos(ListasPrecoOrcamento& tela) : t(tela) {}
    void filtroLista(QString&, ord::Params&) override;

   private:
    ListasPrecoOrcamento& t;
  };
  GanchosProdutos ganchosProdutos_{*this};

  // Hooks of the listas_ component.
  class GanchosListas : public ord::GanchosCadastro {
   public:
    explicit GanchosListas(ListasPrecoOrcamento& tela) : t(tela) {}
    void filtroLista(QString&, ord::Params&) override;

   private:
    ListasPrecoOrcamento& t;
  };
  GanchosListas ganchosListas_{*this};

  ord::ControleCadastro* produtos_ = nullptr;
  ord::ControleCadastro* listas_ = nullptr;
  qint64 listaSelecionada_ = 0;
  QString textoPesquisa_;

 private:
  const ControlesListasPrecoOrcamento ui;
};

