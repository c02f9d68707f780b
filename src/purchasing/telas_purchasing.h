#pragma once

namespace ord {

// Registers the purchasing screens with ord::Telas.
void registrarTelasPurchasing();

}  // namespace ord
