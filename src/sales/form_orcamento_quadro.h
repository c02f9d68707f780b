#pragma once
// The quote screen's frame (ord::QuadroDocumento): the quote shown (the row
// open in the quote list component's frame; 0 while a new one is not saved
// or none is open) and its modes (the header or an item frame open), which
// follow the two components, and what one part of the screen tells or asks
// another.
#include "sales/form_orcamento_controles.h"
#include "sales/mdl_orcamento.h"
#include "screen_kit/apoio_telas.h"
#include "screen_kit/quadro_documento.h"

namespace ord {
class EntradaProduto;
}

// What the parts ask of the header (CabecalhoOrcamento): the quote register
// (the quote list and the header frame), the quote open, its client and
// contact, its totals shown again.
class CabecalhoDoOrcamento {
 public:
  virtual ord::ControleCadastro& orcamentos() const = 0;
  virtual qint64 cliente() const = 0;
  virtual qint64 contato() const = 0;
  // Opens a quote; false when it cannot be read.
  virtual bool abrir(qint64 id) = 0;
  virtual void cmd_fechar_registro_Click() = 0;
  virtual void CARREGA_CABECALHO_ORCAMENTO_EDITANDO() = 0;
  // The header's totals shown, or hidden while an item frame is open.
  virtual void mostrarTotais(bool mostrar) = 0;

 protected:
  ~CabecalhoDoOrcamento() = default;
};

// What the parts ask of the quote list (ListaOrcamentos): the list read
// again, its filters, the items of the quote selected shown.
class ListaDoOrcamento {
 public:
  virtual void CARREGA_LISTVIEW_ORCAMENTOS() = 0;
  virtual void CARREGA_LISTVIEW_ITENS_ORCAMENTO_TELA_INICIAL() = 0;
  virtual void lstv_Orcamentos_KeyUp() = 0;
  // The filters (dates, client) as conditions of the list.
  virtual void filtroLista(QString& condicoes, ord::Params& params) const = 0;
  // The participant search's hand-back while no quote is open: the list's client filter.
  virtual void filtrarPorCliente(qint64 idEntidade) = 0;

 protected:
  ~ListaDoOrcamento() = default;
};

// What the parts ask of the item list and frame (ItensOrcamento).
class ItemDoOrcamento {
 public:
  virtual ord::ControleCadastro& itens() const = 0;
  virtual ord::EntradaProduto& produto() const = 0;
  // The saved item open in the frame (0: none, or a new one not saved yet).
  virtual qint64 itemAberto() const = 0;
  virtual bool abrirItem(qint64 id) = 0;
  virtual std::optional<MDL_ORCAMENTO::Item> itemDoQuadro() = 0;
  virtual void LIMPA_TEXT_ORACAMENTO_ITENS() = 0;
  virtual void CARREGA_LISTVIEW_ORCAMENTOS_ITEM() = 0;

 protected:
  ~ItemDoOrcamento() = default;
};

class QuadroOrcamento : public ord::QuadroDocumento {
  Q_OBJECT

 public:
  explicit QuadroOrcamento(QWidget& tela) : ord::QuadroDocumento(tela) {}

  // The quote the screen acts on: the open one (0 while a new quote is not
  // saved), or in the list mode the one selected in the list.
  qint64 ID_ORCAMENTO_SELECIONADO() const {
    return alterandoCabecalho() ? documento() : cabecalho_->orcamentos().idSelecionado();
  }

  void responder(CabecalhoDoOrcamento& parte) { cabecalho_ = &parte; }
  void responder(ListaDoOrcamento& parte) { lista_ = &parte; }
  void responder(ItemDoOrcamento& parte) { item_ = &parte; }
  CabecalhoDoOrcamento& cabecalho() const { return *cabecalho_; }
  ListaDoOrcamento& lista() const { return *lista_; }
  ItemDoOrcamento& itens() const { return *item_; }

 Q_SIGNALS:
  // The quote whose items and follow-ups are shown (0: none).
  void orcamentoDefinido(qint64 id);
  // The item whose structure is shown (0: none).
  void itemDefinido(qint64 id);
  // A header save changed the general discount: offered to the live items.
  void descontoGeralAlterado(qint64 idOrcamento);
  // An item saved whose quote item has no structure yet: the product's is offered.
  void estruturaOferecida(qint64 idProduto);

 private:
  CabecalhoDoOrcamento* cabecalho_ = nullptr;
  ListaDoOrcamento* lista_ = nullptr;
  ItemDoOrcamento* item_ = nullptr;
};

using ParteOrcamento = ord::ParteDe<QuadroOrcamento>;

// "Descrição do Item": the product's description for a registered product,
// the item's own for free text. The list reads ID_ITEM, DESCRI_EXT_ITEM and
// DESCRI_INT_ITEM as hidden columns.
ord::Coluna colunaDescricaoItem(int larguraTwips);
