#pragma once
// "Not found" as a look-up throws it where its answer has no other way to say
// it: the row (or the value) asked for is not there. It is an ErroBanco, so a
// caller that shows every failure shows it too; a caller that takes "no row"
// as an answer catches this alone and lets a real failure be shown.
#include "platform/banco.h"

namespace ord {

class NaoEncontrado : public ErroBanco {
 public:
  using ErroBanco::ErroBanco;
};

}  // namespace ord
