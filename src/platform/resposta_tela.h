#pragma once
// A press the program itself turns into a button's click (Enter on a button)
// is answered by the screen as a mouse click on it would be: what the screen
// writes in the open frames from now until the user's next key or click in
// that window is the screen filling its own boxes, not a change of the
// user's (see VigiaQuadro).
class QWidget;

namespace ord {

void respostaDaTela(QWidget* janela);

}  // namespace ord
