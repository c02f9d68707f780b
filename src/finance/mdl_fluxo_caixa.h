#pragma once
// The cash flow of one company, day by day: what falls due, what was
// settled, and the closing cash balance stored for each day in
// C_PAGAR_RECEBER_MOV_SALDOS (computed, or typed by hand). No widgets and no
// messages: the cash-flow screen shows what these functions answer.
//
// The rule every stored balance obeys. The balance carried into day d is the
// newest manual balance (live, with a value) dated before d, plus the net of
// the settlements after its day and before d; without a manual balance, the
// net of every settlement before d. Receipts add, payments subtract; a
// settlement counts when it and its title are live and uncancelled (the
// filters of CON_C_PAGAR_RECEBER_MOV_FLUXO); a title flagged both ways is a
// receivable, one flagged neither way counts nothing. A day's closing balance
// is what is carried into it plus its own settlements, taken in key order; on
// a manual day it is the manual value. Computed rows are outputs only: a
// stale row, days never refreshed or a settlement entered later for an
// earlier day never shift the balances a refresh stores.
//
// A refresh (ATUALIZA) is one transaction: the realised movement of the
// range first, storing every computed day with an upsert on the unique
// (ID_EMPRESA, DATA_SALDO) index that never touches a manual row, then the
// forecast grid, which reads those stored balances back.
#include <QDate>
#include <QString>

#include <optional>
#include <utility>
#include <vector>

#include "platform/gravacao.h"
#include "platform/regra_coluna.h"

namespace ord {
class Banco;
}

namespace MDL_FLUXO_CAIXA {

// The working week of a day: Monday to Saturday; on a Sunday, the week
// before it (Monday six days earlier to the Saturday before).
std::pair<QDate, QDate> SEMANA_DE(const QDate& dia);

// A range walks from its first day to its last: one that ends before it
// starts is refused (ord::Erro, with the user's message).
void CONFERE_PERIODO(const QDate& inicio, const QDate& fim);
// The days of a range, both ends included.
qint64 DIAS_DO_PERIODO(const QDate& inicio, const QDate& fim);
// The longest range refreshed without asking first: a year, a leap year's
// included. Every day of a refresh is stored, so a longer range (a slip in
// the year, 2126 for 2026) would store tens of thousands of balance rows.
inline constexpr qint64 DIAS_SEM_PERGUNTA = 366;

// What a settlement is to the cash.
enum class Sentido { Recebimento, Pagamento, Nenhum };

// One settlement of the movement list, with the running balance after it.
struct Movimento {
  qint64 idMovimento = 0;
  qint64 idTitulo = 0;
  qint64 idEmpresa = 0;
  QDate dataBaixa;
  Sentido sentido = Sentido::Nenhum;
  double valor = 0;  // Valor_Baixa as stored (NULL reads 0)
  qint64 idBanco = 0;
  QString banco;
  qint64 idConta = 0;
  QString conta;
  qint64 idEntidade = 0;
  QString razaoSocial;
  QString cnpj;
  QString notaFiscal;
  QString titulo;
  double saldo = 0;  // the running balance after this settlement
};

// One day of the walk: its settlements in key order and the day's closing
// balance (the manual value on a manual day).
struct DiaMovimento {
  QDate dia;
  std::vector<Movimento> movimentos;
  double saldoInicial = 0;  // carried in
  double saldoFinal = 0;
  bool manual = false;      // the day's balance was typed by hand
};

// The balance carried into the first day, shown dated the day before it.
struct Abertura {
  QDate data;          // the first day minus one
  double valor = 0;
  bool manual = false;  // that day's balance was typed by hand
};

struct Movimentacao {
  std::optional<Abertura> abertura;  // only when a balance or a settlement precedes the range
  std::vector<DiaMovimento> dias;
  double totalRecebido = 0;
  double totalPago = 0;
};

// One day of the forecast grid.
struct DiaFluxo {
  QDate dia;
  double provisaoReceber = 0;  // open balance of the receivables due
  double provisaoPagar = 0;
  double recebido = 0;         // settlements of the day, as the movement counts them
  double pago = 0;
  double acumulado = 0;        // the stored closing balance (the previous day's when none)
  double saldoProvisao() const;  // receivables − payables due, to the cent
  double saldoDiario() const;    // received − paid, to the cent
};

struct Fluxo {
  std::optional<Abertura> abertura;
  std::vector<DiaFluxo> dias;
};

// The balance carried into `dia` by the rule above; `manual` tells whether
// the day before was typed by hand, `precedido` whether any balance or
// settlement lies before the day at all.
struct SaldoTransportado {
  double valor = 0;
  bool manualNaVespera = false;
  bool precedido = false;
};
SaldoTransportado SALDO_TRANSPORTADO(ord::Banco& banco, qint64 empresa, const QDate& dia);

// Range mode: walks every day from inicio to fim and stores each computed
// day's closing balance (new rows with the insert stamp of `c`). Runs in the
// caller's transaction, or in its own. Throws ord::ErroBanco, or ord::Erro
// for a range CONFERE_PERIODO refuses; then nothing was stored.
Movimentacao CARREGA_MOVIMENTACAO(ord::Banco& banco, qint64 empresa, const QDate& inicio, const QDate& fim,
                                  const ord::Carimbo& c);
// Day mode: the settlements of one day from a zero balance, with the day's
// totals; reads no stored balance and writes nothing.
Movimentacao MOVIMENTACAO_DO_DIA(ord::Banco& banco, qint64 empresa, const QDate& dia);

// The forecast grid from the views and the stored balances, each read once
// for the range. The opening is the caller's (the movement's).
Fluxo CARREGA_FLUXO_CAIXA(ord::Banco& banco, qint64 empresa, const QDate& inicio, const QDate& fim);

// A refresh: the movement (stored) and then the grid, in one transaction.
struct Atualizacao {
  Movimentacao movimentacao;
  Fluxo fluxo;
};
Atualizacao ATUALIZA(ord::Banco& banco, qint64 empresa, const QDate& inicio, const QDate& fim,
                     const ord::Carimbo& c);

// ------------------------------------------------------------ manual balances

// The boxes of the manual-balance frame and the columns they write.
const std::vector<ord::RegraColuna>& COLUNAS_SALDO();

// Writes a manual balance and answers the row written. The row, by the
// state before the save: the typed day's stored row when it has one (it
// becomes manual); otherwise the row being edited (idEditando, when not 0),
// moved to the typed day; otherwise a new row. The row written is live
// (a deleted row of the day comes back). Runs in the caller's transaction
// or its own. Throws ord::ErroBanco.
qint64 SALVAR_SALDO(ord::Banco& banco, qint64 empresa, qint64 idEditando, const QDate& dia, double valor,
                    const ord::Carimbo& c);

// ------------------------------------------------------------ titles of a day

struct TituloDia {
  qint64 idTitulo = 0;
  QDate vencimento;
  qint64 idEmpresa = 0;
  qint64 idEntidade = 0;
  QString razaoSocial;
  QString cnpj;
  QString notaFiscal;
  QString titulo;
  Sentido sentido = Sentido::Nenhum;
  double valorFinal = 0;
  double saldo = 0;  // receivables: Valor_Saldo; payables: minus Valor_Saldo; neither: 0
};
// The company's live, uncancelled titles due on the day, open or settled, in
// key order.
std::vector<TituloDia> TITULOS_DO_DIA(ord::Banco& banco, qint64 empresa, const QDate& dia);

}  // namespace MDL_FLUXO_CAIXA
