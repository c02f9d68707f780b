#pragma once
// The body of a fuzz target: a broken property stops the run with what broke
// (libFuzzer keeps the input as the crash file).
#include <QByteArray>
#include <QString>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace fuzz {

inline int executa(QString (*propriedade)(const QByteArray&), const std::uint8_t* dados, std::size_t tamanho) {
  const QString falha =
      propriedade(QByteArray(reinterpret_cast<const char*>(dados), static_cast<qsizetype>(tamanho)));
  if (!falha.isEmpty()) {
    std::fprintf(stderr, "propriedade quebrada: %s\n", falha.toUtf8().constData());
    std::abort();
  }
  return 0;
}

}  // namespace fuzz
