#include "foundation/telas_foundation.h"

#include "foundation/form_usuarios.h"
#include "foundation/form_uusarios_empresas.h"
#include "shell/telas.h"

namespace ord {

void registrarTelasFoundation() {
  // The user register closes on "LOGIN"; the access map stays open.
  Telas::registrar(QStringLiteral("form_Usuarios"), {[] { return new form_Usuarios; }, true});
  Telas::registrar(QStringLiteral("Form_Uusarios_Empresas"), {[] { return new Form_Uusarios_Empresas; }, false});
}

}  // namespace ord
