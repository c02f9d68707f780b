#include "foundation/telas_foundation.h"

#include "foundation/form_empresas.h"
#include "foundation/form_pdf_prototipo.h"
#include "foundation/form_preview_imagem.h"
#include "foundation/form_preview_pdf.h"
#include "foundation/form_usuarios.h"
#include "foundation/form_uusarios_empresas.h"
#include "platform/telas.h"

namespace ord {

void registrarTelasFoundation() {
  // Of these, only the user register closes on "LOGIN"; the access map, the
  // company register and the viewers stay loaded, hidden with the main window.
  Telas::registrar(QStringLiteral("form_Usuarios"), {[] { return new form_Usuarios; }, true});
  Telas::registrar(QStringLiteral("Form_Uusarios_Empresas"), {[] { return new Form_Uusarios_Empresas; }, false});
  Telas::registrar(QStringLiteral("Form_EMPRESAS"), {[] { return new Form_EMPRESAS; }, false});
  Telas::registrar(QStringLiteral("Form_Preview_PDF"), {[] { return new Form_Preview_PDF; }, false});
  Telas::registrar(QStringLiteral("Form_Preview_Imagem"), {[] { return new Form_Preview_Imagem; }, false});
  // The document store is a window of its own.
  Telas::registrar(QStringLiteral("Form_PDF_PROTOTIPO"), {[] {
                                                             auto* tela = new Form_PDF_PROTOTIPO;
                                                             tela->setAttribute(Qt::WA_DeleteOnClose);
                                                             return tela;
                                                           },
                                                           false, true});
}

}  // namespace ord
