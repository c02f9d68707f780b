#pragma once
// The production orders of the screen: the live orders (open ones, or closed
// ones too), one of them selected, its delete (its planning entries wait
// again) and its four order sheets. A register component without a frame,
// a list to choose from; the selected order is the frame's document.
#include "production/form_of_quadro.h"
#include "production/mdl_pcp.h"

class OrdensOF : public ord::ParteDe<QuadroOF>, public ord::GanchosCadastro {
 public:
  OrdensOF(QuadroOF& quadro, Ui::Form_OF* controles);

  ord::ControleCadastro& ordens() const { return *ordens_; }

  void CARREGA_LISTVIEW_ORDEM_PROD();
  // Whether the selected order has live reports (read now).
  bool CHK_LANCAMENTOS_OP() { return MDL_PCP::CONTA_LANCAMENTOS_OP(ord::CONEXAO_BANCO(), quadro_.documento()) > 0; }
  // Marks the selected order deleted and sends its planning entries back, in one transaction.
  void EXCLUIR_OP() { MDL_PCP::EXCLUIR_OP(ord::CONEXAO_BANCO(), quadro_.documento()); }

  // The order chosen stays chosen while it is listed (a closed one leaves the
  // list when closed orders are hidden again).
  void chk_MostrarEncerrados_Click() { recarregarOrdens(quadro_.documento()); }
  void LstV_OP_Click(qint64 id);
  void cmd_EXCLUIR_Click();
  void cmd_IMPRIMIR_Click() { imprimir(QStringLiteral("OF")); }
  void cmd_pirnt_op_borracha_Click() { imprimir(QStringLiteral("OF_BORRACHA")); }
  void Prin_OF_Inspecao_Click() { imprimir(QStringLiteral("OF_INSPECAO")); }
  void Prin_OF_SemRoteiro_Click() { imprimir(QStringLiteral("OF_SR")); }

 private:
  void filtroLista(QString& condicoes, ord::Params&) override {
    if (!ui.chk_MostrarEncerrados->isChecked()) condicoes += QStringLiteral(" AND ENCERRADA = 0");
  }
  void aoClicar(qint64 id) override { LstV_OP_Click(id); }

  void imprimir(const QString& chave);
  // Refills the order list and selects the order again by its key, with its
  // reports, when it is still listed; otherwise nothing stays selected.
  void recarregarOrdens(qint64 idOp);

  const ControlesOrdensOF ui;
  ord::ControleCadastro* ordens_ = nullptr;
};
