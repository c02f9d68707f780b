#pragma once
// The production orders of the screen and the shop-floor reports of the
// selected one. The orders: the live ones (open ones, or closed ones too), one
// of them selected (the frame's document), its delete (its planning entries
// wait again) and its four order sheets; a register component without a frame,
// a list to choose from. The reports: their list (the order is the parent), the
// report frame with its routing, step, employee, scrap reason and machine
// boxes, the save and the delete. A report's stock entry and the order's totals
// are written in the report's own save or delete (MDL_PCP); the
// missing-warehouse message and the closing question come after the commit,
// and then the order list finds the order again. This class is the reports'
// hooks; the orders' are a small nested class.
#include "production/form_of_quadro.h"
#include "production/mdl_pcp.h"
#include "screen_kit/ganchos_do_modulo.h"
#include "screen_kit/vinculo_linha.h"

class OrdensOF : public ord::ParteDe<QuadroOF>, public ord::GanchosDoModulo<MDL_PCP::Lancamento> {
 public:
  OrdensOF(QuadroOF& quadro, Ui::Form_OF* controles);

  ord::ControleCadastro& ordens() const { return *ordens_; }
  ord::ControleCadastro& lancamentos() const { return *lancamentos_; }
  qint64 etapaEscolhida() const { return etapa_.id(); }
  // The frame's lists of the load step: scrap reasons, employees, machines.
  void carregarListas();

  void CARREGA_LISTVIEW_ORDEM_PROD();
  // Whether the selected order has live reports (read now).
  bool CHK_LANCAMENTOS_OP() { return MDL_PCP::CONTA_LANCAMENTOS_OP(ord::CONEXAO_BANCO(), quadro_.documento()) > 0; }
  // Marks the selected order deleted and sends its planning entries back, in one transaction.
  void EXCLUIR_OP() { MDL_PCP::EXCLUIR_OP(ord::CONEXAO_BANCO(), quadro_.documento()); }
  void CARREGA_LISTVIEW_OP_LANCAMENTOS() { lancamentos_->definirPai(quadro_.documento()); }
  void CARREGA_DADOS_OF();
  void LIMPA_TEXT_OP_LANCAMENTO() { lancamentos_->limparQuadro(); }
  bool SALVAR_OP_LANCAMENTO() { return lancamentos_->salvarEConcluir(); }
  // In the delete's transaction: the module marks the report deleted and gives back the stock
  // its save posted; a report another workstation deleted is refused there, and shown.
  void EXCLUIR_ORDEM_PRODUCAO_LANCAMENTO(ord::Banco& b, qint64 id, const ord::Carimbo& carimbo) {
    efeito_ = MDL_PCP::EXCLUIR_LANCAMENTO(b, id, carimbo);
  }
  // Totals written, and the closing question asked, by a save or delete.
  void CALCULAR_TOTAL_PRODUZIDO(const MDL_PCP::Efeito& efeito);

  // The order chosen stays chosen while it is listed (a closed one leaves the
  // list when closed orders are hidden again).
  void chk_MostrarEncerrados_Click() { recarregarOrdens(quadro_.documento()); }
  void LstV_OP_Click(qint64 id);
  // A double-click on the order list opens the report frame on the selected order.
  void LstV_OP_DblClick() {
    if (quadro_.documento() != 0) lancamentos_->adicionarClick();
  }
  void cmd_EXCLUIR_Click();
  void cmd_IMPRIMIR_Click() { imprimir(QStringLiteral("OF")); }
  void cmd_pirnt_op_borracha_Click() { imprimir(QStringLiteral("OF_BORRACHA")); }
  void Prin_OF_Inspecao_Click() { imprimir(QStringLiteral("OF_INSPECAO")); }
  void Prin_OF_SemRoteiro_Click() { imprimir(QStringLiteral("OF_SR")); }
  void cmd_AdicionarApontamento_Click();
  void cmd_SalvarApontamento_Click() { lancamentos_->salvarClick(); }
  void cmd_FecharFrame_Click() { lancamentos_->fecharQuadroClick(); }
  void cmd_Excluir_Apontamento_Click() { lancamentos_->excluirClick(); }
  void cbo_roteiro_Click(int indice);
  void cbo_roteiro_Change(const QString& texto);
  // The step's key is the entry picked, so two steps of one operation name stay apart.
  void cbo_Etapa_Click(int indice) { etapa_.escolher(*ui.cbo_Etapa, indice); }
  void cbo_Etapa_Change(const QString& texto) { etapa_.aoMudarTexto(texto); }
  void cbo_Colaborador_Click(int indice) { colaborador_.escolher(*ui.cbo_Colaborador, indice); }
  void cbo_Colaborador_Change(const QString& texto) { colaborador_.aoMudarTexto(texto); }
  void cbo_MotivoRefugo_Click(int indice) { motivo_.escolher(*ui.cbo_MotivoRefugo, indice); }
  void cbo_MotivoRefugo_Change(const QString& texto) { motivo_.aoMudarTexto(texto); }
  void cbo_Maquina_Equipamento_Click(int indice) { maquina_.escolher(*ui.cbo_Maquina_Equipamento, indice); }
  void cbo_Maquina_Equipamento_Change(const QString& texto) { maquina_.aoMudarTexto(texto); }

 private:
  class GanchosOrdens : public ord::GanchosCadastro {
   public:
    explicit GanchosOrdens(OrdensOF& parte) : t(parte) {}
    void filtroLista(QString& condicoes, ord::Params&) override {
      if (!t.ui.chk_MostrarEncerrados->isChecked()) condicoes += QStringLiteral(" AND ENCERRADA = 0");
    }
    void aoClicar(qint64 id) override { t.LstV_OP_Click(id); }

   private:
    OrdensOF& t;
  };
  GanchosOrdens ganchosOrdens_{*this};

  void aoLimpar() override;
  // The add button and the double-click load the selected order into the frame.
  void aoAdicionar() override { CARREGA_DADOS_OF(); }
  std::optional<MDL_PCP::Lancamento> ler() override;
  qint64 gravar(ord::Banco&, MDL_PCP::Lancamento&, qint64, const ord::Carimbo&) override;
  void depoisDeSalvar(qint64) override { depoisDoLancamento(); }
  void excluirLinha(ord::Banco& b, qint64 id, const ord::Carimbo& c) override {
    EXCLUIR_ORDEM_PRODUCAO_LANCAMENTO(b, id, c);
  }
  void depoisDeExcluir(qint64) override { depoisDoLancamento(); }

  void imprimir(const QString& chave);
  // Refills the order list and selects the order again by its key, with its
  // reports, when it is still listed; otherwise nothing stays selected.
  void recarregarOrdens(qint64 idOp);
  // The steps of the routing held, none chosen.
  void carregarEtapas();
  void depoisDoLancamento();

  const ControlesOrdensOF ui;
  // The report's row bound to its boxes: the frame's boxes, the row the save writes.
  std::optional<ord::VinculoLinha<MDL_PCP::Lancamento>> vinculo_;
  ord::ControleCadastro* ordens_ = nullptr;
  ord::ControleCadastro* lancamentos_ = nullptr;
  ord::EscolhaCombo roteiro_, etapa_, colaborador_, motivo_, maquina_;
  qint64 ID_ITEM_APONTAMENTO = 0;
  // What the last save or delete posted, told once it is committed.
  MDL_PCP::Efeito efeito_{};
};
