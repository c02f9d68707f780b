#pragma once
// The outgoing-invoice screen (NF-e): the company's invoices one at a time,
// the header with its customer, the items, the observations, cancellation,
// totals, receivables and the authorised XML, on three tabs; a frame
// (form_faturamento_quadro.h) and parts on it. The screen keeps the load,
// activation, keys and close, and one line for each procedure outside callers
// use; every other procedure is under its name in the part that does the work.
#include <QWidget>

#include <memory>

#include "invoicing/form_faturamento_quadro.h"

namespace Ui {
class Form_FATURAMENTO;
}

class CabecalhoNota;
class ClienteNota;
class QuadroItemNota;
class EntradaItemNota;
class ImpostosItemNota;

class Form_FATURAMENTO : public QWidget {
  Q_OBJECT

 public:
  explicit Form_FATURAMENTO(QWidget* parent = nullptr);
  ~Form_FATURAMENTO() override;

  EstadoFaturamento& estado() { return estado_; }
  QuadroNota& quadro() const { return *quadro_; }

  ClienteNota& cliente() const { return *cliente_; }
  QuadroItemNota& quadroItem() const { return *quadroItem_; }
  EntradaItemNota& entradaItem() const { return *entradaItem_; }
  ImpostosItemNota& impostos() const { return *impostos_; }

  // The navigation list (a list without a view) and the item list with its frame.
  ord::ControleCadastro& cabecalho() const;
  ord::ControleCadastro& itens() const;

  // ---------------------------------------------------------------- entry points from outside the screen
  void ABRE_NOTA(qint64 idNota);
  void CARREGA_NOTA();
  void CARREGA_LISTVIEW_ITENS_NOTA();
  void REPOSICIONA_NOTA(qint64 idNota);
  void REPOSICIONA_NOTA() { REPOSICIONA_NOTA(quadro_->documento()); }
  void abrirNotaDaConsulta(qint64 idNota, const QString& numero);
  void novaNotaDaConsulta();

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
  bool carregada_ = false;
};
