#pragma once
// The migrated schema as the engine holds it: every base table's columns,
// with the kind of number each holds, its key, and whether a row must name
// it (NOT NULL without a default). Read by the schema's closed-list test,
// the writer's reference test and the audit, the same way on both engines.
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include "platform/banco.h"

namespace teste {

struct ColunaDoEsquema {
  QString nome;          // as the engine spells it
  QString tipo;          // smallint, integer, bigint or real (any floating or decimal type); empty for the rest
  QString tipoNoBanco;   // the engine's own type name, in lower case
  bool chave = false;    // the table's primary key
  bool exigida = false;  // NOT NULL without a default: an INSERT must name it
  bool numerica() const { return !tipo.isEmpty(); }
};

// One table's columns, in their order; empty when there is no such table.
QList<ColunaDoEsquema> colunasDoEsquema(ord::Banco& b, const QString& tabela);

// Every base table (no view), by its name in upper case.
using Esquema = QMap<QString, QList<ColunaDoEsquema>>;
Esquema lerEsquema(ord::Banco& b);

// A table's column names in upper case, and its key, as the engine holds them.
struct ColunasDaTabela {
  QStringList nomes;
  QString chave;
  bool tem(const QString& c) const { return nomes.contains(c.toUpper()); }
};
ColunasDaTabela colunasDaTabela(ord::Banco& b, const QString& tabela);

}  // namespace teste
