#pragma once
// Parts of the program that bring large libraries with them (PDF viewing
// brings poppler and its image codecs) are built as modules of their own and
// loaded the first time they are used, so the start of the program (up to the
// login window) maps only the libraries the login needs.
#include <QFunctionPointer>
#include <QString>

namespace ord {

// The function `simbolo` of the module `nome` (the file libNOME.so next to the
// program, or in a folder added below), loading the module on first use. Null when the module or the function cannot be found; then
// `erro` (when given) receives the loader's reason.
QFunctionPointer funcaoDoModulo(const char* nome, const char* simbolo, QString* erro = nullptr);

// A folder looked in after the program's own: the test and benchmark programs
// of a build, which live away from the modules, name the build's. The
// program itself never looks anywhere but beside itself.
void acrescentarPastaDeModulos(const QString& pasta);

}  // namespace ord
