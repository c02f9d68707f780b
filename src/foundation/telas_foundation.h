#pragma once
// The screens of the login, users and companies subsystem, registered by name for the main window.
namespace ord {

void registrarTelasFoundation();

}  // namespace ord
