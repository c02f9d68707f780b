#pragma once

namespace ord {

// Registers the sales screens with the screen registry.
void registrarTelasSales();

}  // namespace ord
