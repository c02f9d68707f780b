#pragma once
// Brazilian formats for what the user sees, whatever the machine's locale.
#include <QDate>
#include <QString>

namespace ord {

// "dd/mm/yyyy"; empty text for a null date.
QString dataBr(const QDate& d);
// Reads "dd/mm/yyyy" (or "d/m/yyyy"); a null date when the text is no date.
QDate lerDataBr(const QString& texto);

}  // namespace ord
