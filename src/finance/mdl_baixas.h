#pragma once
// Settlements of a title: the rows of C_PAGAR_RECEBER_MOV and what they make
// of the title's paid total and balance. No widgets and no messages.
//
// The title's Valor_Pago is always the sum of its live settlements and its
// Valor_Saldo the stored Valor_Final minus that sum (0 when below), computed
// in the database inside the writer's transaction with the title locked: a
// settlement, a full settlement and an edit of the title made at the same
// time on two workstations take turns, and the second sees the first.
//
// How the finance screen uses it:
// - the settlement frame locks the title first (TRAVA_TITULO), writes its
//   movement row (TABELA_MOVIMENTOS), then, in the same transaction,
//   REGISTRA_BAIXA, which refuses (throws) when the settlements would exceed
//   the amount due;
// - "BAIXAR" calls BAIXAR_TITULO_TOTAL, which answers what it did;
// - the save of an edited title calls CALCULA_TOTAL_PAGO in its transaction
//   and refuses a negative balance (MSG_SALDO_NEGATIVO).
#include <QString>

#include "platform/dominio_numero.h"
#include "platform/gravacao.h"

namespace ord {
class Banco;
}

namespace MDL_BAIXAS {

// How the settlement rows are written: stamps at insert and on every change,
// the title as parent; the program never deletes a settlement.
const ord::Tabela& TABELA_MOVIMENTOS();
// The settlement's amount as the writer checks it: the box "Valor" reads through it.
const ord::DominioNumero& DOMINIO_VALOR();

struct TotaisTitulo {
  double valorFinal = 0;  // Valor_Final as stored
  double valorPago = 0;   // the sum of the live settlements
  double saldo = 0;       // valorFinal − valorPago, negative when more was paid than is due
};

// Locks the title for the rest of the caller's transaction, sums its live
// settlements and writes Valor_Pago and Valor_Saldo (0 when below); nothing
// else of the title changes, its stamps included. Answers the totals.
// Throws ord::Erro when the title does not exist, ord::ErroBanco on a
// database failure.
TotaisTitulo CALCULA_TOTAL_PAGO(ord::Banco& banco, qint64 idTitulo);

// Locks the title for the rest of the caller's transaction before a
// settlement of it is written, so that whatever replaces a document's titles
// (they lock them too) either waits for the settlement and sees it, or has
// removed the title first and the settlement is refused. Throws ord::Erro
// for a title that is gone (MSG_TITULO_INEXISTENTE), cancelled or deleted
// (MSG_TITULO_CANCELADO).
void TRAVA_TITULO(ord::Banco& banco, qint64 idTitulo);

// After a settlement of the title was written or changed, in the same
// transaction: CALCULA_TOTAL_PAGO, refusing with an ord::Erro (the caller
// rolls back) a cancelled or deleted title and settlements above the amount
// due (MSG_ACIMA_DO_SALDO: a new movement above the balance, a reopened one
// above the balance plus what it held).
TotaisTitulo REGISTRA_BAIXA(ord::Banco& banco, qint64 idTitulo);

enum class Baixa {
  Baixado,   // one movement of the whole balance was written
  Recusado,  // nothing written; motivo says why
};

struct ResultadoBaixa {
  Baixa estado = Baixa::Recusado;
  QString motivo;
  qint64 idMovimento = 0;
  TotaisTitulo totais;
};

// Settles the whole balance of the title in one movement dated c.data,
// without bank, account or means of payment, then rewrites the paid total
// and the balance. Re-reads the title locked first; refused: a title that no
// longer exists, a cancelled or deleted one, a balance of 0,00 or below.
// Runs in the caller's transaction (as a save point) or in its own.
ResultadoBaixa BAIXAR_TITULO_TOTAL(ord::Banco& banco, qint64 idTitulo, const ord::Carimbo& c);

inline const QString MSG_ACIMA_DO_SALDO = QStringLiteral("Valor Acima do Saldo a Baixar. Corrija os valores do Título.");
inline const QString MSG_SALDO_NEGATIVO =
    QStringLiteral("Valor incorreto:\nSaldo a Baixar negativo. Corriga os Valores do Título.");
inline const QString MSG_BAIXADO_INTEGRALMENTE = QStringLiteral("Título Baixado Integralmente");
inline const QString MSG_TITULO_CANCELADO =
    QStringLiteral("Título Cancelado ou Excluído: não pode receber Baixas.");
inline const QString MSG_TITULO_INEXISTENTE =
    QStringLiteral("O Título não existe mais: foi excluído em outra estação.");

}  // namespace MDL_BAIXAS
