#pragma once
// The finance screens as the main window opens them by name.
namespace ord {

void registrarTelasFinance();

}  // namespace ord
