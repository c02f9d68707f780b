#pragma once
// Reading zip archives (libzip underneath, in the module "ordanix_zip" that
// the first archive loads), for files that come from outside the
// installation: nothing is trusted before the whole archive was checked.
#include <QString>
#include <QStringList>
#include <stdexcept>

#include "platform/erro.h"

namespace ord::zip {

// Why an archive was refused, as a Portuguese text fit for a message box.
class ErroZip : public ord::Erro {
 public:
  using Erro::Erro;
};

// True when the entry name stays inside the folder it is unpacked into:
// relative, with no ".." step and no backslash (an archive made on Windows
// may mean a folder by it). Inline: the module checks the names it unpacks
// by the same rule.
inline bool nomeSeguro(const QString& nome) {
  if (nome.isEmpty() || nome.startsWith(QLatin1Char('/')) || nome.contains(QLatin1Char('\\'))) return false;
  if (nome.contains(QChar(0))) return false;
  // "C:x" is a path on the drive's current folder where the archive came from.
  if (nome.size() >= 2 && nome.at(1) == QLatin1Char(':')) return false;
  for (const QString& passo : nome.split(QLatin1Char('/'))) {
    if (passo == QLatin1String("..")) return false;
  }
  return true;
}

// Unpacks every entry of `arquivo` into the existing folder `pasta`. First the
// archive's structure and every entry name are checked, and an archive that
// is not a zip, is damaged, is encrypted, holds no file or holds a name that
// would leave the folder is refused before anything is written. While
// unpacking, each file's checksum is checked too; a damaged entry also ends
// the work with ErroZip, and the caller throws away what was written (unpack
// into a folder of its own). Answers the number of files written.
int descompactar(const QString& arquivo, const QString& pasta);

}  // namespace ord::zip
