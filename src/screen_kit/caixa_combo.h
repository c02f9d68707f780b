#pragma once
// The combo box the screens' .ui files place where a box is typed into (an
// editable combo). Qt's setEditable(true) also builds the box's open list
// (its frame, view, scroll buttons and delegate) at once, and adjusts its
// size: some 0.6 ms a box, most of the time a screen with forty such boxes
// takes to open. Here the box gets its line edit (with Qt's own completer)
// and nothing more; the list is built the first time it is opened or asked
// for, with the same delegate and settings Qt gives it then. A style whose
// editable combos open as a menu-like popup takes Qt's own way, which sets
// the list up for that. No Q_OBJECT: the box is a QComboBox to everything
// that asks (class name, casts, the layout test). A namespace of its own, so
// that argument lookup on a screen's ui->cbo_... finds no function of ord::.
#include <QComboBox>

namespace ord::controles {

class CaixaCombo : public QComboBox {
 public:
  using QComboBox::QComboBox;
  // Hides QComboBox::setEditable for the calls made through this class (the
  // screens' setupUi); the box ends as QComboBox::setEditable leaves it.
  void setEditable(bool editavel);
};

}  // namespace ord::controles
