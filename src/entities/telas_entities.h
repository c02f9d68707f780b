#pragma once

namespace ord {

// Registers the participant screens: the register (Form_ENTIDADE) and the
// customer-notice window (Form_Avisos, a window of its own whose notice is
// read again each time it is opened).
void registrarTelasEntities();

}  // namespace ord
