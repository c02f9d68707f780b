#pragma once
// A report taken as a table, for a spreadsheet (XLSX) or a CSV file: one row
// per detail line of the report, the values of its groups as the leading
// columns, the column captions as the header. Numbers go as numbers and
// dates as dates; the CSV in UTF-8 (with its byte-order mark) with ";" between fields and the decimal
// comma, as Brazilian spreadsheet users open it. Both files are written under
// a temporary name and put in place only when complete.
#include <QString>

namespace ord::relatorio {

class Relatorio;

// Throw ord::ErroArquivo when the file cannot be written.
void exportarPlanilha(const Relatorio& r, const QString& caminho);
void exportarCsv(const Relatorio& r, const QString& caminho);

}  // namespace ord::relatorio
