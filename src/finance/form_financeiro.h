#pragma once
// Payables and receivables: a frame (form_financeiro_quadro.h) and its parts
// (the titles, the settlements); the screen keeps the load.
#include <QDate>
#include <QWidget>

#include <memory>

#include "finance/form_financeiro_quadro.h"

namespace Ui {
class Form_Financeiro;
}

class BaixasFinanceiro;
class TituloFinanceiro;

class Form_Financeiro : public QWidget {
  Q_OBJECT

 public:
  explicit Form_Financeiro(QWidget* parent = nullptr);
  ~Form_Financeiro() override;

  // The workstation's calendar, which gives the default due period (stamps,
  // today's settlement date and "Atrasados" take the server's date read at
  // start-up, MDL_GLOBAIS::DATA_SISTEMA). Set before the screen loads.
  void definirHoje(std::function<QDate()> hoje);

  EstadoFinanceiro& estado() { return estado_; }
  // The title shown (0: none), as the frame holds it.
  qint64 ID_C_PAGAR_RECEBER_ATUAL() const { return quadro_->documento(); }

  TituloFinanceiro& titulo() const { return *titulo_; }

 public Q_SLOTS:
  void Form_Load();

 private:
  std::unique_ptr<Ui::Form_Financeiro> ui;
  EstadoFinanceiro estado_;
  QuadroFinanceiro* quadro_ = nullptr;
  TituloFinanceiro* titulo_ = nullptr;
  BaixasFinanceiro* baixas_ = nullptr;
  bool carregada_ = false;
};
