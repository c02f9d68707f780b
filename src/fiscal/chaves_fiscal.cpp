/*
 * Looks up the lowest matching key of a state or an NCM code on the shared connection; blank input
 * answers 0 without a query.
 */
#include "fiscal/chaves_fiscal.h"

#include "platform/banco.h"

namespace ord::fiscal {

qint64 idEstado(const QString& uf) {
  const QString t = uf.trimmed();
  if (t.isEmpty()) return 0;
  auto& b = CONEXAO_BANCO();
  // Column and parameter pass through the same comparaTexto, so both sides are compared in the
  // same form.
  return b
      .escalar(QStringLiteral("SELECT ID_ESTADO FROM ESTADOS WHERE %1 = %2 ORDER BY ID_ESTADO")
                       .arg(b.comparaTexto(QStringLiteral("UF")), b.comparaTexto(QStringLiteral("?"))) +
                   b.limite(1),
               {t})
      .toLongLong();
}

qint64 idNcm(const QString& codigo) {
  const QString t = codigo.trimmed();
  if (t.isEmpty()) return 0;
  auto& b = CONEXAO_BANCO();
  return b
      .escalar(QStringLiteral("SELECT ID_NCM FROM NCM WHERE NCM = ? ORDER BY EXCLUIDO, ID_NCM") + b.limite(1), {t})
      .toLongLong();
}

}  // namespace ord::fiscal
