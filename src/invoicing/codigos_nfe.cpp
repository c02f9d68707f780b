/*
 * Builds the lists that are counted or derived from the fixed ones, working on copies so the
 * shared lists stay unchanged.
 */
#include "invoicing/codigos_nfe.h"

namespace CODIGOS_NFE {

QStringList SERIES() {
  QStringList s;
  s.reserve(999);
  for (int i = 1; i <= 999; ++i) s << QString::number(i);
  return s;
}

QStringList TIPO_EMISSAO_MODELO() {
  QStringList t = TIPO_EMISSAO;
  t.back() += QStringLiteral("  ");
  return t;
}

QStringList MEIO_PAGAMENTO_MODELO() {
  QStringList m;
  for (const QString& e : MEIO_PAGAMENTO) {
    const QString codigo = e.left(2);
    // Two-digit codes order correctly as text; 15 stays.
    if (codigo == QStringLiteral("14") || (codigo >= QStringLiteral("16") && codigo <= QStringLiteral("19"))) continue;
    m << e;
  }
  m.back() += QStringLiteral("    ");
  return m;
}

}  // namespace CODIGOS_NFE
