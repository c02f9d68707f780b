/*
 * Finds functions by name in shared libraries, loading a library on its first request and keeping
 * it in a table for later ones. One mutex guards that table and the list of added folders.
 */
#include "platform/modulo.h"

#include <QCoreApplication>
#include <QDir>
#include <QHash>
#include <QLibrary>
#include <QMutex>
#include <QMutexLocker>

#include <memory>

namespace ord {

namespace {
QMutex trava;
QStringList pastasAcrescentadas;
}  // namespace

void acrescentarPastaDeModulos(const QString& pasta) {
  QMutexLocker guarda(&trava);
  pastasAcrescentadas << pasta;
}

QFunctionPointer funcaoDoModulo(const char* nome, const char* simbolo, QString* erro) {
  static QHash<QString, std::shared_ptr<QLibrary>> carregados;
  QMutexLocker guarda(&trava);
  const QString chave = QString::fromLatin1(nome);
  std::shared_ptr<QLibrary> lib = carregados.value(chave);
  if (!lib) {
    QStringList pastas;
    if (QCoreApplication::instance()) pastas << QCoreApplication::applicationDirPath();
    pastas << pastasAcrescentadas;
    QString motivo;
    for (const QString& pasta : pastas) {
      auto l = std::make_shared<QLibrary>(QDir(pasta).filePath(QStringLiteral("lib") + chave));
      if (l->load()) {
        lib = l;
        break;
      }
      // The first folder's reason is kept, so a failure in an added folder doesn't hide the one
      // from the program's own.
      if (motivo.isEmpty()) motivo = l->errorString();
    }
    if (!lib) {
      if (erro) *erro = motivo.isEmpty() ? QStringLiteral("módulo %1 não encontrado").arg(chave) : motivo;
      return nullptr;
    }
    // Only a successful load is stored: after a failure the next call searches again, including
    // folders added since.
    carregados.insert(chave, lib);
  }
  const QFunctionPointer f = lib->resolve(simbolo);
  if (!f && erro) *erro = lib->errorString();
  return f;
}

}  // namespace ord
