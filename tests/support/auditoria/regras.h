#pragma once
// The audit's rules, one file per subsystem in this folder, each adding its
// broken rules to r; auditoria.cpp calls them in its order.
#include <QMap>
#include <QPair>
#include <QStringList>

#include <cmath>

#include "platform/banco.h"

namespace teste::regras {

// The balance changes told to the audit (aceitarSemMovimento), by warehouse and item.
using SemMovimento = QMap<QPair<qint64, qint64>, double>;

inline ord::Banco& b() { return ord::CONEXAO_BANCO(); }

inline qint64 centavos(double v) { return static_cast<qint64>(std::llround(v * 100.0)); }
inline bool difere(double a, double c) { return std::fabs(a - c) > 0.000001; }

// Every stored value below zero in the amount columns of a document's header
// table, one line each: "<documento> <key>: <column> <value>".
inline void semNegativos(QStringList& r, const QString& documento, const QString& tabela, const QString& chave,
                         const QStringList& colunas) {
  QStringList abaixo;
  for (const QString& c : colunas) abaixo << c + QStringLiteral(" < 0");
  const QString sql = QStringLiteral("SELECT %1, %2 FROM %3 WHERE %4 ORDER BY %1")
                          .arg(chave, colunas.join(QStringLiteral(", ")), tabela, abaixo.join(QStringLiteral(" OR ")));
  for (const auto& l : b().consultar(sql)) {
    for (const QString& c : colunas) {
      if (!l.nulo(c) && l.numero(c) < 0) {
        r << QStringLiteral("%1 %2: %3 %4").arg(documento, l.texto(chave), c, l.texto(c));
      }
    }
  }
}

}  // namespace teste::regras
