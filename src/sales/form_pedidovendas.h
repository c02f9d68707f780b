#pragma once
// The sales orders of the current company: the list page (orders by date and
// client, the items of the order clicked), the order page (header and its
// items) with the item frame, the price-list picker, deletion and the manual
// write-off.
//
// The screen is a frame (QuadroPedido, form_pedidovendas_quadro.h: the order
// clicked, the modes, what one part tells or asks another) and parts on it,
// each a QObject that works on its own controls of form_pedidovendas.ui by
// their typed pointers (its list in form_pedidovendas_controles.h):
// - ListasPedido (form_pedidovendas_listas.h): the list page's dates and
//   client filter, the items of the order clicked, the lists' clicks, keys
//   and double-clicks;
// - CabecalhoPedido (form_pedidovendas_cabecalho.h): the order list with the
//   header frame (the orders' component), new order, the client and its
//   payment terms, the header save and load, the order's delete;
// - ItensPedido (form_pedidovendas_itens.h): the order page's item list and
//   the item frame (the items' component, under the order), the subtotal,
//   the item save and delete with the order's totals;
// - PrecosPedido (form_pedidovendas_precos.h): the price-list picker;
// - BaixaPedido (form_pedidovendas_baixa.h): the manual write-off.
// The screen keeps the load and hands the search dialogs' answers to the
// parts; every procedure of the screen is found under its name in the part
// that does the work, where tests reach it.
#include <QDate>
#include <QWidget>

#include <functional>
#include <memory>

#include "sales/form_pedidovendas_quadro.h"

namespace Ui {
class Form_PedidoVendas;
}

class ListasPedido;
class CabecalhoPedido;
class ItensPedido;
class PrecosPedido;
class BaixaPedido;

class Form_PedidoVendas : public QWidget {
  Q_OBJECT

 public:
  explicit Form_PedidoVendas(QWidget* parent = nullptr);
  ~Form_PedidoVendas() override;

  // The workstation's date the default date range starts from (tests set it).
  void definirRelogio(std::function<QDate()> hoje);

  // The orders (the order list with the header frame) and the items of the
  // order page with the item frame: the register components the tests drive.
  ord::ControleCadastro& pedidos() const;
  ord::ControleCadastro& itens() const;
  CabecalhoPedido& cabecalho() const { return *cabecalho_; }
  ListasPedido& listas() const { return *listas_; }
  ItensPedido& linhas() const { return *itens_; }
  PrecosPedido& precos() const { return *precos_; }
  BaixaPedido& baixa() const { return *baixa_; }

 public Q_SLOTS:
  void Form_Load();

 protected:
  void showEvent(QShowEvent* ev) override;

 private:
  std::unique_ptr<Ui::Form_PedidoVendas> ui;
  QuadroPedido* quadro_ = nullptr;
  CabecalhoPedido* cabecalho_ = nullptr;
  ListasPedido* listas_ = nullptr;
  ItensPedido* itens_ = nullptr;
  PrecosPedido* precos_ = nullptr;
  BaixaPedido* baixa_ = nullptr;
  bool carregada_ = false;
};
