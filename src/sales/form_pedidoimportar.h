#pragma once
// The orders the PedidoOK service holds, one row per order with its client's
// name, fetched when the screen loads. Only listed: nothing is written.
#include <QWidget>

#include <memory>

#include "sales/mdl_api_pedido_ok.h"

namespace Ui {
class Form_PedidoImportar;
}

class Form_PedidoImportar : public QWidget {
  Q_OBJECT

 public:
  explicit Form_PedidoImportar(QWidget* parent = nullptr);
  ~Form_PedidoImportar() override;

  // Lists the orders of the answer, asking the service for each order's
  // client. An answer without its list, a client answer without its client,
  // or a request that fails stops the list where it is (the rows listed
  // stay) and is told to the user.
  void CARREGA_LISTVIEW_PEDIDOS_IMPORTAR(const QString& Retorno_Json);

 public Q_SLOTS:
  void Form_Load();

 protected:
  void showEvent(QShowEvent* ev) override;

 private:
  // Fills the list; answers what stopped it (empty when nothing did), the
  // rows listed so far kept.
  QString listar(const QString& json);

  std::unique_ptr<Ui::Form_PedidoImportar> ui;
  MDL_API_PEDIDO_OK::Tokens tokens_;
  bool carregada_ = false;
};
