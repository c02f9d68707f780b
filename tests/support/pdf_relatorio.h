#pragma once
// A report opened by a screen, a menu entry or the runner lands in a preview
// window; these read what it holds the way a user keeps it: saved as PDF
// through the preview's own button and read back.
#include <QString>

#include <vector>

#include "support/prompt_roteiro.h"

namespace teste {

// How many report previews are open now.
int previasAbertas();

// Closes every open report preview.
void fecharPrevias();

// The one open preview saved as PDF to `arquivo` (the save dialog answered by
// the script), closed, and the PDF's text. A test failure and an empty text
// when not exactly one preview is open.
QString textoDaPreviaAberta(PromptRoteiro& prompts, const QString& arquivo);

// The page text holds each regular expression, each after the one before,
// and none of the markers of the rows left out (a test failure names each miss).
void conferirTexto(const QString& texto, const std::vector<const char*>& esperadosEmOrdem,
                   const std::vector<const char*>& ausentes);

}  // namespace teste
