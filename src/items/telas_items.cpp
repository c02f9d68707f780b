#include "items/telas_items.h"

#include "items/form_item.h"
#include "platform/telas.h"

namespace ord {

void registrarTelasItems() {
  // Esc or the close box unloads the screen; the next opening loads it anew.
  Telas::registrar(QStringLiteral("form_ITEM"), Telas::descartavel<form_ITEM>());
}

}  // namespace ord
