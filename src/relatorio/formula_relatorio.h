#pragma once
// Reads the record-selection formulas the report catalogue builds (the
// Crystal-style text "{TABELA.CAMPO}>= #03/05/2022# AND ...") and turns them
// into a SQL condition with bound parameters. Only field names reach the SQL
// text, and only after they are checked to be plain identifiers; every value
// (date, number, text, True/False, list member) becomes a parameter. A formula
// the reader cannot read is an error, never a condition that lets every row through.
#include <QString>
#include <QVariantList>

#include <functional>
#include <optional>
#include <stdexcept>

#include "platform/erro.h"

namespace ord::relatorio {

class ErroFormula : public ord::Erro {
 public:
  using Erro::Erro;
};

struct FiltroSql {
  QString sql;  // a condition to put after WHERE, with one '?' per parameter
  QVariantList parametros;
};

// Answers the SQL expression of a formula field ({@Nome}) of the report, or
// nothing when the report has no such field.
using CamposFormula = std::function<std::optional<QString>(const QString& nome)>;

// Reads the formula: {TABELA.CAMPO} fields, {@Nome} formula fields, numbers,
// 'texts' and "texts", #mm/dd/yyyy# dates, True/False, + - * /, the
// comparisons = <> < <= > >=, "in [a, b, ...]", and/or/not (any letter
// case), parentheses. Throws ErroFormula with a Portuguese text otherwise.
FiltroSql lerFormula(const QString& formula, const CamposFormula& campos = {});

}  // namespace ord::relatorio
