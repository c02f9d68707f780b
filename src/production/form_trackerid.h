#pragma once
// Tracking IDs and their movements: codes under which purchase orders, sales
// orders and invoice data are traced together. A tracking ID is stored the
// moment ADICIONAR is pressed, with a code built from its own key; its
// description may then be changed; it is deleted logically. A movement ties
// the current tracking ID to a received purchase order and/or a sales order
// of the company with an invoice reference, date and value and the expected
// arrival; movements are neither changed nor deleted. Two register
// components: the tracking ID, the parent of its movements.
#include <QWidget>

#include <memory>

#include "screen_kit/apoio_telas.h"
#include "screen_kit/controle_cadastro.h"

namespace Ui {
class Form_TrackerID;
}

class Form_TrackerID : public QWidget, public ord::GanchosCadastro {
  Q_OBJECT

 public:
  explicit Form_TrackerID(QWidget* parent = nullptr);
  ~Form_TrackerID() override;

  void LIMPA_TEXT() { rastreios_->limparQuadro(); }
  // Stores a new tracking ID with its generated code and opens it; false
  // (after telling the user) when nothing was stored.
  bool CRIAR_ID_RASTREIO_AUTOMATICAMENTE();
  bool CARREGA_RASTREIO_EDITANDO() { return rastreios_->carregarEditando(); }
  bool SALVAR_RASTREIO() { return rastreios_->salvar(); }
  bool EXCLUINDO_RASTREIO() { return rastreios_->excluir(rastreios_->idSelecionado()); }
  void CARREGA_LISTVIEW_RASTREIO() { rastreios_->carregarLista(); }
  void LIMPA_TEXT_RASTREIO_MOVIMENTOS() { movimentos_->limparQuadro(); }
  bool SALVAR_RASTREIO_MOVIEMNTOS() { return movimentos_->salvar(); }
  void CARREGA_LISTVIEW_RASTREIO_MOVIMENTOS() { movimentos_->carregarLista(); }
  // Loads the movement the frame was opened on; no control opens a stored
  // movement (movements are neither changed nor deleted).
  bool CARREGAR_RASTREIO_MOVIMENTOS() { return movimentos_->carregarEditando(); }

  // The current tracking ID (0: none).
  qint64 rastreioAtual() const { return movimentos_->pai(); }
  ord::ControleCadastro& rastreios() const { return *rastreios_; }
  ord::ControleCadastro& movimentos() const { return *movimentos_; }

 public Q_SLOTS:
  void Form_Load();
  void lstv_Rastreio_Click();
  void lstv_Rastreio_KeyUp() { lstv_Rastreio_Click(); }
  void lstv_Rastreio_DblClick();
  void cmd_Add_Click();
  void cmd_Salvar_Click() { rastreios_->salvarClick(); }
  void cmd_Fechar_Add_Registro_Click();
  void cmd_EXCLUIR_Click() { rastreios_->excluirClick(); }
  void cmd_Add_movimentos_Click();
  void cmd_Salvar_Rastreio_Movimentos_Click() { movimentos_->salvarClick(); }
  void cmd_fechar_Frame_movimentos_Click() { movimentos_->fecharQuadroClick(); }
  void cbo_PedidoCompra_Click(int indice) { compra_.escolher(*comboCompra(), indice); }
  void cbo_PedidoVenda_Click(int indice) { venda_.escolher(*comboVenda(), indice); }
  // Emptying a box lets its order go; typing alone picks nothing.
  void cbo_PedidoCompra_Change(const QString& texto) {
    if (texto.isEmpty()) compra_.limpar();
  }
  void cbo_PedidoVenda_Change(const QString& texto) {
    if (texto.isEmpty()) venda_.limpar();
  }

 protected:
  void showEvent(QShowEvent* ev) override;

 private:
  // Hooks of rastreios_ (the screen is them).
  void aoClicar(qint64) override;
  // A selection moved with the keyboard makes its row current too.
  void aoSoltarTecla() override { lstv_Rastreio_KeyUp(); }
  void depoisDeExcluir(qint64) override;

  // Hooks of the movimentos_ component.
  class GanchosMovimentos : public ord::GanchosCadastro {
   public:
    explicit GanchosMovimentos(Form_TrackerID& tela) : t(tela) {}
    void aoLimpar() override;
    bool valoresDoQuadro(ord::Valores&) override;

   private:
    Form_TrackerID& t;
  };
  GanchosMovimentos ganchosMovimentos_{*this};

  void montarRastreios();
  void montarMovimentos();
  QComboBox* comboCompra() const;
  QComboBox* comboVenda() const;
  // The tracking ID whose movements are listed and entered.
  void definirAtual(qint64 id);

  std::unique_ptr<Ui::Form_TrackerID> ui;
  ord::ControleCadastro* rastreios_ = nullptr;
  ord::ControleCadastro* movimentos_ = nullptr;
  ord::EscolhaCombo compra_;
  ord::EscolhaCombo venda_;
  bool carregada_ = false;
};
