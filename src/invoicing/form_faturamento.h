#pragma once
// The outgoing-invoice screen (NF-e): the company's invoices one at a time,
// the header with its customer, the items, the observations, cancellation,
// totals, receivables and the authorised XML, on three tabs.
//
// The screen is a frame (QuadroNota, form_faturamento_quadro.h: the invoice
// shown, its modes, the navigation buttons, the transaction boundary) and
// parts on it, each a QObject that works on its own controls of
// form_faturamento.ui, by their typed pointers (its list in
// form_faturamento_controles.h), and on its own slice of EstadoFaturamento;
// the parts tell and ask one another through the frame only:
// - CabecalhoNota (form_faturamento_cabecalho.h): navigation over the
//   company's invoices, the load of one, the header's fields, enabling, the
//   new invoice (by hand or from a template) and the header save;
// - ClienteNota (form_faturamento_cliente.h): the customer with its
//   addresses and payment terms, and the header's combo boxes;
// - QuadroItemNota (form_faturamento_itens.h): the item list and frame, the
//   item save with its import declaration and addition, the delete, and the
//   adding of a whole sales order; it alone reads and writes the frame's
//   boxes, by the typed pointers of its box table;
// - EntradaItemNota (form_faturamento_entrada.h): product, CFOP, sales-order
//   line and the item's other combo boxes;
// - ImpostosItemNota (form_faturamento_impostos.h): the tax module's wiring;
// - EfeitosNota (form_faturamento_efeitos.h): receivables, the NF-e button,
//   the authorised XML and the cancellation.
// The screen keeps the load, activation, keys and close, and the procedures
// outside callers use; each is one line that calls a part or a module. Every
// other procedure of the screen is found under its name in the part that
// does the work.
#include <QWidget>

#include <functional>
#include <memory>

#include "invoicing/estado_faturamento.h"
#include "invoicing/form_faturamento_quadro.h"
#include "platform/banco.h"
#include "screen_kit/controle_cadastro.h"

namespace Ui {
class Form_FATURAMENTO;
}

class CabecalhoNota;
class ClienteNota;
class QuadroItemNota;
class EntradaItemNota;
class ImpostosItemNota;
class EfeitosNota;

class Form_FATURAMENTO : public QWidget {
  Q_OBJECT

 public:
  explicit Form_FATURAMENTO(QWidget* parent = nullptr);
  ~Form_FATURAMENTO() override;

  // The values of every part, each by its name.
  EstadoFaturamento& estado() { return estado_; }
  const EstadoFaturamento& estado() const { return estado_; }
  // The frame: the invoice shown (ID_NF_Saida) and the header's and item's modes.
  QuadroNota& quadro() const { return *quadro_; }

  CabecalhoNota& navegacao() const { return *navegacao_; }
  ClienteNota& cliente() const { return *cliente_; }
  QuadroItemNota& quadroItem() const { return *quadroItem_; }
  EntradaItemNota& entradaItem() const { return *entradaItem_; }
  ImpostosItemNota& impostos() const { return *impostos_; }
  EfeitosNota& efeitos() const { return *efeitos_; }

  // The three register components: the navigation list (a list without a
  // view), the item list with its frame, the receivables list.
  ord::ControleCadastro& cabecalho() const;
  ord::ControleCadastro& itens() const;
  ord::ControleCadastro& receber() const;
  // An invoice or an item is open for change: closing or moving away is refused.
  bool editando() const;

  // ---------------------------------------------------------------- entry points from outside the screen
  void ABRE_NOTA(qint64 idNota);
  void CARREGA_NOTA();
  void CARREGA_LISTVIEW_ITENS_NOTA();
  void REPOSICIONA_NOTA(qint64 idNota);
  void REPOSICIONA_NOTA() { REPOSICIONA_NOTA(quadro_->documento()); }
  void abrirNotaDaConsulta(qint64 idNota, const QString& numero);
  void novaNotaDaConsulta();

  // ---------------------------------------------------------------- the invoice's effects (MDL_NF_EFEITOS)
  // Each in the caller's transaction. The item save runs the give-backs and
  // the order balance inside MDL_NF_ITENS::ANTES_DE_GRAVAR / DEPOIS_DE_GRAVAR.
  void CALCULA_VALOR_TOTAL_NOTA_FISCAL(ord::Banco& b, qint64 idNota);
  void ATUALIZA_SALDO_PEDIDO_VENDA(ord::Banco& b, qint64 idPedVendaItem, double quantidade, int tipoMovimento);
  qint64 ESTORNAR_PEDIDO_VENDA_ITEM_DBL_CLICK(ord::Banco& b, qint64 idNfSaidaItem);
  void ESTORNAR_ESTOQUE_ITEM_DBL_CLICK(ord::Banco& b, qint64 idNfSaidaItem);
  void ESTORNAR_ESTOQUE_SALDOS_TODOS_ITENS(ord::Banco& b, qint64 idNota);
  void CANCELAR_TITULOS_AO_CANCELAR_NOTA(ord::Banco& b, qint64 idNota);

  // The NF-e button's file writer (the current or the previous layout);
  // replaceable so that a test can see it run.
  std::function<void(qint64 idNota, int versaoAnterior)> escritorNfe;

 public Q_SLOTS:
  void Form_Load();
  void Form_Activate();
  // Whether the screen may close: not while an invoice or an item is open
  // for change (the message says so).
  bool Form_Unload();
  void cmd_prox1_Click();
  void cmd_prox2_Click();

 protected:
  void closeEvent(QCloseEvent* ev) override;
  void showEvent(QShowEvent* ev) override;

 private:
  bool Form_KeyDown(int tecla);
  void carregarCaixas();

  std::unique_ptr<Ui::Form_FATURAMENTO> ui;
  EstadoFaturamento estado_;
  QuadroNota* quadro_ = nullptr;
  CabecalhoNota* navegacao_ = nullptr;
  ClienteNota* cliente_ = nullptr;
  QuadroItemNota* quadroItem_ = nullptr;
  EntradaItemNota* entradaItem_ = nullptr;
  ImpostosItemNota* impostos_ = nullptr;
  EfeitosNota* efeitos_ = nullptr;
  bool carregada_ = false;
};
