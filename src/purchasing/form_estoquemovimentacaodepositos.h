#pragma once
// A quantity of one item moved between two warehouses: each side picks a
// warehouse and lists its items' balances; a row taken up on one side is
// found on the other, and ">>" or "<<" moves the quantity typed. A key
// that moves along a list runs its click handler, as the lists do by default.
#include <QWidget>

#include <memory>

#include "screen_kit/controle_cadastro.h"

namespace Ui {
class Form_EstoqueMovimentacaoDepositos;
}

class Form_EstoqueMovimentacaoDepositos : public QWidget {
  Q_OBJECT

 public:
  explicit Form_EstoqueMovimentacaoDepositos(QWidget* parent = nullptr);
  ~Form_EstoqueMovimentacaoDepositos() override;

  void LIMPA_TEXT_MOVIMENTACAO();
  void CARREGA_LISTVIEW_PROD_ORIGEM() { origem_->definirPai(depositoOrigem_); }
  void CARREGA_LISTVIEW_PROD_DEST() { destino_->definirPai(depositoDestino_); }
  void ESQUERDA_PARA_DIREITA() { tomar(true); }
  void DIREITA_PARA_ESQUERDA() { tomar(false); }
  // True when the move was written.
  bool MOVIMENTACAO_ESTOQUE(qint64 idItem, qint64 idRecebe, qint64 idEntrega, double quantidade);

  ord::ControleCadastro& origem() const { return *origem_; }
  ord::ControleCadastro& destino() const { return *destino_; }
  qint64 depositoDestino() const { return depositoDestino_; }

 public Q_SLOTS:
  void Form_Load();
  void cbo_deposito_1_origem_Change(const QString& texto);
  void cbo_deposito_2_destino_Change(const QString& texto);
  void cbo_deposito_1_origem_Click(int indice) { escolherDeposito(true, indice); }
  void cbo_deposito_2_destino_Click(int indice) { escolherDeposito(false, indice); }
  void ListV_Item_Deposito_Orig_Click() { clicarLinha(true); }
  void ListV_Item_Deposito_Dest_Click() { clicarLinha(false); }
  // A double-click takes up its row and moves it as ">>" or "<<" does.
  void ListV_Item_Deposito_Orig_DblClick() {
    clicarLinha(true);
    mover(true);
  }
  void ListV_Item_Deposito_Dest_DblClick() {
    clicarLinha(false);
    mover(false);
  }
  void cmd_Direita_Click() { mover(true); }
  void cmd_Esquerda_Click() { mover(false); }

 protected:
  void showEvent(QShowEvent* ev) override;

 private:
  ord::ControleCadastro* lista(bool esquerda) const { return esquerda ? origem_ : destino_; }
  void escolherDeposito(bool esquerda, int indice);
  void clicarLinha(bool esquerda);
  void tomar(bool esquerda);
  void mover(bool daEsquerda);

  std::unique_ptr<Ui::Form_EstoqueMovimentacaoDepositos> ui;
  ord::ControleCadastro* origem_ = nullptr;
  ord::ControleCadastro* destino_ = nullptr;
  bool carregada_ = false;
  qint64 depositoOrigem_ = 0, depositoDestino_ = 0;
  qint64 linhaOrigem_ = 0, linhaDestino_ = 0;
};
