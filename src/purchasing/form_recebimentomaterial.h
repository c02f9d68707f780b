#pragma once
// The goods receipt: the company's received supplier invoices, in the parts
// on its frame (form_recebimentomaterial_quadro.h); the screen keeps the
// load, the activation and the search dialog's answer.
#include <memory>

#include "purchasing/form_recebimentomaterial_quadro.h"

namespace Ui {
class Form_RecebimentoMaterial;
}

class ListaRecebimento;
class CabecalhoRecebimento;
class ItensRecebimento;
class TitulosRecebimento;
class ImportacaoPedidoRecebimento;

class Form_RecebimentoMaterial : public QWidget {
  Q_OBJECT

 public:
  explicit Form_RecebimentoMaterial(QWidget* parent = nullptr);
  ~Form_RecebimentoMaterial() override;

  ListaRecebimento& lista() const { return *lista_; }
  ImportacaoPedidoRecebimento& importacao() const { return *pedido_; }

  qint64 notaAtual() const { return quadro_->documento(); }
  bool alterando() const { return quadro_->alterandoCabecalho(); }
  ord::ControleCadastro& notas() const;
  ord::ControleCadastro& itens() const;
  ord::ControleCadastro& titulos() const;
  qint64 pedidoCompra() const;

 public Q_SLOTS:
  void Form_Load();
  void Form_Activate();

 private:
  std::unique_ptr<Ui::Form_RecebimentoMaterial> ui;
  QuadroRecebimento* quadro_ = nullptr;
  CabecalhoRecebimento* cabecalho_ = nullptr;
  ListaRecebimento* lista_ = nullptr;
  ItensRecebimento* itens_ = nullptr;
  TitulosRecebimento* titulos_ = nullptr;
  ImportacaoPedidoRecebimento* pedido_ = nullptr;
  bool carregada_ = false;
};
