#pragma once
// The report period of the main window: the dates last accepted by a dated
// report entry (or by the Bloco C export, which asks into the same fields).
// Zero (30/12/1899) until a box gives a date; never reset while the program runs.
#include <QDate>

namespace ord {

struct PeriodoRelatorios {
  QDate DATA_INICIAL_PERIODO{1899, 12, 30};
  QDate DATA_FINAL_PERIODO{1899, 12, 30};
};

inline PeriodoRelatorios& periodoRelatorios() {
  static PeriodoRelatorios p;
  return p;
}

}  // namespace ord
