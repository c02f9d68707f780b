#pragma once
// The main window's report entries: those that run a fixed report key and
// those that first ask for a period (or a cut-off date). Each is a menu
// action named "MDI.<menu control>_Click".
#include <QDate>

namespace ord {

// The report period of the main window: the dates last accepted by a dated
// report entry (or by the Bloco C export, which asks into the same fields).
// Zero (30/12/1899) until a box gives a date; never reset while the program runs.
struct PeriodoRelatorios {
  QDate DATA_INICIAL_PERIODO{1899, 12, 30};
  QDate DATA_FINAL_PERIODO{1899, 12, 30};
};
PeriodoRelatorios& periodoRelatorios();

// Registers every report entry as a menu action.
void registrarTelasRelatorios();

}  // namespace ord
