#pragma once
// The failure of a file the program writes for the user or for an outside
// program (the text files, the spreadsheets, the boleto files): apart from
// the writers, so that the test builds' fault seam can throw it too.
#include "platform/erro.h"

namespace ord {

// A file that could not be created, written, renamed or copied.
class ErroArquivo : public Erro {
 public:
  using Erro::Erro;
};

}  // namespace ord
