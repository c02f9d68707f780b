/*
 * Passes the call to a module function found by name, whose signature Fn must match exactly.
 */
#include "platform/zip.h"

#include "platform/modulo.h"

namespace ord::zip {

int descompactar(const QString& arquivo, const QString& pasta) {
  using Fn = int (*)(const QString&, const QString&);
  return funcaoExigida<Fn, ErroZip>("ordanix_zip", "ordanix_zip_descompactar", QStringLiteral("de arquivos zip"))(
      arquivo, pasta);
}

}  // namespace ord::zip
