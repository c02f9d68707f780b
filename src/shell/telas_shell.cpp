#include "shell/telas_shell.h"

#include "platform/telas.h"
#include "shell/form_os.h"
#include "shell/form_zopa.h"

namespace ord {

void registrarTelasShell() {
  Telas::registrar(QStringLiteral("Form_ZOPA"), Telas::descartavel<Form_ZOPA>());
  // A window of its own, not a child of the main window.
  Telas::registrar(QStringLiteral("Form_OS"), {[] {
                                                 auto* tela = new Form_OS;
                                                 tela->setAttribute(Qt::WA_DeleteOnClose);
                                                 return static_cast<QWidget*>(tela);
                                               },
                                               false, true});
}

}  // namespace ord
