#pragma once
// The report period of the main window: the dates last accepted by a dated
// report entry (or by the Bloco C export, which asks into the same fields).
// Zero (30/12/1899) until a box gives a date; never reset while the program runs.
#include <QDate>
#include <QString>

namespace ord {

struct PeriodoRelatorios {
  QDate DATA_INICIAL_PERIODO{1899, 12, 30};
  QDate DATA_FINAL_PERIODO{1899, 12, 30};
};

inline PeriodoRelatorios& periodoRelatorios() {
  static PeriodoRelatorios p;
  return p;
}

// Asks one date of the period in an input box. Cancel or an emptied box
// leaves the field as it was and answers false; a text that is no date
// (31/02/2026, a typo) is refused with the date message and asked again with
// the typed text, so a mistyped period never runs with the old one.
bool perguntarDataDoPeriodo(QDate& campo, const QString& pergunta, const QString& titulo, const QString& padrao);

}  // namespace ord
