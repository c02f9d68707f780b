#pragma once
// Reading zip archives (libzip underneath), for files that come from outside
// the installation: nothing is trusted before the whole archive was checked.
#include <QString>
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
// may mean a folder by it).
bool nomeSeguro(const QString& nome);

// Unpacks every entry of `arquivo` into the existing folder `pasta`. First the
// archive's structure and every entry name are checked, and an archive that
// is not a zip, is damaged, is encrypted, holds no file or holds a name that
// would leave the folder is refused before anything is written. While
// unpacking, each file's checksum is checked too; a damaged entry also ends
// the work with ErroZip, and the caller throws away what was written (unpack
// into a folder of its own). Answers the number of files written.
int descompactar(const QString& arquivo, const QString& pasta);

}  // namespace ord::zip
