#pragma once

namespace ord {

// Registers the invoicing screens with the screen registry.
void registrarTelasInvoicing();

}  // namespace ord
