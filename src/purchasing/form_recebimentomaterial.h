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
// The screen keeps the load, activation and keys, and, one line each, what
// the search dialogs, other screens and the tests call.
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

  // ---------------------------------------------------------------- entry points from outside the screen
  void IMPUT_DATA();
  void CARREGA_LISTVIEW_NOTA_FISCAL_ENTRADA();
  void RECEBE_ID_BUSCA(qint64 idEntidade);
  void CARREGA_COMBO_PEDIDOS();

 public Q_SLOTS:
  void Form_Load();
  void Form_Activate();
  void cmd_NovoRegistro_Click();
  void cmd_fechar_registro_Click();
  void cmd_SalvarNFRecebimento_Click();
  void cmd_SalvarNFRecebimento_1_Click();
  void cmd_ExcluirNFe_Click();
  void cmd_atualizar_Click();
  void lstv_NFeRecebimento_Click();
  void lstv_NFeRecebimento_DblClick();
  void cmd_AdicionarItemManual_Click();
  void cmd_SalvarItem_Click();
  void cmd_fechar_item_Click();
  void cmd_excluir_item_Click();
  void cmd_gerar_financeiro_Click();
  void lstv_Financeiro_DblClick();
  void cmd_AlteracaoTitulo_Click();
  void cmd_ConfirmaPedidoCompra_Click();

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
