/*
 * Registers four screens by name, each with a function that creates its window, so registering
 * builds none of them.
 */
#include "foundation/telas_empresas.h"

#include "foundation/form_empresas.h"
#include "foundation/form_pdf_prototipo.h"
#include "foundation/form_preview_imagem.h"
#include "foundation/form_preview_pdf.h"
#include "shell/telas.h"

namespace ord {

void registrarTelasFoundationEmpresas() {
  Telas::registrar(QStringLiteral("Form_EMPRESAS"), {[] { return new Form_EMPRESAS; }, true});
  Telas::registrar(QStringLiteral("Form_Preview_PDF"), {[] { return new Form_Preview_PDF; }, true});
  Telas::registrar(QStringLiteral("Form_Preview_Imagem"), {[] { return new Form_Preview_Imagem; }, true});
  Telas::registrar(QStringLiteral("Form_PDF_PROTOTIPO"), {[] {
                                                             auto* tela = new Form_PDF_PROTOTIPO;
                                                             // Qt destroys this window once its close is
                                                             // accepted, so a pointer to it must not be used
                                                             // after that; the other three functions do not set
                                                             // this attribute.
                                                             tela->setAttribute(Qt::WA_DeleteOnClose);
                                                             return tela;
                                                           },
                                                           false, true});
}

}  // namespace ord
