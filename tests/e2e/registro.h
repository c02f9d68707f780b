#pragma once
// Named pieces of the shared tests kept in their subsystems' files (the
// road's steps, the fault table's rows): each file registers its pieces by
// name while the program initialises, and one list elsewhere puts the names
// in order once it runs, so the order never hangs on the order in which
// files are initialised. A piece no list names, a name no file registers,
// a name registered twice and a name placed twice are mistakes the list's
// user reports.
#include <QStringList>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace teste {

template <class T>
class Registro {
 public:
  static bool registrar(const char* nome, T peca) {
    if (!pecas().emplace(nome, peca).second) repetidos().push_back(QString::fromUtf8(nome));
    return true;
  }
  // The pieces of these names, in this order; empty where a name has no piece.
  static std::vector<T> naOrdem(const std::vector<std::string>& nomes) {
    std::vector<T> r;
    for (const std::string& n : nomes) {
      const auto i = pecas().find(n);
      r.push_back(i == pecas().end() ? T{} : i->second);
    }
    return r;
  }
  // What is wrong between the pieces and the list that orders them all.
  static QStringList erros(const std::vector<std::string>& nomes) {
    QStringList r;
    for (const QString& n : repetidos()) r << QStringLiteral("\"%1\" registered twice").arg(n);
    for (auto n = nomes.begin(); n != nomes.end(); ++n) {
      const QString nome = QString::fromStdString(*n);
      if (!pecas().count(*n)) r << QStringLiteral("\"%1\" is in the order but no file registers it").arg(nome);
      if (std::find(nomes.begin(), n, *n) != n) r << QStringLiteral("\"%1\" has two places in the order").arg(nome);
    }
    for (const auto& [n, peca] : pecas()) {
      if (std::find(nomes.begin(), nomes.end(), n) == nomes.end()) {
        r << QStringLiteral("\"%1\" is registered but has no place in the order").arg(QString::fromStdString(n));
      }
    }
    return r;
  }

 private:
  static std::map<std::string, T>& pecas() {
    static std::map<std::string, T> m;
    return m;
  }
  static QStringList& repetidos() {
    static QStringList r;
    return r;
  }
};

}  // namespace teste
