#pragma once
// A frame's values as its column rules read them (ControleCadastro's
// valoresPadrao): the typed row a document module writes is built from these,
// so each box is read and refused once, before the save's transaction.
#include <QDate>
#include <QString>
#include <QVariant>

#include <optional>

#include "platform/banco.h"

namespace ord {

// The value read for a column (a null value when nothing is written for it).
inline QVariant lido(const Valores& v, const QString& coluna) {
  for (const auto& [c, valor] : v) {
    if (c.compare(coluna, Qt::CaseInsensitive) == 0) return valor;
  }
  return {};
}
inline qint64 lidaChave(const Valores& v, const QString& coluna) { return lido(v, coluna).toLongLong(); }
inline double lidoNumero(const Valores& v, const QString& coluna) { return lido(v, coluna).toDouble(); }
inline QString lidoTexto(const Valores& v, const QString& coluna) { return lido(v, coluna).toString(); }
inline std::optional<QDate> lidaData(const Valores& v, const QString& coluna) {
  const QVariant d = lido(v, coluna);
  return d.isNull() ? std::nullopt : std::optional(d.toDate());
}

}  // namespace ord
