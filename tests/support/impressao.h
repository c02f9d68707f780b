#pragma once
// Readable values in test failures.
#include <QString>

#include <ostream>

#include "platform/banco.h"

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace ord {
inline void PrintTo(Motor m, std::ostream* os) { *os << (m == Motor::SQLite ? "SQLite" : "PostgreSQL"); }
}  // namespace ord
