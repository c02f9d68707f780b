#pragma once

namespace ord {

// The fiscal screens the main window opens by name.
void registrarTelasFiscal();

}  // namespace ord
