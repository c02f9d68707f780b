#pragma once
// A business rule said no: the text is the message for the user, and nothing
// was written. Not a database failure (ErroBanco carries only what the
// database or the connection said), so a screen tells it as it stands; it is
// an ord::Erro, so a screen that shows every failure shows it too.
#include "platform/erro.h"

namespace ord {

class Recusa : public Erro {
 public:
  using Erro::Erro;
};

}  // namespace ord
