#pragma once
// Delivery vouchers of the logged-in company: the list by date and customer,
// the voucher frame (customer, number, date, freight, payment term, notes,
// total) and its lines (product with its unit, plate, quantity, unit price,
// subtotal), the receivables of one voucher or of every listed one, and the
// voucher's print. Two register components on one screen, the lines with the
// voucher as their parent; the total, the number taken from the key, the
// titles and their cancellation are MDL_VALES rules run inside the save's or
// the delete's transaction.
//
// The current voucher is the one open in the voucher frame or, with the
// frame closed, the one selected in the list (a reloaded list selects it
// again when it still lists it): "GERAR TITULOS", "IMPRIMIR" and "EXCLUIR"
// act on it, and do nothing without one.
//
// The screen is a frame (QuadroVales) and the parts ListaVales,
// CabecalhoVale, ItensVale and TitulosVale; it keeps the load, and tests
// reach the parts.
#include <QWidget>

#include <memory>

#include "screen_kit/controle_cadastro.h"

namespace Ui {
class Form_VALES;
}

class QuadroVales;
class ListaVales;
class CabecalhoVale;
class ItensVale;
class TitulosVale;

class Form_VALES : public QWidget {
  Q_OBJECT

 public:
  explicit Form_VALES(QWidget* parent = nullptr);
  ~Form_VALES() override;

  ListaVales& lista() const { return *lista_; }
  CabecalhoVale& cabecalho() const { return *cabecalho_; }
  ItensVale& linhas() const { return *itens_; }
  TitulosVale& titulos() const { return *titulos_; }
  // The voucher register (list and frame) and the line register.
  ord::ControleCadastro& vales() const;
  ord::ControleCadastro& itens() const;

 public Q_SLOTS:
  void Form_Load();

 protected:
  void showEvent(QShowEvent* ev) override;

 private:
  std::unique_ptr<Ui::Form_VALES> ui;
  QuadroVales* quadro_ = nullptr;
  CabecalhoVale* cabecalho_ = nullptr;
  ItensVale* itens_ = nullptr;
  ListaVales* lista_ = nullptr;
  TitulosVale* titulos_ = nullptr;
  bool carregada_ = false;
};
