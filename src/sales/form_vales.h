#pragma once
// Delivery vouchers of the logged-in company, their lines and receivables,
// in the parts on its frame (form_vales_quadro.h): "GERAR TITULOS",
// "IMPRIMIR" and "EXCLUIR" act on the current voucher, and do nothing without one.
#include <QWidget>

#include <memory>

#include "sales/form_vales_quadro.h"

namespace Ui {
class Form_VALES;
}

class CabecalhoVale;
class ItensVale;

class Form_VALES : public QWidget {
  Q_OBJECT

 public:
  explicit Form_VALES(QWidget* parent = nullptr);
  ~Form_VALES() override;

  CabecalhoVale& lista() const { return *cabecalho_; }
  ord::ControleCadastro& vales() const { return quadro_->vales(); }
  ord::ControleCadastro& itens() const { return quadro_->itens(); }

 public Q_SLOTS:
  void Form_Load();

 private:
  std::unique_ptr<Ui::Form_VALES> ui;
  QuadroVales* quadro_ = nullptr;
  CabecalhoVale* cabecalho_ = nullptr;
  ItensVale* itens_ = nullptr;
  bool carregada_ = false;
};
