#pragma once
// The goods receipt: the company's received supplier invoices, in the parts
// on its frame (form_recebimentomaterial_quadro.h); the screen keeps the
// load, the activation and the search dialog's answer.
#include <memory>

#include "purchasing/form_recebimentomaterial_cabecalho.h"
#include "purchasing/form_recebimentomaterial_financeiro.h"
#include "purchasing/form_recebimentomaterial_itens.h"

namespace Ui {
class Form_RecebimentoMaterial;
}

class Form_RecebimentoMaterial : public QWidget {
  Q_OBJECT

 public:
  explicit Form_RecebimentoMaterial(QWidget* parent = nullptr);
  ~Form_RecebimentoMaterial() override;

  CabecalhoRecebimento& cabecalho() const { return *cabecalho_; }
  ItensRecebimento& abaItens() const { return *itens_; }

  qint64 notaAtual() const { return quadro_->documento(); }
  bool alterando() const { return quadro_->alterandoCabecalho(); }
  ord::ControleCadastro& notas() const { return cabecalho_->notas(); }
  ord::ControleCadastro& itens() const { return itens_->componente(); }
  ord::ControleCadastro& titulos() const { return titulos_->componente(); }
  qint64 pedidoCompra() const { return itens_->pedidoCompra(); }

 public Q_SLOTS:
  void Form_Load();
  void Form_Activate();

 private:
  std::unique_ptr<Ui::Form_RecebimentoMaterial> ui;
  QuadroRecebimento* quadro_ = nullptr;
  CabecalhoRecebimento* cabecalho_ = nullptr;
  ItensRecebimento* itens_ = nullptr;
  TitulosRecebimento* titulos_ = nullptr;
  bool carregada_ = false;
};
