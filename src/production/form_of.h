#pragma once
// Production orders: the live orders (open ones, or closed ones too), their
// four order sheets, the delete of an order without reports (its planning
// entries wait again), and the shop-floor reports of the selected order.
// The screen is a frame (QuadroOF: the selected order) and two parts: the
// order list (OrdensOF) and the reports with their frame (LancamentosOF).
// The screen keeps the load, the activation and what tests call, each a
// one-line call to the part that does the work.
#include <QWidget>

#include <memory>

#include "production/form_of_quadro.h"
#include "screen_kit/controle_cadastro.h"

namespace Ui {
class Form_OF;
}

class OrdensOF;
class LancamentosOF;

class Form_OF : public QWidget {
  Q_OBJECT

 public:
  explicit Form_OF(QWidget* parent = nullptr);
  ~Form_OF() override;

  qint64 opSelecionada() const { return quadro_->documento(); }
  ord::ControleCadastro& ordens() const;
  ord::ControleCadastro& lancamentos() const;
  qint64 etapaEscolhida() const;

 public Q_SLOTS:
  void Form_Load();
  void CARREGA_LISTVIEW_ORDEM_PROD();
  void chk_MostrarEncerrados_Click();
  void LstV_OP_DblClick();
  void cmd_EXCLUIR_Click();
  void cmd_IMPRIMIR_Click();
  void cmd_pirnt_op_borracha_Click();
  void Prin_OF_Inspecao_Click();
  void Prin_OF_SemRoteiro_Click();
  void cmd_AdicionarApontamento_Click();
  void cmd_SalvarApontamento_Click();
  void cmd_FecharFrame_Click();
  void cmd_Excluir_Apontamento_Click();

 protected:
  void showEvent(QShowEvent* ev) override;

 private:
  std::unique_ptr<Ui::Form_OF> ui;
  QuadroOF* quadro_ = nullptr;
  OrdensOF* ordens_ = nullptr;
  LancamentosOF* lancamentos_ = nullptr;
  bool carregada_ = false;
  bool ativacaoLigada_ = false;
};
