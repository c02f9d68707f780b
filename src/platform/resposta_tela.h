#pragma once
// A press the program itself turns into a button's click (Enter on a button)
// is answered by the screen as a mouse click on it would be: what the screen
// writes in the open frames from now until the user's next key or click in
// that window is the screen filling its own boxes, not a change of the
// user's (see VigiaQuadro).
class QWidget;

namespace ord {

void respostaDaTela(QWidget* janela);

// A value the user chose in a window of its own (the pick of a search
// dialog) is about to be written into the screen's frames: it is the user's
// work, whatever answer of the screen is running, and each open frame counts
// its changes from what it shows just before the pick.
void escolhaDoUsuario();

}  // namespace ord
