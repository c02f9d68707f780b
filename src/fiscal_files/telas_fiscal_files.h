#pragma once

namespace ord {

// The main window's actions of the fiscal files (the EFD export).
void registrarTelasFiscalFiles();

}  // namespace ord
