#pragma once
// Keys of states and NCM codes as the fiscal modules and screens look them
// up. Both answer 0 when nothing matches and throw ord::ErroBanco when the
// query cannot run.
#include <QString>

namespace ord::fiscal {

// The state of an abbreviation, letter case and accents aside; 0 for an
// empty abbreviation.
qint64 idEstado(const QString& uf);

// The NCM of a code: a live row when there is one, else a deleted one; the
// lowest key among equals. 0 for an empty code.
qint64 idNcm(const QString& codigo);

}  // namespace ord::fiscal
