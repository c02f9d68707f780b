#pragma once
// A report taken as a table, for a spreadsheet (XLSX) or a CSV file: the
// lines its pages print (one row per detail line; in a summary, one per
// totals line of its innermost group), the groups around them as the leading
// columns, under the captions the pages show. Numbers go as numbers and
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
