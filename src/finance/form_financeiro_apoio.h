#pragma once
// What the parts of the finance screen share to show and read their boxes:
// a row's money text, the lists' money columns, a chart account's
// text, and the date boxes read the way the title and the settlement read them.
#include <QString>
#include <QVariant>

#include <optional>

#include "platform/banco.h"
#include "screen_kit/modelo_cadastro.h"

class QLineEdit;

namespace financeiro {

inline const QString kAtencao = QStringLiteral("Atenção!");
inline const QString kZero = QStringLiteral("0,00");

// A money column of the row as "###,##0.00"; empty for NULL.
QString moeda(const ord::Linha& l, const char* coluna);
ord::Coluna colunaMoeda(const QString& titulo, const char* coluna, int larguraTwips);

// A date typed in a box: a null value for an empty box; eight digits read as
// ddmmyyyy. A text that is no date is refused naming the box; a date is
// written back into the box as dd/mm/yyyy.
std::optional<QVariant> dataDaCaixa(QLineEdit* caixa, const QString& rotulo);

QVariant textoOuNulo(const QString& t);

// The account as the boxes show it ("description / code"); empty for none.
QString textoConta(qint64 id);

// The tags under which the search dialogs hand rows back to the screen.
inline const QString kChamador = QStringLiteral("Form_Financeiro");  // participant; the title's credit account
inline const QString kChamadorDebito = QStringLiteral("Form_Financeiro_Plus");  // the title's debit account
inline const QString kChamadorLancCredito = QStringLiteral("Form_Financeiro_Lancamento_Credito");
inline const QString kChamadorLancDebito = QStringLiteral("Form_Financeiro_Lancamento_Debito");

}  // namespace financeiro
