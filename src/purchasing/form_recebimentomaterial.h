#pragma once
// The goods receipt: the company's received supplier invoices by issue date
// (searched by supplier name or CNPJ, narrowed by supplier), the invoice
// header typed from the supplier's paper, its items with the stock they put
// into the warehouses, its totals, its payables and the purchase-order lines
// it receives. The item amounts, the stock postings, the totals, the
// payables and the deletes are MDL_RECEBIMENTO rules run inside the action's
// transaction.
//
// The screen is a frame (QuadroRecebimento, form_recebimentomaterial_quadro.h:
// the invoice shown, its modes, the list-or-invoice view, what one part tells
// or asks another) and parts on it, each with its own controls of
// form_recebimentomaterial.ui (its list in form_recebimentomaterial_controles.h):
// - ListaRecebimento (_lista.h): the search, the date range, the supplier
//   filter, the row clicked and the row opened;
// - CabecalhoRecebimento (_cabecalho.h): the list's component with the
//   header frame, its boxes and keys, the supplier, the header save, new,
//   back to the list, and the invoice delete;
// - TotaisRecebimento (_totais.h): the totals the items give;
// - ItensRecebimento (_itens.h): the items, their entry and stock effect;
// - TitulosRecebimento (_financeiro.h): the payables;
// - ImportacaoPedidoRecebimento (_pedido.h): the purchase-order import.
// The screen keeps the load, activation and keys; tests reach the parts.
#include <QWidget>

#include <memory>

#include "purchasing/form_recebimentomaterial_quadro.h"
#include "screen_kit/controle_cadastro.h"

namespace Ui {
class Form_RecebimentoMaterial;
}

class ListaRecebimento;
class CabecalhoRecebimento;
class TotaisRecebimento;
class ItensRecebimento;
class TitulosRecebimento;
class ImportacaoPedidoRecebimento;

class Form_RecebimentoMaterial : public QWidget {
  Q_OBJECT

 public:
  explicit Form_RecebimentoMaterial(QWidget* parent = nullptr);
  ~Form_RecebimentoMaterial() override;

  // ---------------------------------------------------------------- the parts
  ListaRecebimento& lista() const { return *lista_; }
  CabecalhoRecebimento& cabecalho() const { return *cabecalho_; }
  TotaisRecebimento& totais() const { return *totais_; }
  ItensRecebimento& itensNota() const { return *itens_; }
  TitulosRecebimento& financeiro() const { return *titulos_; }
  ImportacaoPedidoRecebimento& importacao() const { return *pedido_; }

  // ---------------------------------------------------------------- state
  qint64 notaAtual() const { return quadro_->documento(); }
  bool alterando() const { return quadro_->alterandoCabecalho(); }
  ord::ControleCadastro& notas() const;
  ord::ControleCadastro& itens() const;
  ord::ControleCadastro& titulos() const;
  qint64 pedidoCompra() const;

 public Q_SLOTS:
  void Form_Load();
  void Form_Activate();

 protected:
  void showEvent(QShowEvent* ev) override;

 private:
  std::unique_ptr<Ui::Form_RecebimentoMaterial> ui;
  QuadroRecebimento* quadro_ = nullptr;
  TotaisRecebimento* totais_ = nullptr;
  CabecalhoRecebimento* cabecalho_ = nullptr;
  ListaRecebimento* lista_ = nullptr;
  ItensRecebimento* itens_ = nullptr;
  TitulosRecebimento* titulos_ = nullptr;
  ImportacaoPedidoRecebimento* pedido_ = nullptr;
  bool carregada_ = false;
};
