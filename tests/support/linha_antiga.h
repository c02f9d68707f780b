#pragma once
// A row as the database may hold it from older versions (or another
// program): numbers the declarations refuse today (a part below zero, a
// delivered quantity with a fifth decimal) are written past the row writer's
// check (platform/dominio_numero.h), so that what reads such rows is tested
// on them. Bound parameters; answers the new key.
#include <QStringList>

#include "platform/banco.h"

namespace teste {

inline qint64 inserirLinhaAntiga(ord::Banco& b, const QString& tabela, const QString& chave, const ord::Valores& v) {
  QStringList colunas, marcas;
  ord::Params p;
  for (const auto& [c, x] : v) {
    colunas << c;
    marcas << QStringLiteral("?");
    p << x;
  }
  // A plain statement: every insert of the row writer checks the declarations.
  return b.escalar(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3) RETURNING %4")
                       .arg(tabela, colunas.join(QStringLiteral(", ")), marcas.join(QStringLiteral(", ")), chave),
                   p)
      .toLongLong();
}

}  // namespace teste
