#pragma once
// A program folder with its configuration file and a desktop of their own,
// both temporary, set as the program's for the life of the object. The
// configuration names the installation's outside parties that the fiscal
// files carry (the party allowed to fetch the XML, the responsible technician,
// the EFD's accountant).
#include <QString>
#include <QTemporaryDir>

namespace teste {

class AmbienteArquivos {
 public:
  AmbienteArquivos();
  ~AmbienteArquivos();
  AmbienteArquivos(const AmbienteArquivos&) = delete;
  AmbienteArquivos& operator=(const AmbienteArquivos&) = delete;

  QString programa() const { return programa_.path(); }
  QString areaTrabalho() const { return areaTrabalho_.path(); }
  QString emPrograma(const QString& relativo) const { return programa_.filePath(relativo); }

 private:
  QTemporaryDir programa_;
  QTemporaryDir areaTrabalho_;
};

}  // namespace teste
