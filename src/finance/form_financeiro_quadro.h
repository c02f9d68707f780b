#pragma once
// The finance screen's frame (ord::QuadroDocumento): the title shown (its
// document, ID_C_PAGAR_RECEBER_ATUAL: the title picked in the list, then the
// title in the frame), the screen's values, the title's and the
// settlement's edit modes (Alterando: the title frame holds an existing
// title; Alterando_Movimento: the settlement frame holds an existing
// settlement), the chart-account lookup the title and its settlements share,
// and the asks below, each answered by the one part that does the work (a
// part that asks in its own constructor is made after the one that answers).
#include "finance/form_financeiro_controles.h"
#include "screen_kit/apoio_telas.h"
#include "screen_kit/quadro_documento.h"

// The values the whole screen shares, under the names its procedures use (0: none).
struct EstadoFinanceiro {
  qint64 ID_ENTIDADE_FINANCEIRO = 0;  // the list's participant and the new title's
  // The title frame's references.
  ord::EscolhaCombo ID_MOEDA_FINANCEIRO;
  ord::EscolhaCombo ID_CCUSTO_FINANCEIRO;
  ord::EscolhaCombo ID_BANCO_FINANCEIRO;
  qint64 ID_CONTA_CONTABIL_FINANCEIRO = 0;
  qint64 ID_CONTA_CONTABIL_DEBITO_FINANCEIRO = 0;
};

class QuadroFinanceiro : public ord::QuadroDocumento {
  Q_OBJECT

 public:
  QuadroFinanceiro(QWidget& tela, EstadoFinanceiro& estado);

  EstadoFinanceiro& estado() const { return estado_; }

  // The titles component (its list and its frame), made by the title entry (TituloFinanceiro).
  void registrar(ord::ControleCadastro& titulos) { titulos_ = &titulos; }
  ord::ControleCadastro& titulos() const { return *titulos_; }

  // What the settlements ask of the title entry: the title frame's boxes a settlement proposes from.
  ord::Pergunta<QString()> saldoABaixar;
  ord::Pergunta<QString()> meioDePagamento;
  ord::Pergunta<QString()> textoAcrescimo;
  // The discount still to settle; nothing when a box holds no number.
  ord::Pergunta<std::optional<double>()> descontoABaixar;
  // The title's kind: true a payable, false a receivable, nothing when neither is chosen.
  ord::Pergunta<std::optional<bool>()> aPagar;

  // The chart accounts the participant's map gives a credit kind and the
  // debit kind that follows it; a failure is shown and leaves them as they were.
  void contasDoMapa(int tipoCredito, qint64& credito, qint64& debito) const;

 Q_SIGNALS:
  // The title list is to be read again (CARREGA_LISTVIEW_FINANCEIRO).
  void listaPedida();
  // The title frame shows another title (0: a new one): the settlements listed are its own.
  void tituloNoQuadro(qint64 idTitulo);
  // The title frame was emptied: a settlement frame open on its title closes.
  void tituloLimpo();
  // A cancelled title takes no settlement.
  void baixaPermitida(bool permitir);
  // The paid total and the balance the title's settlements give it, for the title frame.
  void totalPago(const QString& pago, const QString& saldo);
  // "Primeiramente, Salve o Título.": the focus goes to the title's save.
  void focarSalvar();

 private:
  EstadoFinanceiro& estado_;
  ord::ControleCadastro* titulos_ = nullptr;
};
