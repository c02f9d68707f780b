#pragma once
// The general registers as the main window opens them by name.
namespace ord {

void registrarTelasRegisters();

}  // namespace ord
