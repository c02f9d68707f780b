#pragma once
// The one base of the failures our layers and modules throw: each carries a
// Portuguese text fit for a message box, so a screen can show any of them
// the same way and catch them all at once.
#include <QString>

#include <stdexcept>

namespace ord {

class Erro : public std::runtime_error {
 public:
  explicit Erro(const QString& texto) : std::runtime_error(texto.toStdString()), texto_(texto) {}
  QString texto() const { return texto_; }

 private:
  QString texto_;
};

}  // namespace ord
