#pragma once
// What every test process sets up around its QApplication: the test programs
// and the workstation program the two-workstation tests start.
namespace teste {

// Before the QApplication: the offscreen platform unless one is asked for.
void plataformaForaDaVista();
// After it: Brazilian locale, the interface font, whole combo lists and the
// cheapest password hashing.
void ajustarAplicacaoDeTeste();
// Tests registered once the program runs, not during static initialisation
// (a table that counts its rows on a fixture): registrar is kept and called
// by registrarTestesAoIniciar, which the tests' main calls before running
// them. Answers true, for a static to keep.
bool registrarAoIniciar(void (*registrar)());
void registrarTestesAoIniciar();

}  // namespace teste
