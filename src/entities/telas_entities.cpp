/*
 * Fills the screen registry for this subsystem, so it must run before either screen is opened by
 * name; the cast in the opening hook relies on "Form_Avisos" being registered for that very class.
 */
#include "entities/telas_entities.h"

#include "entities/form_avisos.h"
#include "entities/form_entidade.h"
#include "platform/telas.h"

namespace ord {

void registrarTelasEntities() {
  Telas::registrar(QStringLiteral("Form_ENTIDADE"), Telas::descartavel<Form_ENTIDADE>());
  Telas::Registro avisos = Telas::descartavel<Form_Avisos>();
  avisos.janelaPropria = true;
  Telas::registrar(QStringLiteral("Form_Avisos"), avisos);
  Telas::aoAbrir(QStringLiteral("Form_Avisos"),
                 [](QWidget* tela) { static_cast<Form_Avisos*>(tela)->CARREGA_AVISO_CLIENTE(); });
}

}  // namespace ord
