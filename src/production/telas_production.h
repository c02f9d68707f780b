#pragma once

namespace ord {

// Registers the production screens by name.
void registrarTelasProduction();

}  // namespace ord
