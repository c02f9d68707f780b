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

}  // namespace teste::regras
