#pragma once
// The item screens as the main window opens them by name.
namespace ord {

void registrarTelasItems();

}  // namespace ord
