#pragma once
// The main window's own screens, those no other subsystem keeps: the valve
// data sheet and the service order.
namespace ord {

void registrarTelasShell();

}  // namespace ord
