#pragma once
// Every subsystem registers its screens (and its search-dialog receivers and
// list loads) in a function of its own, called from here once at start-up.
// A registration function lives beside the subsystem's screens, named
// registrarTelas<Subsistema>(), and is added to the list in registro_telas.cpp.
namespace ord {

void registrarTodasAsTelas();

}  // namespace ord
