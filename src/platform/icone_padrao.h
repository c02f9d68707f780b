#pragma once
// A style's standard picture (QStyle::standardIcon, with no option and no
// widget, as the screens ask for it), made once per style, picture and
// layout direction and kept for the session: the style builds each one anew,
// from its theme or its resources, at some 2 million instructions a picture,
// and the invoice screen alone asks for 32 of them each time it opens.
#include <QIcon>
#include <QStyle>

class QWidget;

namespace ord {

// The picture w's style draws for figura (QApplication's style without w).
QIcon iconePadrao(const QWidget* w, QStyle::StandardPixmap figura);

}  // namespace ord
