#pragma once
// The screens of the login and access subsystem, registered by name for the main window.
namespace ord {

void registrarTelasFoundation();

}  // namespace ord
