#pragma once
// Parts of the program that bring large libraries with them (PDF viewing
// brings poppler and its image codecs) are built as modules of their own and
// loaded the first time they are used, so the start of the program (up to the
// login window) maps only the libraries the login needs.
#include <QFunctionPointer>
#include <QString>

#include "platform/erro.h"

namespace ord {

// The function `simbolo` of the module `nome` (the file libNOME.so next to the
// program, or in a folder added below), loading the module on first use. Null when the module or the function cannot be found; then
// `erro` (when given) receives the loader's reason.
QFunctionPointer funcaoDoModulo(const char* nome, const char* simbolo, QString* erro = nullptr);

// A folder looked in after the program's own: the test and benchmark programs
// of a build, which live away from the modules, name the build's. The
// program itself never looks anywhere but beside itself.
void acrescentarPastaDeModulos(const QString& pasta);

// The function `simbolo` of the module `nome` as a `Fn`; a module or function
// that cannot be found throws `E` (a kind of ord::Erro) saying which part of
// the program (`oQue`: "de planilhas", "de senhas") could not be loaded, and why.
template <class Fn, class E = Erro>
Fn funcaoExigida(const char* nome, const char* simbolo, const QString& oQue) {
  QString motivo;
  const QFunctionPointer f = funcaoDoModulo(nome, simbolo, &motivo);
  if (!f) {
    throw E(QStringLiteral("Não foi possível carregar o módulo %1 do programa (lib%2): %3")
                .arg(oQue, QString::fromLatin1(nome), motivo));
  }
  return reinterpret_cast<Fn>(f);
}

}  // namespace ord
