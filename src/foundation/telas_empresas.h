#pragma once
// The company register, the document and picture viewers and the PDF
// document store, as the main window opens them by name.
namespace ord {

void registrarTelasFoundationEmpresas();

}  // namespace ord
