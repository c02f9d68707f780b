#pragma once
// The cash flow of the current company, day by day: the forecast grid (what
// falls due, what was settled, both differences and the stored closing
// balance "Acomulado"), the balances typed by hand, the day panel (the
// titles due on a day and its settlements with the running balance) and the
// cash-flow report.
//
// Every refresh (the load, "ATUALIZAR", the save of a manual balance and
// "IMPRIMIR") is one MDL_FLUXO_CAIXA::ATUALIZA: the realised movement of the
// range, which stores each day's closing balance, then the grid, which reads
// those balances back. The rules live in MDL_FLUXO_CAIXA; this screen shows
// what it answers and tells the user what failed.
#include <QDate>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include "finance/mdl_fluxo_caixa.h"

namespace Ui {
class Form_Financeiro_Fluxo;
}

class ModeloFluxo;

class Form_Financeiro_Fluxo : public QWidget {
  Q_OBJECT

 public:
  explicit Form_Financeiro_Fluxo(QWidget* parent = nullptr);
  ~Form_Financeiro_Fluxo() override;

  void Form_Load();
  // The working week of DATA_SISTEMA into the two date boxes.
  void CARREGAR_DATAS_SEMANA_CORRENTE();
  // The refresh of the range in the date boxes; false (after telling the
  // user) when the range is refused or not confirmed (see periodo; then
  // nothing changes) or the database failed (then nothing was stored and the
  // grid and the movement list are empty).
  bool ATUALIZA_FLUXO();
  // The day panel's settlements of the day a grid row's text starts with.
  void CARREGA_LISTVIEW_MOVIMENTACAO(const QString& dia);
  void CARREGA_LISVIEW_TITULOS_DIA(const QString& dia);

  void cmd_PESQUISAR_Click();
  void cmd_IMPRIMIR_Click();
  void cmd_fechar_lstMov_Click();
  void lstv_Fluxo_Caixa_DblClick();

  void LIMPA_TEXT_SALDOS();
  // Writes the frame's date and amount and refreshes the range, in one
  // transaction; false (after telling the user, the frame left open and
  // nothing written) when a box is empty or unreadable or the write failed.
  bool SALVAR_SALDOS();
  void CARREGA_SALDO_EDITANDO();
  void CARREGA_LISTVIEW_SALDOS();
  void cmd_AdicionaManual_Click();
  void LstV_Saldos_Click();
  void LstV_Saldos_DblClick();
  void cmd_SalvarSaldos_Click();
  void cmd_fechar_registro_Click();

  // The manual-entry state: an edit of a listed row, and that row.
  bool Alterando = false;
  qint64 ID_MOV_SALDOS_ATUAL = 0;

 protected:
  bool eventFilter(QObject* alvo, QEvent* ev) override;

 private:
  // The range in the date boxes; nothing (after telling the user) when a
  // box holds no date or the range ends before it starts, or when the user
  // does not confirm a range longer than MDL_FLUXO_CAIXA::DIAS_SEM_PERGUNTA.
  std::optional<std::pair<QDate, QDate>> periodo();
  // A refresh of the range, after `antes` in the same transaction.
  bool atualizarCom(const std::pair<QDate, QDate>& p, const std::function<void(ord::Banco&)>& antes);
  void mostrarMovimentacao(const MDL_FLUXO_CAIXA::Movimentacao& m, bool doDia);
  void CARREGA_LISTVIEW_FLUXO_CAIXA(const MDL_FLUXO_CAIXA::Fluxo& f);

  std::unique_ptr<Ui::Form_Financeiro_Fluxo> ui;
  ModeloFluxo* grade_ = nullptr;
  ModeloFluxo* saldos_ = nullptr;
  ModeloFluxo* movimentos_ = nullptr;
  ModeloFluxo* titulos_ = nullptr;
  bool carregada_ = false;
};
