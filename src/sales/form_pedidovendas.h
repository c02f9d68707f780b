#pragma once
// The sales orders of the current company, in the parts on its frame
// (form_pedidovendas_quadro.h). The screen keeps the load and hands the
// search dialogs' answers to the parts.
#include <memory>

#include "sales/form_pedidovendas_cabecalho.h"
#include "sales/form_pedidovendas_itens.h"

namespace Ui {
class Form_PedidoVendas;
}

class Form_PedidoVendas : public QWidget {
  Q_OBJECT

 public:
  explicit Form_PedidoVendas(QWidget* parent = nullptr);
  ~Form_PedidoVendas() override;

  void definirRelogio(std::function<QDate()> hoje) { cabecalho_->definirRelogio(std::move(hoje)); }

  // The components and parts the tests and benchmarks drive.
  ord::ControleCadastro& pedidos() const { return cabecalho_->pedidos(); }
  ord::ControleCadastro& itens() const { return itens_->itens(); }
  CabecalhoPedido& cabecalho() const { return *cabecalho_; }
  ItensPedido& linhas() const { return *itens_; }

 public Q_SLOTS:
  void Form_Load();

 private:
  std::unique_ptr<Ui::Form_PedidoVendas> ui;
  QuadroPedido* quadro_ = nullptr;
  CabecalhoPedido* cabecalho_ = nullptr;
  ItensPedido* itens_ = nullptr;
  bool carregada_ = false;
};
