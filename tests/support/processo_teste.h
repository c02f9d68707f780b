#pragma once
// What every test process sets up around its QApplication: the test programs
// and the workstation program the two-workstation tests start.
namespace teste {

// Before the QApplication: the offscreen platform unless one is asked for.
void plataformaForaDaVista();
// After it: Brazilian locale, the interface font, whole combo lists and the
// cheapest password hashing.
void ajustarAplicacaoDeTeste();

}  // namespace teste
