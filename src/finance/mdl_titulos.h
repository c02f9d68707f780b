#pragma once
// What a title's amounts say about it. A title (C_PAGAR_RECEBER) has no
// status column: its amount due, its balance and whether it is open, settled
// or overdue follow from its numbers and its due date. The finance screen,
// the cash flow and the carriers of titles all decide the same way here.
// They take numbers, never the text of a box: a screen reads its boxes first.
// A title typed by hand and repeated as a series is written here too.
#include <QDate>

#include "platform/dominio_numero.h"
#include "platform/gravacao.h"

namespace MDL_TITULOS {

// Valor_Final: the amount due, Valor − Valor_Desconto + Valor_Acrescimo, in cents.
double CALCULA_VALOR_FINAL(double valor, double desconto, double acrescimo);

// What a discount settlement proposes: the part of the title's discount
// that its final value does not take off yet. A discount settlement brings
// no money in, yet it counts toward the paid total like every settlement, so
// a discount the final value already holds must not be proposed again (200,00
// less 10,00 of discount is due as 190,00: the discount settlement proposes
// 0,00, and 180,00 in cash leaves 10,00 open). Only a final value written
// without it (an instalment retyped on the invoice screen) leaves something
// to propose. Between 0 and the discount, in cents.
double DESCONTO_A_BAIXAR(double valor, double desconto, double acrescimo, double valorFinal);

// Valor_Saldo: what is still to settle, Valor_Final − Valor_Pago, in cents.
// Negative when more was paid than is due: the finance screen refuses to save
// such a title, so the number is kept as it is for it to see.
double CALCULA_SALDO(double valorFinal, double valorPago);

// Open: a balance of at least one cent.
bool VERIFICA_ABERTO(double saldo);
// Settled: a balance of zero or below, whatever the due date.
bool VERIFICA_BAIXADO(double saldo);
// Overdue: open and due strictly before today (a title due today is not
// overdue yet). A title without due date is never overdue.
bool VERIFICA_ATRASADO(double saldo, const QDate& vencimento, const QDate& hoje);
// The same with today as the server's date of the session (DATA_SISTEMA).
bool VERIFICA_ATRASADO(double saldo, const QDate& vencimento);

// ---------------------------------------------------------------- a series typed by hand

inline const QString MSG_TITULO_CANCELADO_OU_EXCLUIDO =
    QStringLiteral("Este Título foi cancelado ou excluído em outra estação. Nada foi gravado.");
inline const QString MSG_TITULO_NAO_ENCONTRADO = QStringLiteral("O Título não foi encontrado.");

// The titles' table as a title typed by hand is written: both stamps, a
// logical delete. A title cancelled or deleted (MSG_TITULO_CANCELADO_OU_EXCLUIDO)
// takes no edit nor delete, nor one whose invoice was cancelled, or whose
// receipt or voucher was deleted, at another workstation (each document's own message).
const ord::Tabela& TABELA();
// The title's declared numbers (platform/dominio_numero.h): the boxes of the
// title screen and the row writer take their sign, largest value and decimals.
const ord::DominiosDaTabela& DOMINIOS();

// An instalment of an invoice as its frame on the invoice screen edits it.
struct Parcela {
  QString titulo{};
  QDate vencimento{};
  double valor = 0;  // to the cent
};
// Writes the instalment into the title `idTitulo` (no stamps: the frame
// writes none): its number, due date, value and final value; the open
// balance is the value less what was already paid, never below 0; marked
// changed by hand (Alterado_NFe). Refused (ord::Recusa, nothing written) for a
// title that no longer exists (MSG_TITULO_NAO_ENCONTRADO), is cancelled or
// deleted, or whose invoice was cancelled. In the caller's transaction.
void ALTERAR_PARCELA(ord::Banco& b, qint64 idTitulo, const Parcela& p);

// A new title typed by hand and the series it starts: the row as typed (its
// Data_Vencimento and Data_Vencimento_Inicial the first due date), how many
// titles in all, whether an instalment number was typed, and the company the
// titles belong to.
struct Serie {
  ord::Valores titulo{};
  int titulos = 1;
  bool numerada = false;  // the instalment box held a number: each copy counts it up
  qint64 empresa = 0;
};

// Writes the series' further titles once its first one (`primeiro`) is
// written, in the caller's transaction (the save's): titles 2 to n as the
// first, each due one calendar month after the one before (31/01, 28/02,
// 28/03; both due dates), its instalment one above the one before when it
// was numbered (an empty box writes 0 on every title), in the series'
// company. Answers the key of the last title written: `primeiro` for a
// series of one.
qint64 GRAVAR_COPIAS(ord::Banco& b, const Serie& serie, qint64 primeiro, const ord::Carimbo& c);

}  // namespace MDL_TITULOS
